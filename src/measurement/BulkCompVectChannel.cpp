// What the compressible-vector bulk keeps for the channel as a whole: its row count and flags,
// and the scalar and accessor operations it hands to the worker.
#include <algorithm>
#include <mutex>
#include <string>
#include <typeinfo>

#include "datacache/Instance.hpp"
#include "measurement/BulkCompVectBulk.hpp"
#include "measurement/BulkFct.hpp"
#include "model/Instance.hpp"
#include "orv/Status.hpp"
#include "orv/ValueType.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "values/ValueArray.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {

using DataCache::cValTypDa;

namespace {

// Keeps the channel's row count in the submatrix and its flags in the local column, and passes
// scalar values, accessors and characteristics on to the worker. Flag reads share a remembered
// count and a window of up to 512 flags; PrepareWrite and ForgetFlags drop both, so the next read
// asks the data cache again. Indexes here count from 0 and data cache positions from 1, hence the
// + 1 in each flag access. Scalar value writes end in RaiseNumberOfRows, which lets the row count
// follow a worker that has grown.
constexpr std::u16string_view kReadFailed = u"Bulk::GetValues failed for attribute ";
constexpr uint32_t kNoAnnouncement = 4;

}  // namespace

uint64_t CBulkCompressibleVector::GetNumberOfRows() {
  // A count that is not flagged valid is treated as no rows, and so is a negative one: cast
  // directly, -1 would become 18446744073709551615 rows.
  if (submatrix_->GetScalarFlag(u"number_of_rows") != kFlagValid) return 0;
  const int64_t rows = submatrix_->GetScalarInt64(u"number_of_rows");
  return rows < 0 ? 0 : static_cast<uint64_t>(rows);
}

void CBulkCompressibleVector::WriteNumberOfRows(uint64_t numberOfRows) {
  if (rowsIndex_ == 0) return;
  const auto rows = static_cast<int64_t>(numberOfRows);
  (void)submatrix_->CheckInstanceAlive()->SetVal(rowsIndex_, 1, 1, &rows, cValTypDa::Int64);
}

void CBulkCompressibleVector::RaiseNumberOfRows() {
  const uint64_t length = worker_->Size64();
  // With 100 rows stored, a worker length of 120 writes 120, while a length of 80 leaves the 100
  // in place.
  if (length > GetNumberOfRows()) WriteNumberOfRows(length);
}

void CBulkCompressibleVector::ForgetFlags() noexcept {
  // Resetting these two numbers is enough. The cached flags themselves may stay, because a size of
  // 0 makes GetCachedFlag refill the window before it reads from it.
  flagCount_ = kNotCounted;
  cacheSize_ = 0;
}

void CBulkCompressibleVector::PrepareWrite() {
  // The refusal comes first, so a read-only store sees no announcement and the flag cache is kept.
  if (readOnly_) ThrowError(u"store is readonly", Status::StoreReadOnly);
  ForgetFlags();
  // Only bit 4 counts here: property bits 5 contain it and suppress the announcement, property
  // bits 3 do not and the change is announced.
  if ((propertyBits_ & kNoAnnouncement) == 0) {
    Store().GetPluginStore()->AnnounceChange(localColumn_->CheckInstanceAlive());
  }
}

uint64_t CBulkCompressibleVector::CountFlags() {
  // The marker for "not counted" is the largest 64-bit number and not 0, so a channel without
  // flags is also counted only once and not on each read.
  if (flagCount_ == kNotCounted) {
    uint64_t count = 0;
    if (flagsIndex_ != 0) {
      (void)localColumn_->CheckInstanceAlive()->CountValues64(flagsIndex_, count);
    }
    flagCount_ = count;
  }
  return flagCount_;
}

