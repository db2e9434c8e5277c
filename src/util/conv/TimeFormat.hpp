#pragma once

#include <cstdint>
#include <memory>

#include "tfx/StringBase.hpp"
#include "util/conv/TimeParts.hpp"

namespace hv::util::conv {

/// Writes the calendar parts of a time as text by a pattern, and reads such text back.
///
/// A pattern is written in canonical letters: Y year, M month, D day, h hour, m minute, s second,
/// f fraction of a second, and p or P an AM/PM marker in lower or upper case. A run of one letter
/// is a field, as wide as the run; everything else is separator text. `SetFormat` takes a
/// pattern in the caller's own letters and a letter set that names them in that order.
///
/// An object is reference counted without interlocking and keeps no lock: one thread at a time.
class ITimeFormat {
 public:
  /// Lowers the count; at 0 the object is destroyed and 0 returned, else the new count.
  virtual uint32_t Release() = 0;
  virtual uint32_t AddRef() = 0;
  /// The same as `FormatParts`.
  virtual tfx::String& Format(tfx::String& out, const TimeParts& parts) = 0;
  /// The same as `ParseString`.
  virtual TimeParts& Parse(TimeParts& out, const tfx::String& text) = 0;
  /// Translates `pattern` from the letters of `letters` to canonical ones, then
  /// `SetCanonicalFormat`.
  virtual bool SetFormat(const tfx::String& pattern, const tfx::String& letters) = 0;
  virtual bool SetCanonicalFormat(const tfx::String& pattern) = 0;
  /// Reads the parts from a text. Never fails: a field that finds no usable piece stays 0.
  virtual TimeParts& ParseText(TimeParts& out, const char16_t* chars, uint32_t count) = 0;
  virtual TimeParts& ParseString(TimeParts& out, const tfx::String& text) = 0;
  /// Writes the fields in pattern order. Separator text is written only between two fields.
  virtual tfx::String& FormatParts(tfx::String& out, const TimeParts& parts) = 0;

 protected:
  ~ITimeFormat() = default;
};

/// Holds one reference to a time format.
struct ReleaseTimeFormat {
  void operator()(ITimeFormat* format) const noexcept { format->Release(); }
};
using TimeFormatPtr = std::unique_ptr<ITimeFormat, ReleaseTimeFormat>;

// Each factory returns an object holding one reference for the caller, with the pattern set.
ITimeFormat* CreateTimeFormat(const tfx::String& canonicalPattern);
ITimeFormat* CreateTimeFormat(const tfx::String& pattern, const tfx::String& letters);

/// The older rules: no AM/PM markers (p and P are separator text), a year is always written
/// whole and never read as two digits, and the hour is a 24-hour value.
namespace compatibility {
ITimeFormat* CreateTimeFormat(const tfx::String& canonicalPattern);
ITimeFormat* CreateTimeFormat(const tfx::String& pattern, const tfx::String& letters);
}  // namespace compatibility

}  // namespace hv::util::conv
