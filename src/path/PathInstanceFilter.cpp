// The filter of instance values in attribute chains, "relation(filter)".
#include <vector>

#include "orv/IInstance.hpp"
#include "orv/IStore.hpp"
#include "orv/InterfacePtr.hpp"
#include "path/PathEvaluator.hpp"
#include "store/Store.hpp"
#include "tfx/StringBase.hpp"
#include "tfx/ThrowError.hpp"
#include "values/ValueArray.hpp"
#include "vrk/InstDaVector.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {

void FilterInstanceValues(IStore* store, ValueArray& values, std::u16string_view filter) {
  if (values.IsEmpty() || filter.empty()) return;
  auto* const owner = dynamic_cast<CStore*>(store);
  if (owner == nullptr || values.GetType() != static_cast<uint32_t>(ValueType::Instance)) {
    ThrowError(u"cannot apply entity filter to this node", Status::PathFilterNotApplicable);
  }
  InstDaVector instances;
  instances.reserve(static_cast<uint32_t>(values.GetCount()));
  auto* const elements = values.Elements<IUnknown*>();
  for (int32_t i = 0; i < values.GetCount(); ++i) {
    if (elements[i] == nullptr) continue;
    // Null for an instance-attribute pseudo-instance: the store manager cannot see it, and
    // passing it unfiltered would answer a question that was not asked.
    ToInstDa* const instance = owner->GetInstDa(static_cast<IInstance*>(elements[i]));
    if (instance == nullptr) {
      ThrowError(u"cannot apply entity filter to this node", Status::PathFilterNotApplicable);
    }
    instances.push_back(instance);
  }

  owner->GetPluginStore()->FilterInstances(instances, tfx::String(filter),
                                           owner->GetFilterLanguage());

  std::vector<tInterfacePtr<IInstance>> kept;
  kept.reserve(instances.size());
  for (ToInstDa* instance : instances) {
    kept.push_back(tInterfacePtr<IInstance>::Adopt(owner->WrapInstDa(instance)));
  }
  if (!values.SetInstances(kept)) {
    ThrowError(u"Out of memory", Status::OutOfMemory);
  }
}

}  // namespace hv::orv