void CBulkCompressibleVector::ReadFlags(uint64_t start, uint64_t count, ValueArray& flags) {
  // The early returns leave `flags` as it was passed in, so a caller that takes empty to mean "no
  // flags stored" has to pass it empty.
  if (flagsIndex_ == 0) return;
  const uint64_t stored = CountFlags();
  if (start >= stored) return;
  // The test above keeps the subtraction from wrapping below zero. With 100 flags stored, start 90
  // and count 50 give n = 10, read from position 91.
  const auto n = static_cast<int32_t>(std::min(count, stored - start));
  if (n == 0) return;
  ValueArray::WriteGuard write(flags);
  void* block = write.Begin(static_cast<uint32_t>(ValueType::UInt16), n);
  if (block == nullptr) ThrowError(u"Out of memory", Status::OutOfMemory);
  if (localColumn_->CheckInstanceAlive()->GetVal64(flagsIndex_, start + 1, n, block,
                                                   cValTypDa::Int16) != DataCache::Err::Ok) {
    ThrowError(kReadFailed, Status::BulkReadFailed);
  }
  // Reached only after a successful read; both failures above throw before anything is committed.
  write.Commit(n);
}

uint16_t CBulkCompressibleVector::GetCachedFlag(uint64_t position) {
  if (flagsIndex_ == 0) return kFlagValid;
  const uint64_t stored = CountFlags();
  if (position >= stored) return kFlagValid;
  if (cacheSize_ == 0 || position < cacheStart_ || position >= cacheStart_ + cacheSize_) {
    // Windows begin at multiples of 512, so a forward loop reads the data cache once per window.
    // Position 1300 gives start 1024; with 1400 flags stored, n is 376 and the window covers 1024
    // to 1399.
    cacheStart_ = position - position % kCacheCapacity;
    const auto n = static_cast<uint32_t>(std::min<uint64_t>(kCacheCapacity, stored - cacheStart_));
    if (localColumn_->CheckInstanceAlive()->GetVal64(flagsIndex_, cacheStart_ + 1,
                                                     static_cast<int32_t>(n), cache_.data(),
                                                     cValTypDa::Int16) != DataCache::Err::Ok) {
      // A failed read counts the whole window as valid and is not repeated until the flags are
      // forgotten. GetScalarFlag differs: it throws in that case.
      std::fill_n(cache_.begin(), n, static_cast<int16_t>(kFlagValid));
    }
    cacheSize_ = n;
  }
  // Flags are held as signed 16-bit numbers because the data cache is read as Int16. The cast
  // restores the bits: -32768 comes back as 32768.
  return static_cast<uint16_t>(cache_[position - cacheStart_]);
}

uint16_t CBulkCompressibleVector::GetScalarFlag(uint64_t index) {
  const std::scoped_lock lock(Lock());
  if (flagsIndex_ == 0) return kFlagValid;
  // Flags may be stored for fewer rows than the channel has; a row beyond the last stored flag is
  // valid. Others are read one at a time, past the cached window.
  if (index >= CountFlags()) return kFlagValid;
  int16_t flag = 0;
  if (localColumn_->CheckInstanceAlive()->GetVal64(flagsIndex_, index + 1, 1, &flag,
                                                   cValTypDa::Int16) != DataCache::Err::Ok) {
    ThrowError(kReadFailed, Status::BulkReadFailed);
  }
  return static_cast<uint16_t>(flag);
}

void CBulkCompressibleVector::SetScalarFlag(uint64_t index, uint16_t flag) {
  const std::scoped_lock lock(Lock());
  // Also forgets the flag count, which this write can change by adding a flag past the last one.
  // The lock is held throughout, so no other thread can count again before the write is done.
  PrepareWrite();
  const auto value = static_cast<int16_t>(flag);
  // The position passed on is a signed 32-bit number. The largest index accepted is 2147483646,
  // which becomes position 2147483647; one more would overflow. The tests run from left to right,
  // so a missing attribute or too large an index never reaches the data cache.
  if (flagsIndex_ == 0 || index >= static_cast<uint64_t>(INT32_MAX) ||
      localColumn_->CheckInstanceAlive()->SetVal(flagsIndex_, static_cast<int32_t>(index + 1), 1,
                                                 &value, cValTypDa::Int16) != DataCache::Err::Ok) {
    ThrowError(u"Bulk::SetValues failed for attribute ", Status::BulkWriteFailed);
  }
}

// The scalar values are the worker's. A write holds the worker for the call, so a conversion on
// this thread inside it cannot free it; a read converts nothing, and the lock keeps other
// threads' conversions out.
#define ORV_FORWARD_GET(Type, Name)                    \
  Type CBulkCompressibleVector::Name(uint64_t index) { \
    const std::scoped_lock lock(Lock());               \
    return workerScalar_->Name(index);                 \
  }
