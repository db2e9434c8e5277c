#include "platform/LocalTime.hpp"

#include <time.h>

namespace hv::platform {

static_assert(sizeof(time_t) == sizeof(int64_t), "times beyond 2038 need a 64-bit time_t");

std::optional<std::tm> LocalTimeAt(int64_t secondsSince1970) noexcept {
  // localtime_r need not look at TZ again; mktime does, and both must see the same zone.
  tzset();
  const time_t time = secondsSince1970;
  std::tm local{};
  if (localtime_r(&time, &local) == nullptr) return std::nullopt;
  return local;
}

std::optional<int64_t> MomentOfLocalTime(std::tm local) noexcept {
  local.tm_isdst = -1;
  // mktime's -1 is also a valid moment; only a failure leaves the day of the week unset.
  local.tm_wday = -1;
  const time_t moment = mktime(&local);
  if (moment == static_cast<time_t>(-1) && local.tm_wday == -1) return std::nullopt;
  return static_cast<int64_t>(moment);
}

int64_t LocalOffsetAt(int64_t localSecondsSince1970) noexcept {
  const time_t wallAsUtc = localSecondsSince1970;
  std::tm wall{};
  if (gmtime_r(&wallAsUtc, &wall) == nullptr) return 0;
  const std::optional<int64_t> moment = MomentOfLocalTime(wall);
  return moment ? localSecondsSince1970 - *moment : 0;
}

}  // namespace hv::platform
