#pragma once

#include <bit>
#include <cstdint>
#include <limits>

#include "tfx/StringBase.hpp"
#include "util/Timestamp.hpp"
#include "util/conv/TimeFormat.hpp"
#include "util/conv/ValueTypeDa.hpp"

namespace DataCache {

/// Converts arrays of values between the data cache's value types, element by element, with
/// fixed rules for ranges, rounding and missing values. Each type has a no-value marker, and a
/// marker converts to the destination's marker.
///
/// The markers, formats and texts are plain data that the owner may overwrite. A converter has
/// no lock and its time format keeps state while it reads: one thread at a time.
class ToConvertDa {
 public:
  using String = hv::tfx::String;
  using Timestamp = hv::util::Timestamp;

  /// May throw std::bad_alloc.
  ToConvertDa();
  ~ToConvertDa();
  ToConvertDa(const ToConvertDa&) = delete;
  ToConvertDa& operator=(const ToConvertDa&) = delete;

  /// Sets the format that floats (Float32), doubles (Float64) or times (Time) become text with.
  /// A floating format that is not one floating printf conversion is stored as "%g". Other
  /// convertible types take no format; an unknown type is OutOfRange and changes nothing.
  cErrCodeDa SetFormat(cValTypDa type, const String& text);

  /// Converts `count` elements of `src` into `dst`. Every element is attempted; one that fails
  /// is left as it was, and the status of the last failure is returned. A pair without a
  /// conversion is PairNotSupported, whatever the count, and writes nothing.
  cErrCodeDa Convert(void* dst, cValTypDa dstType, const void* src, cValTypDa srcType,
                     int32_t count) const;

  // Whether a value is its type's marker: floating values by `AlmostEqual`, texts ignoring case.
  bool IsNoValue(int32_t v) const noexcept { return v == noValueI32; }
  bool IsNoValue(int64_t v) const noexcept { return v == noValueI64; }
  bool IsNoValue(uint64_t v) const noexcept { return v == noValueU64; }
  bool IsNoValue(float v) const noexcept;
  bool IsNoValue(double v) const noexcept;
  bool IsNoValue(const Timestamp& v) const noexcept { return v == noValueTime; }
  bool IsNoValue(const String& v) const;

  /// The range that an integer destination accepts.
  template <class Int>
  static constexpr Int Min() noexcept {
    return std::numeric_limits<Int>::min();
  }
  template <class Int>
  static constexpr Int Max() noexcept {
    return std::numeric_limits<Int>::max();
  }

  // One element each, by the rules of `Convert`; the destination is written only on success.
  cErrCodeDa DoubleToDouble(double& out, double in) const;
  cErrCodeDa DoubleToFloat(float& out, double in) const;
  cErrCodeDa DoubleToTime(Timestamp& out, double in) const;
  cErrCodeDa IntegerToText(String& out, uint8_t in) const;
  cErrCodeDa IntegerToText(String& out, int16_t in) const;
  cErrCodeDa IntegerToText(String& out, int32_t in) const;
  cErrCodeDa IntegerToText(String& out, int64_t in) const;
  cErrCodeDa IntegerToText(String& out, uint64_t in) const;
  cErrCodeDa FloatToText(String& out, float in) const;
  cErrCodeDa DoubleToText(String& out, double in) const;
  cErrCodeDa TimeToText(String& out, const Timestamp& in) const;
  cErrCodeDa TextToU8(uint8_t& out, const String& in) const;
  cErrCodeDa TextToI16(int16_t& out, const String& in) const;
  cErrCodeDa TextToI32(int32_t& out, const String& in) const;
  cErrCodeDa TextToI64(int64_t& out, const String& in) const;
  cErrCodeDa TextToU64(uint64_t& out, const String& in) const;
  cErrCodeDa TextToFloat(float& out, const String& in) const;
  cErrCodeDa TextToDouble(double& out, const String& in) const;
  /// Never fails: a text without parts is the calendar origin.
  cErrCodeDa TextToTime(Timestamp& out, const String& in) const;
  cErrCodeDa TextToText(String& out, const String& in) const;

  /// `time` written by a pattern of %-codes: %H hour, %I hour of a 12-hour dial, %M minute, %S
  /// second, %Y year (%2Y two digits), %d day, %m month, %p AM or PM, %s tenths (%Ns N digits)
  /// of a second, %% a '%'. A pattern that ends inside a code gives "Format Error!".
  String FormatTimePercent(const Timestamp& time, const String& pattern) const;

  /// The object that writes and reads times by `timePattern`.
  hv::util::conv::ITimeFormat& TimeFormat() const noexcept { return *timeFormat_; }
  /// Writes and reads times by the rules that clients before 1.7 expect (no AM/PM markers, no
  /// two-digit years, a 24-hour clock), or by the present ones again. May throw std::bad_alloc.
  void UseOlderTimeRules(bool older);
  bool UsesOlderTimeRules() const noexcept { return olderTimeRules_; }

  // The no-value markers.
  uint8_t noValueU8 = 0;
  int16_t noValueI16 = -32767;
  int32_t noValueI32 = 1234567890;
  int64_t noValueI64 = 1234567890;
  uint64_t noValueU64 = 1234567890;
  float noValueFloat = kNaNFloat;
  double noValueDouble = kNaNDouble;
  Timestamp noValueTime;  // 9999-09-09 09:09:09
  String noValueText = u"NoValue";

  String floatFormat = u"%g";
  String doubleFormat = u"%g";
  /// A pattern of the letters y m d h n s f (n for minutes), or of %-codes when it has a '%'.
  String timePattern = u"yyyymmddhhnnss";
  String nanText = u"Nan";
  String infText = u"INF";
  String minusInfText = u"-INF";
  /// The range of times that a time destination accepts from a time.
  Timestamp smallestTime{-kTimeLimit};
  Timestamp largestTime{kTimeLimit};

  /// Seconds from the calendar origin to the first and the last time that a time accepts.
  static constexpr double kTimeLimit = 1e15;
  /// The NaNs that the converter writes, whatever the markers are.
  static constexpr float kNaNFloat = std::bit_cast<float>(uint32_t{0x7FE00000});
  static constexpr double kNaNDouble = std::bit_cast<double>(uint64_t{0x7FFC000000000000});

  /// The longest texts that a float or a double becomes; a longer result is cut there.
  static constexpr uint32_t kFloatTextLimit = 399;
  static constexpr uint32_t kDoubleTextLimit = 799;

 private:
  /// The letters of `timePattern`, in the order in which time formats name their fields.
  static constexpr const char16_t* kTimeLetters = u"ymdhnsf";

  hv::util::conv::TimeFormatPtr timeFormat_;
  bool olderTimeRules_ = false;
};

/// Converts with a converter of its own, whose format for `dstType` is `format` unless that is
/// empty. May throw std::bad_alloc.
cErrCodeDa ConvertValues(void* dst, cValTypDa dstType, const void* src, cValTypDa srcType,
                         int32_t count, const hv::tfx::String& format);

}  // namespace DataCache
