#pragma once

#include <cstdint>
#include <string>

#include "tfx/ThrowError.hpp"

// The plain pointers that some exports take besides handles and texts. A null pointer where one
// is needed is refused with -1007 before the operation runs, never followed.
namespace hv::orv::api {

/// An out pointer that the operation fills.
template <class T>
T& Out(T* pointer) {
  if (pointer == nullptr) ThrowError(u"out parameter must not be NULL", Status::InvalidArgument);
  return *pointer;
}

/// An array of `count` values given by the caller; null is fine only for none.
template <class T>
const T* Source(const T* values, uint32_t count) {
  if (values == nullptr && count != 0) {
    ThrowError(u"array parameter must not be NULL", Status::InvalidArgument);
  }
  return values;
}

/// The caller's room for `count` values; null is fine only for none.
template <class T>
T* Target(T* target, uint32_t count) {
  if (target == nullptr && count != 0) {
    ThrowError(u"array parameter must not be NULL", Status::InvalidArgument);
  }
  return target;
}

/// The text that an operation with an out-text leaves, as a result.
template <class Fill>
std::u16string Filled(Fill&& fill) {
  std::u16string text;
  fill(text);
  return text;
}

}  // namespace hv::orv::api
