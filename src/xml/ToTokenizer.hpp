#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace hv::orv {

/// Splits an attribute text into tokens, each ended by one unit of a set of delimiters. It reads
/// a view of the caller's text, which must outlive it.
class ToTokenizer {
 public:
  explicit ToTokenizer(std::u16string_view text) : text_(text) {}

  /// Skips the units of `skip`, then takes the units up to the next one of `delimiters`, which is
  /// consumed, or up to the end. None once the skipping reaches the end. A token, even an empty
  /// one, moves the position on by at least one unit, so a loop over the tokens ends.
  std::optional<std::u16string_view> NextToken(std::u16string_view skip,
                                               std::u16string_view delimiters);

 private:
  std::u16string_view text_;
  std::size_t position_ = 0;
};

}  // namespace hv::orv
