/*
 * Locates a channel's two parameters in the data cache, then reads or overwrites them in place.
 * Reading and writing both start with `FindGenerationParameterSource`, so they agree on the
 * location. The source it fills in carries a count capped at two, which bounds the `GetVal` or
 * `SetVal` that follows.
 */
#include "measurement/GenerationParameters.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "datacache/Instance.hpp"
#include "measurement/MeasurementModel.hpp"

namespace hv::orv {

namespace {

using DataCache::cErrCodeDa;
using DataCache::cValTypDa;

/// The attribute `name` of `instance` as a source; `count` 0 where the entity lacks it.
GenerationParameterSource SourceOf(ToInstDa& instance, std::u16string_view name) {
  const uint32_t index = instance.GetChannelIndex(name);
  // Index 0 means the attribute is absent. The instance is still filled in, which lets a caller
  // tell an empty value sequence from a missing one.
  if (index == 0) return {&instance, 0, 0};
  return {&instance, index, std::min(instance.CountValues(index), 2)};
}

/// The value sequence that the local column's one "values" reference names, or null; a failed
/// read of the reference gives its status.
cErrCodeDa ValueSequenceOf(ToInstDa& localColumn, ToInstDa*& sequence) {
  sequence = nullptr;
  const uint32_t index = localColumn.GetChannelIndex(names::kValues);
  // No reference, or more than one, counts as having no sequence and is not an error.
  if (index == 0 || localColumn.CountValues(index) != 1) return DataCache::Err::Ok;
  return localColumn.GetVal(index, 1, 1, &sequence, cValTypDa::Instance);
}

}  // namespace

cErrCodeDa FindGenerationParameterSource(ToInstDa& localColumn, GenerationParameterSource& source) {
  source = SourceOf(localColumn, names::kGenerationParameters);
  if (source.count > 0) return DataCache::Err::Ok;
  // The first attempt left `instance` pointing at the local column, and without this reset a
  // missing sequence would look like a found one.
  source = {};
  ToInstDa* sequence = nullptr;
  const cErrCodeDa status = ValueSequenceOf(localColumn, sequence);
  if (sequence != nullptr && status == DataCache::Err::Ok) {
    source = SourceOf(*sequence, names::kValues);
  }
  return status;
}

cErrCodeDa ReadGenerationParameters(ToInstDa* localColumn, double& p0, double& p1) {
  GenerationParameterSource source;
  const cErrCodeDa found = FindGenerationParameterSource(*localColumn, source);
  // A failed lookup also leaves the count at 0, so this test passes its status on as well.
  if (source.count <= 0) return found;
  std::array<double, 2> values{0.0, 0.0};
  const cErrCodeDa status =
      source.instance->GetVal(source.index, 1, source.count, values.data(), cValTypDa::Float64);
  if (status == DataCache::Err::Ok) {
    p0 = values[0];
    p1 = values[1];
  }
  return status;
}

cErrCodeDa WriteGenerationParameters(ToInstDa* localColumn, double p0, double p1) {
  GenerationParameterSource source;
  const cErrCodeDa found = FindGenerationParameterSource(*localColumn, source);
  if (source.count <= 0) return found;
  const std::array<double, 2> values{p0, p1};
  // With one stored value the count is 1 and `p1` is not written.
  return source.instance->SetVal(source.index, 1, source.count, values.data(), cValTypDa::Float64);
}

}  // namespace hv::orv
