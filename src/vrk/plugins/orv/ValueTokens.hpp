#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "util/Timestamp.hpp"

// The tokens that numbers and times are written as in the document, both ways. A parse answers
// false for a text that is not one of the type's forms or does not fit the type; a written token
// reads back as the same value, bit for bit.
namespace vrk::orvdoc {

/// Longer tokens are refused rather than kept: no value needs as many characters.
inline constexpr std::size_t kMaxTokenLength = 1024;

bool ParseToken(std::u16string_view token, int8_t& value);
bool ParseToken(std::u16string_view token, uint8_t& value);
bool ParseToken(std::u16string_view token, int16_t& value);
bool ParseToken(std::u16string_view token, uint16_t& value);
bool ParseToken(std::u16string_view token, int32_t& value);
bool ParseToken(std::u16string_view token, uint32_t& value);
bool ParseToken(std::u16string_view token, int64_t& value);
bool ParseToken(std::u16string_view token, uint64_t& value);
/// A decimal rounded once to the nearest value (ties to even), `inf`, `-inf` and `nan` in any
/// case, or `0x` and the value's bits in 8 hex digits (Float32) or 16 (Float64).
bool ParseToken(std::u16string_view token, float& value);
bool ParseToken(std::u16string_view token, double& value);
/// `YYYY-MM-DDThh:mm:ss` with an optional `.` and 1 to 20 digits of a second, or the two words
/// `seconds:fraction`.
bool ParseToken(std::u16string_view token, hv::util::Timestamp& value);

void AppendToken(std::u16string& out, int64_t value);
void AppendToken(std::u16string& out, uint64_t value);
/// The shortest decimal that reads back as the value; `nan` for the quiet NaN without sign or
/// payload, the bits for any other NaN.
void AppendToken(std::u16string& out, float value);
void AppendToken(std::u16string& out, double value);
/// The date form for the years 1 to 9999, with the fewest digits of a second that read back as
/// the same fraction; the word form for any other time.
void AppendToken(std::u16string& out, const hv::util::Timestamp& value);

}  // namespace vrk::orvdoc
