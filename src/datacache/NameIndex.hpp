#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace DataCache {

/// Names to 1-based positions, found exactly or ignoring case, in amortised constant time. Where
/// several names are equal ignoring case, ignoring case finds the first one added.
class NameIndex {
 public:
  /// False, and nothing added, when the name is already there exactly.
  bool Add(std::u16string_view name, uint32_t position);
  /// 0 when no name matches.
  uint32_t Find(std::u16string_view name, bool caseSensitive) const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view s) const noexcept {
      return std::hash<std::u16string_view>()(s);
    }
  };
  using Map = std::unordered_map<std::u16string, uint32_t, Hash, std::equal_to<>>;

  Map exact_;
  Map folded_;
  /// Whether two names are equal ignoring case. While none are, a name found exactly is the one
  /// that ignoring case finds too, which spares folding the name looked for.
  bool foldsAlike_ = false;
};

}  // namespace DataCache
