#include <new>
#include <string>

#include "api/StatusWord.hpp"
#include "api/StringHandle.hpp"
#include "orv/orv.h"
#include "tfx/osdep/CodePage.hpp"

// The string handles have no guard of their own: they write their codes themselves.
namespace hv::orv::api {
namespace {

std::u16string Wide(const char16_t* text) { return text == nullptr ? std::u16string() : text; }

std::u16string FromAnsi(const char* text) {
  if (text == nullptr) return {};
  const auto converted =
      tfx::osdep::AnsiToWide(text, text + std::char_traits<char>::length(text), "");
  return {converted.text.get(), converted.length};
}

// Runs `make` for the text of a new handle; exhausted memory gives -800, any other failure of
// the conversion -1001.
template <class Make>
std::u16string* NewText(int32_t* status, Make&& make) noexcept {
  try {
    return new std::u16string(make());
  } catch (...) {
    FailWithCaught(status, false);
    return nullptr;
  }
}

template <class Make>
void AssignText(orvString string, int32_t* status, Make&& make) noexcept {
  if (!Runs(status)) return;
  if (string == nullptr) return Fail(status, Status::InvalidHandle);
  try {
    *StringOf(string) = make();
  } catch (...) {
    FailWithCaught(status, false);
  }
}

}  // namespace
}  // namespace hv::orv::api

using namespace hv::orv::api;  // NOLINT(google-build-using-namespace): the exports' own names

orvString orvStringCreateW(const char16_t* text, int32_t* status) {
  if (!Runs(status)) return nullptr;
  return HandleOf(NewText(status, [&] { return Wide(text); }));
}

orvString orvStringCreateA(const char* text, int32_t* status) {
  if (!Runs(status)) return nullptr;
  return HandleOf(NewText(status, [&] { return FromAnsi(text); }));
}

void orvStringAssignW(orvString string, const char16_t* text, int32_t* status) {
  AssignText(string, status, [&] { return Wide(text); });
}

void orvStringAssignA(orvString string, const char* text, int32_t* status) {
  AssignText(string, status, [&] { return FromAnsi(text); });
}

const char16_t* orvStringCStrW(orvString string, int32_t* status) {
  if (!Runs(status)) return u"";
  if (string == nullptr) {
    Fail(status, hv::orv::Status::InvalidHandle);
    return u"";
  }
  return StringOf(string)->c_str();
}

void orvStringFree(orvString string) { delete StringOf(string); }
