#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "tfx/StringBase.hpp"
#include "xml/ToAttributeMap.hpp"

namespace hv::orv {

/// The elements of a parameter text as a table: one entry a name, ordered by the names unit by
/// unit, each with its content and, when its tag had any attribute text, its attributes. The
/// first element of a name counts; later ones are dropped. Written back with `GetText`, a text
/// comes out sorted, without duplicates or what lay between its elements, its contents trimmed
/// and its attributes sorted in double quotes.
///
/// A read cursor walks the names (`NextName`); `Rewind`, a copy, `Assign` and `RemoveElement`
/// put it on the first. One thread at a time.
class ToXMLStream {
 public:
  /// The elements of `text` (see `Assign`).
  explicit ToXMLStream(std::u16string_view text);
  /// A table of the one element.
  ToXMLStream(std::u16string_view name, std::u16string_view content,
              std::u16string_view attributeText);
  ToXMLStream(const ToXMLStream& other);
  ToXMLStream& operator=(const ToXMLStream& other);
  virtual ~ToXMLStream() = default;

  /// Adds the elements of `text` to the table and leaves the cursor. True for an empty text;
  /// false, adding nothing, for a text without markup. A malformed element ends the reading, and
  /// the elements before it stay.
  virtual bool ParseOptionText(std::u16string_view text);
  /// Replaces the table by the elements of `text`, then rewinds; the result of `ParseOptionText`.
  virtual bool Assign(std::u16string_view text);
  ToXMLStream& operator=(std::u16string_view text);

  void Clear();
  /// Always true. A non-empty attribute text gives the element an attribute set, perhaps an
  /// empty one. An element of that name already there stays as it is.
  bool AddElement(std::u16string_view name, std::u16string_view content,
                  std::u16string_view attributeText);
  bool HasElement(std::u16string_view name) const;
  /// False when there is no such element.
  bool RemoveElement(std::u16string_view name);
  /// False, adding nothing, when there is no such element.
  bool ReplaceElement(std::u16string_view name, std::u16string_view content,
                      std::u16string_view attributeText);
  /// Replaces the element or adds it; always true.
  bool SetElement(std::u16string_view name, std::u16string_view content,
                  std::u16string_view attributeText);

  /// The content, empty when there is no such element.
  tfx::String GetValue(std::u16string_view name) const;
  /// False when there is no such element.
  bool SetValue(std::u16string_view name, std::u16string_view content);
  ToAttributeMap GetAttributes(std::u16string_view name) const;
  tfx::String GetAttributesText(std::u16string_view name) const;
  /// Empty when the element or the attribute is missing.
  tfx::String GetAttribute(std::u16string_view name, std::u16string_view attribute) const;
  /// False when there is no such element. The attribute name is matched ignoring ASCII case.
  bool SetAttribute(std::u16string_view name, std::u16string_view attribute,
                    std::u16string_view value);

  /// The name at the cursor, which moves on; empty at the end.
  tfx::String NextName();
  void Rewind();
  tfx::String GetText() const;

 private:
  struct Element {
    tfx::String content;
    std::optional<ToAttributeMap> attributes;
  };
  struct ExactOrder {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const noexcept { return a < b; }
  };
  using Elements = std::map<tfx::String, Element, ExactOrder>;

  const Element* Find(std::u16string_view name) const;
  Element* Find(std::u16string_view name);

  Elements elements_;
  Elements::const_iterator cursor_;  // always an iterator of `elements_`, perhaps its end
};

}  // namespace hv::orv
