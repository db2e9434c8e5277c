#pragma once

#include <cstdint>

#include "orv/Unknown.hpp"

namespace hv::orv {

class IStore;

/// A fixed list of stores with a cursor; it holds a reference to each store. Used by one thread
/// at a time.
class IStoreList : public IUnknown {
 public:
  static constexpr Guid kIid{
      0x28D0B043, 0x4013, 0x4E6E, {0x93, 0x42, 0x07, 0xBA, 0x72, 0x00, 0x7B, 0xEC}};

  virtual uint32_t Size() = 0;
  /// The store at the cursor, which then moves on; null at the end.
  virtual IStore* GetNext() = 0;
  /// The store at `index` (from 0); the cursor stays.
  virtual IStore* GetAt(uint32_t index) = 0;
  /// The cursor back to the first store.
  virtual void Rewind() = 0;

 protected:
  ~IStoreList() = default;
};

}  // namespace hv::orv
