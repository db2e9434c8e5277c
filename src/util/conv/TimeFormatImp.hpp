#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/conv/TimeFormat.hpp"

namespace hv::util::conv {

/// What sets the two generations of time formats apart. The current rules switch everything on.
struct TimeFormatRules {
  /// p and P are AM/PM fields: a mixed run of them is one field, and a pattern with one counts
  /// the hours on a 12-hour clock.
  bool markers;
  /// A two-letter year is written as the year modulo 100 and read into 1960 .. 2059.
  bool twoDigitYears;
  /// Reading, a number followed by a separator belongs to the current field, so that the search
  /// for the separator starts after that field.
  bool numberEndsField;
  /// Reading, each hour field adds its value to the hour instead of replacing it.
  bool hoursAdd;
};

/// The one body of both time formats; they differ only in their rules.
class TimeFormatBase : public ITimeFormat {
 public:
  uint32_t Release() override;
  uint32_t AddRef() override;
  tfx::String& Format(tfx::String& out, const TimeParts& parts) override;
  TimeParts& Parse(TimeParts& out, const tfx::String& text) override;
  bool SetFormat(const tfx::String& pattern, const tfx::String& letters) override;
  bool SetCanonicalFormat(const tfx::String& pattern) override;
  TimeParts& ParseText(TimeParts& out, const char16_t* chars, uint32_t count) override;
  TimeParts& ParseString(TimeParts& out, const tfx::String& text) override;
  tfx::String& FormatParts(tfx::String& out, const TimeParts& parts) override;

  /// The pattern split into fields and separator texts.
  const std::vector<std::u16string>& Tokens() const noexcept { return tokens_; }
  /// Whether two fields stand next to each other, so that a text is read by the fields' widths
  /// rather than by its separators.
  bool Packed() const noexcept { return packed_; }

 protected:
  explicit TimeFormatBase(const TimeFormatRules& rules) noexcept : rules_(rules) {}
  virtual ~TimeFormatBase() = default;

 private:
  using Pieces = std::vector<std::u16string>;

  bool IsField(char16_t letter) const noexcept;
  void SetCanonical(std::u16string_view pattern);
  void WriteField(std::u16string& out, std::u16string_view token, const TimeParts& parts) const;
  void SplitPacked(Pieces& pieces, const char16_t* chars, uint32_t count) const;
  void SplitSeparated(Pieces& pieces, const char16_t* chars, uint32_t count) const;
  void AssignPieces(TimeParts& out, const Pieces& pieces) const;

  const TimeFormatRules rules_;
  std::vector<std::u16string> tokens_;
  bool packed_ = true;
  bool amPm_ = false;  // the pattern has an AM/PM field
  uint32_t references_ = 1;
};

/// The time format of the value converter.
class TimeFormatImp final : public TimeFormatBase {
 public:
  TimeFormatImp() noexcept;
};

namespace compatibility {

/// The time format with the older rules.
class TimeFormatImp_1_3 final : public TimeFormatBase {
 public:
  TimeFormatImp_1_3() noexcept;
};

}  // namespace compatibility

}  // namespace hv::util::conv
