/*
 * Prefixes the text with the caller's line, widening its ASCII digits one by one, and throws the
 * result.
 */
#include "tfx/ThrowError.hpp"

#include <string>

namespace hv::orv {

void ThrowError(std::u16string_view text, Status code, std::source_location where) {
  std::u16string message = u"(";
  for (const char digit : std::to_string(where.line())) message += static_cast<char16_t>(digit);
  message += u"): ";
  message += text;
  throw Exception(std::move(message), code);
}

}  // namespace hv::orv
