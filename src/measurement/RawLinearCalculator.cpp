// The scaling of raw-linear channels and the conversion of computed values to the asked type.
#include "measurement/RawLinearCalculator.hpp"

#include <array>
#include <utility>
#include <vector>

#include "datacache/CErrCodeDa.hpp"
#include "datacache/Instance.hpp"
#include "datacache/Structure.hpp"
#include "measurement/BulkElements.hpp"
#include "measurement/MeasurementModel.hpp"
#include "orv/Status.hpp"
#include "orv/ValueType.hpp"
#include "tfx/ThrowError.hpp"
#include "values/ConversionType.hpp"

namespace hv::orv {

using DataCache::cValTypDa;

// `values` could alias the members as far as the compiler knows, so the local copies spare it
// rereading them in each pass. With factor 0.5 and offset 10, the values 2 and 4 become 11 and 12.
void tRawLinearCalculatorBase::Scale(double* values, uint64_t count) const noexcept {
  const double factor = factor_;
  const double offset = offset_;
  for (uint64_t i = 0; i < count; ++i) values[i] = values[i] * factor + offset;
}

bool tRawLinearCalculatorBase::ReadScaled(DataCache::ToInstDa& valueInstance, uint32_t valuesIndex,
                                          uint64_t start, int32_t count, double* out) const {
  // The raw values land directly in `out` and are scaled there, so it must have room for `count`
  // doubles. After a false return its contents are not scaled values. The cache counts from 1,
  // hence `start + 1`.
  if (valueInstance.GetVal64(valuesIndex, start + 1, count, out, cValTypDa::Float64) !=
      DataCache::Err::Ok) {
    return false;
  }
  Scale(out, static_cast<uint64_t>(count));
  return true;
}

void tRawLinearCalculatorBase::ScaleRange(double& minimum, double& maximum,
                                          double& mean) const noexcept {
  minimum = Scale(minimum);
  maximum = Scale(maximum);
  mean = Scale(mean);
  // With factor -2 and offset 1, a raw range of 0 to 5 scales to 1 and -9; the swap restores
  // minimum -9 and maximum 1. The mean needs no such care.
  if (factor_ < 0.0) std::swap(minimum, maximum);
}

void tRawLinearCalculatorBase::ScaleCharacteristics(double& minimum, double& maximum,
                                                    uint32_t& monotony) const noexcept {
  constexpr uint32_t kAscending = 1;
  constexpr uint32_t kDescending = 2;
  constexpr uint32_t kConstant = 3;
  minimum = Scale(minimum);
  maximum = Scale(maximum);
  // Only ascending and descending trade places under a negative factor; other monotony codes stay
  // as they are.
  if (factor_ < 0.0) {
    std::swap(minimum, maximum);
    if (monotony == kAscending) {
      monotony = kDescending;
    } else if (monotony == kDescending) {
      monotony = kAscending;
    }
  } else if (factor_ == 0.0) {
    // With a factor of 0 every finite raw value scales to the offset, so minimum and maximum
    // coincide.
    monotony = kConstant;
  }
}

bool RawLinearCalculatorHolder::ReadConverted(DataCache::ToInstDa& valueInstance,
                                              uint32_t valuesIndex, uint64_t start, int32_t count,
                                              uint32_t type, void* buffer) const {
  // Scaled values already are doubles, so for Float64 the caller's buffer serves directly, with
  // neither a temporary nor a conversion.
  if (type == static_cast<uint32_t>(ValueType::Float64)) {
    return calculator->ReadScaled(valueInstance, valuesIndex, start, count,
                                  static_cast<double*>(buffer));
  }
  // `count` must not be negative: the cast would turn it into a huge size. The temporary is needed
  // because elements of the asked type may be smaller than a double. If the raw read fails,
  // `buffer` has not been touched.
  std::vector<double> scaled(static_cast<std::size_t>(count), 0.0);
  if (!calculator->ReadScaled(valueInstance, valuesIndex, start, count, scaled.data())) {
    return false;
  }
  ConvertComputedValues(*structure, scaled.data(), cValTypDa::Float64, count, type, buffer);
  return true;
}

namespace {

// This list decides which raw types can be scaled: integers and floating-point numbers. Texts,
// times and unknown codes give null, which the caller turns into an error.
std::unique_ptr<tRawLinearCalculatorBase> MakeCalculator(uint32_t rawType) {
  switch (static_cast<ValueType>(rawType)) {
    case ValueType::Int8:
      return std::make_unique<tRawLinearCalculator<int8_t>>();
    case ValueType::Int16:
      return std::make_unique<tRawLinearCalculator<int16_t>>();
    case ValueType::Int32:
      return std::make_unique<tRawLinearCalculator<int32_t>>();
    case ValueType::Int64:
      return std::make_unique<tRawLinearCalculator<int64_t>>();
    case ValueType::UInt8:
      return std::make_unique<tRawLinearCalculator<uint8_t>>();
    case ValueType::UInt16:
      return std::make_unique<tRawLinearCalculator<uint16_t>>();
    case ValueType::UInt32:
      return std::make_unique<tRawLinearCalculator<uint32_t>>();
    case ValueType::UInt64:
      return std::make_unique<tRawLinearCalculator<uint64_t>>();
    case ValueType::Float32:
      return std::make_unique<tRawLinearCalculator<float>>();
    case ValueType::Float64:
      return std::make_unique<tRawLinearCalculator<double>>();
    default:
      return nullptr;
  }
}

}  // namespace

void CreateRawLinearCalculator(RawLinearCalculatorHolder& holder, DataCache::ToInstDa& localColumn,
                               uint32_t rawType) {
  // Structure and raw type are set before anything can fail, the calculator last. After an error
  // the holder therefore still has its former calculator, null for a new holder.
  holder.structure = localColumn.GetMyDastru();
  holder.rawType = rawType;
  // The parameters are read before the type is judged: a channel that has neither reports the
  // missing parameters.
  std::array<double, 2> parameters{0.0, 0.0};
  if (localColumn.GetVal(names::kGenerationParameters, 1, 2, parameters.data(),
                         cValTypDa::Float64) != DataCache::Err::Ok) {
    ThrowError(u"Cannot get generation parameters for raw linear channel", Status::BulkReadFailed);
  }
  std::unique_ptr<tRawLinearCalculatorBase> calculator = MakeCalculator(rawType);
  if (!calculator) ThrowError(u"raw type does not support scaling", Status::BulkReadFailed);
  // Element 0 is the offset and element 1 the factor. Exchanged, parameters 5 and 2 would turn a
  // raw 10 into 52 in place of 25.
  calculator->SetParameters(parameters[0], parameters[1]);
  holder.calculator = std::move(calculator);
}

void ConvertComputedValues(const DataCache::ToStructureDa& structure, const void* values,
                           cValTypDa from, int32_t count, uint32_t type, void* buffer) {
  const cValTypDa to = ToConversionType(type);
  // One value that does not fit fails the whole call: among 10, 20 and 300 asked for as UInt8, the
  // 300 rejects all three. The converter writes to the `elements` it is handed, not to `buffer` by
  // name, since texts need a different form there.
  if (ReadElements(buffer, to, static_cast<uint32_t>(count), [&](void* elements) {
        return structure.ConvertValType(elements, to, values, from, count);
      }) != DataCache::Err::Ok) {
    ThrowError(u"value does not fit the retrieval type", Status::BulkReadFailed);
  }
}

}  // namespace hv::orv
