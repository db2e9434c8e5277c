#include "xml/ToAttributeMap.hpp"

#include <algorithm>
#include <string>

#include "xml/ToTokenizer.hpp"
#include "xml/Trim.hpp"

namespace hv::orv {
namespace {

constexpr std::u16string_view kBlanks = u" \t\r\n";
constexpr std::u16string_view kQuotes = u"\"'";

char16_t FoldAscii(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

}  // namespace

bool LessNoCaseAscii::operator()(std::u16string_view a, std::u16string_view b) const noexcept {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](char16_t x, char16_t y) { return FoldAscii(x) < FoldAscii(y); });
}

void SetAttributeValue(ToAttributeMap& attributes, std::u16string_view name,
                       std::u16string_view value) {
  attributes.insert_or_assign(tfx::String(name), tfx::String(value));
}

ToAttributeMap ParseAttributes(std::u16string_view attributeText) {
  ToAttributeMap attributes;
  ToTokenizer tokens(attributeText);
  while (const auto name = tokens.NextToken(u" \t", u"=\r\n")) {
    const auto first = tokens.NextToken(u" =\t\n\r", u" \t\n\r");
    if (!first) {
      SetAttributeValue(attributes, Trim(*name, kBlanks), {});
      break;
    }
    // A quoted value was cut at its first blank: the rest runs to the closing quote, and the one
    // blank that ended the first token comes back as a space.
    std::u16string value(*first);
    for (const char16_t quote : kQuotes) {
      if (value.empty() || value.front() != quote) continue;
      if (value.size() == 1 || value.back() != quote) {
        if (const auto rest = tokens.NextToken({}, std::u16string_view(&quote, 1))) {
          value += u' ';
          value += *rest;
        }
      }
    }
    SetAttributeValue(attributes, Trim(*name, kBlanks), Trim(Trim(value, kBlanks), kQuotes));
  }
  return attributes;
}

tfx::String AttributesToText(const ToAttributeMap& attributes) {
  std::u16string text;
  for (const auto& [name, value] : attributes) {
    if (!text.empty()) text += u' ';
    text += name.view();
    text += u"=\"";
    text += value.view();
    text += u'"';
  }
  return tfx::String(std::u16string_view(text));
}

}  // namespace hv::orv
