#include "datacache/NameIndex.hpp"

#include "platform/NameCaseFold.hpp"

namespace DataCache {

bool NameIndex::Add(std::u16string_view name, uint32_t position) {
  std::u16string folded = hv::platform::FoldNameCase(name);
  const auto [added, fresh] = exact_.emplace(std::u16string(name), position);
  if (!fresh) return false;
  try {
    folded_.emplace(std::move(folded), position);
  } catch (...) {
    exact_.erase(added);
    throw;
  }
  return true;
}

uint32_t NameIndex::Find(std::u16string_view name, bool caseSensitive) const {
  if (caseSensitive) {
    const auto found = exact_.find(name);
    return found == exact_.end() ? 0 : found->second;
  }
  const auto found = folded_.find(std::u16string_view(hv::platform::FoldNameCase(name)));
  return found == folded_.end() ? 0 : found->second;
}

}  // namespace DataCache
