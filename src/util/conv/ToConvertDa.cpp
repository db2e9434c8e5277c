/*
 * Checks that a pair of value types can be converted and hands the whole array to one run function
 * chosen by the types. The converter passes itself along, so the run can use its markers and
 * formats. The time format object is built from timePattern and replaced when the time rules
 * change.
 */
#include "util/conv/ToConvertDa.hpp"

#include "util/AlmostEqual.hpp"
#include "util/conv/ConvertRuns.hpp"

namespace DataCache {

// timePattern is declared before timeFormat_, so it is already set when the format is built from
// it.
ToConvertDa::ToConvertDa()
    : timeFormat_(hv::util::conv::CreateTimeFormat(timePattern, String(kTimeLetters))) {
  noValueTime.Set(9999, 9, 9, 9, 9, 9);
}

ToConvertDa::~ToConvertDa() = default;

void ToConvertDa::UseOlderTimeRules(bool older) {
  namespace conv = hv::util::conv;
  const String letters(kTimeLetters);
  timeFormat_.reset(older ? conv::compatibility::CreateTimeFormat(timePattern, letters)
                          : conv::CreateTimeFormat(timePattern, letters));
  // Set last, so that a throwing factory leaves both the old format and the flag.
  olderTimeRules_ = older;
}

bool ToConvertDa::IsNoValue(float v) const noexcept {
  // The default marker is a NaN, which == would never match.
  return hv::orv::AlmostEqual(v, noValueFloat);
}

bool ToConvertDa::IsNoValue(double v) const noexcept {
  return hv::orv::AlmostEqual(v, noValueDouble);
}

bool ToConvertDa::IsNoValue(const String& v) const { return hv::tfx::EqualsNoCase(v, noValueText); }

cErrCodeDa ToConvertDa::Convert(void* dst, cValTypDa dstType, const void* src, cValTypDa srcType,
                                int32_t count) const {
  if (!convert::Accepts(dstType, srcType)) return cErrCodeDa::PairNotSupported;
  if (count < 1) return cErrCodeDa::Ok;
  const convert::Run run = convert::HasText(dstType, srcType)
                               ? convert::TextRun(dstType, srcType)
                               : convert::NumberRun(dstType, srcType);
  // count is at least 1 here, so the cast cannot wrap.
  return run(*this, dst, src, static_cast<size_t>(count));
}

cErrCodeDa ConvertValues(void* dst, cValTypDa dstType, const void* src, cValTypDa srcType,
                         int32_t count, const hv::tfx::String& format) {
  ToConvertDa converter;
  if (!format.empty()) converter.SetFormat(dstType, format);
  return converter.Convert(dst, dstType, src, srcType, count);
}

}  // namespace DataCache
