#include "xml/OptionReaders.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "xml/Trim.hpp"

namespace hv::orv {
namespace {

/// What the scanner trims at the ends of a content.
constexpr std::u16string_view kNameBlanks = u" \t";

struct Reference {
  std::u16string_view text;
  char16_t character;
};
constexpr std::array<Reference, 3> kFilenameReferences = {
    {{u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}}};

// One pass from the left: a decoded character is not looked at again, and any other "&" stays.
tfx::String DecodeFilename(std::u16string_view content) {
  std::u16string name;
  name.reserve(content.size());
  for (std::size_t i = 0; i < content.size();) {
    const std::u16string_view rest = content.substr(i);
    const auto* reference =
        std::find_if(kFilenameReferences.begin(), kFilenameReferences.end(),
                     [&](const Reference& r) { return rest.starts_with(r.text); });
    if (reference == kFilenameReferences.end()) {
      name += content[i++];
    } else {
      name += reference->character;
      i += reference->text.size();
    }
  }
  return tfx::String(std::u16string_view(name));
}

}  // namespace

std::optional<ToXMLScanner> FindOptionElement(const ToXMLScanner& holder,
                                              std::u16string_view name) {
  ToXMLScanner scanner(holder.Text(), true, holder.Trims());
  for (;;) {
    const std::u16string_view found = scanner.ElementName();
    if (found.empty()) return std::nullopt;
    if (found == name) return scanner;
    if (!scanner.NextElement()) return std::nullopt;
  }
}

bool ReadOptionElement(const ToXMLScanner& holder, std::u16string_view name, tfx::String& content,
                       ToAttributeMap& attributes) {
  const auto element = FindOptionElement(holder, name);
  if (!element) return false;
  content = tfx::String(element->ElementContent());
  attributes = ParseAttributes(element->AttributeText());
  return true;
}

bool ReadOptionElementText(const ToXMLScanner& holder, std::u16string_view name,
                           tfx::String& content, tfx::String& attributeText) {
  const auto element = FindOptionElement(holder, name);
  if (!element) return false;
  content = tfx::String(element->ElementContent());
  attributeText = tfx::String(element->AttributeText());
  return true;
}

tfx::String ReadOptionContent(const ToXMLScanner& holder, std::u16string_view name) {
  const auto element = FindOptionElement(holder, name);
  return element ? tfx::String(element->ElementContent()) : tfx::String();
}

ToAttributeMap ReadOptionAttributes(const ToXMLScanner& holder, std::u16string_view name) {
  const auto element = FindOptionElement(holder, name);
  return element ? ParseAttributes(element->AttributeText()) : ToAttributeMap();
}

bool HasOptionElement(const ToXMLScanner& holder, std::u16string_view name) {
  return FindOptionElement(holder, name).has_value();
}

bool HasOptionElement(std::u16string_view text, std::u16string_view name) {
  ToXMLScanner scanner(text, false, true);
  while (scanner.NextElement()) {
    if (scanner.ElementName() == name) return true;
  }
  return false;
}

bool HasMarkup(std::u16string_view text) {
  const auto open = text.find(u'<');
  const auto close = text.find(u'>');
  return open != std::u16string_view::npos && close != std::u16string_view::npos && close > open;
}

tfx::String ReadFilenameParameter(const ToXMLScanner& holder, bool& readOnly) {
  readOnly = false;
  // Untrimmed whatever the holder says: a blank at either end is part of the name, and a store
  // that dropped it would read and replace another file.
  const auto element = FindOptionElement(ToXMLScanner(holder.Text(), false, false), u"filename");
  if (!element) return {};
  const ToAttributeMap attributes = ParseAttributes(element->AttributeText());
  const auto flag = attributes.find(u"readonly");
  readOnly = flag != attributes.end() && flag->second == u"yes";
  // A content of blanks alone names no file, as it did when every content was trimmed.
  if (Trim(element->ElementContent(), kNameBlanks).empty()) return {};
  return DecodeFilename(element->ElementContent());
}

tfx::String ReadFilenameParameter(const ToXMLScanner& holder) {
  bool readOnly = false;
  return ReadFilenameParameter(holder, readOnly);
}

}  // namespace hv::orv
