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

/// What a record says, checked against the instance's entity but not yet given to it.
struct DecodedRecord {
  struct Value {
    uint32_t index;  ///< the attribute's
    DataCache::Values values;
    bool set;
  };
  struct Relation {
    uint32_t index;
    std::vector<int64_t> targets;
  };
  struct InstanceAttribute {
    hv::tfx::String name;
    cValTypDa type;
    DataCache::Values value;
    bool set;
  };
  std::vector<Value> values;
  std::vector<Relation> relations;
  std::vector<InstanceAttribute> instanceAttributes;
};

/// Whether the record keeps the attribute, rather than the `list` table or the row's id.
bool InRecord(const DataCache::IAttributeDa& attribute);

/// Whether the `list` table keeps the attribute's values.
bool IsListAttribute(const DataCache::IAttributeDa& attribute);

/// The record of `instance` as it is now.
std::vector<std::byte> EncodeRecord(ToInstDa& instance);

/// Reads a record of an instance of `entity`; throws `Damaged`.
DecodedRecord DecodeRecord(std::span<const std::byte> record, const ToEntityDa& entity);

/// Gives `instance` the record's single values and instance attributes; its relations wait for
/// `ApplyRelations`. Inside a load scope. Throws `Damaged` for a value the model refuses.
void ApplyValues(DecodedRecord& record, ToInstDa& instance);

/// The instance of an id of the file, null when the file has none.
using InstanceOfId = std::function<ToInstDa*(int64_t id)>;

/// Gives `instance` the record's relations, once every instance of the file is there.
void ApplyRelations(const DecodedRecord& record, ToInstDa& instance, const InstanceOfId& find);

}  // namespace vrk::rwf
