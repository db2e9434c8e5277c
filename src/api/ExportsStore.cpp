#include "api/Guard.hpp"
#include "orv/IModel.hpp"
#include "orv/IStore.hpp"
#include "orv/orv.h"

using namespace hv::orv;       // NOLINT(google-build-using-namespace): the exports' own names
using namespace hv::orv::api;  // NOLINT(google-build-using-namespace)

orvString orvStoreGetName(orvStore store, int32_t* status) {
  return Call(store, status, [](IStore& s) { return s.GetName(); });
}

orvString orvStoreGetType(orvStore store, int32_t* status) {
  return Call(store, status, [](IStore& s) { return s.GetType(); });
}

orvString orvStoreGetParameter(orvStore store, int32_t* status) {
  return Call(store, status, [](IStore& s) { return s.GetParameter(); });
}

void orvStoreChangeParameter(orvStore store, orvString parameter, int32_t* status) {
  Call(store, status, [&](IStore& s) { s.ChangeParameter(Text(parameter)); });
}

orvString orvStoreGetShortDescription(orvStore store, int32_t* status) {
  return Call(store, status, [](IStore& s) { return s.GetShortDescription(); });
}

orvString orvStoreGetLongDescription(orvStore store, int32_t* status) {
  return Call(store, status, [](IStore& s) { return s.GetLongDescription(); });
}

uint32_t orvStoreBeginTransaction(orvStore store, int32_t* status) {
  return Call(store, status, [](IStore& s) { return s.BeginTransaction(); });
}

void orvStoreRollbackTransaction(orvStore store, uint32_t step, int32_t* status) {
  Call(store, status, [&](IStore& s) { s.RollbackTransaction(step); });
}

void orvStoreCommitTransaction(orvStore store, int32_t* status) {
  Call(store, status, [](IStore& s) { s.CommitTransaction(); });
}

orvInstance orvStoreCreateInstance(orvStore store, orvEntity entity, int32_t* status) {
  return Call(store, status, [&](IStore& s) { return s.CreateInstance(Face(entity)); });
}

orvInstance orvStoreCreateInstanceByEntityName(orvStore store, orvString entityName,
                                               int32_t* status) {
  return Call(store, status,
              [&](IStore& s) { return s.CreateInstanceByEntityName(Text(entityName)); });
}

uint32_t orvStoreGetProperty(orvStore store, uint32_t propertyId, int32_t* status) {
  return Call(store, status, [&](IStore& s) { return s.GetProperty(propertyId); });
}

void orvStoreSetProperty(orvStore store, uint32_t propertyId, uint32_t value, int32_t* status) {
  Call(store, status, [&](IStore& s) { s.SetProperty(propertyId, value); });
}

orvInstance orvStoreEvalInstKey(orvStore store, orvString instanceKey, int32_t* status) {
  return Call(store, status, [&](IStore& s) { return s.EvalInstKey(Text(instanceKey)); });
}

orvModel orvStoreGetModel(orvStore store, int32_t* status) {
  return Call(store, status, [](IStore& s) { return s.GetModel(); });
}

void orvStoreRefresh(orvStore store, int32_t* status) {
  Call(store, status, [](IStore& s) { s.Refresh(); });
}

orvInstance orvStoreDuplicateInstanceTree(orvStore store, orvInstance root, int32_t* status) {
  return Call(store, status, [&](IStore& s) { return s.DuplicateInstanceTree(Face(root)); });
}

void orvStoreSerialize(orvStore store, orvString path, int32_t* status) {
  Call(store, status, [&](IStore& s) { s.Serialize(Text(path)); });
}

orvEnvironment orvStoreGetEnvironment(orvStore store, int32_t* status) {
  return Call(store, status, [](IStore& s) { return s.GetEnvironment(); });
}

orvEntityList orvModelListEntities(orvModel model, int32_t* status) {
  return Call(model, status, [](IModel& m) { return m.ListEntities(); });
}

orvEntity orvModelGetEntity(orvModel model, orvString entityName, int32_t* status) {
  return Call(model, status, [&](IModel& m) { return m.GetEntity(Text(entityName)); });
}

orvEntity orvModelGetEntityOfInstance(orvModel model, orvInstance instance, int32_t* status) {
  return Call(model, status, [&](IModel& m) { return m.GetEntityOfInstance(Face(instance)); });
}

int32_t orvModelContainsDatamodel(orvModel model, orvString name, int32_t* status) {
  return Call(model, status, [&](IModel& m) { return m.ContainsDatamodel(Text(name)); });
}
