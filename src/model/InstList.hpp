#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "orv/IInstList.hpp"
#include "orv/IInstance.hpp"
#include "orv/InterfacePtr.hpp"
#include "tfx/Vector.hpp"
#include "values/Node.hpp"
#include "values/tObject.hpp"

namespace hv::orv {

/// The library's list of instances, of any implementation and any store, one reference each,
/// with a read cursor. It belongs to no store and takes no lock: one thread at a time.
///
/// Elements added through the interface are never null; a list made from an array keeps the
/// array's null entries.
class CInstList final : public tObject<IInstList, CNode> {
 public:
  using Items = tfx::Vector<tInterfacePtr<IInstance>>;

  /// A new empty list; `Status::OutOfMemory` when it cannot be made.
  static tInterfacePtr<CInstList> CreateEmpty();
  /// A new list of the pointers in order, a reference added to each that is not null.
  static tInterfacePtr<CInstList> CreateFromArray(IInstance* const* instances, uint32_t count);
  /// A new list of a copy of the elements.
  static tInterfacePtr<CInstList> CreateCopy(std::span<IInstance* const> instances);
  /// The library's list behind an interface pointer; null for null or another implementation.
  static CInstList* From(IInstList* list) noexcept;

  /// The elements in list order, for readers inside the library; valid until the list changes.
  const Items& GetItems() const noexcept { return items_; }

  uint32_t Size() override;
  IInstance* GetNext() override;
  IInstance* GetAt(uint32_t position) override;
  void Rewind() override;
  void Clear() override;
  void PushBack(IInstance* instance) override;
  void Move(uint32_t from, uint32_t to) override;
  void InsertAt(IInstance* instance, uint32_t position) override;
  void DeleteAt(uint32_t position) override;
  void Swap(uint32_t first, uint32_t second) override;

  // A list is no node that a path leads through: values by path are refused.
  IContainer* GetValue(std::u16string_view path) override;
  void SetValue(std::u16string_view path, IContainer* value) override;
  /// One address for each instance, in list order.
  void GetPersistentKey(std::u16string& key) override;
  IUnknown* EvalPath(std::u16string_view path) override;

 private:
  CInstList() = default;
  ~CInstList() override;

  Items items_;
  uint32_t cursor_ = 0;
};

}  // namespace hv::orv
