/*
 * Collects the rows that a loader delivers and turns them into what a bulk returns. The window
 * adaptor maps absolute row numbers to elements, stores values beside their flags, and builds a
 * container at the end through `TakeContainer`, converting first if another type is wanted. The
 * scalar adaptor keeps one row and answers from it afterwards. In both, a row that is never
 * written reads as having no value, so a loader may skip rows or deliver more than were asked for.
 */
#include "measurement/SparseWriteAdaptors.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "datacache/CErrCodeDa.hpp"
#include "measurement/BulkElements.hpp"
#include "orv/Status.hpp"
#include "orv/ValueType.hpp"
#include "tfx/ThrowError.hpp"
#include "util/conv/ToConvertDa.hpp"
#include "values/Container.hpp"
#include "values/ConversionType.hpp"

namespace hv::orv {

namespace {

constexpr uint32_t kString = static_cast<uint32_t>(ValueType::String);
constexpr uint32_t kInt16 = static_cast<uint32_t>(ValueType::Int16);
constexpr double kQuietNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

CWriteAdaptorOrv::CWriteAdaptorOrv(uint32_t dataType, uint64_t firstRow, int32_t rowCount,
                                   const DataCache::ToConvertDa& converter)
    : dataType_(dataType), firstRow_(firstRow), rowCount_(rowCount), converter_(&converter) {
  valueData_ = values_.BeginWrite(dataType_, rowCount_);
  flagData_ = static_cast<int16_t*>(flags_.BeginWrite(kInt16, rowCount_));
  // Null pointers are a failure only when there are rows to hold; an empty window may have them.
  if (rowCount_ > 0 && (valueData_ == nullptr || flagData_ == nullptr)) {
    ThrowError(u"Out of memory", Status::OutOfMemory);
  }
  if (dataType_ != kString && rowCount_ > 0) {
    std::fill_n(static_cast<double*>(valueData_), rowCount_, kQuietNaN);
  }
}

// The lower bound is tested first because the subtraction is unsigned and would wrap for an
// earlier row. With `firstRow_` 100 and `rowCount_` 10, row 109 gives element 9, while rows 99 and
// 110 give -1.
int64_t CWriteAdaptorOrv::ElementOf(uint32_t row) const noexcept {
  if (row < firstRow_ || row - firstRow_ >= static_cast<uint64_t>(rowCount_)) return -1;
  return static_cast<int64_t>(row - firstRow_);
}

void CWriteAdaptorOrv::WriteString(uint32_t row, const tfx::String& text) {
  const int64_t element = ElementOf(row);
  // The type test guards the cast below: the buffer holds `std::u16string` elements only in a
  // String window, and doubles otherwise. A write of the wrong kind is dropped without an error.
  if (element < 0 || dataType_ != kString) return;
  static_cast<std::u16string*>(valueData_)[element] = std::u16string(text.view());
  flagData_[element] = converter_->IsNoValue(text) ? 0 : static_cast<int16_t>(kFlagValid);
}

void CWriteAdaptorOrv::WriteDouble(uint32_t row, double value) {
  const int64_t element = ElementOf(row);
  if (element < 0 || dataType_ == kString) return;
  static_cast<double*>(valueData_)[element] = value;
  // The no-value is stored like any other value, but its flag stays 0, so `ConvertValues` treats
  // the row as unwritten.
  flagData_[element] = converter_->IsNoValue(value) ? 0 : static_cast<int16_t>(kFlagValid);
}

// Replaces `values_` by the same rows in another type and leaves the flags as they are. It runs
// only for a window with rows.
void CWriteAdaptorOrv::ConvertValues(uint32_t retrievalType) {
  const DataCache::cValTypDa from = ToConversionType(dataType_);
  const DataCache::cValTypDa to = ToConversionType(retrievalType);
  // A default type code means that the retrieval type has no counterpart in the data cache.
  if (to == DataCache::cValTypDa{})
    ThrowError(u"illegal type conversion", Status::IllegalConversion);
  const auto n = static_cast<uint32_t>(rowCount_);
  // A row without value converts as the no-value, which every type has: it never fails.
  for (uint32_t i = 0; i < n; ++i) {
    // Flag 0 covers both unwritten rows and rows that were given the no-value. Without this step
    // the NaN or empty text from the constructor would go into the conversion.
    if (static_cast<uint16_t>(flagData_[i]) == kFlagValid) continue;
    if (dataType_ == kString) {
      static_cast<std::u16string*>(valueData_)[i] = std::u16string(converter_->noValueText.view());
    } else {
      static_cast<double*>(valueData_)[i] = converter_->noValueDouble;
    }
  }
  // The target is a second array, since its elements can differ in size from those of the source.
  // It takes the place of `values_` only after the whole conversion has succeeded.
  ValueArray converted;
  ValueArray::WriteGuard write(converted);
  void* target = write.Begin(retrievalType, rowCount_);
  if (target == nullptr && n > 0) ThrowError(u"Out of memory", Status::OutOfMemory);
  const DataCache::cErrCodeDa status =
      WriteElements(values_.GetData(), from, n, [&](const void* source) {
        return ReadElements(target, to, n, [&](void* elements) {
          return converter_->Convert(elements, to, source, from, static_cast<int32_t>(n));
        });
      });
  // An unsupported pair of types depends on the request and not on the data, so it gets its own
  // status. Other failures are put down to a value that does not fit.
  if (status == DataCache::Err::PairNotSupported) {
    ThrowError(u"illegal type conversion", Status::IllegalConversion);
  }
  if (status != DataCache::Err::Ok) {
    ThrowError(u"a value does not fit the retrieval type", Status::BulkReadFailed);
  }
  write.Commit(rowCount_);
  values_.Swap(converted);
}

IContainer* CWriteAdaptorOrv::TakeContainer(uint32_t retrievalType) {
  // Both arrays are closed at their full length before the conversion reads `values_` or the
  // container takes them.
  values_.EndWrite(rowCount_);
  flags_.EndWrite(rowCount_);
  if (retrievalType != dataType_ && rowCount_ > 0) ConvertValues(retrievalType);
  // An empty window has nothing to convert, so only its type is changed and the refusals of
  // `ConvertValues` do not apply.
  if (retrievalType != dataType_ && rowCount_ == 0) values_.SetType(retrievalType);
  return CreateContainerWithFlags(values_, &flags_);
}

void CWriteAdaptorOrvScalar::WriteString(uint32_t row, const tfx::String& text) {
  if (row != row_) return;
  text_ = text;
  written_ = true;
}

void CWriteAdaptorOrvScalar::WriteDouble(uint32_t row, double value) {
  if (row != row_) return;
  value_ = value;
  written_ = true;
}

double CWriteAdaptorOrvScalar::Value() const noexcept {
  return written_ ? value_ : converter_->noValueDouble;
}

const tfx::String& CWriteAdaptorOrvScalar::Text() const noexcept {
  return written_ ? text_ : converter_->noValueText;
}

uint16_t CWriteAdaptorOrvScalar::Flag() const {
  if (!written_) return 0;
  // `dataType_` decides which of the two fields counts. A String row is judged by `text_`, and
  // `value_` then still has its initial 0.0.
  const bool none =
      dataType_ == kString ? converter_->IsNoValue(text_) : converter_->IsNoValue(value_);
  return none ? 0 : kFlagValid;
}

}  // namespace hv::orv
