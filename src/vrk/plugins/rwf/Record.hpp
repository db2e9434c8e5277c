#pragma once

// The record of an instance: every value of its single attributes, its relations as the ids they
// refer to, and its instance attributes, in one blob of the `instance` table.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "datacache/Entity.hpp"
#include "datacache/Instance.hpp"
#include "datacache/ValueTypes.hpp"
#include "vrk/plugins/rwf/DataCacheNames.hpp"

namespace vrk::rwf {

/// Whether the record keeps the attribute, rather than the `list` table or the row's id.
bool InRecord(const DataCache::IAttributeDa& attribute);

/// Whether the `list` table keeps the attribute's values.
bool IsListAttribute(const DataCache::IAttributeDa& attribute);

/// The record of `instance` as it is now, in place of what `record` held: a writer of many
/// records keeps one buffer for all of them.
void EncodeRecord(ToInstDa& instance, std::vector<std::byte>& record);

/// Checks a record of an instance of `entity` without keeping anything of it; throws `Damaged`.
/// A record is read twice so: checked when the file is read, given to the instance afterwards.
void CheckRecord(std::span<const std::byte> record, const ToEntityDa& entity);

/// Gives `instance` the single values and instance attributes of a checked record; its relations
/// wait for `ApplyRelations`. Inside a load scope. Throws `Damaged` for a value the model refuses.
void ApplyValues(std::span<const std::byte> record, ToInstDa& instance);

/// The instance of an id of the file, null when the file has none.
using InstanceOfId = std::function<ToInstDa*(int64_t id)>;

/// Gives `instance` the record's relations, once every instance of the file is there.
void ApplyRelations(std::span<const std::byte> record, ToInstDa& instance,
                    const InstanceOfId& find);

}  // namespace vrk::rwf
