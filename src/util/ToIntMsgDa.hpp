#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "tfx/StringBase.hpp"

namespace DataCache {

/// The message that the data cache and the store plug-ins throw: an error code and a text built
/// by streaming. Its layout (the code, then the string) is shared with those libraries, so it
/// has no base class and no virtual function; it is thrown and caught by value.
class ToIntMsgDa {
 public:
  ToIntMsgDa() = default;
  explicit ToIntMsgDa(uint32_t code) : code_(code) {}
  ToIntMsgDa(uint32_t code, const hv::tfx::String& text) : code_(code), text_(text) {}

  hv::tfx::String GetText() const { return text_; }
  uint32_t GetCode() const noexcept { return code_; }
  void SetCode(uint32_t code) noexcept { code_ = code; }

  friend bool operator==(const ToIntMsgDa& message, uint32_t code) noexcept {
    return message.code_ == code;
  }

  /// Code 0 and an empty text, whose block shrinks back to one unit.
  void Clear();

  /// Starts the message anew with the prefix "name(line): ERROR(code): ", where name is the base
  /// name of `file` without its extension; a null file gives no name.
  void SetLocation(const char* file, uint32_t line, uint32_t code);

  ToIntMsgDa& operator<<(const hv::tfx::String& text);
  ToIntMsgDa& operator<<(const char16_t* text);
  ToIntMsgDa& operator<<(const char* text);  // in the ANSI code page
  ToIntMsgDa& operator<<(double value);
  ToIntMsgDa& operator<<(float value) { return *this << static_cast<double>(value); }

  /// Integers in decimal; bool and the character types are no numbers here.
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
           !std::same_as<T, char16_t> && !std::same_as<T, char32_t> &&
           !std::same_as<T, wchar_t>) ToIntMsgDa&
  operator<<(T value) {
    if constexpr (std::is_signed_v<T>) {
      AppendSigned(value);
    } else {
      AppendUnsigned(value);
    }
    return *this;
  }

 private:
  void AppendSigned(int64_t value);
  void AppendUnsigned(uint64_t value);

  uint32_t code_ = 0;
  hv::tfx::String text_;
};

}  // namespace DataCache
