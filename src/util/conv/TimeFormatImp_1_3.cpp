/*
 * Builds time formats under the older rules, with all four switches off.
 */
#include "util/conv/TimeFormatImp.hpp"

namespace hv::util::conv::compatibility {

// With markers off, SetFormat translates only the first seven letters of a letter set.
TimeFormatImp_1_3::TimeFormatImp_1_3() noexcept
    : TimeFormatBase(
          {.markers = false, .twoDigitYears = false, .numberEndsField = false, .hoursAdd = false}) {
}

ITimeFormat* CreateTimeFormat(const tfx::String& canonicalPattern) {
  TimeFormatPtr format(new TimeFormatImp_1_3);
  format->SetCanonicalFormat(canonicalPattern);
  return format.release();
}

ITimeFormat* CreateTimeFormat(const tfx::String& pattern, const tfx::String& letters) {
  // Owned here until the pattern is set; then the caller gets the one reference.
  TimeFormatPtr format(new TimeFormatImp_1_3);
  format->SetFormat(pattern, letters);
  return format.release();
}

}  // namespace hv::util::conv::compatibility
