#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tfx/StringBase.hpp"

namespace hv::orv {

/// Builds an XML document as UTF-16 text in memory, element by element. It writes no white
/// space and no namespaces of its own, and guards what its readers rely on: one root element,
/// attributes only in an open start tag, names without blanks, escaped values and CDATA sections
/// that cannot end early.
///
/// A refused call throws `Exception` and leaves the writer as it was. One thread at a time.
class XmlTextWriter {
 public:
  XmlTextWriter() = default;

  /// Opens an element inside the current one, or the root element.
  void BeginElement(std::u16string_view name);
  /// Adds an attribute to the start tag just begun; with no open element it does nothing.
  void AddAttribute(std::u16string_view name, std::u16string_view value);
  /// Writes escaped text into the current element; with no open element it does nothing.
  void AddText(std::u16string_view text);
  /// Writes the text unchanged as a CDATA section; with no open element it does nothing.
  void AddCData(std::u16string_view text);
  /// Closes the current element, as "/>" when it has no content; with none open it does nothing.
  void EndElement();

  // The three results close every open element first, so that no element can follow the root.
  // The document forms start with the XML declaration. The plain forms delimit attribute values
  // with apostrophes, the other form with double quotes.
  tfx::String GetDocument();
  tfx::String GetDocumentWithDoubleQuotes();
  tfx::String GetFragment();

 private:
  enum class State : uint32_t { Empty, StartTagOpen, InContent, RootClosed };

  void CloseAll();
  std::u16string WithApostrophes() const;
  // The ">" that ends the open start tag, when content follows it.
  std::u16string_view StartTagEnd() const { return state_ == State::StartTagOpen ? u">" : u""; }

  // Written with double quotes around attribute values; the apostrophe forms are made from it.
  std::u16string output_;
  std::vector<std::u16string> elements_;     // the open elements, innermost last
  std::vector<tfx::String> attributeNames_;  // those of the open start tag
  // The positions in `output_` of the two double quotes around each attribute value.
  std::vector<std::pair<std::size_t, std::size_t>> valueDelimiters_;
  State state_ = State::Empty;
};

}  // namespace hv::orv
