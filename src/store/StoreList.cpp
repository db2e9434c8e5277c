/*
 * Hands out the stores either one after another through a cursor or by index. Both ways give the
 * caller a reference of its own to release, while the list keeps its own.
 */
#include "store/StoreList.hpp"

#include <new>

#include "tfx/ThrowError.hpp"

namespace hv::orv {
CStoreList::CStoreList(std::span<IStore* const> stores) : stores_(stores.begin(), stores.end()) {}

tInterfacePtr<IStoreList> CStoreList::Create(std::span<IStore* const> stores) {
  CStoreList* list = nullptr;
  try {
    list = new CStoreList(stores);
  } catch (const std::bad_alloc&) {
    ThrowError(u"Out of memory", Status::OutOfMemory);
  }
  return tInterfacePtr<IStoreList>::Adopt(list);
}

uint32_t CStoreList::Size() { return static_cast<uint32_t>(stores_.size()); }

IStore* CStoreList::GetNext() {
  // The cursor stays at the end, so further calls keep giving null until `Rewind`.
  if (cursor_ >= stores_.size()) return nullptr;
  return tInterfacePtr<IStore>(stores_[cursor_++]).Detach();
}

IStore* CStoreList::GetAt(uint32_t index) {
  if (index >= stores_.size()) {
    ThrowError(u"illegal index when accessing a store list", Status::StoreListIndexOutOfRange);
  }
  return tInterfacePtr<IStore>(stores_[index]).Detach();
}

void CStoreList::Rewind() { cursor_ = 0; }

}  // namespace hv::orv
