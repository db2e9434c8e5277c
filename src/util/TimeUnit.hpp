#pragma once

#include <cstdint>

#include "util/Fixed128.hpp"
#include "util/Rounding.hpp"

namespace hv::util {

/// The codes of the time units. Any other code is refused with UnknownUnitOrMode.
enum class TimeUnit : int32_t {
  Attosecond = 919263159,
  Femtosecond = 919263162,
  Picosecond = 919263165,
  Nanosecond = 919263168,
  HundredNanoseconds = 919263170,
  Microsecond = 919263171,
  Millisecond = 919263174,
  Second = 919263177,
  Minute = 919263179,
  Hour = 919263181,
  Day = 919263183,
};

enum class UnitDirection : int32_t {
  ToSeconds = 1,    ///< a count of the unit becomes seconds
  FromSeconds = 2,  ///< seconds become a count of the unit
};

/// `value` multiplied or divided by the unit's factor. A product whose sign differs from the
/// value's has wrapped: it is kept and reported as OutOfRange. An unknown unit leaves the value.
Fixed128 ConvertUnit(UnitDirection direction, TimeUnit unit, const Fixed128& value,
                     int32_t& status = IgnoredStatus()) noexcept;

/// `count` units in seconds; a count of 2^63 or more is taken as negative.
Fixed128 FromUnits(uint64_t count, TimeUnit unit, int32_t& status = IgnoredStatus()) noexcept;

/// `seconds` as a whole number of units, rounded by `mode`.
int64_t ToUnits(const Fixed128& seconds, TimeUnit unit, RoundingMode mode,
                int32_t& status = IgnoredStatus()) noexcept;

/// What is left of `seconds` below a whole number of units (cut toward zero), in seconds. For
/// seconds themselves it is the fraction word alone.
Fixed128 SubUnitRemainder(const Fixed128& seconds, TimeUnit unit,
                          int32_t& status = IgnoredStatus()) noexcept;

}  // namespace hv::util
