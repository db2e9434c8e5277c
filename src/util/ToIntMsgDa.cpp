#include "util/ToIntMsgDa.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace DataCache {
namespace {

// Wide enough for every number appended here: the longest, the most negative i64, has 20
// characters, and "%g" of a double at most 13 ("-2.22507e-308").
using NumberText = std::array<char, 32>;

void AppendDigits(hv::tfx::String& text, const char* first, const char* last) {
  std::array<char16_t, NumberText().size()> wide{};
  const auto end = std::copy(first, last, wide.begin());
  text.append(wide.data(), static_cast<uint32_t>(end - wide.begin()));
}

template <class T>
void AppendInteger(hv::tfx::String& text, T value) {
  NumberText digits;
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  AppendDigits(text, digits.data(), result.ptr);
}

// The base name of a source path, without its extension: after the last '/' or '\', before a
// '.' that follows it.
std::string_view BaseName(std::string_view path) {
  constexpr auto kNone = std::string_view::npos;
  auto separator = kNone;
  auto dot = kNone;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '/' || path[i] == '\\') {
      separator = i;
    } else if (path[i] == '.') {
      dot = i;
    }
  }
  const std::size_t first = separator == kNone ? 0 : separator + 1;
  const std::size_t last = dot == kNone || dot < first ? path.size() : dot;
  return path.substr(first, last - first);
}

}  // namespace

void ToIntMsgDa::Clear() {
  code_ = 0;
  text_.resize(0);
}

void ToIntMsgDa::SetLocation(const char* file, uint32_t line, uint32_t code) {
  Clear();
  SetCode(code);
  if (file != nullptr) {
    const std::string_view name = BaseName(file);
    if (!name.empty()) text_ += hv::tfx::String(name.data(), name.data() + name.size());
  }
  // Both numbers are shown signed, so that a code like 0xFFFFFFFF reads as -1.
  *this << u"(" << static_cast<int32_t>(line) << u"): ERROR(" << static_cast<int32_t>(code)
        << u"): ";
}

ToIntMsgDa& ToIntMsgDa::operator<<(const hv::tfx::String& text) {
  text_ += text;
  return *this;
}

ToIntMsgDa& ToIntMsgDa::operator<<(const char16_t* text) {
  if (text != nullptr) text_.append(text);
  return *this;
}

ToIntMsgDa& ToIntMsgDa::operator<<(const char* text) {
  if (text != nullptr) text_ += hv::tfx::String(text);
  return *this;
}

ToIntMsgDa& ToIntMsgDa::operator<<(double value) {
  constexpr int kPrecision = 6;  // that of C's "%g"
  NumberText digits;
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                    std::chars_format::general, kPrecision);
  AppendDigits(text_, digits.data(), result.ptr);
  return *this;
}

void ToIntMsgDa::AppendSigned(int64_t value) { AppendInteger(text_, value); }

void ToIntMsgDa::AppendUnsigned(uint64_t value) { AppendInteger(text_, value); }

}  // namespace DataCache
