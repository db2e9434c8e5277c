// An attribute's bulk: one value at a time. The typed operations forward to `ReadScalar` and
// `WriteScalar` with the data cache's element type; the others are the base's refusals.
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>

#include "datacache/Instance.hpp"
#include "measurement/BulkAttrib.hpp"
#include "measurement/BulkElements.hpp"
#include "model/Instance.hpp"
#include "orv/ValueType.hpp"
#include "store/Store.hpp"
#include "tfx/StringBase.hpp"
#include "tfx/ThrowError.hpp"
#include "util/Timestamp.hpp"

namespace hv::orv {

namespace {

using DataCache::cValTypDa;

}  // namespace

// Moves single values between the caller and the data cache. The locked typed operations take the
// store lock and reach one of two templates with a C++ type and the data-cache type that describes
// it; the retrieval type plays no part. The templates fetch the live instance, turn the caller's
// 0-based index into a 1-based position and throw on any status but `Ok`. A read first asks
// whether the value is set, and a write is first announced or committed through `PrepareWrite`.
template <class T>
T CBulkAttrib::ReadScalar(uint64_t index, cValTypDa type) {
  DataCache::ToInstDa& instance = InstDa();
  // The largest index is caught first because adding 1 would wrap it to 0. Otherwise index 0 asks
  // for position 1. An unset value is an error here, not a default.
  if (index == std::numeric_limits<uint64_t>::max() ||
      !instance.IsValueSet64(attributeIndex_, index + 1)) {
    ThrowError(u"no data available", Status::BulkReadFailed);
  }
  T value{};
  // The data cache fills the value through an untyped pointer, so `T` and `type` have to agree.
  // The compiler does not notice a mismatch, and the wrong number of bytes could be written.
  if (instance.GetVal64(attributeIndex_, index + 1, 1, &value, type) != DataCache::Err::Ok) {
    ThrowError(u"Bulk::GetValues failed for attribute ", Status::BulkReadFailed);
  }
  return value;
}

template <class T>
void CBulkAttrib::WriteScalar(uint64_t index, const T& value, cValTypDa type) {
  DataCache::ToInstDa& instance = InstDa();
  // Stands before the value changes, so a read-only store throws with nothing touched.
  PrepareWrite(instance);
  // Writes use a 32-bit position, unlike the 64-bit `index + 1` of the reads, so the conversion is
  // left to a helper.
  const int32_t position = PositionToWrite(index);
  if (instance.SetVal(attributeIndex_, position, 1, &value, type) != DataCache::Err::Ok) {
    ThrowError(u"Bulk::SetValues failed for attribute ", Status::BulkWriteFailed);
  }
}

uint8_t CBulkAttrib::GetScalarUInt8(uint64_t index) {
  // The lock spans both the test for a set value and the fetch in `ReadScalar`, so no other holder
  // can unset the value in between.
  const std::scoped_lock lock(Lock());
  return ReadScalar<uint8_t>(index, cValTypDa::UInt8);
}
int16_t CBulkAttrib::GetScalarInt16(uint64_t index) {
  const std::scoped_lock lock(Lock());
  return ReadScalar<int16_t>(index, cValTypDa::Int16);
}
int32_t CBulkAttrib::GetScalarInt32(uint64_t index) {
  const std::scoped_lock lock(Lock());
  return ReadScalar<int32_t>(index, cValTypDa::Int32);
}
int64_t CBulkAttrib::GetScalarInt64(uint64_t index) {
  const std::scoped_lock lock(Lock());
  return ReadScalar<int64_t>(index, cValTypDa::Int64);
}
float CBulkAttrib::GetScalarFloat32(uint64_t index) {
  const std::scoped_lock lock(Lock());
  return ReadScalar<float>(index, cValTypDa::Float32);
}
double CBulkAttrib::GetScalarFloat64(uint64_t index) {
  const std::scoped_lock lock(Lock());
  // The work sits in the unlocked variant, which a caller that already holds the lock can use
  // directly for many values in a row.
  return GetScalarFloat64Unlocked(index);
}
double CBulkAttrib::GetScalarFloat64Unlocked(uint64_t index) {
  return ReadScalar<double>(index, cValTypDa::Float64);
}
std::u16string CBulkAttrib::GetScalarString(uint64_t index) {
  const std::scoped_lock lock(Lock());
  // The view points into a temporary that ends with this statement, so the characters are copied
  // into the returned string.
  return std::u16string(ReadScalar<tfx::String>(index, cValTypDa::Text).view());
}
orvTime CBulkAttrib::GetScalarTime(uint64_t index) {
  const std::scoped_lock lock(Lock());
  return ToInterfaceTime(ReadScalar<util::Timestamp>(index, cValTypDa::Time));
}

uint16_t CBulkAttrib::GetScalarFlag(uint64_t index) {
  const std::scoped_lock lock(Lock());
  DataCache::ToInstDa& instance = InstDa();
  // Unlike a read, an unset value is not an error here and gives 0. The comparison comes first so
  // that `index + 1` cannot wrap.
  const bool set = index < std::numeric_limits<uint64_t>::max() &&
                   instance.IsValueSet64(attributeIndex_, index + 1);
  return set ? kFlagValid : 0;
}

void CBulkAttrib::SetScalarUInt8(uint64_t index, uint8_t value) {
  const std::scoped_lock lock(Lock());
  WriteScalar(index, value, cValTypDa::UInt8);
}
void CBulkAttrib::SetScalarInt16(uint64_t index, int16_t value) {
  const std::scoped_lock lock(Lock());
  WriteScalar(index, value, cValTypDa::Int16);
}
void CBulkAttrib::SetScalarInt32(uint64_t index, int32_t value) {
  const std::scoped_lock lock(Lock());
  WriteScalar(index, value, cValTypDa::Int32);
}
void CBulkAttrib::SetScalarInt64(uint64_t index, int64_t value) {
  const std::scoped_lock lock(Lock());
  WriteScalar(index, value, cValTypDa::Int64);
}
void CBulkAttrib::SetScalarFloat32(uint64_t index, float value) {
  const std::scoped_lock lock(Lock());
  WriteScalar(index, value, cValTypDa::Float32);
}
void CBulkAttrib::SetScalarFloat64(uint64_t index, double value) {
  const std::scoped_lock lock(Lock());
  SetScalarFloat64Unlocked(index, value);
}
void CBulkAttrib::SetScalarFloat64Unlocked(uint64_t index, double value) {
  WriteScalar(index, value, cValTypDa::Float64);
}
void CBulkAttrib::SetScalarString(uint64_t index, std::u16string_view value) {
  // The copy is made before the lock is taken, so the store is not held during the conversion.
  // `WriteScalar` needs a `tfx::String` object, since that is the element type that goes with
  // `Text`.
  const tfx::String text(value);
  const std::scoped_lock lock(Lock());
  WriteScalar(index, text, cValTypDa::Text);
}
void CBulkAttrib::SetScalarTime(uint64_t index, const orvTime& value) {
  const std::scoped_lock lock(Lock());
  // The temporary timestamp is bound to a const reference and lives until `WriteScalar` has
  // returned.
  WriteScalar(index, util::Timestamp::FromWords(value.seconds, value.fraction), cValTypDa::Time);
}

// A bulk can take a value away but never make one valid: that takes a value. Taking it away is a
// write like any other: refused on a read-only store, announced (or committed) first, undone
// with the rest of its step.
void CBulkAttrib::SetScalarFlag(uint64_t index, uint16_t flag) {
  // Other bits are ignored: any flag without the valid bits, 0 included, unsets the value. The
  // test needs no state and runs before the lock, so a valid flag is answered with this error on a
  // read-only store too.
  if ((flag & kFlagValid) == kFlagValid) {
    ThrowError(u"cannot set undefined value to valid", Status::BulkReadFailed);
  }
  const std::scoped_lock lock(Lock());
  DataCache::ToInstDa& instance = InstDa();
  PrepareWrite(instance);
  const int32_t position = PositionToWrite(index);
  if (instance.UnSetValue(attributeIndex_, position) != DataCache::Err::Ok) {
    ThrowError(u"Bulk::SetValues failed for attribute ", Status::BulkWriteFailed);
  }
}

}  // namespace hv::orv
