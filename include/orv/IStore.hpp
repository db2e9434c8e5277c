#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orv/Unknown.hpp"
#include "orv/orv.h"

namespace hv::orv {

class IEntity;
class IEnvironment;
class IInstance;
class IModel;

/// One store that an environment opened, created or imported: its texts, its transactions, the
/// making and finding of its instances, its properties and its model. The same object also
/// answers `IModel`, `IUndo`, `INode` and `IStoreSorvSupport`, with one reference count.
///
/// Operations on a store may come from several threads; the store serialises its work on its
/// data with a lock of its own. Interface results carry a new reference for the caller.
class IStore : public IUnknown {
 public:
  static constexpr Guid kIid{
      0xA71DDC5A, 0x87D1, 0x42C7, {0xB2, 0x7D, 0xF9, 0x1C, 0xB7, 0x79, 0x72, 0x4F}};

  virtual std::u16string GetName() = 0;
  virtual std::u16string GetType() = 0;
  /// The store parameter text the store was opened with.
  virtual std::u16string GetParameter() = 0;
  virtual void ChangeParameter(std::u16string_view parameter) = 0;
  virtual std::u16string GetShortDescription() = 0;
  virtual std::u16string GetLongDescription() = 0;

  /// Starts an undo step (initialising undo on first use) and gives its number.
  virtual uint32_t BeginTransaction() = 0;
  /// Undoes the step of that number and every later one.
  virtual void RollbackTransaction(uint32_t step) = 0;
  /// Writes the store's changes to its file; the undo steps stay recorded.
  virtual void CommitTransaction() = 0;

  virtual IInstance* CreateInstance(IEntity* entity) = 0;
  virtual IInstance* CreateInstanceByEntityName(std::u16string_view entityName) = 0;
  virtual uint32_t GetProperty(uint32_t id) = 0;
  virtual void SetProperty(uint32_t id, uint32_t value) = 0;
  /// The instance of a key that `IInstance::GetKey` gave, plain or scrambled.
  virtual IInstance* EvalInstKey(std::u16string_view key) = 0;
  /// This store's own model face.
  virtual IModel* GetModel() = 0;
  /// Takes up the version of the store's file, when the store has no changes.
  virtual void Refresh() = 0;
  /// Copies the instance and its subtree (from this store or another of the same environment)
  /// into this store.
  virtual IInstance* DuplicateInstanceTree(IInstance* root) = 0;
  virtual void Serialize(std::u16string_view path) = 0;
  virtual IEnvironment* GetEnvironment() = 0;
  virtual void DeleteAllInstances() = 0;
  /// The navigator configuration of that name, itself a store.
  virtual IStore* GetNavigatorConfig(std::u16string_view name) = 0;

 protected:
  ~IStore() = default;
};

}  // namespace hv::orv
