/*
 * Scans the model's namespaces in order and returns the first whose URI matches ignoring case,
 * null when none does.
 */
#include "datacache/Model.hpp"

#include "platform/Collation.hpp"

namespace DataCache {

const ModelNamespace* Model::FindNamespace(std::u16string_view uri) const {
  for (const auto& candidate : namespaces_) {
    if (hv::platform::EqualIgnoringCase(candidate->uri.view(), uri)) return candidate.get();
  }
  return nullptr;
}

}  // namespace DataCache
