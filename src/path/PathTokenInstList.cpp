/*
 * Opens a store path by turning stores into the instances that their plugin stores find for an
 * entity and filter. Eval first settles how many instances are wanted, then queries store after
 * store until that many are found, and applies the index only if the limit could not express it.
 * The caller's array is swapped at the very end, so it keeps the stores alive during the queries.
 */
#include "path/PathTokenInstList.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "orv/IInstance.hpp"
#include "orv/IStore.hpp"
#include "orv/InterfacePtr.hpp"
#include "store/Store.hpp"
#include "tfx/StringBase.hpp"
#include "tfx/ThrowError.hpp"
#include "values/ValueArray.hpp"
#include "vrk/InstDaVector.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {
namespace {

/// What a query may ask for when the index sets no limit.
constexpr uint64_t kUnlimited = std::numeric_limits<int32_t>::max();

CStore& StoreOf(IUnknown* element) {
  auto* store = dynamic_cast<CStore*>(static_cast<IStore*>(element));
  if (store == nullptr) {
    ThrowError(u"cannot apply entity filter to this node", Status::PathFilterNotApplicable);
  }
  return *store;
}

}  // namespace

void tPathTokenInstList::Eval(ValueArray& values) {
  if (values.GetType() != static_cast<uint32_t>(ValueType::Store)) {
    ThrowError(u"cannot apply entity filter to this node", Status::PathFilterNotApplicable);
  }
  uint64_t limit = kUnlimited;
  bool indexLeft = index_ != nullptr;
  if (index_ != nullptr) {
    // "[0..4]" becomes a limit of 5 and is then done with; "[2..3]" has no leading count, so the
    // query runs unlimited and the index follows. An empty index gives limit 0, and no store is
    // asked.
    if (const auto leading = index_->GetLeadingCount()) {
      limit = std::min(*leading, kUnlimited);
      indexLeft = false;
    }
  }

  const tfx::String entity(GetEntityName());
  const tfx::String filter(GetFilter());
  std::vector<tInterfacePtr<IInstance>> found;
  auto* const stores = values.Elements<IUnknown*>();
  for (int32_t i = 0; i < values.GetCount() && found.size() < limit; ++i) {
    if (stores[i] == nullptr) continue;
    CStore& store = StoreOf(stores[i]);
    InstDaVector instances;
    // The limit spans all stores: if 5 are wanted and the first store gave 3, the next is asked
    // for 2.
    store.GetPluginStore()->QueryInstances(
        entity, filter, static_cast<uint32_t>(limit - found.size()), store.GetFilterLanguage(),
        static_cast<uint32_t>(GetMode()), instances);
    for (ToInstDa* instance : instances) {
      found.push_back(tInterfacePtr<IInstance>::Adopt(store.WrapInstDa(instance)));
    }
  }

  ValueArray result;
  if (!result.SetInstances(found)) {
    ThrowError(u"Out of memory", Status::OutOfMemory);
  }
  // Positions count through the joined list of all stores, not within each store.
  if (indexLeft) index_->Eval(result);
  values.Swap(result);
}

}  // namespace hv::orv