// The row count is checked after the write and through `worker_`, not through the held pointer, so
// a worker put in place during the call is the one whose length counts.
#define ORV_FORWARD_SET(Type, Name)                                \
  void CBulkCompressibleVector::Name(uint64_t index, Type value) { \
    const std::scoped_lock lock(Lock());                           \
    tInterfacePtr<IBulkScalar>(workerScalar_)->Name(index, value); \
    RaiseNumberOfRows();                                           \
  }

// The Float64 read and both flag operations are absent from this list because they are written out
// by hand: the first uses the worker's unlocked read, the others never reach the worker.
ORV_FORWARD_GET(uint8_t, GetScalarUInt8)
ORV_FORWARD_GET(uint16_t, GetScalarUInt16)
ORV_FORWARD_GET(uint32_t, GetScalarUInt32)
ORV_FORWARD_GET(uint64_t, GetScalarUInt64)
ORV_FORWARD_GET(int8_t, GetScalarInt8)
ORV_FORWARD_GET(int16_t, GetScalarInt16)
ORV_FORWARD_GET(int32_t, GetScalarInt32)
ORV_FORWARD_GET(int64_t, GetScalarInt64)
ORV_FORWARD_GET(float, GetScalarFloat32)
ORV_FORWARD_GET(std::u16string, GetScalarString)
ORV_FORWARD_GET(orvTime, GetScalarTime)
ORV_FORWARD_SET(uint8_t, SetScalarUInt8)
ORV_FORWARD_SET(uint16_t, SetScalarUInt16)
ORV_FORWARD_SET(uint32_t, SetScalarUInt32)
ORV_FORWARD_SET(uint64_t, SetScalarUInt64)
ORV_FORWARD_SET(int8_t, SetScalarInt8)
ORV_FORWARD_SET(int16_t, SetScalarInt16)
ORV_FORWARD_SET(int32_t, SetScalarInt32)
ORV_FORWARD_SET(int64_t, SetScalarInt64)
ORV_FORWARD_SET(float, SetScalarFloat32)
ORV_FORWARD_SET(double, SetScalarFloat64)
ORV_FORWARD_SET(std::u16string_view, SetScalarString)
ORV_FORWARD_SET(const orvTime&, SetScalarTime)

#undef ORV_FORWARD_GET
#undef ORV_FORWARD_SET

// Where the class matches, its type identity compares as one pointer, and the whole object is the
// offset its vtable gives: less than the reference that a query would take and give back.
IBulkScalar* FindChannelScalarFace(IUnknown& face) noexcept {
  // The class is final, so comparing for the exact type misses no derived class. The match is also
  // what makes the cast from the whole object's address below valid. The result carries no
  // reference of its own, so it is good only while the caller keeps `face` alive.
  if (typeid(face) != typeid(CBulkCompressibleVector)) return nullptr;
  return static_cast<CBulkCompressibleVector*>(dynamic_cast<void*>(&face));
}

// The one read that a loop over a channel makes: the worker's unlocked read inside this lock,
// which is the worker's too, so that each value takes the store lock once.
double CBulkCompressibleVector::GetScalarFloat64(uint64_t index) {
  const std::scoped_lock lock(Lock());
  return workerScalar_->GetScalarFloat64Unlocked(index);
}

double CBulkCompressibleVector::GetScalarFloat64Unlocked(uint64_t index) {
  // Takes no lock, so the caller must hold the store lock; otherwise another thread could replace
  // the worker during the read.
  return workerScalar_->GetScalarFloat64Unlocked(index);
}

void CBulkCompressibleVector::SetScalarFloat64Unlocked(uint64_t index, double value) {
  // Needs the store lock from the caller as well, and unlike the locked setters takes no extra
  // reference to the worker. The row count is still raised after each value.
  workerScalar_->SetScalarFloat64Unlocked(index, value);
  RaiseNumberOfRows();
}

// The characteristics are the worker's.

