#include "api/Guard.hpp"
#include "orv/IInstance.hpp"
#include "orv/orv.h"

using namespace hv::orv;       // NOLINT(google-build-using-namespace): the exports' own names
using namespace hv::orv::api;  // NOLINT(google-build-using-namespace)

orvString orvInstanceGetKey(orvInstance instance, int32_t* status) {
  return Call(instance, status, [](IInstance& i) { return i.GetKey(); });
}

orvMatrix orvInstanceGetMatrix(orvInstance instance, int32_t* status) {
  return Call(instance, status, [](IInstance& i) { return i.GetMatrix(); });
}

orvMatrix orvInstanceGetTypedMatrix(orvInstance instance, uint16_t matrixType, int32_t* status) {
  return Call(instance, status, [&](IInstance& i) { return i.GetTypedMatrix(matrixType); });
}

orvBulk orvInstanceGetBulk(orvInstance instance, orvString attributeName, int32_t* status) {
  return Call(instance, status, [&](IInstance& i) { return i.GetBulk(Text(attributeName)); });
}

orvInstance orvInstanceCreateChild(orvInstance instance, orvString relationName, int32_t* status) {
  return Call(instance, status, [&](IInstance& i) { return i.CreateChild(Text(relationName)); });
}

orvInstance orvInstanceCreateConcreteChild(orvInstance instance, orvString relationName,
                                           orvEntity entity, int32_t* status) {
  return Call(instance, status, [&](IInstance& i) {
    return i.CreateConcreteChild(Text(relationName), Face(entity));
  });
}

void orvInstanceDeleteChild(orvInstance instance, orvString relationName, orvInstance child,
                            int32_t* status) {
  Call(instance, status, [&](IInstance& i) { i.DeleteChild(Text(relationName), Face(child)); });
}

void orvInstanceDeleteInstance(orvInstance instance, int32_t* status) {
  Call(instance, status, [](IInstance& i) { i.DeleteInstance(); });
}

void orvInstanceCommitInstance(orvInstance instance, int32_t* status) {
  Call(instance, status, [](IInstance& i) { i.CommitInstance(); });
}

uint32_t orvInstanceGetInstAttrType(orvInstance instance, orvString name, int32_t* status) {
  return Call(instance, status, [&](IInstance& i) { return i.GetInstAttrType(Text(name)); });
}

void orvInstanceCreateInstAttr(orvInstance instance, orvString name, uint32_t type,
                               int32_t* status) {
  Call(instance, status, [&](IInstance& i) { i.CreateInstAttr(Text(name), type); });
}

void orvInstanceDeleteInstAttr(orvInstance instance, orvString name, int32_t* status) {
  Call(instance, status, [&](IInstance& i) { i.DeleteInstAttr(Text(name)); });
}

orvStore orvInstanceGetStore(orvInstance instance, int32_t* status) {
  return Call(instance, status, [](IInstance& i) { return i.GetStore(); });
}

int32_t orvInstanceIsKindOf(orvInstance instance, orvEntity entity, int32_t* status) {
  return Call(instance, status, [&](IInstance& i) { return i.IsKindOf(Face(entity)); });
}

void orvInstanceRefresh(orvInstance instance, int32_t* status) {
  Call(instance, status, [](IInstance& i) { i.Refresh(); });
}

void orvInstanceAddChild(orvInstance instance, orvString relationName, orvInstance child,
                         int32_t* status) {
  Call(instance, status, [&](IInstance& i) { i.AddChild(Text(relationName), Face(child)); });
}

void orvInstanceRemoveChild(orvInstance instance, orvString relationName, orvInstance child,
                            int32_t* status) {
  Call(instance, status, [&](IInstance& i) { i.RemoveChild(Text(relationName), Face(child)); });
}

void orvInstanceReplaceInInstanceTreeFloat64(orvInstance instance, double oldValue, double newValue,
                                             int32_t* status) {
  Call(instance, status, [&](IInstance& i) { i.ReplaceInInstanceTreeFloat64(oldValue, newValue); });
}

void orvInstanceAddChildAt(orvInstance instance, orvString relationName, orvInstance child,
                           int32_t position, int32_t* status) {
  // The operation takes the same 32-bit word unsigned.
  Call(instance, status, [&](IInstance& i) {
    i.AddChildAt(Text(relationName), Face(child), static_cast<uint32_t>(position));
  });
}

orvInstance orvInstanceGetChildByName(orvInstance instance, orvString relationName,
                                      orvString childName, int32_t* status) {
  return Call(instance, status,
              [&](IInstance& i) { return i.GetChildByName(Text(relationName), Text(childName)); });
}

orvInstance orvInstanceGetOrCreateChildByName(orvInstance instance, orvString relationName,
                                              orvString childName, orvEntity entity,
                                              int32_t* status) {
  return Call(instance, status, [&](IInstance& i) {
    return i.GetOrCreateChildByName(Text(relationName), Text(childName), Face(entity));
  });
}

orvContainer orvInstanceGetInstanceAttributes(orvInstance instance, int32_t* status) {
  return Call(instance, status, [](IInstance& i) { return i.GetInstanceAttributes(); });
}

int32_t orvInstanceIsValidInstanceAttributeName(orvInstance instance, orvString name,
                                                uint32_t flags, int32_t* status) {
  return Call(instance, status,
              [&](IInstance& i) { return i.IsValidInstanceAttributeName(Text(name), flags); });
}

orvInstance orvInstanceGetChildByIndex(orvInstance instance, orvString relationName, uint32_t index,
                                       int32_t* status) {
  return Call(instance, status,
              [&](IInstance& i) { return i.GetChildByIndex(Text(relationName), index); });
}

int32_t orvInstanceDoesAttributeExist(orvInstance instance, orvString attributeName,
                                      int32_t* status) {
  return Call(instance, status,
              [&](IInstance& i) { return i.DoesAttributeExist(Text(attributeName)); });
}

orvString orvInstanceInfoGetFilePath(void* handle, int32_t* status) {
  return CallFace<IInstanceInfo>(handle, status, [](IInstanceInfo& i) { return i.GetFilePath(); });
}

orvString orvInstanceInfoGetFileName(void* handle, int32_t* status) {
  return CallFace<IInstanceInfo>(handle, status, [](IInstanceInfo& i) { return i.GetFileName(); });
}
