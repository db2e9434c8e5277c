#pragma once

#include <cstdint>

#include "orv/IEntityList.hpp"
#include "orv/InterfacePtr.hpp"
#include "tfx/Vector.hpp"
#include "values/tObject.hpp"

namespace hv::orv {

/// A snapshot of entities with a cursor. The creator fills `GetItems` once, before handing the
/// list out; the list holds one reference per element. One thread at a time.
class CEntityList final : public tObject<IEntityList> {
 public:
  using Items = tfx::Vector<tInterfacePtr<IEntity>>;

  /// An empty list with one reference for the caller.
  static tInterfacePtr<CEntityList> Create();

  Items& GetItems() noexcept { return items_; }

  uint32_t Size() override;
  IEntity* GetNext() override;
  IEntity* GetAt(uint32_t index) override;
  void Rewind() override;

 private:
  CEntityList() = default;
  ~CEntityList() override = default;

  Items items_;
  uint32_t cursor_ = 0;
};

}  // namespace hv::orv