IBulkFct& CBulkCompressibleVector::WorkerFunctions() const {
  // The pointer is empty when the worker offers no IBulkFct face. Going through this method turns
  // that into a status where a direct use would dereference null.
  if (!workerFunctions_) ThrowError(u"not implemented", Status::NotImplemented);
  return *workerFunctions_;
}

// The accessors run through this bulk's own scalar operations, whose worker is the current
// one: a worker replaced by a conversion leaves no accessor pointing at it. The worker is asked
// first all the same, so that its refusals (no values yet, a read-only store) stand.
void CBulkCompressibleVector::GetGetFloat64Function(void*& context,
                                                    BulkGetFloat64Function& function) {
  const std::scoped_lock lock(Lock());
  void* workerContext = nullptr;
  BulkGetFloat64Function workerFunction = nullptr;
  // The worker's answer is dropped; only a refusal matters. If it throws, `context` and `function`
  // have not been touched.
  WorkerFunctions().GetGetFloat64Function(workerContext, workerFunction);
  // The cast selects the scalar face before the address becomes a void pointer, since the bases of
  // this object lie at different addresses. No reference is added, so the caller must keep the
  // bulk alive while it uses the accessor.
  context = static_cast<IBulkScalar*>(this);
  function = &CBulkFct::ScalarGetFloat64;
}
void CBulkCompressibleVector::GetPutFloat64Function(void*& context,
                                                    BulkPutFloat64Function& function) {
  const std::scoped_lock lock(Lock());
  void* workerContext = nullptr;
  BulkPutFloat64Function workerFunction = nullptr;
  WorkerFunctions().GetPutFloat64Function(workerContext, workerFunction);
  // Writes through this accessor take the bulk's own scalar path too, so they raise the row count,
  // which a direct call into the worker would skip.
  context = static_cast<IBulkScalar*>(this);
  function = &CBulkFct::ScalarPutFloat64;
}
void CBulkCompressibleVector::GetGetInt16Function(void*& context, BulkGetInt16Function& function) {
  const std::scoped_lock lock(Lock());
  void* workerContext = nullptr;
  BulkGetInt16Function workerFunction = nullptr;
  WorkerFunctions().GetGetInt16Function(workerContext, workerFunction);
  context = static_cast<IBulkScalar*>(this);
  function = &CBulkFct::ScalarGetInt16;
}
void CBulkCompressibleVector::GetPutInt16Function(void*& context, BulkPutInt16Function& function) {
  const std::scoped_lock lock(Lock());
  void* workerContext = nullptr;
  BulkPutInt16Function workerFunction = nullptr;
  WorkerFunctions().GetPutInt16Function(workerContext, workerFunction);
  context = static_cast<IBulkScalar*>(this);
  function = &CBulkFct::ScalarPutInt16;
}
uint64_t CBulkCompressibleVector::GetNumberOfValues() {
  const std::scoped_lock lock(Lock());
  // Needs the worker's IBulkFct face, unlike GetLength, which asks any worker for its size.
  return WorkerFunctions().GetNumberOfValues();
}
bool CBulkCompressibleVector::GetPartMinMax(uint64_t start, uint64_t end, bool plainScan,
                                            double& minimum, double& maximum) {
  const std::scoped_lock lock(Lock());
  // The lock is held for the whole scan, so writes from other threads wait until minimum and
  // maximum are complete.
  return WorkerFunctions().GetPartMinMax(start, end, plainScan, minimum, maximum);
}
void CBulkCompressibleVector::GetChannelCharacteristics(uint64_t sizeToCheck, int32_t reserved,
                                                        double x, double& minimum, double& maximum,
                                                        uint32_t& monotony, uint32_t& invalid) {
  const std::scoped_lock lock(Lock());
  WorkerFunctions().GetChannelCharacteristics(sizeToCheck, reserved, x, minimum, maximum, monotony,
                                              invalid);
}
bool CBulkCompressibleVector::GetPartChannelCharacteristics(uint64_t start, uint64_t end,
                                                            uint32_t mode, double x,
                                                            double& minimum, double& maximum,
                                                            double& mean) {
  const std::scoped_lock lock(Lock());
  return WorkerFunctions().GetPartChannelCharacteristics(start, end, mode, x, minimum, maximum,
                                                         mean);
}

}  // namespace hv::orv
