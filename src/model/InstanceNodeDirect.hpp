#pragma once

#include <cstdint>
#include <string_view>

#include "util/conv/ValueTypeDa.hpp"

namespace DataCache {
class ToInstDa;
}
namespace vrk {
class iVrk;
}

// The direct routes of an instance's typed values: the first value of an attribute, or the
// instance attribute of that name, read or written in the data cache without a path object.
// Callers hold the store lock. Neither route throws on success; a route that declines leaves the
// work to the node base's path route.
namespace hv::orv::direct {

enum class Outcome { Done, Declined };

/// The instance whose attribute `name` is: for a local column's "values" the value sequence it
/// refers to (null when it has none), else `instance` itself.
DataCache::ToInstDa* TargetOf(DataCache::ToInstDa& instance, std::u16string_view name);

/// Prepares the instance for reading, then reads the first value of `name` as `type` into
/// `buffer`. A value that is not there fails with `Status::NoValue` (an instance attribute
/// without a value with `Status::NoData`).
Outcome Read(vrk::iVrk& store, DataCache::ToInstDa& instance, std::u16string_view name,
             void* buffer, DataCache::cValTypDa type);

/// Makes `value` (of `type`) the one value of `name`. A value the data cache refuses fails with
/// `Status::IllegalConversion` and leaves every value as it was. The caller has announced the
/// change.
Outcome Write(DataCache::ToInstDa& instance, std::u16string_view name, const void* value,
              DataCache::cValTypDa type);

/// Drops every value of the attribute behind the first: cut where its length may change, else
/// unset.
Outcome KeepFirstValueOnly(DataCache::ToInstDa& instance, uint32_t index);

}  // namespace hv::orv::direct
