#pragma once

#include <cstdint>
#include <vector>

#include "datacache/Instance.hpp"

namespace vrk {

/// The names of an instance's instance attributes, in the order they were made.
inline std::vector<hv::tfx::String> InstanceAttributeNames(const DataCache::ToInstDa& instance) {
  uint32_t count = 0;
  instance.ListInstanceAttributes(nullptr, 0, count);
  std::vector<hv::tfx::String> names(count);
  instance.ListInstanceAttributes(names.data(), count, count);
  return names;
}

}  // namespace vrk
