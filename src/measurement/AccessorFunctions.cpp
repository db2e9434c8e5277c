// The accessor functions, the stored-flag count and the characteristics of the local-column bulk.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>

#include "datacache/ChannelCharacteristics.hpp"
#include "datacache/Instance.hpp"
#include "measurement/BulkLocalColumnObject.hpp"
#include "orv/Exception.hpp"
#include "orv/Status.hpp"
#include "orv/ValueType.hpp"
#include "store/StoreLock.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {

namespace {

using DataCache::cErrCodeDa;
using DataCache::cValTypDa;
using DataCache::EvaluationMode;

// What the cached accessor answers for an invalid, unreadable or missing value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Mode bits that combine: 3 asks for filtered evaluation with flags.
constexpr uint32_t kModeEvaluated = 1;
constexpr uint32_t kModeWithFlags = 2;

// Turns any status but Ok into the same exception, so the callers below need no result check.
void CheckCharacteristics(cErrCodeDa status) {
  if (status != DataCache::Err::Ok) {
    ThrowError(u"Cannot calculate channel characteristics", Status::BulkReadFailed);
  }
}

}  // namespace

// Prefers the data cache's own function and context, which spare the detour through this object.
void CBulkLocalColumn::GetGetFloat64Function(void*& context, BulkGetFloat64Function& function) {
  const std::scoped_lock lock(Lock());
  DataCache::ToInstDa& values =
      EnsureValueInstance(u"Bulk: No data available", Status::BulkNoData, 0);
  function = values.GetGetFloat64Function(ValuesIndex(), context);
  if (function == nullptr) {
    // `CachedFloat64Accessor` casts the context back to this class, so the two must be set
    // together. The context is a plain pointer: this object has to outlive the caller's use of it.
    context = this;
    function = &CachedFloat64Accessor;
  }
}

void CBulkLocalColumn::GetPutFloat64Function(void*& context, BulkPutFloat64Function& function) {
  const std::scoped_lock lock(Lock());
  if (IsReadOnly()) ThrowError(u"store is readonly", Status::StoreReadOnly);
  if (!BindValueInstance(0)) ThrowError(u"Bulk: No data available", Status::BulkNoData);
  function = ValueInstanceDa().GetPutFloat64Function(ValuesIndex(), context);
  // There is no cached writer here; the base class supplies the fallback.
  if (function == nullptr) CBulkFct::GetPutFloat64Function(context, function);
}

// Flags are read from the local column, not from the value instance, so no values need to be
// bound.
void CBulkLocalColumn::GetGetInt16Function(void*& context, BulkGetInt16Function& function) {
  const std::scoped_lock lock(Lock());
  function = LocalColumnDa().GetGetInt16Function(FlagsIndex(), context);
  if (function == nullptr) CBulkFct::GetGetInt16Function(context, function);
}

void CBulkLocalColumn::GetPutInt16Function(void*& context, BulkPutInt16Function& function) {
  const std::scoped_lock lock(Lock());
  if (IsReadOnly()) ThrowError(u"store is readonly", Status::StoreReadOnly);
  function = LocalColumnDa().GetPutInt16Function(FlagsIndex(), context);
  if (function == nullptr) CBulkFct::GetPutInt16Function(context, function);
}

// The number of stored flags, which may differ from the number of values.
uint64_t CBulkLocalColumn::GetNumberOfValues() {
  const std::scoped_lock lock(Lock());
  // The result is ignored: without values the stored flags can still be counted.
  BindValueInstance(0);
  if (FlagsIndex() == 0) return 0;
  uint64_t count = 0;
  LocalColumnDa().CountValues64(FlagsIndex(), count);
  return count;
}

// Called by the data cache's clients through a plain pointer: nothing may leave it.
double CBulkLocalColumn::CachedFloat64Accessor(uint32_t position, void* context) noexcept {
  try {
    // Clients count positions from 1, so position 1 reads value 0. The outer catch also covers
    // taking the lock, which happens before the inner `try` begins.
    return static_cast<CBulkLocalColumn*>(context)->GetCachedFloat64(uint64_t{position} - 1);
  } catch (...) {
    return kNaN;
  }
}

