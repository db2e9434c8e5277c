#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "util/conv/ConvertRuns.hpp"
#include "util/conv/ElementRules.hpp"

// The pairs of numbers and times.
namespace DataCache {
namespace convert {
namespace {

static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "a double beyond the float range must become an infinity");

template <class T>
constexpr bool kHasMarker =
    std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t> ||
    std::is_floating_point_v<T> || kIsTime<T>;

/// The value of an integer source. A u64 counts as signed: 2^63 and above are negative.
template <class S>
int64_t SignedValue(S in) noexcept {
  return static_cast<int64_t>(in);
}

template <class D, class S>
cErrCodeDa IntegerToInteger(D& out, S in) noexcept {
  if constexpr (std::is_same_v<D, uint8_t>) {
    // The one destination that sees a u64 as unsigned.
    const bool fits = std::is_unsigned_v<S> ? static_cast<uint64_t>(in) <= 255
                                            : in >= 0 && static_cast<int64_t>(in) <= 255;
    if (!fits) return cErrCodeDa::OutOfRange;
    out = static_cast<uint8_t>(in);
  } else if constexpr (std::is_same_v<D, int16_t> || std::is_same_v<D, int32_t>) {
    const int64_t v = SignedValue(in);
    if (v < ToConvertDa::Min<D>() || v > ToConvertDa::Max<D>()) return cErrCodeDa::OutOfRange;
    out = static_cast<D>(v);
  } else {
    // i64 and u64 take every value: sign-extended, or bit for bit.
    out = static_cast<D>(SignedValue(in));
  }
  return cErrCodeDa::Ok;
}

template <class D, class S>
cErrCodeDa ConvertNumber(const ToConvertDa& c, D& out, const S& in) noexcept {
  if constexpr (std::is_same_v<D, S>) {
    if constexpr (kIsTime<D>) {
      if (in < c.smallestTime || in > c.largestTime) return cErrCodeDa::OutOfRange;
    }
    out = in;
    return cErrCodeDa::Ok;
  } else {
    // Float and double carry a marker over as a value.
    if constexpr (kHasMarker<S> && !(std::is_floating_point_v<D> && std::is_floating_point_v<S>)) {
      if (c.IsNoValue(in)) {
        out = NoValueOf<D>(c);
        return cErrCodeDa::Ok;
      }
    }

    if constexpr (kIsTime<D>) {
      if constexpr (std::is_floating_point_v<S>) {
        out = std::isfinite(in) ? Timestamp(static_cast<double>(in)) : c.noValueTime;
      } else {
        out = Timestamp(static_cast<double>(SignedValue(in)));
      }
    } else if constexpr (std::is_integral_v<D>) {
      if constexpr (std::is_integral_v<S>) {
        return IntegerToInteger(out, in);
      } else if constexpr (kIsTime<S>) {
        return FloatingToInteger(out, in.SecondsSinceOrigin());
      } else {
        // A NaN that is not the marker is no value all the same.
        if (std::isnan(in)) {
          out = NoValueOf<D>(c);
          return cErrCodeDa::Ok;
        }
        return FloatingToInteger(out, static_cast<double>(in));
      }
    } else if constexpr (std::is_integral_v<S>) {
      out = static_cast<D>(SignedValue(in));
    } else if constexpr (kIsTime<S>) {
      const double seconds = in.SecondsSinceOrigin();
      if (!FitsFrom<D>(seconds)) return cErrCodeDa::OutOfRange;
      out = static_cast<D>(seconds);
    } else {
      out = std::isnan(in) ? FixedNaN<D>() : static_cast<D>(in);
    }
    return cErrCodeDa::Ok;
  }
}

template <class D, class S>
struct NumberRule {
  explicit NumberRule(const ToConvertDa& c) noexcept : converter(c) {}
  cErrCodeDa operator()(D& out, const S& in) const noexcept {
    return ConvertNumber(converter, out, in);
  }
  const ToConvertDa& converter;
};

constexpr bool IsNumberPair(cValTypDa dst, cValTypDa src) { return !HasText(dst, src); }

constexpr auto kNumberRuns = MakeRuns<NumberRule, IsNumberPair>();

}  // namespace

Run NumberRun(cValTypDa dst, cValTypDa src) noexcept { return kNumberRuns[RunIndex(dst, src)]; }

}  // namespace convert

cErrCodeDa ToConvertDa::DoubleToDouble(double& out, double in) const {
  return convert::ConvertNumber(*this, out, in);
}

cErrCodeDa ToConvertDa::DoubleToFloat(float& out, double in) const {
  return convert::ConvertNumber(*this, out, in);
}

cErrCodeDa ToConvertDa::DoubleToTime(Timestamp& out, double in) const {
  return convert::ConvertNumber(*this, out, in);
}

}  // namespace DataCache
