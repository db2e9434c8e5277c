#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orv/Unknown.hpp"

namespace hv::orv {

class IBulk;
class IContainer;
class IEntity;
class IMatrix;
class IStore;

/// One instance of a store. The same instance gives the same object while it has references.
/// Once the instance is deleted, every operation that needs it fails with `InstanceDeleted`;
/// the object itself stays valid until its last `Release`.
///
/// Relations are named by their application or base name; children come back with a reference
/// for the caller, and lookups that find nothing answer null.
class IInstance : public IUnknown {
 public:
  static constexpr Guid kIid{
      0xA1581630, 0x9354, 0x4FBF, {0xA6, 0x70, 0xB9, 0xE2, 0x1E, 0x64, 0x91, 0xEB}};

  /// The instance's key, which stays valid across commits and reopening.
  virtual std::u16string GetKey() = 0;
  /// A new matrix over this measurement's channels, of the type its data has.
  virtual IMatrix* GetMatrix() = 0;
  /// A new bulk over the attribute or instance attribute of that name.
  virtual IBulk* GetBulk(std::u16string_view attribute) = 0;
  virtual IInstance* CreateChild(std::u16string_view relation) = 0;
  /// As `CreateChild`, of the given entity (null: the relation's own).
  virtual IInstance* CreateConcreteChild(std::u16string_view relation, IEntity* entity) = 0;
  /// Takes the child out of the relation, then deletes it.
  virtual void DeleteChild(std::u16string_view relation, IInstance* child) = 0;
  /// Deletes the instance and what it owns.
  virtual void DeleteInstance() = 0;
  virtual void CommitInstance() = 0;
  virtual uint32_t GetInstAttrType(std::u16string_view name) = 0;
  virtual void CreateInstAttr(std::u16string_view name, uint32_t type) = 0;
  virtual void DeleteInstAttr(std::u16string_view name) = 0;
  virtual IStore* GetStore() = 0;
  /// Not 0 when the instance is of that entity or of one derived from it.
  virtual int32_t IsKindOf(IEntity* entity) = 0;
  /// Drops values kept in memory that the store's file still holds unchanged.
  virtual void Refresh() = 0;
  virtual void AddChild(std::u16string_view relation, IInstance* child) = 0;
  virtual void RemoveChild(std::u16string_view relation, IInstance* child) = 0;
  /// A new matrix of that type; fails when the measurement's data have another.
  virtual IMatrix* GetTypedMatrix(uint16_t matrixType) = 0;
  /// Replaces every Float64 value `oldValue` by `newValue` in the tree this instance owns.
  virtual void ReplaceInInstanceTreeFloat64(double oldValue, double newValue) = 0;
  virtual void AddChildAt(std::u16string_view relation, IInstance* child, uint32_t position) = 0;
  /// The first child of the relation whose "name" matches, ignoring case; null for none.
  virtual IInstance* GetChildByName(std::u16string_view relation, std::u16string_view name) = 0;
  /// As `GetChildByName`; when there is none, a new child (of `entity`, or of the relation's
  /// own when null) with that name.
  virtual IInstance* GetOrCreateChildByName(std::u16string_view relation, std::u16string_view name,
                                            IEntity* entity) = 0;
  /// A new container of String: the names of the instance attributes.
  virtual IContainer* GetInstanceAttributes() = 0;
  virtual bool IsValidInstanceAttributeName(std::u16string_view name, uint32_t flags) = 0;
  /// As `GetBulk`, but null when there is no such attribute.
  virtual IBulk* FindBulk(std::u16string_view attribute) = 0;
  /// The child at 0-based `index` of the relation; null past the end.
  virtual IInstance* GetChildByIndex(std::u16string_view relation, uint32_t index) = 0;
  /// 1 when the name, or the dotted node path, leads to an attribute; else 0.
  virtual int32_t DoesAttributeExist(std::u16string_view attribute) = 0;

 protected:
  ~IInstance() = default;
};

/// Where an instance's data lie, for instances that know it.
class IInstanceInfo : public IUnknown {
 public:
  static constexpr Guid kIid{
      0xD4A2708C, 0xDF33, 0x4C73, {0x91, 0x98, 0xB1, 0x01, 0xEB, 0xCE, 0x22, 0x46}};

  virtual std::u16string GetFilePath() = 0;
  virtual std::u16string GetFileName() = 0;
  /// 1 for an entry of the configuration store that the library reserves for itself, else 0.
  virtual uint32_t IsReservedStoreTypeEntry() = 0;

 protected:
  ~IInstanceInfo() = default;
};

}  // namespace hv::orv
