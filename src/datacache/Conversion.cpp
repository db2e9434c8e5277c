/*
 * Converts runs of stored elements between types and writes no-value markers. ConvertRun copies
 * equal plain types at once and cuts everything else into chunks. ConvertChunk tries the converter
 * first and, only where that has no such pair, ConvertWidened takes the run through Int64 scratch
 * memory. There NarrowFromInt64 does the range check and the marker translation for the narrow
 * types. A refused pair ends the run, while other errors are remembered and the remaining chunks
 * still go through.
 */
#include "datacache/Conversion.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "datacache/ValueTypes.hpp"

namespace DataCache {
namespace {

// The converter takes counts in 32 bits.
constexpr uint64_t kChunk = uint64_t{1} << 30;

// kIsNarrow below repeats this list for compile-time branches, so the two must change together.
bool IsNarrow(cValTypDa type) {
  return type == cValTypDa::UInt32 || type == cValTypDa::UInt16 || type == cValTypDa::Int8;
}

/// Whether the converter turns this source type's marker into the destination's marker.
bool CarriesMarker(cValTypDa type) {
  using enum cValTypDa;
  // For a source type not listed here, NarrowFromInt64 takes every widened value as a number and
  // only checks its range.
  return type == Int32 || type == Int64 || type == UInt64 || type == Float32 || type == Float64 ||
         type == Time;
}

template <class T>
constexpr bool kIsNarrow =
    std::is_same_v<T, uint32_t> || std::is_same_v<T, uint16_t> || std::is_same_v<T, int8_t>;

template <class T>
T NarrowNoValue() {
  if constexpr (std::is_same_v<T, uint32_t>) {
    return kNoValueU32;
  } else if constexpr (std::is_same_v<T, uint16_t>) {
    return kNoValueU16;
  } else {
    // A type added to kIsNarrow without a branch of its own stops the build here instead of
    // getting the Int8 marker.
    static_assert(std::is_same_v<T, int8_t>);
    return kNoValueI8;
  }
}

/// Int64 values into a narrow destination; `failed` marks elements that were never converted.
cErrCodeDa NarrowFromInt64(const ToConvertDa& converter, void* dst, cValTypDa dstType,
                           const int64_t* wide, const std::vector<bool>& failed, uint64_t count,
                           bool carryMarker) {
  return VisitStoredType(
      dstType,
      [&](auto t) -> cErrCodeDa {
        using T = typename decltype(t)::type;
        // The visitor is compiled for every stored type, so the other types need a branch that
        // compiles and reports the pair as refused.
        if constexpr (kIsNarrow<T>) {
          T* out = static_cast<T*>(dst);
          cErrCodeDa status = Err::Ok;
          for (uint64_t i = 0; i < count; ++i) {
            if (!failed.empty() && failed[i]) continue;
            // The marker is tested before the range; otherwise one that lies outside T would be
            // reported as OutOfRange instead of becoming T's own marker. The limits below are
            // compared as 64-bit signed numbers, so -1 is below 0 for the unsigned types too.
            if (carryMarker && wide[i] == converter.noValueI64) {
              out[i] = NarrowNoValue<T>();
            } else if (wide[i] < std::numeric_limits<T>::min() ||
                       wide[i] > std::numeric_limits<T>::max()) {
              // The element keeps its old value and the loop goes on: for UInt16, 70000 is
              // refused, but a 12 after it is still written.
              status = Err::OutOfRange;
            } else {
              out[i] = static_cast<T>(wide[i]);
            }
          }
          return status;
        } else {
          return Err::PairNotSupported;
        }
      },
      [] { return Err::PairNotSupported; });
}

std::vector<int64_t> WidenNarrow(const void* src, cValTypDa srcType, uint64_t count) {
  std::vector<int64_t> wide(count);
  VisitStoredType(
      srcType,
      [&](auto t) {
        using T = typename decltype(t)::type;
        if constexpr (kIsNarrow<T>) {
          const T* in = static_cast<const T*>(src);
          // A signed byte widens with its sign.
          // NOLINTNEXTLINE(bugprone-signed-char-misuse)
          for (uint64_t i = 0; i < count; ++i) wide[i] = static_cast<int64_t>(in[i]);
        }
      },
      [] {});
  return wide;
}

/// A run that the converter refused: through Int64.
cErrCodeDa ConvertWidened(const ToConvertDa& converter, void* dst, cValTypDa dstType,
                          const void* src, cValTypDa srcType, uint64_t count) {
  // Widening a narrow source is an exact cast and needs no converter, which is asked only for the
  // second step, from Int64 to the destination.
  if (IsNarrow(srcType)) {
    const std::vector<int64_t> wide = WidenNarrow(src, srcType, count);
    if (IsNarrow(dstType)) {
      // Plain casts never turned a marker into noValueI64, so no marker is looked for.
      return NarrowFromInt64(converter, dst, dstType, wide.data(), {}, count, false);
    }
    return converter.Convert(dst, dstType, wide.data(), cValTypDa::Int64,
                             static_cast<int32_t>(count));
  }
  if (!IsNarrow(dstType)) return Err::PairNotSupported;
  std::vector<int64_t> wide(count);
  const cErrCodeDa status =
      converter.Convert(wide.data(), cValTypDa::Int64, src, srcType, static_cast<int32_t>(count));
  if (status == Err::PairNotSupported) return status;
  // The converter leaves an element that fails as it was; find those, one by one, so that they
  // are not narrowed from whatever the scratch held.
  std::vector<bool> failed;
  // Left empty when the whole run converted, which tells NarrowFromInt64 to take every element.
  if (status != Err::Ok) {
    failed.resize(count);
    const std::size_t size = ElementSize(srcType);
    for (uint64_t i = 0; i < count; ++i) {
      int64_t one = 0;
      failed[i] =
          converter.Convert(&one, cValTypDa::Int64, static_cast<const char*>(src) + i * size,
                            srcType, 1) != Err::Ok;
    }
  }
  const cErrCodeDa narrowed =
      NarrowFromInt64(converter, dst, dstType, wide.data(), failed, count, CarriesMarker(srcType));
  // An error of the first step takes precedence over one from narrowing; in both cases the
  // elements that passed have been written.
  return status != Err::Ok ? status : narrowed;
}

cErrCodeDa ConvertChunk(const ToConvertDa& converter, void* dst, cValTypDa dstType, const void* src,
                        cValTypDa srcType, uint64_t count) {
  // True when exactly one side is a reference.
  if ((dstType == cValTypDa::Instance) != (srcType == cValTypDa::Instance)) {
    return Err::PairNotSupported;
  }
  if (!IsStorable(dstType) || !IsStorable(srcType)) return Err::PairNotSupported;
  if (dstType == srcType) {
    // The value itself, bit for bit: no range rule of the converter applies to a copy.
    VisitStoredType(
        dstType,
        [&](auto t) {
          using T = typename decltype(t)::type;
          // From ConvertRun only Text gets here with equal types, and its String elements must be
          // assigned as objects, not copied as bytes.
          std::copy_n(static_cast<const T*>(src), count, static_cast<T*>(dst));
        },
        [] {});
    return Err::Ok;
  }
  const cErrCodeDa status =
      converter.Convert(dst, dstType, src, srcType, static_cast<int32_t>(count));
  // Any other error is final: only a missing pair is worth the detour through Int64.
  if (status != Err::PairNotSupported) return status;
  return ConvertWidened(converter, dst, dstType, src, srcType, count);
}

}  // namespace

cErrCodeDa ConvertRun(const ToConvertDa& converter, void* dst, cValTypDa dstType, const void* src,
                      cValTypDa srcType, uint64_t count) {
  // The common case, a copy of plain elements, without the dispatch by type: a scalar read
  // comes here twice for its one value.
  if (dstType == srcType && dstType != cValTypDa::Text && IsStorable(dstType)) {
    // An empty run may come with null pointers, which memcpy does not allow even for zero bytes.
    if (count != 0) std::memcpy(dst, src, count * ElementSize(dstType));
    return Err::Ok;
  }
  // An empty run still passes the pair checks, so that a reference into a number is refused even
  // without elements.
  if (count == 0) return ConvertChunk(converter, dst, dstType, src, srcType, 0);
  const std::size_t dstSize = ElementSize(dstType);
  const std::size_t srcSize = ElementSize(srcType);
  cErrCodeDa status = Err::Ok;
  for (uint64_t done = 0; done < count;) {
    // A count of 2^30 + 5 makes two chunks, of 2^30 and of 5 elements, each small enough for the
    // 32-bit count.
    const uint64_t n = std::min(kChunk, count - done);
    const cErrCodeDa chunk =
        ConvertChunk(converter, static_cast<char*>(dst) + done * dstSize, dstType,
                     static_cast<const char*>(src) + done * srcSize, srcType, n);
    if (chunk == Err::PairNotSupported) return chunk;
    // A later chunk that succeeds must not hide an earlier error; of several errors the last is
    // returned.
    if (chunk != Err::Ok) status = chunk;
    done += n;
  }
  return status;
}

void PutNoValue(const ToConvertDa& converter, void* dst, cValTypDa type, uint64_t index) {
  VisitStoredType(
      type,
      [&](auto t) {
        using T = typename decltype(t)::type;
        // The index counts elements, not bytes, and the element must already be a live object,
        // since a String is assigned to.
        T& out = static_cast<T*>(dst)[index];
        if constexpr (std::is_same_v<T, uint8_t>)
          out = converter.noValueU8;
        else if constexpr (std::is_same_v<T, int16_t>)
          out = converter.noValueI16;
        else if constexpr (std::is_same_v<T, int32_t>)
          out = converter.noValueI32;
        else if constexpr (std::is_same_v<T, int64_t>)
          out = converter.noValueI64;
        else if constexpr (std::is_same_v<T, uint64_t>)
          out = converter.noValueU64;
        else if constexpr (std::is_same_v<T, float>)
          out = converter.noValueFloat;
        else if constexpr (std::is_same_v<T, double>)
          out = converter.noValueDouble;
        else if constexpr (std::is_same_v<T, Timestamp>)
          out = converter.noValueTime;
        else if constexpr (std::is_same_v<T, String>)
          out = converter.noValueText;
        else if constexpr (std::is_same_v<T, ToInstDa*>)
          out = nullptr;
        else
          out = NarrowNoValue<T>();
      },
      [] {});
}

}  // namespace DataCache
