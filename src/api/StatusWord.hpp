#pragma once

#include <cstdint>

#include "orv/Status.hpp"

// The caller's status word: 0 success, negative an error, positive a warning the caller put
// there. The library writes only errors, and only into a word that holds none, so the first
// error of a sequence of calls stays.
namespace hv::orv::api {

/// Whether an export runs at all: the word exists and holds no error.
inline bool Runs(const int32_t* status) noexcept { return status != nullptr && *status >= 0; }

/// Writes `code` unless the word is missing or holds an error already.
inline void Fail(int32_t* status, Status code) noexcept {
  if (Runs(status)) *status = static_cast<int32_t>(code);
}

/// Inside a `catch (...)` block: the code of the exception being handled into the word. An
/// `Exception` gives its own code, exhausted memory -800, anything else -1001. With
/// `keepUserText`, the user text of an `ExceptionUserMsg` becomes the thread's user message.
void FailWithCaught(int32_t* status, bool keepUserText) noexcept;

}  // namespace hv::orv::api
