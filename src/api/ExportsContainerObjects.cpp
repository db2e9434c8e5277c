#include <string>

#include "api/Guard.hpp"
#include "orv/IContainer.hpp"
#include "orv/orv.h"

using namespace hv::orv;       // NOLINT(google-build-using-namespace): the exports' own names
using namespace hv::orv::api;  // NOLINT(google-build-using-namespace)

// The texts, instances and stores of a container.

orvString orvContainerGetScalarString(orvContainer container, int32_t* status) {
  return Call(container, status, [](IContainer& c) { return c.GetScalarString(); });
}

void orvContainerSetScalarString(orvContainer container, orvString value, int32_t* status) {
  Call(container, status, [&](IContainer& c) { c.SetScalarString(Text(value)); });
}

orvString orvContainerGetStringByIndex(orvContainer container, uint32_t index, int32_t* status) {
  // The handle is the container's own element: the caller reads it and never frees it.
  return Call(container, status, [&](IContainer& c) {
    const std::u16string* strings = c.GetArrayString();
    if (index >= c.Size()) ThrowError(u"index out of range", Status::ContainerIndexOutOfRange);
    return HandleOf(const_cast<std::u16string*>(strings + index));  // NOLINT: read-only by contract
  });
}

void orvContainerSetStringByIndex(orvContainer container, uint32_t index, orvString value,
                                  int32_t* status) {
  Call(container, status, [&](IContainer& c) {
    if (index >= c.Size()) return Fail(status, Status::ContainerIndexOutOfRange);
    c.GetArrayString();  // refuses a container that holds no texts
    const std::u16string_view text = Text(value);
    c.GetWritableArrayString()[index] = text;
  });
}

orvInstance orvContainerGetInstance(orvContainer container, int32_t* status) {
  return Call(container, status, [](IContainer& c) { return c.GetInstance(); });
}

void orvContainerSetInstance(orvContainer container, orvInstance instance, int32_t* status) {
  Call(container, status, [&](IContainer& c) { c.SetInstance(Face(instance)); });
}

orvInstList orvContainerGetInstList(orvContainer container, int32_t* status) {
  return Call(container, status, [](IContainer& c) { return c.GetInstList(); });
}

void orvContainerSetInstList(orvContainer container, orvInstList list, int32_t* status) {
  Call(container, status, [&](IContainer& c) { c.SetInstList(Face(list)); });
}

orvStore orvContainerGetStore(orvContainer container, int32_t* status) {
  return Call(container, status, [](IContainer& c) { return c.GetStore(); });
}

void orvContainerSetStore(orvContainer container, orvStore store, int32_t* status) {
  Call(container, status, [&](IContainer& c) { c.SetStore(Face(store)); });
}
