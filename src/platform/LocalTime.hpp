#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

// The process's local time zone, as the C library knows it from TZ or the system's setting.
namespace hv::platform {

/// The local wall-clock time at `secondsSince1970` (UTC); nothing where the C library has none.
std::optional<std::tm> LocalTimeAt(int64_t secondsSince1970) noexcept;

/// The moment, in seconds since 1970 UTC, at which the local clock shows `local`. Whether
/// daylight saving applies follows from the zone's rules, whatever the flag in `local` says.
/// Nothing where the C library has no such moment.
std::optional<int64_t> MomentOfLocalTime(std::tm local) noexcept;

/// How many seconds the local clock is ahead of UTC when it shows the wall time
/// `localSecondsSince1970` (counted as if it were UTC); 0 where that is unknown.
int64_t LocalOffsetAt(int64_t localSecondsSince1970) noexcept;

}  // namespace hv::platform
