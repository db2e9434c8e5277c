#include "api/Guard.hpp"
#include "orv/IBulk.hpp"
#include "orv/orv.h"

using namespace hv::orv;       // NOLINT(google-build-using-namespace): the exports' own names
using namespace hv::orv::api;  // NOLINT(google-build-using-namespace)

uint64_t orvBulkSize64(orvBulk bulk, int32_t* status) {
  return Call(bulk, status, [](IBulk& b) { return b.Size64(); });
}

uint32_t orvBulkSize(orvBulk bulk, int32_t* status) {
  return Call(bulk, status, [](IBulk& b) { return b.Size(); });
}

uint32_t orvBulkGetType(orvBulk bulk, int32_t* status) {
  return Call(bulk, status, [](IBulk& b) { return b.GetType(); });
}

void orvBulkSetRetrievalType(orvBulk bulk, uint32_t type, int32_t* status) {
  Call(bulk, status, [&](IBulk& b) { b.SetRetrievalType(type); });
}

orvString orvBulkGetUnitString(orvBulk bulk, int32_t* status) {
  return Call(bulk, status, [](IBulk& b) { return b.GetUnitString(); });
}

void orvBulkSetUnitString(orvBulk bulk, orvString unit, int32_t* status) {
  Call(bulk, status, [&](IBulk& b) { b.SetUnitString(Text(unit)); });
}

orvContainer orvBulkGetValues(orvBulk bulk, int32_t* status) {
  return Call(bulk, status, [](IBulk& b) { return b.GetValues(); });
}

void orvBulkSetValues(orvBulk bulk, orvContainer values, int32_t* status) {
  Call(bulk, status, [&](IBulk& b) { b.SetValues(Face(values)); });
}

orvContainer orvBulkGetValuesSubset(orvBulk bulk, uint64_t first, uint64_t count, int32_t* status) {
  return Call(bulk, status, [&](IBulk& b) { return b.GetValuesSubset(first, count); });
}

void orvBulkSetValuesSubset(orvBulk bulk, uint64_t first, orvContainer values, int32_t* status) {
  Call(bulk, status, [&](IBulk& b) { b.SetValuesSubset(first, Face(values)); });
}

void orvBulkInitialize(orvBulk bulk, uint64_t length, orvContainer initialValue, int32_t* status) {
  Call(bulk, status, [&](IBulk& b) { b.Initialize(length, Face(initialValue)); });
}
