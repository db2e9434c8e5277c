/*
 * Keeps one message per thread in a function-local thread_local string that setting, clearing and
 * copying share.
 */
#include "api/UserMessage.hpp"

#include <new>

namespace hv::orv::api {
namespace {

std::u16string& ThreadUserMessage() noexcept {
  thread_local std::u16string message;
  return message;
}

}  // namespace

void SetThreadUserMessage(std::u16string_view text) noexcept {
  try {
    ThreadUserMessage().assign(text);
  } catch (const std::bad_alloc&) {
    // Empties the message, so that an older text cannot pass for this one.
    ThreadUserMessage().clear();
  }
}

void ClearThreadUserMessage() noexcept { ThreadUserMessage().clear(); }

std::u16string CopyThreadUserMessage() { return ThreadUserMessage(); }

}  // namespace hv::orv::api
