#pragma once

#include <cstdint>

#include "datacache/CErrCodeDa.hpp"

namespace DataCache {
class ToInstDa;
}

// The two parameters of an implicit or raw-linear channel (value = raw * p1 + p0 for raw linear),
// kept in the local column's "generation_parameters" or, failing that, as the first two values of
// the value sequence its "values" refers to. Callers hold the store lock.
namespace hv::orv {

/// Where a local column's parameters lie: an attribute of an instance and how many values it
/// holds, at most the two that count.
struct GenerationParameterSource {
  DataCache::ToInstDa* instance = nullptr;
  uint32_t index = 0;
  int32_t count = 0;
};

/// The local column's own parameters when they hold a value, else the values of the value
/// sequence its one "values" reference names (`count` 0 when it holds none). `instance` stays
/// null where there is no such sequence; a failed read of the reference gives its status.
DataCache::cErrCodeDa FindGenerationParameterSource(DataCache::ToInstDa& localColumn,
                                                    GenerationParameterSource& source);

/// Reads the parameters; with one stored value p1 is 0. Where neither source holds any, returns
/// Ok and leaves both untouched, so callers set their defaults first. The data cache's status of
/// a failed read otherwise.
DataCache::cErrCodeDa ReadGenerationParameters(DataCache::ToInstDa* localColumn, double& p0,
                                               double& p1);
/// Overwrites the stored parameters (as many as are stored, at most two), in the source
/// `ReadGenerationParameters` reads. Writes nothing and returns Ok where neither holds any.
DataCache::cErrCodeDa WriteGenerationParameters(DataCache::ToInstDa* localColumn, double p0,
                                                double p1);

}  // namespace hv::orv
