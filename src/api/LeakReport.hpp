#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The leak report: a diagnostic, switched on in the user's registry, that tells a client what it
// did not give back. It goes to standard error and is appended to the report file, piece by
// piece; a file that cannot be opened loses its piece and nothing else. Writing it never throws,
// so that it cannot keep the library from shutting down.
//
// Settings (user registry, key `Software\Halvarn\Common\ORV\ConfigItems`), read afresh each time:
// `DumpInterfaceLeaksPath` (text, `%NAME%` expanded) names the file and switches the report on;
// without it, `DumpInterfaceLeaks` (a number, not 0) switches it on into `C:\orvdump.txt`.
namespace hv::orv {
class CEnvironment;
}

namespace hv::orv::api {

/// The report file (a path of the library), or nothing while the report is off.
std::optional<std::string> LeakReportPath();

/// At unload, while `count` start-ups are still unmatched by a shut-down.
void ReportUnbalancedStartUp(uint32_t count) noexcept;

/// At the last shut-down, before the registry lets go of the environment: a block for each store
/// still open, then each store still imported, with the data cache's list of its instances whose
/// wrappers are still alive. Passwords in parameter texts are left out. Takes the environment's
/// lock and each store's; called with the library lock held.
void DumpEnvironment(CEnvironment& environment) noexcept;

}  // namespace hv::orv::api
