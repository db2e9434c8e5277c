#pragma once

// The value types that a column can store, as C++ types: one visitor turns a type code into the
// element type, and `Values` holds a run of any of them.

#include <cstdint>
#include <type_traits>
#include <variant>
#include <vector>

#include "tfx/StringBase.hpp"
#include "tfx/TaskAllocator.hpp"
#include "util/Timestamp.hpp"
#include "util/conv/ValueTypeDa.hpp"

namespace DataCache {

class ToInstDa;

using hv::tfx::String;
using hv::util::Timestamp;

/// Calls `f(std::type_identity<T>{})` with the element type of a storable code and returns its
/// result; any other code (0, 10, unknown numbers) calls `otherwise()`.
template <class F, class G>
decltype(auto) VisitStoredType(cValTypDa type, F&& f, G&& otherwise) {
  using enum cValTypDa;
  switch (type) {
    case UInt8:
      return f(std::type_identity<uint8_t>{});
    case Int8:
      return f(std::type_identity<int8_t>{});
    case Int16:
      return f(std::type_identity<int16_t>{});
    case UInt16:
      return f(std::type_identity<uint16_t>{});
    case Int32:
      return f(std::type_identity<int32_t>{});
    case UInt32:
      return f(std::type_identity<uint32_t>{});
    case Int64:
      return f(std::type_identity<int64_t>{});
    case UInt64:
      return f(std::type_identity<uint64_t>{});
    case Float32:
      return f(std::type_identity<float>{});
    case Float64:
      return f(std::type_identity<double>{});
    case Time:
      return f(std::type_identity<Timestamp>{});
    case Text:
      return f(std::type_identity<String>{});
    case Instance:
      return f(std::type_identity<ToInstDa*>{});
    default:
      return otherwise();
  }
}

/// Whether a column or an instance attribute can hold values of this type.
inline bool IsStorable(cValTypDa type) {
  return VisitStoredType(
      type, [](auto) { return true; }, [] { return false; });
}

template <class T>
constexpr cValTypDa TypeCodeOf() {
  using enum cValTypDa;
  if constexpr (std::is_same_v<T, uint8_t>)
    return UInt8;
  else if constexpr (std::is_same_v<T, int8_t>)
    return Int8;
  else if constexpr (std::is_same_v<T, int16_t>)
    return Int16;
  else if constexpr (std::is_same_v<T, uint16_t>)
    return UInt16;
  else if constexpr (std::is_same_v<T, int32_t>)
    return Int32;
  else if constexpr (std::is_same_v<T, uint32_t>)
    return UInt32;
  else if constexpr (std::is_same_v<T, int64_t>)
    return Int64;
  else if constexpr (std::is_same_v<T, uint64_t>)
    return UInt64;
  else if constexpr (std::is_same_v<T, float>)
    return Float32;
  else if constexpr (std::is_same_v<T, double>)
    return Float64;
  else if constexpr (std::is_same_v<T, Timestamp>)
    return Time;
  else if constexpr (std::is_same_v<T, String>)
    return Text;
  else {
    static_assert(std::is_same_v<T, ToInstDa*>);
    return Instance;
  }
}

/// The type code of a storable element type.
template <class T>
constexpr cValTypDa kTypeOf = TypeCodeOf<T>();

/// Bytes of one element.
inline std::size_t ElementSize(cValTypDa type) {
  return VisitStoredType(
      // NOLINTNEXTLINE(bugprone-sizeof-expression): a reference is stored as a pointer
      type, [](auto t) { return sizeof(typename decltype(t)::type); },
      [] { return std::size_t{0}; });
}

/// The values of one column or edit. Values live in task memory, as a channel's values are the
/// library's largest blocks; references stay plain vectors of instance pointers.
template <class T>
using Run = std::vector<
    T, std::conditional_t<std::is_pointer_v<T>, std::allocator<T>, hv::tfx::TaskAllocator<T>>>;

/// A run of values of one storable type.
using Values = std::variant<Run<uint8_t>, Run<int8_t>, Run<int16_t>, Run<uint16_t>, Run<int32_t>,
                            Run<uint32_t>, Run<int64_t>, Run<uint64_t>, Run<float>, Run<double>,
                            Run<Timestamp>, Run<String>, Run<ToInstDa*>>;

/// An empty run of a storable type; any other type throws PairNotSupported.
Values MakeValues(cValTypDa type);

inline std::size_t SizeOf(const Values& values) {
  return std::visit([](const auto& v) { return v.size(); }, values);
}

inline cValTypDa TypeOf(const Values& values) {
  return std::visit(
      [](const auto& v) { return kTypeOf<typename std::decay_t<decltype(v)>::value_type>; },
      values);
}

// The no-value markers of the types that the converter has none for. They follow the markers of
// their wider relatives: 1234567890 as for Int32, 0 as for UInt8, -127 as -32767 for Int16.
inline constexpr uint32_t kNoValueU32 = 1234567890;
inline constexpr uint16_t kNoValueU16 = 0;
inline constexpr int8_t kNoValueI8 = -127;

}  // namespace DataCache
