// The scalar reads of the sparse-matrix bulk: one row of the whole column, delivered in the type
// asked for. A value that the type cannot hold is refused, never cut or wrapped.
#include <cmath>
#include <mutex>
#include <string>
#include <type_traits>

#include "datacache/CErrCodeDa.hpp"
#include "measurement/BulkElements.hpp"
#include "measurement/SparseBulkObject.hpp"
#include "measurement/SparseMatrix.hpp"
#include "measurement/SparseWriteAdaptors.hpp"
#include "model/Instance.hpp"
#include "orv/Status.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "util/AlmostEqual.hpp"
#include "util/Timestamp.hpp"
#include "util/conv/ToConvertDa.hpp"

namespace hv::orv {

namespace {

using DataCache::cErrCodeDa;
using DataCache::ToConvertDa;

[[noreturn]] void DoesNotFit() {
  ThrowError(u"the value does not fit the requested type", Status::BulkReadFailed);
}

// Folds every status but Ok into the one refusal, so the converter's own error code does not reach
// the caller.
void Check(cErrCodeDa status) {
  if (status != DataCache::Err::Ok) DoesNotFit();
}

// Just these four types have a branch. Before Narrow is used with another integer type, that type
// needs its own line here, or the function would end without returning a value.
template <class Int>
Int NoValueOf(const ToConvertDa& converter) noexcept {
  if constexpr (std::is_same_v<Int, uint8_t>) return converter.noValueU8;
  if constexpr (std::is_same_v<Int, int16_t>) return converter.noValueI16;
  if constexpr (std::is_same_v<Int, int32_t>) return converter.noValueI32;
  if constexpr (std::is_same_v<Int, int64_t>) return converter.noValueI64;
}

/// A number as an integer type: the type's no-value for the no-value, else truncated toward zero
/// when the type holds it.
template <class Int>
Int Narrow(double value, const ToConvertDa& converter) {
  // Must come before the range test: a row without a value is to give the type's no-value, not a
  // refusal because the double that marks it lies outside the type.
  if (AlmostEqual(value, converter.noValueDouble)) return NoValueOf<Int>(converter);
  // The upper limit is exclusive: the largest Int64 is not a double, the next power of two is.
  const auto lowest = static_cast<double>(ToConvertDa::Min<Int>());
  // For a signed type the negated minimum is one more than the maximum and, as a power of two,
  // exact as a double. With Int16 limits of -32768 and 32767 the bound is 32768, so 32767.9 gives
  // 32767 and 32768.0 is refused. For UInt8 the bound is 255 + 1, so 255.7 gives 255.
  const double beyond =
      std::is_signed_v<Int> ? -lowest : static_cast<double>(ToConvertDa::Max<Int>()) + 1.0;
  // Written so that NaN, which compares false, does not fit either.
  const bool fits = value >= lowest && value < beyond;
  if (!fits) DoesNotFit();
  // The cast is defined only because of the test above: converting a double whose truncated value
  // the integer type cannot hold is undefined behaviour.
  return static_cast<Int>(value);
}

/// A text as a number type through the converter's text rule.
template <class T>
T FromText(const tfx::String& text, const ToConvertDa& converter,
           cErrCodeDa (ToConvertDa::*rule)(T&, const tfx::String&) const) {
  T out{};
  Check((converter.*rule)(out, text));
  return out;
}

}  // namespace

// The return type is deduced, so this definition has to stand before the getters that use it. The
// caller holds the store lock. `deliver` must return a value of its own, since the row adaptor and
// its text end with this call.
template <class F>
auto CBulkSparseMatrix::ReadRow(uint64_t index, F&& deliver) {
  // Stricter than ReadValues: with a length of 10, index 10 is refused here, while a range may
  // start at 10.
  if (index >= GetLength()) {
    ThrowError(u"Bulk: index is beyond the end of the channel", Status::BulkReadFailed);
  }
  const ToConvertDa& converter = Converter();
  CWriteAdaptorOrvScalar row(columnInfo_.dataType, index, converter);
  // One call costs one load of the column, so a loop over 1000 rows loads it 1000 times;
  // GetValuesSubset gets the same rows with one load.
  matrix_->GetLoader().Read(*quantity_, columnInfo_, row);
  return deliver(row, converter);
}

uint8_t CBulkSparseMatrix::GetScalarUInt8(uint64_t index) {
  const std::scoped_lock lock(Lock());
  return ReadRow(index, [this](const CWriteAdaptorOrvScalar& row, const ToConvertDa& c) {
    // Text goes through the converter's parsing rule, numbers through Narrow, so a stored 3.7 is
    // delivered as 3. The Int16, Int32 and Int64 getters follow the same pattern.
    return IsText() ? FromText(row.Text(), c, &ToConvertDa::TextToU8)
                    : Narrow<uint8_t>(row.Value(), c);
  });
}

int16_t CBulkSparseMatrix::GetScalarInt16(uint64_t index) {
  const std::scoped_lock lock(Lock());
  return ReadRow(index, [this](const CWriteAdaptorOrvScalar& row, const ToConvertDa& c) {
    return IsText() ? FromText(row.Text(), c, &ToConvertDa::TextToI16)
                    : Narrow<int16_t>(row.Value(), c);
  });
}

int32_t CBulkSparseMatrix::GetScalarInt32(uint64_t index) {
  const std::scoped_lock lock(Lock());
  return ReadRow(index, [this](const CWriteAdaptorOrvScalar& row, const ToConvertDa& c) {
    return IsText() ? FromText(row.Text(), c, &ToConvertDa::TextToI32)
                    : Narrow<int32_t>(row.Value(), c);
  });
}

int64_t CBulkSparseMatrix::GetScalarInt64(uint64_t index) {
  const std::scoped_lock lock(Lock());
  return ReadRow(index, [this](const CWriteAdaptorOrvScalar& row, const ToConvertDa& c) {
    return IsText() ? FromText(row.Text(), c, &ToConvertDa::TextToI64)
                    : Narrow<int64_t>(row.Value(), c);
  });
}

float CBulkSparseMatrix::GetScalarFloat32(uint64_t index) {
  const std::scoped_lock lock(Lock());
  return ReadRow(index, [this](const CWriteAdaptorOrvScalar& row, const ToConvertDa& c) {
    if (IsText()) return FromText(row.Text(), c, &ToConvertDa::TextToFloat);
    float out = 0;
    // Floating-point targets leave the no-value and the range to the converter instead of Narrow;
    // a status other than Ok becomes the common refusal.
    Check(c.DoubleToFloat(out, row.Value()));
    return out;
  });
}

double CBulkSparseMatrix::GetScalarFloat64(uint64_t index) {
  const std::scoped_lock lock(Lock());
  // The locked getter only adds the lock, so a change to how Float64 is read belongs in the
  // unlocked function.
  return GetScalarFloat64Unlocked(index);
}

double CBulkSparseMatrix::GetScalarFloat64Unlocked(uint64_t index) {
  return ReadRow(index, [this](const CWriteAdaptorOrvScalar& row, const ToConvertDa& c) {
    if (IsText()) return FromText(row.Text(), c, &ToConvertDa::TextToDouble);
    double out = 0;
    Check(c.DoubleToDouble(out, row.Value()));
    return out;
  });
}

std::u16string CBulkSparseMatrix::GetScalarString(uint64_t index) {
  const std::scoped_lock lock(Lock());
  return ReadRow(index, [this](const CWriteAdaptorOrvScalar& row, const ToConvertDa& c) {
    tfx::String out;
    Check(IsText() ? c.TextToText(out, row.Text()) : c.DoubleToText(out, row.Value()));
    // The result is copied out of the local string, which ends with the lambda.
    return std::u16string(out.view());
  });
}

orvTime CBulkSparseMatrix::GetScalarTime(uint64_t index) {
  const std::scoped_lock lock(Lock());
  return ReadRow(index, [this](const CWriteAdaptorOrvScalar& row, const ToConvertDa& c) {
    // Both sources are converted to the internal timestamp first, so that the step to the
    // interface type is the same for text and numbers.
    util::Timestamp out;
    Check(IsText() ? c.TextToTime(out, row.Text()) : c.DoubleToTime(out, row.Value()));
    return ToInterfaceTime(out);
  });
}

uint16_t CBulkSparseMatrix::GetScalarFlag(uint64_t index) {
  const std::scoped_lock lock(Lock());
  // Needs no conversion and so no test for text: a value that would not fit a requested type still
  // has its flag. An index beyond the column is refused as in the other getters.
  return ReadRow(index, [](const CWriteAdaptorOrvScalar& row, const ToConvertDa& /*c*/) {
    return row.Flag();
  });
}

}  // namespace hv::orv
