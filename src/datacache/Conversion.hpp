#pragma once

#include <cstdint>

#include "datacache/CErrCodeDa.hpp"
#include "util/conv/ToConvertDa.hpp"

namespace DataCache {

/// Converts `count` elements between any two storable types with the structure's converter, one
/// converter call for the run. Where the converter has no pair of its own (UInt32, UInt16 and
/// Int8 on one side), the run goes through Int64, which holds every such value exactly; a value
/// that is out of the destination's range is OutOfRange and left as it was, as the converter
/// does. A run of one type is copied as it is (a time outside the converter's range included).
/// Instance references convert only to themselves. The runs do not overlap.
cErrCodeDa ConvertRun(const ToConvertDa& converter, void* dst, cValTypDa dstType, const void* src,
                      cValTypDa srcType, uint64_t count);

/// Writes the no-value marker of `type` into element `index` of `dst`.
void PutNoValue(const ToConvertDa& converter, void* dst, cValTypDa type, uint64_t index);

}  // namespace DataCache
