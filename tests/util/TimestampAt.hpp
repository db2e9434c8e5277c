#pragma once

#include <cstdint>
#include <ostream>

#include "util/Timestamp.hpp"

namespace hv::util {

/// A timestamp from calendar parts, for tests to name the moments they expect.
inline Timestamp At(int16_t year, int16_t month, int16_t day, int16_t hour = 0, int16_t minute = 0,
                    int16_t second = 0, int16_t ms = 0, int16_t us = 0, int16_t ns = 0) {
  Timestamp t;
  t.Set(year, month, day, hour, minute, second, ms, us, ns);
  return t;
}

inline void PrintTo(const Timestamp& t, std::ostream* os) {
  const Timestamp::Parts p = t.GetParts();
  *os << p.year << "-" << p.month << "-" << p.day << " " << p.hour << ":" << p.minute << ":"
      << p.second << " +" << p.milliseconds << "." << p.microseconds << "." << p.nanoseconds << " {"
      << t.Seconds() << ", " << t.Fraction() << "}";
}

}  // namespace hv::util
