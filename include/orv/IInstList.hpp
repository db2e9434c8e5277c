#pragma once

#include <cstdint>

#include "orv/Unknown.hpp"

namespace hv::orv {

class IInstance;

/// An ordered list of instances, each held with a reference, and a cursor for `GetNext`.
/// Positions count from 0. The list has no lock: change one list from one thread at a time.
class IInstList : public IUnknown {
 public:
  static constexpr Guid kIid{
      0x77C22347, 0xFC8E, 0x4B4E, {0xB5, 0x22, 0x88, 0x2A, 0x2E, 0xF4, 0x65, 0x94}};

  virtual uint32_t Size() = 0;
  /// The instance at the cursor, which then advances; null at the end.
  virtual IInstance* GetNext() = 0;
  /// Fails with `InstListIndexOutOfRange` at or beyond `Size`; the cursor stays.
  virtual IInstance* GetAt(uint32_t position) = 0;
  /// Cursor to the first instance.
  virtual void Rewind() = 0;
  /// Releases every instance; the cursor keeps its value.
  virtual void Clear() = 0;
  virtual void PushBack(IInstance* instance) = 0;
  /// Puts the instance at `from` in front of the one at `to` (at the end for `Size`).
  virtual void Move(uint32_t from, uint32_t to) = 0;
  /// In front of the instance at `position` (at the end for `Size`). The cursor moves with the
  /// instance it stood at.
  virtual void InsertAt(IInstance* instance, uint32_t position) = 0;
  virtual void DeleteAt(uint32_t position) = 0;
  virtual void Swap(uint32_t first, uint32_t second) = 0;

 protected:
  ~IInstList() = default;
};

}  // namespace hv::orv
