/*
 * Reading a handle borrows its string; wrapping moves text into a new heap string.
 */
#include "api/StringHandle.hpp"

#include <new>

#include "api/StatusWord.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv::api {

std::u16string_view Text(orvString handle) {
  if (handle == nullptr) ThrowError(u"string parameter must not be NULL", Status::InvalidArgument);
  // The view points into the handle's string and must not outlive it.
  return *StringOf(handle);
}

orvString WrapString(std::u16string&& text, int32_t* status) noexcept {
  auto* handle = new (std::nothrow) std::u16string(std::move(text));
  if (handle == nullptr) Fail(status, Status::OutOfMemory);
  return HandleOf(handle);
}

}  // namespace hv::orv::api
