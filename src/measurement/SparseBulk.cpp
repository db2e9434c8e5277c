// The sparse-matrix bulk: construction, its type and unit, range reads, and the refusal of every
// write.
#include "measurement/SparseBulk.hpp"

#include <limits>
#include <mutex>
#include <new>

#include "datacache/Instance.hpp"
#include "datacache/Structure.hpp"
#include "measurement/BulkElements.hpp"
#include "measurement/SparseBulkObject.hpp"
#include "measurement/SparseMatrix.hpp"
#include "measurement/SparseWriteAdaptors.hpp"
#include "measurement/Unit.hpp"
#include "model/Instance.hpp"
#include "orv/Status.hpp"
#include "orv/ValueType.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "values/ConversionType.hpp"

namespace hv::orv {

namespace {

constexpr uint32_t kFloat64 = static_cast<uint32_t>(ValueType::Float64);
constexpr uint32_t kString = static_cast<uint32_t>(ValueType::String);
constexpr uint32_t kTime = static_cast<uint32_t>(ValueType::Time);
// Held as uint64_t so that the 64-bit row count is compared with it before being narrowed to
// int32_t.
constexpr auto kInt32Max = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());

}  // namespace

// The lock covers the constructor, which already reads the column's description through the
// loader. The nothrow form turns a failed allocation of the object into Status::OutOfMemory; what
// the constructor throws still passes out.
IBulk* CreateBulkSparseMatrix(CStore& store, CMatrixSparseMatrix& matrix, CInstance& quantity) {
  const std::scoped_lock lock(store.GetLock());
  auto* bulk = new (std::nothrow) CBulkSparseMatrix(store, matrix, quantity);
  if (bulk == nullptr) ThrowError(u"Out of memory", Status::OutOfMemory);
  return static_cast<IBulk*>(bulk);
}

CBulkSparseMatrix::CBulkSparseMatrix(CStore& store, CMatrixSparseMatrix& matrix,
                                     CInstance& quantity)
    : tChannelBulk(store), matrix_(&matrix), quantity_(&quantity) {
  matrix.GetLoader().GetColumnInfo(quantity, columnInfo_);
  // The time test must come before the type is overwritten below. An Int16 column ends as Float64
  // with no retrieval type set; a Time column also ends as Float64, and isTime_ is then the one
  // trace of its being a time.
  if (columnInfo_.dataType == kTime || columnInfo_.isTimeSequence) {
    isTime_ = true;
    retrievalType_ = kTime;
  }
  // The loader delivers every number as Float64, whatever the stored type.
  if (columnInfo_.dataType != kString) columnInfo_.dataType = kFloat64;
}

CBulkSparseMatrix::~CBulkSparseMatrix() = default;

uint64_t CBulkSparseMatrix::GetLength() { return columnInfo_.count; }

// After the constructor the data type is either String or Float64, so a false result means that
// the values arrive as doubles.
bool CBulkSparseMatrix::IsText() const noexcept { return columnInfo_.dataType == kString; }

// Fetched anew for each read and not kept, so that the check for a deleted channel is repeated
// every time.
const DataCache::ToConvertDa& CBulkSparseMatrix::Converter() const {
  return quantity_->CheckInstanceAlive()->GetDastru()->GetConverter();
}

// Reports the channel's own type; a retrieval type set by the caller does not change the answer.
uint32_t CBulkSparseMatrix::GetType() {
  const std::scoped_lock lock(Lock());
  return isTime_ ? kTime : columnInfo_.dataType;
}

// Types other than the two refused ones are stored as given. Zero puts the bulk back to delivering
// its own type, since ReadValues takes 0 as not set.
void CBulkSparseMatrix::SetRetrievalType(uint32_t type) {
  const std::scoped_lock lock(Lock());
  if (type == static_cast<uint32_t>(ValueType::Enum)) {
    ThrowError(u"cannot set retrieval type to eEnumOrv", Status::TypeNotAllowed);
  }
  if (type == static_cast<uint32_t>(ValueType::Instance)) {
    ThrowError(u"cannot set retrieval type to eInstanceOrv", Status::TypeNotAllowed);
  }
  retrievalType_ = type;
}

std::u16string CBulkSparseMatrix::GetUnitString() {
  const std::scoped_lock lock(Lock());
  return std::u16string(GetMeasurementQuantityUnit(*quantity_));
}

IContainer* CBulkSparseMatrix::GetValues() {
  const std::scoped_lock lock(Lock());
  // A count of 0 stands for everything from the start row on, here the whole column.
  return ReadValues(0, 0);
}

IContainer* CBulkSparseMatrix::GetValuesSubset(uint64_t start, uint64_t count) {
  const std::scoped_lock lock(Lock());
  return ReadValues(start, count);
}

