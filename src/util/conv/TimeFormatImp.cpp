/*
 * Builds time formats under the current rules, with all four switches on.
 */
#include "util/conv/TimeFormatImp.hpp"

namespace hv::util::conv {

TimeFormatImp::TimeFormatImp() noexcept
    : TimeFormatBase(
          {.markers = true, .twoDigitYears = true, .numberEndsField = true, .hoursAdd = true}) {}

ITimeFormat* CreateTimeFormat(const tfx::String& canonicalPattern) {
  // The smart pointer releases the object if setting the pattern throws; otherwise release() hands
  // its first reference to the caller.
  TimeFormatPtr format(new TimeFormatImp);
  format->SetCanonicalFormat(canonicalPattern);
  return format.release();
}

ITimeFormat* CreateTimeFormat(const tfx::String& pattern, const tfx::String& letters) {
  TimeFormatPtr format(new TimeFormatImp);
  format->SetFormat(pattern, letters);
  return format.release();
}

}  // namespace hv::util::conv
