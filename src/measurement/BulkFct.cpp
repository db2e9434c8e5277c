/*
 * Computes channel statistics and hands out plain accessor functions, all by way of the object's
 * own scalar interface. The public queries settle their arguments and pass them to the two virtual
 * computations, so a class that replaces a computation changes the queries built on it too. Both
 * computations feed the values they accept into the same running extremes. The accessors get that
 * scalar interface back as an untyped context and turn 1-based positions into 0-based indexes.
 */
#include "measurement/BulkFct.hpp"

#include <cmath>
#include <limits>

#include "orv/Query.hpp"
#include "orv/Status.hpp"
#include "orv/ValueType.hpp"
#include "tfx/ThrowError.hpp"
#include "util/AlmostEqual.hpp"

namespace hv::orv {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr uint32_t kModePlainScan = 0x30000;
constexpr uint32_t kModeEvaluated = 0x30001;
// The filter lies in bits 1 and 2 of the mode. Both 0x30000 and 0x30001 give 0 here, so this
// computation counts every value for either of them; the difference reaches only a class that
// replaces it.
constexpr uint32_t kModeFilterBits = 6;
constexpr uint32_t kModeFilterWithFlags = 2;

// All the bits of `kFlagValid` must be set: with 15 as the mask, a flag of 7 is invalid and 31 is
// valid.
bool IsValid(uint16_t flag) noexcept { return (flag & kFlagValid) == kFlagValid; }

IBulkScalar& ScalarOf(void* context) noexcept { return *static_cast<IBulkScalar*>(context); }

/// Running minimum, maximum and mean: each comparison with a NaN is false, so a NaN changes the
/// extremes only as the first value, and any NaN makes the mean NaN.
struct RunningExtremes {
  double minimum = kNaN;
  double maximum = kNaN;
  double mean = kNaN;
  uint64_t count = 0;

  void Add(double v) noexcept {
    // The first value seeds all three results, since a comparison with the initial NaN would never
    // replace it.
    if (count++ == 0) {
      minimum = maximum = mean = v;
      return;
    }
    if (minimum > v) minimum = v;
    if (v > maximum) maximum = v;
    // The mean moves by a share of the difference, so no growing sum is kept. For 2, 4, 9 it goes
    // 2, then 2 + 2/2 = 3, then 3 + 6/3 = 5.
    mean += (v - mean) / static_cast<double>(count);
  }
};

bool IsMissing(double v, double x) noexcept { return !std::isfinite(v) || AlmostEqual(v, x); }

}  // namespace

void CBulkFct::GetGetFloat64Function(void*& context, BulkGetFloat64Function& function) {
  // The temporary pointer gives up its reference at the end of this statement, so the context is
  // usable only while the client keeps the object itself alive.
  context = Query<IBulkScalar>(this).Get();
  function = &ScalarGetFloat64;
}

void CBulkFct::GetPutFloat64Function(void*& context, BulkPutFloat64Function& function) {
  context = Query<IBulkScalar>(this).Get();
  function = &ScalarPutFloat64;
}

void CBulkFct::GetGetInt16Function(void*& context, BulkGetInt16Function& function) {
  context = Query<IBulkScalar>(this).Get();
  function = &ScalarGetInt16;
}

void CBulkFct::GetPutInt16Function(void*& context, BulkPutInt16Function& function) {
  context = Query<IBulkScalar>(this).Get();
  function = &ScalarPutInt16;
}

uint64_t CBulkFct::GetNumberOfValues() { return Query<IBulk>(this)->Size64(); }

bool CBulkFct::GetPartMinMax(uint64_t start, uint64_t end, bool plainScan, double& minimum,
                             double& maximum) {
  double mean = 0;
  return CalcPartChannelCharacteristics(start, end, plainScan ? kModePlainScan : kModeEvaluated,
                                        kNaN, minimum, maximum, mean);
}

void CBulkFct::GetChannelCharacteristics(uint64_t sizeToCheck, int32_t reserved, double x,
                                         double& minimum, double& maximum, uint32_t& monotony,
                                         uint32_t& invalid) {
  const uint64_t length = Query<IBulk>(this)->Size64();
  // Zero stands for the whole length, so a caller cannot ask for an empty check; the count is 0
  // only for an empty channel.
  const uint64_t count = sizeToCheck == 0 ? length : sizeToCheck;
  if (count > length) ThrowError(u"illegal sizeToCheck", Status::InvalidArgument);
  CalcChannelCharacteristics(count, reserved, x, minimum, maximum, monotony, invalid);
}

bool CBulkFct::GetPartChannelCharacteristics(uint64_t start, uint64_t end, uint32_t mode, double x,
                                             double& minimum, double& maximum, double& mean) {
  return CalcPartChannelCharacteristics(start, end, mode, x, minimum, maximum, mean);
}

