#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "orv/Unknown.hpp"
#include "orv/ValueType.hpp"
#include "orv/orv.h"

namespace hv::orv {

/// Calls `f(std::type_identity<T>{})` with T the C++ type of one element of a value buffer of
/// the type code `type`: the number types, `std::u16string` for String and enumeration texts,
/// `orvTime` for Time, and `IUnknown*` (holding one reference) for instances and stores. A code
/// without elements gives `std::type_identity<void>`. Every branch must return the same type.
///
/// The one place where a run-time type code becomes a C++ type.
template <class F>
decltype(auto) VisitElementType(uint32_t type, F&& f) {
  switch (static_cast<ValueType>(type)) {
    case ValueType::Int8:
      return f(std::type_identity<int8_t>{});
    case ValueType::Int16:
      return f(std::type_identity<int16_t>{});
    case ValueType::Int32:
      return f(std::type_identity<int32_t>{});
    case ValueType::Int64:
      return f(std::type_identity<int64_t>{});
    case ValueType::UInt8:
      return f(std::type_identity<uint8_t>{});
    case ValueType::UInt16:
      return f(std::type_identity<uint16_t>{});
    case ValueType::UInt32:
      return f(std::type_identity<uint32_t>{});
    case ValueType::UInt64:
      return f(std::type_identity<uint64_t>{});
    case ValueType::Float32:
      return f(std::type_identity<float>{});
    case ValueType::Float64:
      return f(std::type_identity<double>{});
    case ValueType::String:
    case ValueType::Enum:
      return f(std::type_identity<std::u16string>{});
    case ValueType::Time:
      return f(std::type_identity<orvTime>{});
    case ValueType::Instance:
    case ValueType::Store:
      return f(std::type_identity<IUnknown*>{});
    case ValueType::None:
      break;
  }
  return f(std::type_identity<void>{});
}

/// Whether `T` is the element type of the type code.
template <class T>
bool IsElementOf(uint32_t type) {
  return VisitElementType(type,
                          []<class E>(std::type_identity<E>) { return std::is_same_v<E, T>; });
}

/// Bytes of one element; 0 for a code without elements.
inline uint32_t ElementSize(uint32_t type) {
  return VisitElementType(type, []<class E>(std::type_identity<E>) -> uint32_t {
    if constexpr (std::is_void_v<E>) {
      return 0;
    } else {
      return sizeof(E);  // NOLINT(bugprone-sizeof-expression): E may be a pointer
    }
  });
}

}  // namespace hv::orv
