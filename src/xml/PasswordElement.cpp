#include "xml/PasswordElement.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "xml/OptionReaders.hpp"
#include "xml/OptionWriters.hpp"
#include "xml/PasswordScrambler.hpp"
#include "xml/Trim.hpp"

namespace hv::orv {
namespace {

constexpr std::u16string_view kElement = u"pwd";
constexpr std::u16string_view kClosingTag = u"</pwd>";
constexpr std::u16string_view kScrambled = u"c";
constexpr std::u16string_view kSaved = u"s";
constexpr std::u16string_view kCarried = u"e";

// Leading blanks, a sign and the digits up to the first other unit; no digits give 0. A number
// beyond 32 bits stays at the nearest limit, so that no count of digits wraps it round to 1.
int32_t DecimalValue(std::u16string_view text) {
  text = Trim(text, u" \t\r\n");
  const bool negative = !text.empty() && text.front() == u'-';
  if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) text.remove_prefix(1);
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') break;
    magnitude = std::min(magnitude * 10 + (c - u'0'), kLimit);
  }
  const int64_t value = negative ? -magnitude : std::min(magnitude, kLimit - 1);
  return static_cast<int32_t>(value);
}

int32_t Flag(const ToAttributeMap& attributes, std::u16string_view name) {
  const auto found = attributes.find(name);
  return found == attributes.end() ? 0 : DecimalValue(found->second);
}

// The first `pwd` element of a text, found as every reader finds it, so that an edit changes the
// element whose flags were read and no other text that merely starts with "<pwd".
struct PasswordElement {
  ToAttributeMap attributes;
  ToXMLScanner::Extent extent;
};

std::optional<PasswordElement> FindPasswordElement(std::u16string_view text) {
  const auto element = FindOptionElement(ToXMLScanner(text, false, true), kElement);
  if (!element) return std::nullopt;
  return PasswordElement{ParseAttributes(element->AttributeText()), element->ElementExtent()};
}

// The text with the content of the element at `at` replaced by `content`.
tfx::String WithContent(std::u16string_view text, const ToXMLScanner::Extent& at,
                        std::u16string_view content) {
  std::u16string spliced(text.substr(0, at.contentBegin));
  spliced += content;
  spliced += text.substr(at.closingTag);
  return tfx::String(std::u16string_view(spliced));
}

bool IsMissing(const PasswordElement& element) {
  return Flag(element.attributes, kSaved) == 0 && Flag(element.attributes, kCarried) != 1;
}

}  // namespace

tfx::String ReadPasswordParameter(const ToXMLScanner& holder, int32_t& save) {
  const auto element = FindOptionElement(holder, kElement);
  if (!element) return {};
  const ToAttributeMap attributes = ParseAttributes(element->AttributeText());
  const std::u16string_view content = element->ElementContent();
  save = Flag(attributes, kSaved);
  const auto scrambled = attributes.find(kScrambled);
  if (scrambled == attributes.end()) return tfx::String(content);
  return UnscramblePasswordText(content, DecimalValue(scrambled->second));
}

tfx::String ReadPasswordParameter(const ToXMLScanner& holder) {
  int32_t save = 0;
  return ReadPasswordParameter(holder, save);
}

int32_t ReadPasswordSaveFlag(std::u16string_view text) {
  const auto element = FindPasswordElement(text);
  return element ? Flag(element->attributes, kSaved) : 0;
}

int32_t ReadPasswordScrambleFlag(std::u16string_view text) {
  const auto element = FindPasswordElement(text);
  return element ? Flag(element->attributes, kScrambled) : 0;
}

bool AppendPasswordElement(tfx::String& out, std::u16string_view password, bool save,
                           bool scrambled, const ToAttributeMap& further) {
  ToAttributeMap attributes = further;
  SetAttributeValue(attributes, kSaved, save ? u"1" : u"0");
  SetAttributeValue(attributes, kScrambled, scrambled ? u"1" : u"0");
  if (!save) SetAttributeValue(attributes, kCarried, u"1");
  AppendOptionElement(out, kElement, ScramblePasswordText(password, scrambled ? 1 : 0).view(),
                      attributes);
  return true;
}

tfx::String StripUnsavedPassword(std::u16string_view text) {
  const auto element = FindPasswordElement(text);
  if (!element || Flag(element->attributes, kSaved) != 0) return tfx::String(text);
  const ToXMLScanner::Extent& at = element->extent;

  ToAttributeMap attributes = element->attributes;
  const auto carried = attributes.find(kCarried);
  if (carried == attributes.end()) return WithContent(text, at, {});
  // The element is written anew without `e`, as `AppendPasswordElement` writes it: cutting the
  // attribute out of the tag as it stands could break a tag that quotes its values otherwise.
  attributes.erase(carried);
  tfx::String stripped(text.substr(0, at.tagOpen));
  AppendOptionElement(stripped, kElement, {}, attributes);
  stripped += tfx::String(text.substr(at.closingTag + kClosingTag.size()));
  return stripped;
}

bool IsPasswordMissing(std::u16string_view text) {
  const auto element = FindPasswordElement(text);
  return element && IsMissing(*element);
}

bool InsertPassword(tfx::String& text, std::u16string_view password) {
  const auto element = FindPasswordElement(text);
  if (!element || !IsMissing(*element)) return false;
  const ToXMLScanner::Extent& at = element->extent;
  const tfx::String content = ScramblePasswordText(password, Flag(element->attributes, kScrambled));
  text = WithContent(text, at, content);
  return true;
}

bool TransferPassword(tfx::String& target, std::u16string_view source) {
  if (source.empty()) return true;
  return InsertPassword(target, ReadPasswordParameter(ToXMLScanner(source, false, true)).view());
}

}  // namespace hv::orv
