#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orv/IInstance.hpp"
#include "orv/InterfacePtr.hpp"
#include "tfx/StringBase.hpp"
#include "values/Node.hpp"
#include "values/tObject.hpp"

namespace hv::orv {

class CInstance;
class CStore;

/// One instance attribute of an instance, shown as a small instance of its own with two
/// properties: "name" (read-only) and "values". Nearly every instance operation is refused
/// (`Status::NotImplemented`); typed reads and writes of "values" go to the owning instance with
/// the attribute name as path.
///
/// Holds one reference to the owning instance and one to its store; neither nor the name ever
/// changes after construction. Every way to the data cache goes through the owning instance's
/// `CheckInstanceAlive`, so a pseudo-instance over a deleted or rolled-back instance fails with
/// `Status::InstanceDeleted` and never touches the data-cache instance.
class CInstanceInstAttrib final : public tObject<IInstance, CNode> {
 public:
  /// A new pseudo-instance over the instance attribute `name` of `owner`, one reference for the
  /// caller; `Status::OutOfMemory` when it cannot be made. Takes no lock.
  static tInterfacePtr<IInstance> Create(CInstance& owner, std::u16string_view name);
  /// The pseudo-instance behind an interface pointer; null for null or any other object.
  static CInstanceInstAttrib* From(IInstance* instance) noexcept;

  /// The instance that carries the attribute, no reference added.
  CInstance& GetOwningInstance() const noexcept { return *owner_; }
  /// The instance attribute's name.
  const tfx::String& GetAttributeName() const noexcept { return name_; }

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

  // INode: "name" and "values" only. The typed operations of the value types an instance
  // attribute can have are overridden; the other four numeric types go through the node base,
  // and so through `GetValue` and `SetValue`.
  IContainer* GetValue(std::u16string_view path) override;
  void SetValue(std::u16string_view path, IContainer* value) override;
  void GetPersistentKey(std::u16string& key) override;
  IUnknown* EvalPath(std::u16string_view path) override;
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
  void SetInstList(std::u16string_view path, IInstList* list) override;
  void SetScalarFlag(std::u16string_view path, uint16_t flag) override;

 private:
  CInstanceInstAttrib(CInstance& owner, std::u16string_view name);
  ~CInstanceInstAttrib() override;

  tInterfacePtr<CStore> store_;     // the owner's store
  tInterfacePtr<CInstance> owner_;  // never null
  const tfx::String name_;
};

}  // namespace hv::orv
