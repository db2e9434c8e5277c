#include "api/Guard.hpp"
#include "api/Parameters.hpp"
#include "orv/IContainer.hpp"
#include "orv/orv.h"
#include "values/Container.hpp"

using namespace hv::orv;       // NOLINT(google-build-using-namespace): the exports' own names
using namespace hv::orv::api;  // NOLINT(google-build-using-namespace)

orvContainer orvCreateContainer(int32_t* status) {
  return CallFree(status, [] { return CreateContainer(); });
}

uint32_t orvContainerSize(orvContainer container, int32_t* status) {
  return Call(container, status, [](IContainer& c) { return c.Size(); });
}

void orvContainerResize(orvContainer container, uint32_t count, int32_t* status) {
  Call(container, status, [&](IContainer& c) { c.Resize(count); });
}

void orvContainerClear(orvContainer container, int32_t* status) {
  Call(container, status, [](IContainer& c) { c.Clear(); });
}

uint32_t orvContainerGetType(orvContainer container, int32_t* status) {
  return Call(container, status, [](IContainer& c) { return c.GetType(); });
}

uint32_t orvContainerChangeType(orvContainer container, uint32_t type, int32_t* status) {
  return Call(container, status, [&](IContainer& c) { return c.ChangeType(type); });
}

// The C names are pasted from the type names; a type argument can take no parentheses.
// NOLINTBEGIN(cppcoreguidelines-macro-usage,bugprone-macro-parentheses)
#define ORV_CONTAINER_TYPED(T, CType)                                                             \
  CType orvContainerGetScalar##T(orvContainer container, int32_t* status) {                       \
    return Call(container, status, [](IContainer& c) { return c.GetScalar##T(); });               \
  }                                                                                               \
  const CType* orvContainerGetArray##T(orvContainer container, int32_t* status) {                 \
    return Call(container, status, [](IContainer& c) { return c.GetArray##T(); });                \
  }                                                                                               \
  void orvContainerCopyToArray##T(orvContainer container, CType* target, int32_t* status) {       \
    Call(container, status, [&](IContainer& c) { c.CopyToArray##T(Target(target, c.Size())); });  \
  }                                                                                               \
  void orvContainerSetScalar##T(orvContainer container, CType value, int32_t* status) {           \
    Call(container, status, [&](IContainer& c) { c.SetScalar##T(value); });                       \
  }                                                                                               \
  void orvContainerSetArray##T(orvContainer container, const CType* values, uint32_t count,       \
                               int32_t* status) {                                                 \
    Call(container, status, [&](IContainer& c) { c.SetArray##T(Source(values, count), count); }); \
  }

ORV_CONTAINER_TYPED(UInt8, uint8_t)
ORV_CONTAINER_TYPED(UInt16, uint16_t)
ORV_CONTAINER_TYPED(UInt32, uint32_t)
ORV_CONTAINER_TYPED(UInt64, uint64_t)
ORV_CONTAINER_TYPED(Int8, int8_t)
ORV_CONTAINER_TYPED(Int16, int16_t)
ORV_CONTAINER_TYPED(Int32, int32_t)
ORV_CONTAINER_TYPED(Int64, int64_t)
ORV_CONTAINER_TYPED(Float32, float)
ORV_CONTAINER_TYPED(Float64, double)
ORV_CONTAINER_TYPED(Time, orvTime)
#undef ORV_CONTAINER_TYPED
// NOLINTEND(cppcoreguidelines-macro-usage,bugprone-macro-parentheses)

uint8_t* orvContainerGetWritableArrayUInt8(orvContainer container, int32_t* status) {
  return Call(container, status, [](IContainer& c) { return c.GetWritableArrayUInt8(); });
}
