#include "xml/OptionWriters.hpp"

#include <string>

namespace hv::orv {

std::u16string EscapeFilename(std::u16string_view fileName) {
  std::u16string escaped;
  escaped.reserve(fileName.size());
  for (const char16_t c : fileName) {
    switch (c) {
      case u'&':
        escaped += u"&amp;";
        break;
      case u'<':
        escaped += u"&lt;";
        break;
      case u'>':
        escaped += u"&gt;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

void AppendOptionElement(tfx::String& out, std::u16string_view name, std::u16string_view content,
                         std::u16string_view attributeText) {
  std::u16string element = u"<";
  element += name;
  if (!attributeText.empty()) {
    element += u' ';
    element += attributeText;
  }
  element += u'>';
  element += content;
  element += u"</";
  element += name;
  element += u'>';
  // Appended whole, NUL units included: the string's own append of a pointer stops at a NUL.
  out += tfx::String(std::u16string_view(element));
}

void AppendOptionElement(tfx::String& out, std::u16string_view name, std::u16string_view content,
                         const ToAttributeMap& attributes) {
  AppendOptionElement(out, name, content, AttributesToText(attributes).view());
}

void AppendFilenameElement(tfx::String& out, std::u16string_view fileName) {
  AppendOptionElement(out, u"filename", EscapeFilename(fileName));
}

void AppendFilenameElement(tfx::String& out, std::u16string_view fileName, bool readOnly) {
  ToAttributeMap attributes;
  SetAttributeValue(attributes, u"readonly", readOnly ? u"yes" : u"no");
  AppendOptionElement(out, u"filename", EscapeFilename(fileName), attributes);
}

}  // namespace hv::orv
