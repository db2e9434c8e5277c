#pragma once

#include <string_view>

#include "store/RegistrationResult.hpp"

// The installation's registration tool, `orvReg.exe` in its program folder (`GetBinDir`). The
// library runs it with an argument vector: the tool's path, its options, then the file as one
// argument, whatever characters the file's name holds. Nothing but the installation's record of
// its program folder decides which program runs, and that record must be an absolute path.
namespace hv::orv {

inline constexpr std::u16string_view kRegistrationTool = u"orvReg.exe";

/// Registers `file` under `name` through the tool: `Registered` when the tool ends with 0. When
/// there is no program folder, the tool cannot be started or it ends otherwise, the registration
/// is recorded for later (`WriteDeferredRegistration`). `Failed` for an empty name of a file, a
/// file that does not exist, or a record that could not be written.
RegistrationResult RegisterWithTool(std::u16string_view name, std::u16string_view file);

/// Asks the tool to unregister `file`, with its long form (`/u /i`) or its short one (`/u`).
/// Nothing happens when the file does not exist or there is no program folder; what the tool
/// answers is not looked at, and nothing is recorded.
void UnregisterWithTool(std::u16string_view file);
void UnregisterWithToolShort(std::u16string_view file);

}  // namespace hv::orv
