#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "orv/IInstance.hpp"
#include "orv/InterfacePtr.hpp"
#include "values/Node.hpp"
#include "values/tObject.hpp"

namespace DataCache {
class ToInstDa;
}
namespace vrk {
class iVrk;
}

namespace hv::orv {

class CStore;

/// The client's handle on one data-cache instance of a store.
///
/// A store has at most one wrapper per data-cache instance: `CStore::WrapInstDa` keeps it in the
/// instance's user parameter (`RecordedIn`, `Record`) and hands it out with a reference added,
/// under the store lock. The last `Release` clears that user parameter under the same lock, and
/// only then, with the lock left, drops the store reference (the lock belongs to the store).
///
/// The data-cache instance can go while the wrapper is held: the store's change observer then
/// sets a state other than 0 (`SetState`), and from then on `CheckInstanceAlive`, the one way to
/// the data-cache instance for every object that works on it, fails with
/// `Status::InstanceDeleted`. The state is written and read without a lock.
class CInstance final : public tObject<IInstance, IInstanceInfo, CNode> {
 public:
  /// The state of a wrapper whose data-cache instance exists.
  static constexpr uint32_t kAlive = 0;
  /// The state the store manager reports for an instance that went in the ordinary way; its
  /// data-cache object stays valid, so the last `Release` may still clear its user parameter.
  static constexpr uint32_t kRemoved = 1;

  /// Count 1 for the creator, a reference to the store, alive. Made by `CStore::WrapInstDa`.
  CInstance(CStore& store, DataCache::ToInstDa* instance);
  /// A new wrapper, not recorded in the instance; `Status::OutOfMemory` when it cannot be made.
  static tInterfacePtr<CInstance> Create(CStore& store, DataCache::ToInstDa* instance);
  /// The library's instance behind an interface pointer; null for null or another
  /// implementation (an instance-attribute pseudo-instance, say).
  static CInstance* From(IInstance* instance) noexcept;
  /// The wrapper recorded in the instance's user parameter, or null. Under the store lock, or
  /// from the store's change observer.
  static CInstance* RecordedIn(const DataCache::ToInstDa& instance) noexcept;
  /// Records this wrapper in its instance's user parameter. Under the store lock.
  void Record() noexcept;

  /// The data-cache instance; `Status::InstanceDeleted` once it is gone. Takes no lock.
  DataCache::ToInstDa* CheckInstanceAlive() const;
  /// The owning store, no reference added: for callers that only take its lock.
  CStore& GetStoreRaw() const noexcept { return *store_; }
  /// The owning store with a reference of its own.
  tInterfacePtr<CStore> GetStorePtr() const noexcept;
  /// Set by the store's change observer only; any value but `kAlive` means gone.
  void SetState(uint32_t state) noexcept { state_.store(state, std::memory_order_release); }
  uint32_t GetState() const noexcept { return state_.load(std::memory_order_acquire); }

  uint32_t Release() override;

  // IInstance
  std::u16string GetKey() override;
  IMatrix* GetMatrix() override;
  IBulk* GetBulk(std::u16string_view attribute) override;
  IInstance* CreateChild(std::u16string_view relation) override;
  IInstance* CreateConcreteChild(std::u16string_view relation, IEntity* entity) override;
  void DeleteChild(std::u16string_view relation, IInstance* child) override;
  void DeleteInstance() override;
  void CommitInstance() override;
  uint32_t GetInstAttrType(std::u16string_view name) override;
  void CreateInstAttr(std::u16string_view name, uint32_t type) override;
  void DeleteInstAttr(std::u16string_view name) override;
  IStore* GetStore() override;
  int32_t IsKindOf(IEntity* entity) override;
  void Refresh() override;
  void AddChild(std::u16string_view relation, IInstance* child) override;
  void RemoveChild(std::u16string_view relation, IInstance* child) override;
  IMatrix* GetTypedMatrix(uint16_t matrixType) override;
  void ReplaceInInstanceTreeFloat64(double oldValue, double newValue) override;
  void AddChildAt(std::u16string_view relation, IInstance* child, uint32_t position) override;
  IInstance* GetChildByName(std::u16string_view relation, std::u16string_view name) override;
  IInstance* GetOrCreateChildByName(std::u16string_view relation, std::u16string_view name,
                                    IEntity* entity) override;
  IContainer* GetInstanceAttributes() override;
  bool IsValidInstanceAttributeName(std::u16string_view name, uint32_t flags) override;
  IBulk* FindBulk(std::u16string_view attribute) override;
  IInstance* GetChildByIndex(std::u16string_view relation, uint32_t index) override;
  int32_t DoesAttributeExist(std::u16string_view attribute) override;

  // IInstanceInfo
  std::u16string GetFilePath() override;
  std::u16string GetFileName() override;
  uint32_t IsReservedStoreTypeEntry() override;

  // INode: the work of the node base's typed operations goes through these.
  IContainer* GetValue(std::u16string_view path) override;
  void SetValue(std::u16string_view path, IContainer* value) override;
  void GetPersistentKey(std::u16string& key) override;
  IUnknown* EvalPath(std::u16string_view path) override;
  // The typed operations below read or write the first value of an attribute, or an instance
  // attribute, straight in the data cache; they fall back on the node base when that declines.
  uint8_t GetScalarUInt8(std::u16string_view path) override;
  int16_t GetScalarInt16(std::u16string_view path) override;
  int32_t GetScalarInt32(std::u16string_view path) override;
  int64_t GetScalarInt64(std::u16string_view path) override;
  float GetScalarFloat32(std::u16string_view path) override;
  double GetScalarFloat64(std::u16string_view path) override;
  std::u16string GetScalarString(std::u16string_view path) override;
  orvTime GetScalarTime(std::u16string_view path) override;
  IInstance* GetInstance(std::u16string_view path) override;
  IInstList* GetInstList(std::u16string_view path) override;
  uint16_t GetScalarFlag(std::u16string_view path) override;
  void SetScalarUInt8(std::u16string_view path, uint8_t value) override;
  void SetScalarInt16(std::u16string_view path, int16_t value) override;
  void SetScalarInt32(std::u16string_view path, int32_t value) override;
  void SetScalarInt64(std::u16string_view path, int64_t value) override;
  void SetScalarFloat32(std::u16string_view path, float value) override;
  void SetScalarFloat64(std::u16string_view path, double value) override;
  void SetScalarString(std::u16string_view path, std::u16string_view value) override;
  void SetScalarTime(std::u16string_view path, const orvTime& value) override;
  void SetInstList(std::u16string_view path, IInstList* list) override;
  void SetScalarFlag(std::u16string_view path, uint16_t flag) override;

 private:
  ~CInstance() override;

  /// The store manager's store object of the owning store; valid while the store lives.
  vrk::iVrk& PluginStore() const;
  /// The data-cache instance of a child given to a child operation: `Status::InvalidInstance`
  /// for null or an object that is not an instance wrapper, `Status::InstanceDeleted` for a
  /// gone one.
  static DataCache::ToInstDa* ChildInstDa(IInstance* child);

  tInterfacePtr<CStore> store_;          // never changes
  DataCache::ToInstDa* const instance_;  // not owned; valid while the store lives
  std::atomic<uint32_t> state_{kAlive};
};

}  // namespace hv::orv
