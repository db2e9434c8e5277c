#include "xml/ToTokenizer.hpp"

namespace hv::orv {

std::optional<std::u16string_view> ToTokenizer::NextToken(std::u16string_view skip,
                                                          std::u16string_view delimiters) {
  constexpr auto npos = std::u16string_view::npos;
  const std::size_t start = text_.find_first_not_of(skip, position_);
  if (start == npos) {
    position_ = text_.size();
    return std::nullopt;
  }
  const std::size_t end = text_.find_first_of(delimiters, start);
  if (end == npos) {
    position_ = text_.size();
    return text_.substr(start);
  }
  position_ = end + 1;
  return text_.substr(start, end - start);
}

}  // namespace hv::orv
