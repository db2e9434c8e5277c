#pragma once

#include <string>
#include <string_view>

#include "measurement/Bulk.hpp"

namespace hv::orv {

/// A bulk over attribute or instance-attribute values, which have no unit: both unit operations
/// refuse with `Status::NotImplemented`, without the lock.
class CBulkWithoutUnit : public CBulk {
 public:
  std::u16string GetUnitString() final;
  void SetUnitString(std::u16string_view unit) final;

 protected:
  using CBulk::CBulk;
};

}  // namespace hv::orv
