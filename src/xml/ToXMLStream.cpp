#include "xml/ToXMLStream.hpp"

#include <string>

#include "xml/OptionReaders.hpp"
#include "xml/ToXMLScanner.hpp"

namespace hv::orv {

ToXMLStream::ToXMLStream(std::u16string_view text) : cursor_(elements_.end()) { Assign(text); }

ToXMLStream::ToXMLStream(std::u16string_view name, std::u16string_view content,
                         std::u16string_view attributeText)
    : cursor_(elements_.end()) {
  AddElement(name, content, attributeText);
  Rewind();
}

ToXMLStream::ToXMLStream(const ToXMLStream& other)
    : elements_(other.elements_), cursor_(elements_.begin()) {}

ToXMLStream& ToXMLStream::operator=(const ToXMLStream& other) {
  Elements copy = other.elements_;
  elements_.swap(copy);
  Rewind();
  return *this;
}

bool ToXMLStream::ParseOptionText(std::u16string_view text) {
  if (text.empty()) return true;
  if (!HasMarkup(text)) return false;
  ToXMLScanner scanner(text, false, true);
  while (scanner.NextElement()) {
    AddElement(scanner.ElementName(), scanner.ElementContent(), scanner.AttributeText());
  }
  return true;
}

bool ToXMLStream::Assign(std::u16string_view text) {
  Clear();
  const bool read = ParseOptionText(text);
  Rewind();
  return read;
}

ToXMLStream& ToXMLStream::operator=(std::u16string_view text) {
  Assign(text);
  return *this;
}

void ToXMLStream::Clear() {
  elements_.clear();
  cursor_ = elements_.end();
}

bool ToXMLStream::AddElement(std::u16string_view name, std::u16string_view content,
                             std::u16string_view attributeText) {
  if (Find(name) != nullptr) return true;
  Element element{tfx::String(content), std::nullopt};
  if (!attributeText.empty()) element.attributes = ParseAttributes(attributeText);
  elements_.emplace(tfx::String(name), std::move(element));
  return true;
}

bool ToXMLStream::HasElement(std::u16string_view name) const { return Find(name) != nullptr; }

bool ToXMLStream::RemoveElement(std::u16string_view name) {
  const auto found = elements_.find(name);
  if (found == elements_.end()) return false;
  elements_.erase(found);
  Rewind();
  return true;
}

bool ToXMLStream::ReplaceElement(std::u16string_view name, std::u16string_view content,
                                 std::u16string_view attributeText) {
  if (!RemoveElement(name)) return false;
  return AddElement(name, content, attributeText);
}

bool ToXMLStream::SetElement(std::u16string_view name, std::u16string_view content,
                             std::u16string_view attributeText) {
  return ReplaceElement(name, content, attributeText) || AddElement(name, content, attributeText);
}

tfx::String ToXMLStream::GetValue(std::u16string_view name) const {
  const Element* element = Find(name);
  return element == nullptr ? tfx::String() : element->content;
}

bool ToXMLStream::SetValue(std::u16string_view name, std::u16string_view content) {
  Element* element = Find(name);
  if (element == nullptr) return false;
  element->content = tfx::String(content);
  return true;
}

ToAttributeMap ToXMLStream::GetAttributes(std::u16string_view name) const {
  const Element* element = Find(name);
  return element == nullptr ? ToAttributeMap() : element->attributes.value_or(ToAttributeMap());
}

tfx::String ToXMLStream::GetAttributesText(std::u16string_view name) const {
  const Element* element = Find(name);
  if (element == nullptr || !element->attributes) return {};
  return AttributesToText(*element->attributes);
}

tfx::String ToXMLStream::GetAttribute(std::u16string_view name,
                                      std::u16string_view attribute) const {
  const Element* element = Find(name);
  if (element == nullptr || !element->attributes) return {};
  const auto found = element->attributes->find(attribute);
  return found == element->attributes->end() ? tfx::String() : found->second;
}

bool ToXMLStream::SetAttribute(std::u16string_view name, std::u16string_view attribute,
                               std::u16string_view value) {
  Element* element = Find(name);
  if (element == nullptr) return false;
  if (!element->attributes) element->attributes.emplace();
  SetAttributeValue(*element->attributes, attribute, value);
  return true;
}

tfx::String ToXMLStream::NextName() {
  if (cursor_ == elements_.end()) return {};
  return (cursor_++)->first;
}

void ToXMLStream::Rewind() { cursor_ = elements_.begin(); }

tfx::String ToXMLStream::GetText() const {
  std::u16string text;
  // No structured binding here: it crashes clang-tidy 16's optional-access check.
  for (const auto& entry : elements_) {
    const auto& name = entry.first;
    const auto& element = entry.second;
    text += u'<';
    text += name.view();
    if (element.attributes) {
      text += u' ';
      text += AttributesToText(*element.attributes).view();
    }
    text += u'>';
    text += element.content.view();
    text += u"</";
    text += name.view();
    text += u'>';
  }
  return tfx::String(std::u16string_view(text));
}

const ToXMLStream::Element* ToXMLStream::Find(std::u16string_view name) const {
  const auto found = elements_.find(name);
  return found == elements_.end() ? nullptr : &found->second;
}

ToXMLStream::Element* ToXMLStream::Find(std::u16string_view name) {
  const auto found = elements_.find(name);
  return found == elements_.end() ? nullptr : &found->second;
}

}  // namespace hv::orv
