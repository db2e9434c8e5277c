#pragma once

#include <cstdint>
#include <functional>

#include "orv/orv.h"
#include "util/conv/ValueTypeDa.hpp"

namespace hv::util {
class Timestamp;
}

// Moving values between a container's elements and the data cache, whose texts are
// `tfx::String` where a container holds `std::u16string`: texts cross through a row of the data
// cache's own; every other element type is the same word for word and goes straight through.
// Beside the moves, the rules the bulks share on the way: what a write takes of the container
// handed in and where it writes, and the interface's form of a time.
namespace hv::orv {

class CContainer;
class IContainer;

using DataCacheCall = std::function<DataCache::cErrCodeDa(void* elements)>;
using DataCacheWrite = std::function<DataCache::cErrCodeDa(const void* elements)>;

/// Runs `read` on a buffer of `count` elements of `type` and leaves them in `elements` (a
/// container's block of that many elements); the status is `read`'s.
DataCache::cErrCodeDa ReadElements(void* elements, DataCache::cValTypDa type, uint32_t count,
                                   const DataCacheCall& read);

/// Runs `write` on the `count` elements at `elements` in the data cache's form of `type`.
DataCache::cErrCodeDa WriteElements(const void* elements, DataCache::cValTypDa type, uint32_t count,
                                    const DataCacheWrite& write);

/// The library's own container behind a container handed in for writing;
/// `Status::InvalidContainer` for any other.
CContainer& ContainerToWrite(IContainer* values);

/// The type code in which values of a container of type `containerType` are written: an
/// enumeration's texts as texts, every other type as it is.
uint32_t TypeToWrite(uint32_t containerType) noexcept;

/// The 1-based position of the 0-based `index` of a value to write, for the data cache's 32-bit
/// calls; an index that does not fit is refused with `Status::BulkWriteFailed` rather than
/// wrapped round to another position.
int32_t PositionToWrite(uint64_t index);

/// Refuses a read of `count` values from the 0-based `start` that does not lie within a sequence
/// of `length` values, as the data cache would refuse it (`Status::BulkReadFailed`), so that
/// nothing is allocated for values that are not there.
void CheckRangeToRead(uint64_t start, uint64_t count, uint64_t length);

/// Refuses a window of `count` values of `type` that no container can hold, before anything is
/// allocated for it (`Status::BulkReadFailed`): the missing block is no exhausted memory. The
/// bulks that deliver values past the end of their sequence, computed or without value, have no
/// length that bounds a read but this.
void CheckWindowFits(uint32_t type, uint64_t count);

/// The interface's time of a data-cache time: the same two words.
orvTime ToInterfaceTime(const util::Timestamp& time) noexcept;

}  // namespace hv::orv
