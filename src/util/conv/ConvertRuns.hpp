#pragma once

// How `ToConvertDa::Convert` turns a pair of type codes into one typed loop over the whole array.
// The pairs with text live in ConvertText.cpp, the others in ConvertNumbers.cpp; each file builds
// its table of loops from its element rules.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "util/conv/ToConvertDa.hpp"

namespace DataCache::convert {

/// Converts `count` elements, `count` > 0.
using Run = cErrCodeDa (*)(const ToConvertDa& converter, void* dst, const void* src, size_t count);

/// The element type of each convertible code.
template <cValTypDa>
struct ElementOf;
template <>
struct ElementOf<cValTypDa::UInt8> {
  using Type = uint8_t;
};
template <>
struct ElementOf<cValTypDa::Int16> {
  using Type = int16_t;
};
template <>
struct ElementOf<cValTypDa::Int32> {
  using Type = int32_t;
};
template <>
struct ElementOf<cValTypDa::Int64> {
  using Type = int64_t;
};
template <>
struct ElementOf<cValTypDa::Float32> {
  using Type = float;
};
template <>
struct ElementOf<cValTypDa::Float64> {
  using Type = double;
};
template <>
struct ElementOf<cValTypDa::Time> {
  using Type = hv::util::Timestamp;
};
template <>
struct ElementOf<cValTypDa::Text> {
  using Type = hv::tfx::String;
};
template <>
struct ElementOf<cValTypDa::UInt64> {
  using Type = uint64_t;
};
template <>
struct ElementOf<cValTypDa::UInt32> {
  using Type = uint32_t;
};
template <>
struct ElementOf<cValTypDa::UInt16> {
  using Type = uint16_t;
};
template <>
struct ElementOf<cValTypDa::Int8> {
  using Type = int8_t;
};

constexpr size_t kCodes = 15;  // 0 .. 14

/// Whether `Convert` knows the pair. Every destination takes the types 1-8 and 11; three of them
/// take one narrow unsigned or signed type more, and double takes all three.
constexpr bool Accepts(cValTypDa dst, cValTypDa src) noexcept {
  using enum cValTypDa;
  auto common = [](cValTypDa t) { return (t >= UInt8 && t <= Text) || t == UInt64; };
  if (!common(dst)) return false;
  if (common(src)) return true;
  switch (dst) {
    case Int16:
      return src == Int8;
    case Int32:
      return src == UInt16;
    case Float64:
      return src == UInt32 || src == UInt16;
    default:
      return false;
  }
}

constexpr bool HasText(cValTypDa dst, cValTypDa src) noexcept {
  return dst == cValTypDa::Text || src == cValTypDa::Text;
}

/// Runs `Rule<D, S>` over the elements; a same-type run of numbers is one block copy.
template <class D, class S, template <class, class> class Rule>
cErrCodeDa RunElements(const ToConvertDa& converter, void* dst, const void* src, size_t count) {
  if constexpr (std::is_same_v<D, S> && std::is_arithmetic_v<D>) {
    std::memmove(dst, src, count * sizeof(D));
    return cErrCodeDa::Ok;
  } else {
    const Rule<D, S> rule(converter);
    D* out = static_cast<D*>(dst);
    const S* in = static_cast<const S*>(src);
    cErrCodeDa status = cErrCodeDa::Ok;
    for (size_t i = 0; i < count; ++i) {
      const cErrCodeDa element = rule(out[i], in[i]);
      if (element != cErrCodeDa::Ok) status = element;
    }
    return status;
  }
}

/// The loops of `Rule` for the pairs that `Accepts` knows and `wanted` selects, by dst and src.
template <template <class, class> class Rule, bool (*wanted)(cValTypDa, cValTypDa)>
constexpr std::array<Run, kCodes * kCodes> MakeRuns() {
  std::array<Run, kCodes * kCodes> runs{};
  [&]<size_t... I>(std::index_sequence<I...>) {
    (
        [&] {
          constexpr auto dst = static_cast<cValTypDa>(I / kCodes);
          constexpr auto src = static_cast<cValTypDa>(I % kCodes);
          if constexpr (Accepts(dst, src) && wanted(dst, src)) {
            runs[I] =
                &RunElements<typename ElementOf<dst>::Type, typename ElementOf<src>::Type, Rule>;
          }
        }(),
        ...);
  }
  (std::make_index_sequence<kCodes * kCodes>{});
  return runs;
}

constexpr size_t RunIndex(cValTypDa dst, cValTypDa src) noexcept {
  return static_cast<size_t>(dst) * kCodes + static_cast<size_t>(src);
}

/// The loop of a pair with text on one side, or null.
Run TextRun(cValTypDa dst, cValTypDa src) noexcept;
/// The loop of a pair of numbers and times, or null.
Run NumberRun(cValTypDa dst, cValTypDa src) noexcept;

}  // namespace DataCache::convert
