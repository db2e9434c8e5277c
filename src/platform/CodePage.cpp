/*
 * Converts between UTF-16 and byte texts through ICU. UTF-8 goes through ICU's stateless string
 * functions, the other character sets through a converter kept per thread, and Outcome turns the
 * ICU status of either route into the result.
 */
#include "platform/CodePage.hpp"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <memory>
#include <new>

namespace hv::platform {
namespace {

constexpr UChar32 kReplacement = 0xFFFD;

struct CloseConverter {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, CloseConverter>;

// A converter keeps state between calls, so each thread has its own, opened on first use.
UConverter* ThreadConverter(Charset charset, UErrorCode& status) {
  thread_local ConverterPtr ascii;
  thread_local ConverterPtr shiftJis;
  ConverterPtr& own = charset == Charset::UsAscii ? ascii : shiftJis;
  if (!own) {
    // Every charset other than US-ASCII lands on windows-932 here, so callers must deal with UTF-8
    // beforehand. A failed open or setup leaves `own` empty, and the next call on this thread
    // tries again.
    own.reset(ucnv_open(charset == Charset::UsAscii ? "US-ASCII" : "windows-932", &status));
    if (U_FAILURE(status)) {
      own.reset();
      return nullptr;
    }
    // Win32 substitutes '?' for a character without a byte form; ICU's own choice (0x1A for
    // US-ASCII) would be a control character.
    ucnv_setSubstChars(own.get(), "?", 1, &status);
    if (U_FAILURE(status)) {
      own.reset();
      return nullptr;
    }
  }
  // Drops any shift state or partial character that an earlier conversion left behind.
  ucnv_reset(own.get());
  return own.get();
}

// An overflow counts as success because ICU still reports the full length: 10 units into room for
// 4 gives length 10 and ok. Callers must therefore compare the length with their capacity.
// Exhausted memory is thrown instead of returned.
Converted Outcome(int32_t length, UErrorCode status) {
  if (status == U_MEMORY_ALLOCATION_ERROR) throw std::bad_alloc();
  if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR) {
    return {0, false, u_errorName(status)};
  }
  return {static_cast<std::size_t>(length), true, nullptr};
}

}  // namespace

Converted EncodeText(Charset charset, std::u16string_view text, char* out, std::size_t capacity) {
  UErrorCode status = U_ZERO_ERROR;
  const auto length = static_cast<int32_t>(text.size());
  // ICU takes 32-bit capacities; a larger buffer is treated as one of INT32_MAX units, since a
  // plain cast could turn negative.
  const auto room = static_cast<int32_t>(std::min<std::size_t>(capacity, INT32_MAX));
  if (charset == Charset::Utf8) {
    int32_t result = 0;
    // An unpaired surrogate has no UTF-8 form and is written as U+FFFD.
    u_strToUTF8WithSub(out, room, &result, text.data(), length, kReplacement, nullptr, &status);
    return Outcome(result, status);
  }
  UConverter* converter = ThreadConverter(charset, status);
  // `status` holds the reason why no converter could be had, and Outcome reports it.
  if (converter == nullptr) return Outcome(0, status);
  const int32_t result = ucnv_fromUChars(converter, out, room, text.data(), length, &status);
  return Outcome(result, status);
}

Converted DecodeText(Charset charset, std::string_view text, char16_t* out, std::size_t capacity) {
  UErrorCode status = U_ZERO_ERROR;
  const auto length = static_cast<int32_t>(text.size());
  const auto room = static_cast<int32_t>(std::min<std::size_t>(capacity, INT32_MAX));
  if (charset == Charset::Utf8) {
    int32_t result = 0;
    u_strFromUTF8WithSub(out, room, &result, text.data(), length, kReplacement, nullptr, &status);
    return Outcome(result, status);
  }
  UConverter* converter = ThreadConverter(charset, status);
  if (converter == nullptr) return Outcome(0, status);
  const int32_t result = ucnv_toUChars(converter, out, room, text.data(), length, &status);
  return Outcome(result, status);
}

}  // namespace hv::platform
