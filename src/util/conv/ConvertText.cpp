#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <type_traits>

#include "util/conv/ConvertRuns.hpp"
#include "util/conv/ElementRules.hpp"
#include "util/conv/FloatFormat.hpp"
#include "util/conv/ParseDouble.hpp"
#include "util/conv/TimeParts.hpp"

// The pairs with text on either side, and the formats that they use.
namespace DataCache {
namespace convert {
namespace {

using String = hv::tfx::String;

constexpr const char16_t* kNoValueText = u"NoValue";

cErrCodeDa IntegerText(const ToConvertDa& c, String& out, auto in) {
  using S = decltype(in);
  // A u8 or an i16 is never taken for a missing value.
  if constexpr (sizeof(S) >= sizeof(int32_t)) {
    if (c.IsNoValue(in)) {
      out = c.noValueText;
      return cErrCodeDa::Ok;
    }
  }
  std::array<char, 24> digits{};
  const char* const end = std::to_chars(digits.begin(), digits.end(), in).ptr;
  std::array<char16_t, 24> text{};
  const auto length =
      static_cast<uint32_t>(std::copy(digits.cbegin(), end, text.begin()) - text.begin());
  out.assign(text.data(), length);
  return cErrCodeDa::Ok;
}

template <class S>
cErrCodeDa FloatingText(const ToConvertDa& c, String& out, S in, const FloatFormat& format) {
  if (c.IsNoValue(in)) {
    out = c.noValueText;
  } else if (std::isnan(in)) {
    out = c.nanText;
  } else if (std::isinf(in)) {
    out = in < 0 ? c.minusInfText : c.infText;
  } else {
    const bool single = std::is_same_v<S, float>;
    format.Write(out, in, single ? ToConvertDa::kFloatTextLimit : ToConvertDa::kDoubleTextLimit);
  }
  return cErrCodeDa::Ok;
}

template <class S>
FloatFormat FormatOf(const ToConvertDa& c) {
  return FloatFormat(std::is_same_v<S, float> ? c.floatFormat : c.doubleFormat);
}

cErrCodeDa TimeText(const ToConvertDa& c, String& out, const Timestamp& in) {
  if (c.IsNoValue(in)) {
    out = c.noValueText;
  } else if (c.timePattern.find(u'%') != String::npos) {
    out = c.FormatTimePercent(in, c.timePattern);
  } else {
    const Timestamp::Parts p = in.GetParts();
    const hv::util::conv::TimeParts parts{.year = p.year,
                                          .month = p.month,
                                          .day = p.day,
                                          .hour = p.hour,
                                          .minute = p.minute,
                                          .second = p.second,
                                          .fraction = in.FractionSeconds()};
    c.TimeFormat().FormatParts(out, parts);
  }
  return cErrCodeDa::Ok;
}

bool IsNoValueText(const ToConvertDa& c, const String& in) {
  return hv::tfx::EqualsNoCase(in, kNoValueText) || c.IsNoValue(in);
}

// A plain whole number, read without the floating reader's 17-digit limit.
template <class D>
cErrCodeDa WholeNumberTo(D& out, const WholeNumber& number) {
  constexpr uint64_t kTwoTo63 = uint64_t{1} << 63;
  const uint64_t m = number.magnitude;
  if constexpr (std::is_same_v<D, int64_t>) {
    if (number.negative ? m > kTwoTo63 : m >= kTwoTo63) return cErrCodeDa::OutOfRange;
    out = number.negative ? static_cast<int64_t>(0 - m) : static_cast<int64_t>(m);
  } else {
    if (number.negative ? m != 0 : m > kTwoTo63) return cErrCodeDa::OutOfRange;
    out = m;
  }
  return cErrCodeDa::Ok;
}

template <class D>
cErrCodeDa TextToNumber(const ToConvertDa& c, D& out, const String& in) {
  constexpr bool kFloating = std::is_floating_point_v<D>;
  if (hv::tfx::EqualsNoCase(in, c.nanText)) {
    if constexpr (kFloating) {
      out = FixedNaN<D>();
    } else {
      out = NoValueOf<D>(c);
    }
    return cErrCodeDa::Ok;
  }
  if (hv::tfx::EqualsNoCase(in, c.infText) || hv::tfx::EqualsNoCase(in, c.minusInfText)) {
    if constexpr (kFloating) {
      const D inf = std::numeric_limits<D>::infinity();
      out = hv::tfx::EqualsNoCase(in, c.infText) ? inf : -inf;
    } else {
      out = NoValueOf<D>(c);
    }
    return cErrCodeDa::Ok;
  }
  if (IsNoValueText(c, in)) {
    out = NoValueOf<D>(c);
    return cErrCodeDa::Ok;
  }
  if constexpr (std::is_same_v<D, int64_t> || std::is_same_v<D, uint64_t>) {
    if (const std::optional<WholeNumber> number = ReadWholeNumber(in)) {
      return WholeNumberTo(out, *number);
    }
  }
  const std::optional<double> v = ReadNumberText(in);
  if (!v) return cErrCodeDa::OutOfRange;
  if constexpr (std::is_same_v<D, double>) {
    out = *v;
  } else if constexpr (kFloating) {
    if (!FitsFrom<D>(*v)) return cErrCodeDa::OutOfRange;
    out = static_cast<D>(*v);
  } else {
    return FloatingToInteger(out, *v);
  }
  return cErrCodeDa::Ok;
}

cErrCodeDa TextToTimestamp(const ToConvertDa& c, Timestamp& out, const String& in) {
  if (hv::tfx::EqualsNoCase(in, c.nanText) || hv::tfx::EqualsNoCase(in, c.infText) ||
      hv::tfx::EqualsNoCase(in, c.minusInfText) || IsNoValueText(c, in)) {
    out = c.noValueTime;
    return cErrCodeDa::Ok;
  }
  hv::util::conv::TimeParts parts;
  c.TimeFormat().ParseString(parts, in);
  out.SetFromParts(parts);
  return cErrCodeDa::Ok;
}

template <class D, class S>
struct TextRule {
  explicit TextRule(const ToConvertDa& c) : converter(c) {
    if constexpr (std::is_floating_point_v<S>) format.emplace(FormatOf<S>(c));
  }

