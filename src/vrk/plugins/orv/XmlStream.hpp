#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Reading an untrusted XML document as a stream of events. Nothing outside the document is ever
// read: a document type declaration is refused before its first declaration, so no entity but
// the predefined ones and character references can occur, and no external entity, DTD or schema
// is loaded. Namespaces are not processed: a prefixed name is just a name.
namespace vrk::orvdoc {

/// Why a document could not be read: the line where it was found (0 when not known) and the
/// cause, in words for the user.
struct DocumentError {
  uint64_t line = 0;
  std::u16string cause;
};

struct XmlAttribute {
  std::u16string_view name;
  std::u16string_view value;
};

/// What a reader of a document hears, in document order. The views live for the call only. A
/// handler refuses what it reads by throwing `DocumentError`; one without a line gets the line
/// the parser stands on.
class XmlEvents {
 public:
  virtual void StartElement(std::u16string_view name, std::span<const XmlAttribute> attributes) = 0;
  virtual void EndElement(std::u16string_view name) = 0;
  /// Character data, of one element or between elements, in as many pieces as the parser likes.
  virtual void Characters(std::u16string_view text) = 0;

 protected:
  ~XmlEvents() = default;
};

/// Parses `bytes`: UTF-16 in either byte order behind a byte-order mark, or UTF-8 with or
/// without one, as the XML declaration (when there is one) agrees. A second U+FEFF right after
/// the mark is skipped. Throws `DocumentError` at the first fault, of the document or of a
/// handler.
void ParseXml(std::span<const std::byte> bytes, XmlEvents& events);

/// The current line while `ParseXml` runs on this thread, 0 otherwise; for handlers that report
/// a fault found later by the line where its cause stood.
uint64_t CurrentLine();

}  // namespace vrk::orvdoc
