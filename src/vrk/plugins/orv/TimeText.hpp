#pragma once

#include <string>
#include <string_view>

#include "util/Timestamp.hpp"

// A time as the document writes it: the two words of the value (`seconds:fraction`), or the date
// and time `YYYY-MM-DDThh:mm:ss[.digits]` of the Gregorian calendar for the years 1 to 9999,
// without time zone or leap seconds. n digits d of a second stand for the fraction
// d * 2^64 / 10^n, rounded to the nearest whole number; 20 digits identify every fraction.
namespace vrk::orvdoc {

/// False when the text is neither form, or a part is out of its range.
bool ParseTimeText(std::string_view text, hv::util::Timestamp& value);

/// The date form with the fewest digits of a second that read back as the same fraction, or
/// the word form for a time outside the years 1 to 9999.
std::string TimeText(const hv::util::Timestamp& value);

}  // namespace vrk::orvdoc
