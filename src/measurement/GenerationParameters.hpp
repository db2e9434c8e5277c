#pragma once

#include "datacache/CErrCodeDa.hpp"

namespace DataCache {
class ToInstDa;
}

// The two parameters of an implicit or raw-linear channel (value = raw * p1 + p0 for raw linear),
// kept in the local column's "generation_parameters" or, failing that, as the first two values of
// the value sequence its "values" refers to. Callers hold the store lock.
namespace hv::orv {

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
