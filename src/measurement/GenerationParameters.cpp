#include "measurement/GenerationParameters.hpp"

#include <algorithm>
#include <array>

#include "datacache/Instance.hpp"
#include "measurement/MeasurementModel.hpp"

namespace hv::orv {

namespace {

using DataCache::cErrCodeDa;
using DataCache::cValTypDa;

/// Where the parameters of a local column lie: an attribute of an instance and how many values
/// it holds (at most the two that count).
struct Source {
  ToInstDa* instance = nullptr;
  uint32_t index = 0;
  int32_t count = 0;
};

Source OwnParameters(ToInstDa* localColumn) {
  const uint32_t index = localColumn->GetChannelIndex(names::kGenerationParameters);
  if (index == 0) return {};
  return {localColumn, index, std::min(localColumn->CountValues(index), 2)};
}

/// The value sequence that the local column's one "values" reference names, or null; a failed
/// read of the reference gives its status.
cErrCodeDa ValueSequenceOf(ToInstDa* localColumn, ToInstDa*& sequence) {
  sequence = nullptr;
  const uint32_t index = localColumn->GetChannelIndex(names::kValues);
  if (index == 0 || localColumn->CountValues(index) != 1) return DataCache::Err::Ok;
  return localColumn->GetVal(index, 1, 1, &sequence, cValTypDa::Instance);
}

Source SequenceParameters(ToInstDa* sequence) {
  const uint32_t index = sequence->GetChannelIndex(names::kValues);
  if (index == 0) return {};
  return {sequence, index, std::min(sequence->CountValues(index), 2)};
}

/// The source that holds parameters, own ones first; `source.count` is 0 where none does.
cErrCodeDa FindSource(ToInstDa* localColumn, Source& source) {
  source = OwnParameters(localColumn);
  if (source.count > 0) return DataCache::Err::Ok;
  ToInstDa* sequence = nullptr;
  const cErrCodeDa status = ValueSequenceOf(localColumn, sequence);
  source =
      sequence != nullptr && status == DataCache::Err::Ok ? SequenceParameters(sequence) : Source{};
  return status;
}

}  // namespace

cErrCodeDa ReadGenerationParameters(ToInstDa* localColumn, double& p0, double& p1) {
  Source source;
  const cErrCodeDa found = FindSource(localColumn, source);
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
  Source source;
  const cErrCodeDa found = FindSource(localColumn, source);
  if (source.count <= 0) return found;
  const std::array<double, 2> values{p0, p1};
  return source.instance->SetVal(source.index, 1, source.count, values.data(), cValTypDa::Float64);
}

}  // namespace hv::orv
