#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "util/conv/ValueTypeDa.hpp"

// The locale-free reader of decimal numbers behind every conversion from text. It reads at most
// 17 significant digits: later digits are dropped, not rounded, so that a text reads the same
// value it always has. Within those digits the value is the correctly rounded double.
namespace DataCache {

/// The number at the start of a NUL-terminated text: white space, a sign, digits with at most one
/// '.', and an exponent after e, E, d or D. Reads as far as the syntax goes and never fails: a
/// text without digits is 0.0.
double ParseDouble(const char16_t* text) noexcept;

/// `ParseDouble`, and in `end` the position after the last character that belongs to the number
/// (`text` itself when it holds no number).
double ParseDoubleEnd(const char16_t* text, const char16_t*& end) noexcept;

/// Ok when the whole text is one number (',' read as '.'; leading white space allowed, trailing
/// not), else OutOfRange.
cErrCodeDa CheckNumberText(std::u16string_view text);

/// The value of a text that `CheckNumberText` accepts, or nothing.
std::optional<double> ReadNumberText(std::u16string_view text);

/// `digits` × 10^`exponent`, correctly rounded; `digits` has at most 17 decimal digits.
double ScaleDecimal(uint64_t digits, int32_t exponent) noexcept;

/// A text that is a plain whole number: white space, one optional sign and nothing but digits.
/// Such a text is read exactly, without the 17-digit limit of the floating reader.
struct WholeNumber {
  bool negative = false;
  uint64_t magnitude = 0;  ///< UINT64_MAX also for every larger magnitude
};
std::optional<WholeNumber> ReadWholeNumber(std::u16string_view text) noexcept;

}  // namespace DataCache

namespace hv::util::conv {

/// `DataCache::ParseDouble` of a narrow text.
double ParseNarrowDouble(const char* text) noexcept;

}  // namespace hv::util::conv
