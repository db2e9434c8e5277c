#pragma once

#include <cstdint>

#include "measurement/BulkWithoutUnit.hpp"

namespace hv::orv {

/// A bulk of exactly one value, the name or the value of one instance attribute. Such a bulk
/// cannot be initialised or given properties, and a range of it is all of it or nothing.
class CBulkOneValue : public CBulkWithoutUnit {
 public:
  /// (0, 0) and (0, 1) give what `GetValues` gives; any other range is refused.
  IContainer* GetValuesSubset(uint64_t start, uint64_t count) final;
  void SetProperty(uint32_t property, uint32_t value) final;
  void InitializeEx(uint64_t newBulkLength, uint64_t beginInitializingHere,
                    IContainer* initialValue) final;

 protected:
  using CBulkWithoutUnit::CBulkWithoutUnit;
};

}  // namespace hv::orv
