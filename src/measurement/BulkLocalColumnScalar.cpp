// A local column's bulk: one value or flag at a time. The typed operations forward to
// `ReadScalar` and `WriteScalar` with the data cache's element type; the others are the base's
// refusals.
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>

#include "datacache/Instance.hpp"
#include "measurement/BulkLocalColumnObject.hpp"
#include "orv/ValueType.hpp"
#include "store/Store.hpp"
#include "tfx/StringBase.hpp"
#include "tfx/ThrowError.hpp"
#include "util/Timestamp.hpp"

namespace hv::orv {

namespace {

using DataCache::cValTypDa;

// As constants, so that a read does not count a literal's length on every call.
constexpr std::u16string_view kNoData = u"Bulk: No data available";
constexpr std::u16string_view kSetScalarFailed = u"Bulk: set scalar failed";

/// The 1-based position of a 0-based index for the data cache's 32-bit calls; an index that does
/// not fit is refused rather than wrapped round to another position.
int32_t PositionOf(uint64_t index) {
  // Leaves room for the + 1: index 2147483646 becomes position 2147483647, while index 2147483647
  // is refused because adding one would overflow.
  if (index >= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
    ThrowError(u"Bulk::SetValues failed for attribute ", Status::BulkWriteFailed);
  }
  return static_cast<int32_t>(index + 1);
}

// Filled by position, fraction first and seconds second; `SetScalarTime` hands the same words to
// `FromWords` in the opposite order.
orvTime ToOrvTime(const util::Timestamp& time) { return {time.Fraction(), time.Seconds()}; }

[[noreturn]] void ReadFailed() {
  ThrowError(u"Bulk::GetValues failed for attribute ", Status::BulkReadFailed);
}

}  // namespace

// `T` must be the element that `type` stands for: the data cache writes through the address of
// `value`, and nothing here checks that the two agree. The retrieval type plays no part, and
// `ReadRawValues` is not called, so replacing that method does not change scalar reads.
template <class T>
T CBulkLocalColumn::ReadScalar(uint64_t index, cValTypDa type) {
  DataCache::ToInstDa& values = EnsureValueInstance(kNoData, Status::BulkNoData, 0);
  T value{};
  // For the largest index, + 1 would wrap to 0, which is no 1-based position, so the test keeps
  // the call from being made. Other indexes go through in 64 bits, without the limit that
  // `PositionOf` sets for writes.
  if (index == std::numeric_limits<uint64_t>::max() ||
      values.GetVal64(ValuesIndex(), index + 1, 1, &value, type) != DataCache::Err::Ok) {
    ReadFailed();
  }
  return value;
}

// A scalar write never creates the value sequence: it has no type to create it with.
template <class T>
void CBulkLocalColumn::WriteScalar(uint64_t index, const T& value, cValTypDa type) {
  DataCache::ToInstDa& values = EnsureValueInstance(kSetScalarFailed, Status::BulkWriteFailed, 0);
  // Follows the binding because `PrepareWrite` uses the bound sequence. On a read-only store
  // without a sequence, the caller therefore sees `BulkWriteFailed`, not `StoreReadOnly`.
  PrepareWrite();
  if (values.SetVal(ValuesIndex(), PositionOf(index), 1, &value, type) != DataCache::Err::Ok) {
    ThrowError(u"Bulk::SetValues failed for attribute ", Status::BulkWriteFailed);
  }
}

uint8_t CBulkLocalColumn::GetScalarUInt8(uint64_t index) {
  const std::scoped_lock lock(Lock());
  return ReadScalar<uint8_t>(index, cValTypDa::UInt8);
}
int16_t CBulkLocalColumn::GetScalarInt16(uint64_t index) {
  const std::scoped_lock lock(Lock());
  return ReadScalar<int16_t>(index, cValTypDa::Int16);
}
int32_t CBulkLocalColumn::GetScalarInt32(uint64_t index) {
  const std::scoped_lock lock(Lock());
  return ReadScalar<int32_t>(index, cValTypDa::Int32);
}
int64_t CBulkLocalColumn::GetScalarInt64(uint64_t index) {
  const std::scoped_lock lock(Lock());
  return ReadScalar<int64_t>(index, cValTypDa::Int64);
}
float CBulkLocalColumn::GetScalarFloat32(uint64_t index) {
  const std::scoped_lock lock(Lock());
  return ReadScalar<float>(index, cValTypDa::Float32);
}
double CBulkLocalColumn::GetScalarFloat64(uint64_t index) {
  const std::scoped_lock lock(Lock());
  return GetScalarFloat64Unlocked(index);
}
// The caller must hold the store lock; `GetScalarFloat64` is the same read with the lock taken.
double CBulkLocalColumn::GetScalarFloat64Unlocked(uint64_t index) {
  return ReadScalar<double>(index, cValTypDa::Float64);
}
std::u16string CBulkLocalColumn::GetScalarString(uint64_t index) {
  const std::scoped_lock lock(Lock());
  // The view points into a temporary string that lives until the end of this statement, so the
  // text is copied out here.
  return std::u16string(ReadScalar<tfx::String>(index, cValTypDa::Text).view());
}
orvTime CBulkLocalColumn::GetScalarTime(uint64_t index) {
  const std::scoped_lock lock(Lock());
  return ToOrvTime(ReadScalar<util::Timestamp>(index, cValTypDa::Time));
}

uint16_t CBulkLocalColumn::GetScalarFlag(uint64_t index) {
  const std::scoped_lock lock(Lock());
  // The flag lies in the local column, yet a value sequence is required: without one the result is
  // `BulkNoData`, not 15.
  EnsureValueInstance(kNoData, Status::BulkNoData, 0);
  // The index test comes first, so `CountFlags` never runs without a "flags" attribute. With 3
  // flags stored, index 2 is read and index 3 gives `kFlagValid`.
  if (FlagsIndex() == 0 || index >= CountFlags()) return kFlagValid;
  int16_t flag = 0;
  if (LocalColumnDa().GetVal64(FlagsIndex(), index + 1, 1, &flag, cValTypDa::Int16) !=
      DataCache::Err::Ok) {
    ReadFailed();
  }
  return static_cast<uint16_t>(flag);
}

void CBulkLocalColumn::SetScalarUInt8(uint64_t index, uint8_t value) {
  const std::scoped_lock lock(Lock());
  WriteScalar(index, value, cValTypDa::UInt8);
}
void CBulkLocalColumn::SetScalarInt16(uint64_t index, int16_t value) {
  const std::scoped_lock lock(Lock());
  WriteScalar(index, value, cValTypDa::Int16);
}
void CBulkLocalColumn::SetScalarInt32(uint64_t index, int32_t value) {
  const std::scoped_lock lock(Lock());
  WriteScalar(index, value, cValTypDa::Int32);
}
void CBulkLocalColumn::SetScalarInt64(uint64_t index, int64_t value) {
  const std::scoped_lock lock(Lock());
  WriteScalar(index, value, cValTypDa::Int64);
}
void CBulkLocalColumn::SetScalarFloat32(uint64_t index, float value) {
  const std::scoped_lock lock(Lock());
  WriteScalar(index, value, cValTypDa::Float32);
}
void CBulkLocalColumn::SetScalarFloat64(uint64_t index, double value) {
  const std::scoped_lock lock(Lock());
  SetScalarFloat64Unlocked(index, value);
}
// As with the unlocked read, the store lock must already be held.
void CBulkLocalColumn::SetScalarFloat64Unlocked(uint64_t index, double value) {
  WriteScalar(index, value, cValTypDa::Float64);
}
void CBulkLocalColumn::SetScalarString(uint64_t index, std::u16string_view value) {
  // Built before the lock is taken, since the conversion needs nothing from the store. It must
  // outlive `WriteScalar`, which passes its address on.
  const tfx::String text(value);
  const std::scoped_lock lock(Lock());
  WriteScalar(index, text, cValTypDa::Text);
}
void CBulkLocalColumn::SetScalarTime(uint64_t index, const orvTime& value) {
  const std::scoped_lock lock(Lock());
  WriteScalar(index, util::Timestamp::FromWords(value.seconds, value.fraction), cValTypDa::Time);
}

void CBulkLocalColumn::SetScalarFlag(uint64_t index, uint16_t flag) {
  const std::scoped_lock lock(Lock());
  EnsureValueInstance(kSetScalarFailed, Status::BulkWriteFailed, 0);
  // Tested before `PrepareWrite`, so this refusal drops no cache and announces nothing.
  if (FlagsIndex() == 0) ThrowError(u"no flag attribute", Status::BulkWriteFailed);
  // Also resets the flag count, so a flag written past the former end is seen by the next
  // `GetScalarFlag`.
  PrepareWrite();
  // The data cache takes flags as Int16. The bits survive the round trip: 65535 is stored as -1,
  // and `GetScalarFlag` casts it back to 65535.
  const auto stored = static_cast<int16_t>(flag);
  if (LocalColumnDa().SetVal(FlagsIndex(), PositionOf(index), 1, &stored, cValTypDa::Int16) !=
      DataCache::Err::Ok) {
    ThrowError(u"Bulk::SetValues failed for attribute ", Status::BulkWriteFailed);
  }
}

}  // namespace hv::orv
