#pragma once

#include <cstdint>

namespace hv::util::conv {
/// The calendar parts of a time as the time formats write and read them.
struct TimeParts {
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  double fraction = 0.0;
};
}  // namespace hv::util::conv