  cErrCodeDa operator()(D& out, const S& in) const {
    if constexpr (std::is_same_v<D, S>) {
      out = in;
      return cErrCodeDa::Ok;
    } else if constexpr (std::is_floating_point_v<S>) {
      // NOLINTNEXTLINE(bugprone-unchecked-optional-access): set by the constructor for this S
      return FloatingText(converter, out, in, format.value());
    } else if constexpr (std::is_integral_v<S>) {
      return IntegerText(converter, out, in);
    } else if constexpr (kIsTime<S>) {
      return TimeText(converter, out, in);
    } else if constexpr (kIsTime<D>) {
      return TextToTimestamp(converter, out, in);
    } else {
      return TextToNumber(converter, out, in);
    }
  }

  const ToConvertDa& converter;
  std::optional<FloatFormat> format;  // of a floating source, checked once for the whole run
};

constexpr auto kTextRuns = MakeRuns<TextRule, HasText>();

template <class D, class S>
cErrCodeDa ConvertOne(const ToConvertDa& c, D& out, const S& in) {
  return TextRule<D, S>(c)(out, in);
}

}  // namespace

Run TextRun(cValTypDa dst, cValTypDa src) noexcept { return kTextRuns[RunIndex(dst, src)]; }

}  // namespace convert

using convert::ConvertOne;

cErrCodeDa ToConvertDa::SetFormat(cValTypDa type, const String& text) {
  switch (type) {
    case cValTypDa::Float32:
      floatFormat = FloatFormat::IsValid(text) ? text : String(FloatFormat::kDefault);
      return cErrCodeDa::Ok;
    case cValTypDa::Float64:
      doubleFormat = FloatFormat::IsValid(text) ? text : String(FloatFormat::kDefault);
      return cErrCodeDa::Ok;
    case cValTypDa::Time:
      timePattern = text;
      timeFormat_->SetFormat(text, String(kTimeLetters));
      return cErrCodeDa::Ok;
    case cValTypDa::UInt8:
    case cValTypDa::Int16:
    case cValTypDa::Int32:
    case cValTypDa::Int64:
    case cValTypDa::Text:
    case cValTypDa::Instance:
    case cValTypDa::UInt64:
      return cErrCodeDa::Ok;
    default:
      return cErrCodeDa::OutOfRange;
  }
}

cErrCodeDa ToConvertDa::IntegerToText(String& out, uint8_t in) const {
  return ConvertOne(*this, out, in);
}
cErrCodeDa ToConvertDa::IntegerToText(String& out, int16_t in) const {
  return ConvertOne(*this, out, in);
}
cErrCodeDa ToConvertDa::IntegerToText(String& out, int32_t in) const {
  return ConvertOne(*this, out, in);
}
cErrCodeDa ToConvertDa::IntegerToText(String& out, int64_t in) const {
  return ConvertOne(*this, out, in);
}
cErrCodeDa ToConvertDa::IntegerToText(String& out, uint64_t in) const {
  return ConvertOne(*this, out, in);
}
cErrCodeDa ToConvertDa::FloatToText(String& out, float in) const {
  return ConvertOne(*this, out, in);
}
cErrCodeDa ToConvertDa::DoubleToText(String& out, double in) const {
  return ConvertOne(*this, out, in);
}
cErrCodeDa ToConvertDa::TimeToText(String& out, const Timestamp& in) const {
  return ConvertOne(*this, out, in);
}
cErrCodeDa ToConvertDa::TextToU8(uint8_t& out, const String& in) const {
  return ConvertOne(*this, out, in);
}
cErrCodeDa ToConvertDa::TextToI16(int16_t& out, const String& in) const {
  return ConvertOne(*this, out, in);
}
cErrCodeDa ToConvertDa::TextToI32(int32_t& out, const String& in) const {
  return ConvertOne(*this, out, in);
}
cErrCodeDa ToConvertDa::TextToI64(int64_t& out, const String& in) const {
  return ConvertOne(*this, out, in);
}
cErrCodeDa ToConvertDa::TextToU64(uint64_t& out, const String& in) const {
  return ConvertOne(*this, out, in);
}
cErrCodeDa ToConvertDa::TextToFloat(float& out, const String& in) const {
  return ConvertOne(*this, out, in);
}
cErrCodeDa ToConvertDa::TextToDouble(double& out, const String& in) const {
  return ConvertOne(*this, out, in);
}
cErrCodeDa ToConvertDa::TextToTime(Timestamp& out, const String& in) const {
  return ConvertOne(*this, out, in);
}
cErrCodeDa ToConvertDa::TextToText(String& out, const String& in) const {
  return ConvertOne(*this, out, in);
}

}  // namespace DataCache
