/*
 * Turns the library's status words into exceptions and ties its start and end to the life of one
 * object.
 */
#include "Orv.hpp"

namespace bench {

void Check(int32_t& status, const char* step) {
  if (status >= 0) return;
  std::string message = std::string(step) + ": status " + std::to_string(status);
  int32_t ignored = 0;
  orvString text = orvGetUserMessage(&ignored);
  for (const char16_t* c = orvStringCStrW(text, &ignored); *c != 0; ++c) {
    // The separator is added at the first character alone, so an empty message leaves just the
    // step and the status.
    if (c == orvStringCStrW(text, &ignored)) message += ": ";
    message += *c < 128 ? static_cast<char>(*c) : '?';
  }
  orvStringFree(text);
  status = 0;
  throw Failure(message);
}

Text::Text(const std::string& text) {
  int32_t status = 0;
  handle_ = orvStringCreateA(text.c_str(), &status);
  Check(status, "make a string");
}

Library::Library() {
  // The library version this benchmark was written for, 1.7.1, packed.
  constexpr uint32_t kClientVersion = (1U << 22) | (7U << 18) | (1U << 14);
  orvInit();
  int32_t status = 0;
  environment_ = Held<orvEnvironment>(orvGetEnvironment(1, Text("bench"), kClientVersion, &status));
  Check(status, "get the environment");
}

Library::~Library() {
  // The swap in Held's move assignment hands the handle to the temporary, which releases it here.
  // Left to the member's own destructor, the release would come after orvCleanup.
  environment_ = {};
  orvCleanup();
}

}  // namespace bench
