// The store's instance queries: an entity's instances, and a list narrowed by a filter.

#include <string>

#include "vrk/Store.hpp"
#include "vrk/filter/Filter.hpp"

namespace vrk {
namespace {

// The one place the store calls the filter language.
filter::Filter ParseFilter(const String& text, uint32_t language, bool caseSensitive) {
  return filter::Filter::Parse(text.view(), {language, caseSensitive});
}

}  // namespace

void Store::QueryInstances(const String& entity, const String& filterText, uint32_t limit,
                           uint32_t language, uint32_t mode, hv::orv::InstDaVector& found) {
  const String internal = structure_->GetNameMap()->ConvertEntityNameEx(entity.view());
  const ToEntityDa* queried = internal.empty() ? nullptr : structure_->GetEntity(internal.view());
  if (queried == nullptr) {
    Fail(hv::orv::Status::EntityNotFound,
         u"the store has no entity " + std::u16string(entity.view()));
  }
  const filter::Filter filter = ParseFilter(filterText, language, filterCaseSensitive_);
  if (limit == 0) return;
  constexpr uint32_t kWithSubtypes = 0;
  filter::FilterScan scan(filter);
  uint32_t taken = 0;
  for (ToInstDa* instance : structure_->CollectInstances(*queried, mode == kWithSubtypes)) {
    if (!filter.KeepsAll() && !scan.Matches(*instance)) continue;
    found.push_back(instance);
    if (++taken == limit) break;
  }
}

void Store::FilterInstances(hv::orv::InstDaVector& instances, const String& filterText,
                            uint32_t language) {
  for (ToInstDa* instance : instances) Own(instance, u"an instance of the list");
  filter::KeepMatching(ParseFilter(filterText, language, filterCaseSensitive_), instances);
}

}  // namespace vrk