bool CBulkFct::CalcPartChannelCharacteristics(uint64_t start, uint64_t end, uint32_t mode, double x,
                                              double& minimum, double& maximum, double& mean) {
  RunningExtremes extremes;
  // An empty or reversed range skips the loop and leaves the NaN results. `end` is not compared
  // with the length here, so what happens beyond it is up to the scalar read.
  if (start < end) {
    const auto scalar = Query<IBulkScalar>(this);
    const uint32_t filter = mode & kModeFilterBits;
    for (uint64_t i = start; i < end; ++i) {
      const double v = scalar->GetScalarFloat64(i);
      if (filter != 0) {
        if (IsMissing(v, x)) continue;
        // The flag costs a second locked read, so it is fetched only for filter 2 and only for a
        // value that passed the first test. Filters 4 and 6 never look at it.
        if (filter == kModeFilterWithFlags && !IsValid(scalar->GetScalarFlag(i))) continue;
      }
      extremes.Add(v);
    }
  }
  minimum = extremes.minimum;
  maximum = extremes.maximum;
  mean = extremes.mean;
  return true;
}

void CBulkFct::CalcChannelCharacteristics(uint64_t count, int32_t /*reserved*/, double x,
                                          double& minimum, double& maximum, uint32_t& monotony,
                                          uint32_t& invalid) {
  RunningExtremes extremes;
  // The trend starts as constant and stays so when no value or a single one is counted.
  uint32_t trend = kMonotonyConstant;
  bool skipped = false;
  double previous = 0.0;
  // With nothing to scan the pointer stays empty; the loop below then never runs and never
  // dereferences it.
  const auto scalar = count == 0 ? tInterfacePtr<IBulkScalar>{} : Query<IBulkScalar>(this);
  for (uint64_t i = 0; i < count; ++i) {
    if (!IsValid(scalar->GetScalarFlag(i))) {
      skipped = true;
      continue;
    }
    const double v = scalar->GetScalarFloat64(i);
    if (IsMissing(v, x)) {
      skipped = true;
      continue;
    }
    // The count of accepted values also tells whether `previous` holds one yet, so the first
    // accepted value is not compared with the initial 0.0.
    if (extremes.count != 0) {
      switch (trend) {
        // Equal neighbours never change the trend: 1, 1, 2, 2 is rising, and 1, 2, 1 ends as
        // neither. Once it is neither, the default case keeps it there.
        case kMonotonyConstant:
          if (v > previous) trend = kMonotonyRising;
          if (v < previous) trend = kMonotonyFalling;
          break;
        case kMonotonyRising:
          if (v < previous) trend = kMonotonyNeither;
          break;
        case kMonotonyFalling:
          if (v > previous) trend = kMonotonyNeither;
          break;
        default:
          break;
      }
    }
    extremes.Add(v);
    // Only accepted values get here, so a value after a gap is compared with the last one counted,
    // not with the skipped one.
    previous = v;
  }
  minimum = extremes.minimum;
  maximum = extremes.maximum;
  monotony = trend;
  invalid = skipped ? 1 : 0;
}

// A client calls these through plain pointers, so nothing may leave them: the library's own
// failures become the "no value" answer, and so does anything else (exhausted memory, say).

double CBulkFct::ScalarGetFloat64(uint32_t position, void* context) noexcept {
  try {
    // Widening before the subtraction turns position 0 into the largest 64-bit index, not into
    // 4294967295, which a long channel could contain.
    const uint64_t index = uint64_t{position} - 1;
    if (!IsValid(ScalarOf(context).GetScalarFlag(index))) return kNaN;
    return ScalarOf(context).GetScalarFloat64(index);
  } catch (...) {
    return kNaN;
  }
}

void CBulkFct::ScalarPutFloat64(uint32_t position, void* context, double value) noexcept {
  try {
    ScalarOf(context).SetScalarFloat64(uint64_t{position} - 1, value);
  } catch (...) {  // NOLINT(bugprone-empty-catch): the value stays unwritten, as documented
  }
}

int16_t CBulkFct::ScalarGetInt16(uint32_t position, void* context) noexcept {
  try {
    // The casts here and in the matching write keep the bit pattern: flag 0xFFFF goes out as -1
    // and comes back as 0xFFFF.
    return static_cast<int16_t>(ScalarOf(context).GetScalarFlag(uint64_t{position} - 1));
  } catch (...) {
    return 0;
  }
}

void CBulkFct::ScalarPutInt16(uint32_t position, void* context, int16_t value) noexcept {
  try {
    ScalarOf(context).SetScalarFlag(uint64_t{position} - 1, static_cast<uint16_t>(value));
  } catch (...) {  // NOLINT(bugprone-empty-catch): the flag stays unwritten, as documented
  }
}

}  // namespace hv::orv
