#include "api/Guard.hpp"
#include "api/Parameters.hpp"
#include "orv/INode.hpp"
#include "orv/orv.h"

using namespace hv::orv;       // NOLINT(google-build-using-namespace): the exports' own names
using namespace hv::orv::api;  // NOLINT(google-build-using-namespace)

// Any handle of an object with values by path will do; each function asks it for its node face.

orvContainer orvNodeGetValue(void* handle, orvString path, int32_t* status) {
  return CallFace<INode>(handle, status, [&](INode& n) { return n.GetValue(Text(path)); });
}

void orvNodeSetValue(void* handle, orvString path, orvContainer value, int32_t* status) {
  CallFace<INode>(handle, status, [&](INode& n) { n.SetValue(Text(path), Face(value)); });
}

orvInstance orvNodeGetInstance(void* handle, orvString path, int32_t* status) {
  return CallFace<INode>(handle, status, [&](INode& n) { return n.GetInstance(Text(path)); });
}

orvInstList orvNodeGetInstList(void* handle, orvString path, int32_t* status) {
  return CallFace<INode>(handle, status, [&](INode& n) { return n.GetInstList(Text(path)); });
}

void orvNodeSetInstance(void* handle, orvString path, orvInstance instance, int32_t* status) {
  CallFace<INode>(handle, status, [&](INode& n) { n.SetInstance(Text(path), Face(instance)); });
}

void orvNodeSetInstList(void* handle, orvString path, orvInstList list, int32_t* status) {
  CallFace<INode>(handle, status, [&](INode& n) { n.SetInstList(Text(path), Face(list)); });
}

// The C names are pasted from the type names; a type argument can take no parentheses.
// NOLINTBEGIN(cppcoreguidelines-macro-usage,bugprone-macro-parentheses)
#define ORV_NODE_SCALAR(T, CType)                                                                 \
  CType orvNodeGetScalar##T(void* handle, orvString path, int32_t* status) {                      \
    return CallFace<INode>(handle, status, [&](INode& n) { return n.GetScalar##T(Text(path)); }); \
  }                                                                                               \
  void orvNodeSetScalar##T(void* handle, orvString path, CType value, int32_t* status) {          \
    CallFace<INode>(handle, status, [&](INode& n) { n.SetScalar##T(Text(path), value); });        \
  }

ORV_NODE_SCALAR(UInt8, uint8_t)
ORV_NODE_SCALAR(UInt16, uint16_t)
ORV_NODE_SCALAR(UInt32, uint32_t)
ORV_NODE_SCALAR(UInt64, uint64_t)
ORV_NODE_SCALAR(Int8, int8_t)
ORV_NODE_SCALAR(Int16, int16_t)
ORV_NODE_SCALAR(Int32, int32_t)
ORV_NODE_SCALAR(Int64, int64_t)
ORV_NODE_SCALAR(Float32, float)
ORV_NODE_SCALAR(Float64, double)
ORV_NODE_SCALAR(Time, orvTime)
ORV_NODE_SCALAR(Flag, uint16_t)
#undef ORV_NODE_SCALAR
// NOLINTEND(cppcoreguidelines-macro-usage,bugprone-macro-parentheses)

orvString orvNodeGetScalarString(void* handle, orvString path, int32_t* status) {
  return CallFace<INode>(handle, status, [&](INode& n) { return n.GetScalarString(Text(path)); });
}

void orvNodeSetScalarString(void* handle, orvString path, orvString value, int32_t* status) {
  CallFace<INode>(handle, status, [&](INode& n) { n.SetScalarString(Text(path), Text(value)); });
}

orvString orvNodeGetPersistentKey(void* handle, int32_t* status) {
  return CallFace<INode>(handle, status, [](INode& n) {
    return Filled([&](std::u16string& key) { n.GetPersistentKey(key); });
  });
}

void* orvNodeEvalPath(void* handle, orvString path, int32_t* status) {
  return CallFace<INode>(handle, status, [&](INode& n) { return n.EvalPath(Text(path)); });
}