// Refused before the window is allocated: a start beyond the end, and a window that no
// container can hold. A window may reach past the end; those rows have no value.
IContainer* CBulkSparseMatrix::ReadValues(uint64_t start, uint64_t count) {
  // The caller's retrieval type wins, then Time for a time channel, then the type in which the
  // loader delivers.
  const uint32_t type =
      retrievalType_ != 0 ? retrievalType_ : (isTime_ ? kTime : columnInfo_.dataType);
  const uint64_t length = GetLength();
  // A start equal to the length is allowed and gives an empty window when the count is 0. This
  // test also keeps the subtraction below from wrapping around.
  if (start > length) {
    ThrowError(u"Bulk: start is beyond the end of the channel", Status::BulkReadFailed);
  }
  // With a length of 10, start 7 and count 0 give 3 rows; start 10 and count 0 give none.
  if (count == 0) count = length - start;
  if (count > kInt32Max) {
    ThrowError(u"Bulk: More than max int32 values requested ", Status::BulkTooLarge);
  }
  (void)ToConversionType(type);
  // Two checks, because the rows are first collected in the column's type and then handed out in
  // the requested one, whose elements may differ in size.
  CheckWindowFits(columnInfo_.dataType, count);
  CheckWindowFits(type, count);
  CWriteAdaptorOrv window(columnInfo_.dataType, start, static_cast<int32_t>(count), Converter());
  // The loader is spared when no row of the window lies in the column. With a length of 10, start
  // 8 and count 5 read rows 8 and 9 and leave three rows without a value; start 10 and count 5
  // leave all five without, and nothing is loaded.
  if (count > 0 && start < length) matrix_->GetLoader().Read(*quantity_, columnInfo_, window);
  return window.TakeContainer(type);
}

namespace {

// Shared by the setters below. They take no lock and look at neither index nor value, so an index
// beyond the end gives NotImplemented as well, not a range error.
[[noreturn]] void RefuseWrite() {
  ThrowError(u"CBulkSparseMatrix does not implement write operations", Status::NotImplemented);
}

}  // namespace

void CBulkSparseMatrix::SetUnitString(std::u16string_view /*unit*/) { RefuseWrite(); }
void CBulkSparseMatrix::SetValues(IContainer* /*values*/) { RefuseWrite(); }
void CBulkSparseMatrix::SetValuesSubset(uint64_t /*start*/, IContainer* /*values*/) {
  RefuseWrite();
}
void CBulkSparseMatrix::InitializeEx(uint64_t /*newBulkLength*/, uint64_t /*beginInitializingHere*/,
                                     IContainer* /*initialValue*/) {
  // Has its own text but the same status as the other refusals, so callers that test the status
  // need no special case.
  ThrowError(u"IBulk::InitializeEx not implemented", Status::NotImplemented);
}
void CBulkSparseMatrix::SetScalarUInt8(uint64_t /*index*/, uint8_t /*value*/) { RefuseWrite(); }
void CBulkSparseMatrix::SetScalarUInt16(uint64_t /*index*/, uint16_t /*value*/) { RefuseWrite(); }
void CBulkSparseMatrix::SetScalarUInt32(uint64_t /*index*/, uint32_t /*value*/) { RefuseWrite(); }
void CBulkSparseMatrix::SetScalarUInt64(uint64_t /*index*/, uint64_t /*value*/) { RefuseWrite(); }
void CBulkSparseMatrix::SetScalarInt8(uint64_t /*index*/, int8_t /*value*/) { RefuseWrite(); }
void CBulkSparseMatrix::SetScalarInt16(uint64_t /*index*/, int16_t /*value*/) { RefuseWrite(); }
void CBulkSparseMatrix::SetScalarInt32(uint64_t /*index*/, int32_t /*value*/) { RefuseWrite(); }
void CBulkSparseMatrix::SetScalarInt64(uint64_t /*index*/, int64_t /*value*/) { RefuseWrite(); }
void CBulkSparseMatrix::SetScalarFloat32(uint64_t /*index*/, float /*value*/) { RefuseWrite(); }
void CBulkSparseMatrix::SetScalarFloat64(uint64_t /*index*/, double /*value*/) { RefuseWrite(); }
void CBulkSparseMatrix::SetScalarString(uint64_t /*index*/, std::u16string_view /*value*/) {
  RefuseWrite();
}
void CBulkSparseMatrix::SetScalarTime(uint64_t /*index*/, const orvTime& /*value*/) {
  RefuseWrite();
}
void CBulkSparseMatrix::SetScalarFlag(uint64_t /*index*/, uint16_t /*flag*/) { RefuseWrite(); }
void CBulkSparseMatrix::SetScalarFloat64Unlocked(uint64_t /*index*/, double /*value*/) {
  RefuseWrite();
}

}  // namespace hv::orv
