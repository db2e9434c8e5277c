#pragma once

#include <cstdint>
#include <map>

#include "vrk/StoreServices.hpp"

namespace vrk {

class Store;

/// A store's numbered properties. Used under the store's lock.
class PropertyService final : public iPropertyService {
 public:
  explicit PropertyService(const Store& store) : store_(store) {}

  uint32_t Get(uint32_t id) override;
  void Set(uint32_t id, uint32_t value) override;

 private:
  const Store& store_;
  std::map<uint32_t, uint32_t> values_;
};

}  // namespace vrk
