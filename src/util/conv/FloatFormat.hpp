#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tfx/StringBase.hpp"

namespace DataCache {

/// A printf format for one floating value, as clients give it. Only a format that holds exactly
/// one floating conversion ever reaches the C formatter: literal text, "%%" for a '%', and one of
/// %e %E %f %F %g %G %a %A with flags (-+ #0), a width and a precision of at most three digits
/// each, and no length modifier but l or L. Any other text, one without a '%' among them, is
/// taken as "%g".
class FloatFormat {
 public:
  static constexpr std::u16string_view kDefault = u"%g";

  explicit FloatFormat(std::u16string_view format);
  static bool IsValid(std::u16string_view format);

  /// Replaces `out` by `value` as this format writes it, cut to at most `limit` characters, with
  /// every ',' made a '.'.
  void Write(hv::tfx::String& out, double value, uint32_t limit) const;

 private:
  bool Parse(std::u16string_view format);

  std::u16string prefix_;  // the literal text around the conversion, "%%" already made "%"
  std::u16string suffix_;
  char conversion_[16] = {};  // '%', flags, width, precision and the letter; NUL-terminated
};

}  // namespace DataCache
