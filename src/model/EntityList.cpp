/*
 * Hands out entities by cursor or by index; each entity returned carries a reference that the
 * caller must release, while the list keeps its own.
 */
#include "model/EntityList.hpp"

#include <new>

#include "orv/IEntity.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {

tInterfacePtr<CEntityList> CEntityList::Create() {
  auto* created = new (std::nothrow) CEntityList();
  if (created == nullptr) ThrowError(u"Out of memory", Status::OutOfMemory);
  return tInterfacePtr<CEntityList>::Adopt(created);
}

uint32_t CEntityList::Size() { return items_.size(); }

// Past the end it answers null and leaves the cursor alone, so further calls keep answering null
// until Rewind.
IEntity* CEntityList::GetNext() {
  if (cursor_ >= items_.size()) return nullptr;
  return tInterfacePtr<IEntity>(items_[cursor_++]).Detach();
}

IEntity* CEntityList::GetAt(uint32_t index) {
  if (index >= items_.size()) {
    ThrowError(u"illegal index when accessing entity list", Status::EntityListIndexOutOfRange);
  }
  return tInterfacePtr<IEntity>(items_[index]).Detach();
}

void CEntityList::Rewind() { cursor_ = 0; }

}  // namespace hv::orv
