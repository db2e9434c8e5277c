#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "orv/IStore.hpp"
#include "orv/IStoreList.hpp"
#include "orv/InterfacePtr.hpp"
#include "values/tObject.hpp"

namespace hv::orv {

/// A fixed list of stores, each held with a reference of the list's own, and a cursor. No lock:
/// one thread at a time.
class CStoreList final : public tObject<IStoreList> {
 public:
  /// A list of the stores in this order, each non-null one with a reference added; -800 "Out of
  /// memory" when there is no memory for it.
  static tInterfacePtr<IStoreList> Create(std::span<IStore* const> stores);

  uint32_t Size() override;
  IStore* GetNext() override;
  /// -1300 for an index not below the size.
  IStore* GetAt(uint32_t index) override;
  void Rewind() override;

 private:
  explicit CStoreList(std::span<IStore* const> stores);
  ~CStoreList() override = default;

  std::vector<tInterfacePtr<IStore>> stores_;
  uint32_t cursor_ = 0;
};

}  // namespace hv::orv
