#pragma once

#include <cstdint>
#include <new>
#include <vector>

#include "datacache/CErrCodeDa.hpp"
#include "datacache/Instance.hpp"

namespace vrk {

/// The names of an instance's instance attributes, in the order they were made. Throws
/// `std::bad_alloc` when a name cannot be copied, so that a writer never takes a name it did not
/// get for an empty one.
inline std::vector<hv::tfx::String> InstanceAttributeNames(const DataCache::ToInstDa& instance) {
  uint32_t count = 0;
  instance.ListInstanceAttributes(nullptr, 0, count);
  std::vector<hv::tfx::String> names(count);
  if (instance.ListInstanceAttributes(names.data(), count, count) != DataCache::Err::Ok) {
    throw std::bad_alloc();
  }
  return names;
}

}  // namespace vrk
