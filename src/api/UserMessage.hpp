#pragma once

#include <string>
#include <string_view>

// Each thread's user message: the text meant for the person at the client that the thread's last
// failing environment call left. Each thread reaches only its own, so no lock; the message goes
// with the thread.
namespace hv::orv::api {

/// Keeps a copy of `text`; when memory is exhausted the message is left empty.
void SetThreadUserMessage(std::u16string_view text) noexcept;
void ClearThreadUserMessage() noexcept;
std::u16string CopyThreadUserMessage();

}  // namespace hv::orv::api
