/*
 * Keeps every name twice, as given and case-folded, so that lookups of both kinds are hash
 * lookups.
 */
#include "datacache/NameIndex.hpp"

#include "platform/NameCaseFold.hpp"

namespace DataCache {

bool NameIndex::Add(std::u16string_view name, uint32_t position) {
  std::u16string folded = hv::platform::FoldNameCase(name);
  const auto [added, fresh] = exact_.emplace(std::u16string(name), position);
  if (!fresh) return false;
  try {
    // Adding "AB" after "Ab" keeps the first's position and sets foldsAlike_.
    if (!folded_.emplace(std::move(folded), position).second) foldsAlike_ = true;
  } catch (...) {
    exact_.erase(added);
    throw;
  }
  return true;
}

uint32_t NameIndex::Find(std::u16string_view name, bool caseSensitive) const {
  // With "Ab" and "AB" both present, an exact hit could miss the first one added.
  if (caseSensitive || !foldsAlike_) {
    const auto found = exact_.find(name);
    if (found != exact_.end()) return found->second;
    if (caseSensitive) return 0;
  }
  const auto found = folded_.find(std::u16string_view(hv::platform::FoldNameCase(name)));
  return found == folded_.end() ? 0 : found->second;
}

}  // namespace DataCache
