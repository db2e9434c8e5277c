/*
 * Applies client settings to a structure and hands them on to another. Formats, markers and time
 * rules live in the structure's converter, while swap values, block size and the flags are members
 * of the structure itself. `SetGlobals` sends each setting to one of the two, `CopySettingsFrom`
 * carries both over, and `ConvertValType` converts runs by whatever the converter holds at that
 * moment.
 */
#include "datacache/Conversion.hpp"
#include "datacache/Structure.hpp"

namespace DataCache {

// Which argument counts depends on the setting: formats and the directory use `text`, the other
// numeric settings use `number`. An unknown code matches no case and changes nothing.
void ToStructureDa::SetGlobals(int32_t setting, int32_t number, double /*real*/,
                               const String& text) {
  switch (static_cast<GlobalSetting>(setting)) {
    case GlobalSetting::Float32Format:
      SetFormatString(cValTypDa::Float32, text);
      break;
    case GlobalSetting::Float64Format:
      SetFormatString(cValTypDa::Float64, text);
      break;
    case GlobalSetting::TimeFormat:
      SetFormatString(cValTypDa::Time, text);
      break;
    case GlobalSetting::ChannelSwapEnabled:
      channelSwap_[0] = number;
      break;
    case GlobalSetting::ChannelSwapMinFreeBytes:
      channelSwap_[1] = number;
      break;
    case GlobalSetting::ChannelSwapPercentFree:
      channelSwap_[2] = number;
      break;
    case GlobalSetting::ChannelSwapDirectory:
      channelSwapDirectory_ = text;
      break;
    case GlobalSetting::ChannelSwapSlabSize:
      channelSwap_[3] = number;
      break;
    case GlobalSetting::ExternBlockSize:
      // Zero and negative sizes are ignored and the earlier size stays; cast to unsigned, -1 would
      // become 2^64 - 1.
      if (number > 0) externBlockSize_ = static_cast<uint64_t>(number);
      break;
    case GlobalSetting::LegacyClient:
      // `number` is not looked at, so even 0 turns this on.
      legacyClient_ = true;
      converter_->UseOlderTimeRules(true);
      break;
  }
}

void ToStructureDa::SetFormatString(cValTypDa type, const String& format) {
  converter_->SetFormat(type, format);
}

// A type without a format of its own gives an empty string, not an error.
String ToStructureDa::GetFormatString(cValTypDa type) const {
  switch (type) {
    case cValTypDa::Float32:
      return converter_->floatFormat;
    case cValTypDa::Float64:
      return converter_->doubleFormat;
    case cValTypDa::Time:
      return converter_->timePattern;
    default:
      return String();
  }
}

// Copies field by field into this structure's own converter, so the two structures keep separate
// converters. UInt32, UInt16 and Int8 have no marker here because theirs are constants.
void ToStructureDa::CopySettingsFrom(const ToStructureDa& source) {
  const ToConvertDa& from = *source.converter_;
  ToConvertDa& to = *converter_;
  to.noValueU8 = from.noValueU8;
  to.noValueI16 = from.noValueI16;
  to.noValueI32 = from.noValueI32;
  to.noValueI64 = from.noValueI64;
  to.noValueU64 = from.noValueU64;
  to.noValueFloat = from.noValueFloat;
  to.noValueDouble = from.noValueDouble;
  to.noValueTime = from.noValueTime;
  to.noValueText = from.noValueText;
  to.nanText = from.nanText;
  to.infText = from.infText;
  to.minusInfText = from.minusInfText;
  to.smallestTime = from.smallestTime;
  to.largestTime = from.largestTime;
  // The time rules first, then the formats through `SetFormat`, so that the time format reads
  // the template's pattern by the template's rules.
  if (to.UsesOlderTimeRules() != from.UsesOlderTimeRules()) {
    to.UseOlderTimeRules(from.UsesOlderTimeRules());
  }
  to.SetFormat(cValTypDa::Float32, from.floatFormat);
  to.SetFormat(cValTypDa::Float64, from.doubleFormat);
  to.SetFormat(cValTypDa::Time, from.timePattern);
  filterActive_ = source.filterActive_;
  caseSensitive_ = source.caseSensitive_;
  std::copy(std::begin(source.channelSwap_), std::end(source.channelSwap_), channelSwap_);
  channelSwapDirectory_ = source.channelSwapDirectory_;
  externBlockSize_ = source.externBlockSize_;
  legacyClient_ = source.legacyClient_;
}

cErrCodeDa ToStructureDa::ConvertValType(void* dst, cValTypDa dstType, const void* src,
                                         cValTypDa srcType, int32_t count) const {
  // Must precede the cast below, which would turn -1 into a run of 2^64 - 1 values.
  if (count < 0) return Err::BadCount;
  return ConvertRun(*converter_, dst, dstType, src, srcType, static_cast<uint64_t>(count));
}

}  // namespace DataCache
