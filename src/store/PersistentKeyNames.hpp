#pragma once

#include <cstddef>
#include <string_view>

// The words of a persistent key's document, shared by its writer and its reader.
namespace hv::orv::key {

inline constexpr std::u16string_view kAddressGroup = u"addressgroup";
inline constexpr std::u16string_view kAddressList = u"addresslist";
inline constexpr std::u16string_view kBasepoint = u"basepoint";
inline constexpr std::u16string_view kOrvStore = u"orvstore";
/// Another name of the store element that hand-written keys may use.
inline constexpr std::u16string_view kOrvSource = u"orvsource";
inline constexpr std::u16string_view kType = u"type";
inline constexpr std::u16string_view kParam = u"param";
inline constexpr std::u16string_view kAddress = u"address";
inline constexpr std::u16string_view kBasepointRef = u"basepointref";
inline constexpr std::u16string_view kAbsKey = u"abskey";
inline constexpr std::u16string_view kPath = u"path";
inline constexpr std::u16string_view kName = u"name";
inline constexpr std::u16string_view kVersion = u"version";

/// The format's version, which readers do not test; it does not follow the library's.
inline constexpr std::u16string_view kFormatVersion = u"1.7";
/// The one basepoint name a writer uses: each address list has one basepoint.
inline constexpr std::u16string_view kBasepointName = u"theStore";
/// How a double quote of a parameter text is written, before the text writer's escaping.
inline constexpr std::u16string_view kQuoteEntity = u"&quot;";

/// Whether `text` is `word` ignoring the case of ASCII letters. `word` is ASCII and lower case,
/// as every word above is.
constexpr bool IsWord(std::u16string_view text, std::u16string_view word) noexcept {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if ((c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c) != word[i]) return false;
  }
  return true;
}

}  // namespace hv::orv::key