double CBulkLocalColumn::GetCachedFloat64(uint64_t position) {
  const std::scoped_lock lock(Lock());
  try {
    // The blocks outlive a deletion or rollback through another handle: check before each use.
    LocalColumnDa();
    // Every bit of the valid mask must be set: with 15 as the mask, a flag of 7 gives NaN. The
    // flag is checked before the value cache, as a block holds values without regard to their
    // flags.
    if ((GetCachedFlag(position) & kFlagValid) != kFlagValid) return kNaN;
    if (const double* hit = valueCache_.Find(position)) {
      // Called for its check alone, so that a cached value is not returned for an instance that is
      // no longer there.
      ValueInstanceDa();
      return *hit;
    }
    double* block = valueCache_.Fill(position);
    const uint64_t start = valueCache_.Start();
    const uint64_t length = GetLength();
    // The comparison keeps the unsigned subtraction from wrapping when the block starts past the
    // end. If 10 values remain and the block is larger, `n` is 10.
    const uint64_t n =
        start < length ? std::min(tBlockCache<double>::kCapacity, length - start) : 0;
    if (n == 0 || !ReadRawValues(start, n, static_cast<uint32_t>(ValueType::Float64),
                                 cValTypDa::Float64, block)) {
      // A failed read may have written part of the block, so all of it becomes NaN.
      std::fill_n(block, n, kNaN);
    }
    // Positions past the length must not read what an earlier block left there.
    std::fill(block + n, block + tBlockCache<double>::kCapacity, kNaN);
    return block[position - start];
  } catch (...) {  // a block left half loaded must not answer later reads
    valueCache_.Invalidate();
    return kNaN;
  }
}

uint16_t CBulkLocalColumn::GetCachedFlag(uint64_t position) {
  const uint64_t stored = CountFlags();
  // Values without a stored flag count as valid. With 5 flags stored, positions 0 to 4 are looked
  // up and 5 onwards are valid. This also keeps `stored - start` below from wrapping.
  if (position >= stored) return kFlagValid;
  if (const int16_t* hit = flagCache_.Find(position)) return static_cast<uint16_t>(*hit);
  DataCache::ToInstDa& column = LocalColumnDa();
  int16_t* block = flagCache_.Fill(position);
  const uint64_t start = flagCache_.Start();
  const uint64_t n = std::min(tBlockCache<int16_t>::kCapacity, stored - start);
  // The data cache counts from 1, the block from 0, hence `start + 1`.
  if (column.GetVal64(FlagsIndex(), start + 1, static_cast<int32_t>(n), block, cValTypDa::Int16) !=
      DataCache::Err::Ok) {
    // A flag of 0 has no valid bit, so values whose flags cannot be read come out as NaN.
    std::fill_n(block, n, int16_t{0});
  }
  return static_cast<uint16_t>(block[position - start]);
}

// Takes a range from 0 with an exclusive end and passes it on from 1 with an inclusive one: 0 to
// 10 becomes 1 to 10. Monotony and the invalid count are computed but not handed out. A failure
// throws, so the result is true whenever the call returns.
bool CBulkLocalColumn::CalcPartChannelCharacteristics(uint64_t start, uint64_t end, uint32_t mode,
                                                      double x, double& minimum, double& maximum,
                                                      double& mean) {
  // Taken here too (it is recursive): these reach the data cache directly.
  const std::scoped_lock lock(Lock());
  DataCache::ToInstDa& values =
      EnsureValueInstance(u"Bulk: No data available", Status::BulkNoData, 0);
  const bool withFlags = (mode & kModeWithFlags) != 0;
  uint32_t monotony = 0;
  uint32_t invalid = 0;
  CheckCharacteristics(values.GetPartChannelCharacteristics(
      ValuesIndex(), start + 1, end,
      static_cast<int32_t>((mode & kModeEvaluated) != 0 ? EvaluationMode::Filtered
                                                        : EvaluationMode::Plain),
      x, withFlags ? &LocalColumnDa() : nullptr, withFlags ? FlagsIndex() : 0, minimum, maximum,
      mean, monotony, invalid));
  return true;
}

void CBulkLocalColumn::CalcChannelCharacteristics(uint64_t count, int32_t /*reserved*/, double x,
                                                  double& minimum, double& maximum,
                                                  uint32_t& monotony, uint32_t& invalid) {
  const std::scoped_lock lock(Lock());
  // A column without values gets an answer instead of an error: NaN limits, constant monotony and
  // no invalid values.
  if (!BindValueInstance(0)) {
    minimum = maximum = kNaN;
    monotony = kMonotonyConstant;
    invalid = 0;
    return;
  }
  // The data cache returns a mean as well, which this method has no parameter for.
  double mean = 0;
  CheckCharacteristics(ValueInstanceDa().GetPartChannelCharacteristics(
      ValuesIndex(), 1, count, static_cast<int32_t>(EvaluationMode::Filtered), x, &LocalColumnDa(),
      FlagsIndex(), minimum, maximum, mean, monotony, invalid));
}

}  // namespace hv::orv
