#pragma once

#include <string_view>
#include <vector>

#include "store/RegistrationResult.hpp"
#include "tfx/StringBase.hpp"

// Registrations that the tool could not make now, recorded in the machine's registry for the
// installation to make later: one text value a registration name, holding the file.
namespace hv::orv {

/// The machine's key that holds the deferred registrations.
inline constexpr std::string_view kDeferredRegistrationKey =
    R"(Software\Halvarn\Common\ORVDeferredRegistration)";

/// Records `file` under `name`, replacing what was recorded under that name before: `Deferred`,
/// or `Failed` when it could not be recorded. A file name with a line break cannot be recorded.
RegistrationResult WriteDeferredRegistration(std::u16string_view name, std::u16string_view file);

/// The files recorded, in the order of the record; empty records left out.
std::vector<tfx::String> ReadDeferredRegistrations();

/// Removes every record; false when there was none or it could not be removed.
bool DeleteDeferredRegistrations();

}  // namespace hv::orv
