#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orv/IInstance.hpp"
#include "orv/IStore.hpp"
#include "orv/InterfacePtr.hpp"
#include "values/tObject.hpp"

namespace hv::orv::test {

/// What a counting object reports after it has gone.
struct Lifetime {
  bool destroyed = false;
};

/// An instance that only counts references: the containers hold instances without calling them.
class CountingInstance final : public tObject<IInstance> {
 public:
  explicit CountingInstance(Lifetime& lifetime) : lifetime_(lifetime) {}
  uint32_t References() { return Count().load(); }

  std::u16string GetKey() override { return {}; }
  IMatrix* GetMatrix() override { return nullptr; }
  IBulk* GetBulk(std::u16string_view /*attribute*/) override { return nullptr; }
  IInstance* CreateChild(std::u16string_view /*relation*/) override { return nullptr; }
  IInstance* CreateConcreteChild(std::u16string_view /*relation*/, IEntity* /*entity*/) override {
    return nullptr;
  }
  void DeleteChild(std::u16string_view /*relation*/, IInstance* /*child*/) override {}
  void DeleteInstance() override {}
  void CommitInstance() override {}
  uint32_t GetInstAttrType(std::u16string_view /*name*/) override { return 0; }
  void CreateInstAttr(std::u16string_view /*name*/, uint32_t /*type*/) override {}
  void DeleteInstAttr(std::u16string_view /*name*/) override {}
  IStore* GetStore() override { return nullptr; }
  int32_t IsKindOf(IEntity* /*entity*/) override { return 0; }
  void Refresh() override {}
  void AddChild(std::u16string_view /*relation*/, IInstance* /*child*/) override {}
  void RemoveChild(std::u16string_view /*relation*/, IInstance* /*child*/) override {}
  IMatrix* GetTypedMatrix(uint16_t /*matrixType*/) override { return nullptr; }
  void ReplaceInInstanceTreeFloat64(double /*oldValue*/, double /*newValue*/) override {}
  void AddChildAt(std::u16string_view /*relation*/, IInstance* /*child*/,
                  uint32_t /*position*/) override {}
  IInstance* GetChildByName(std::u16string_view /*relation*/,
                            std::u16string_view /*name*/) override {
    return nullptr;
  }
  IInstance* GetOrCreateChildByName(std::u16string_view /*relation*/, std::u16string_view /*name*/,
                                    IEntity* /*entity*/) override {
    return nullptr;
  }
  IContainer* GetInstanceAttributes() override { return nullptr; }
  bool IsValidInstanceAttributeName(std::u16string_view /*name*/, uint32_t /*flags*/) override {
    return false;
  }
  IBulk* FindBulk(std::u16string_view /*attribute*/) override { return nullptr; }
  IInstance* GetChildByIndex(std::u16string_view /*relation*/, uint32_t /*index*/) override {
    return nullptr;
  }
  int32_t DoesAttributeExist(std::u16string_view /*attribute*/) override { return 0; }

 private:
  ~CountingInstance() override { lifetime_.destroyed = true; }
  Lifetime& lifetime_;
};

/// A store that only counts references.
class CountingStore final : public tObject<IStore> {
 public:
  explicit CountingStore(Lifetime& lifetime) : lifetime_(lifetime) {}
  uint32_t References() { return Count().load(); }

  std::u16string GetName() override { return {}; }
  std::u16string GetType() override { return {}; }
  std::u16string GetParameter() override { return {}; }
  void ChangeParameter(std::u16string_view /*parameter*/) override {}
  std::u16string GetShortDescription() override { return {}; }
  std::u16string GetLongDescription() override { return {}; }
  uint32_t BeginTransaction() override { return 0; }
  void RollbackTransaction(uint32_t /*step*/) override {}
  void CommitTransaction() override {}
  IInstance* CreateInstance(IEntity* /*entity*/) override { return nullptr; }
  IInstance* CreateInstanceByEntityName(std::u16string_view /*entityName*/) override {
    return nullptr;
  }
  uint32_t GetProperty(uint32_t /*id*/) override { return 0; }
  void SetProperty(uint32_t /*id*/, uint32_t /*value*/) override {}
  IInstance* EvalInstKey(std::u16string_view /*key*/) override { return nullptr; }
  IModel* GetModel() override { return nullptr; }
  void Refresh() override {}
  IInstance* DuplicateInstanceTree(IInstance* /*root*/) override { return nullptr; }
  void Serialize(std::u16string_view /*path*/) override {}
  IEnvironment* GetEnvironment() override { return nullptr; }
  void DeleteAllInstances() override {}
  IStore* GetNavigatorConfig(std::u16string_view /*name*/) override { return nullptr; }

 private:
  ~CountingStore() override { lifetime_.destroyed = true; }
  Lifetime& lifetime_;
};

}  // namespace hv::orv::test
