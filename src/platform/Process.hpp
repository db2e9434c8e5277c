#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Starting another program and waiting for it. The program is named by its path and given an
// argument vector: no shell ever reads a command line, so no character of an argument can change
// what runs or split one argument into several.
namespace hv::platform {

/// What `RunAndWait` answers for a program that could not be started, or whose end could not be
/// learned. No exit status of a program is this number.
inline constexpr uint32_t kNoExitStatus = 0xFFFFFFFF;

/// Runs the program at `program`, a path of the library (see `HostPath`) that must be absolute:
/// nothing is searched along PATH or found relative to the current directory. Its argument vector
/// is the program's host path followed by `arguments`, each passed exactly as given; an argument
/// that holds a NUL cannot be passed, and then nothing runs. The program inherits the
/// environment and the standard streams but no other descriptor, and starts with no signal
/// blocked or ignored.
///
/// Waits without a time limit and answers the exit status; a program ended by a signal gives
/// 128 plus the signal's number, as a shell reports it.
uint32_t RunAndWait(std::string_view program, std::span<const std::string> arguments);

}  // namespace hv::platform
