#pragma once

#include <cstdint>

#include "orv/Unknown.hpp"

namespace hv::orv {

class IEntity;

/// A list of entities, filled once when it is made, with a cursor for `GetNext`. Belongs to one
/// thread at a time.
class IEntityList : public IUnknown {
 public:
  static constexpr Guid kIid{
      0x9FD04153, 0xA76C, 0x42AD, {0xB7, 0x49, 0x81, 0xFC, 0x47, 0xF2, 0x85, 0x08}};

  virtual uint32_t Size() = 0;
  /// The entity at the cursor, which then advances; null at the end.
  virtual IEntity* GetNext() = 0;
  /// Fails with `EntityListIndexOutOfRange` at or beyond `Size`; the cursor stays.
  virtual IEntity* GetAt(uint32_t index) = 0;
  /// Cursor to the first entity.
  virtual void Rewind() = 0;

 protected:
  ~IEntityList() = default;
};

}  // namespace hv::orv
