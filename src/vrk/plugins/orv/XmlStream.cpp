/*
 * Turns a byte buffer into calls on `XmlEvents` by way of a Xerces SAX2 reader. `ParseXml` starts
 * the platform, drops a doubled byte-order mark, compares the declared encoding with the actual
 * one and then lets `Handler` forward what the parser reports. Refusals leave as `DocumentError`,
 * whether they come from the checks, the parser or the caller's handler. A thread-local locator
 * lets `CurrentLine` answer from within those calls, and nested parses stack on it.
 */
#include "vrk/plugins/orv/XmlStream.hpp"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>

#include <array>
#include <memory>
#include <new>
#include <vector>

#include "vrk/plugins/orv/UntrustedReader.hpp"
#include "vrk/plugins/orv/XercesUse.hpp"

namespace vrk::orvdoc {
namespace {

namespace x = xercesc;

// Locator of the innermost parse on this thread. It belongs to the parser and is not owned here,
// so `ParseXml` puts the previous one back on every way out.
thread_local const x::Locator* tCurrentLocator = nullptr;

// A string view must not be built from a null pointer, so null becomes an empty view.
std::u16string_view View(const XMLCh* text) {
  return text ? std::u16string_view(text) : std::u16string_view();
}

std::u16string ParserText(const XMLCh* message) {
  std::u16string text(View(message));
  return text.empty() ? std::u16string(u"the document is not well-formed XML") : text;
}

/// The events of Xerces, passed on as ours; everything that would reach outside the document is
/// refused.
class Handler final : public x::DefaultHandler {
 public:
  explicit Handler(XmlEvents& events) : events_(events) {}

  void setDocumentLocator(const x::Locator* const locator) override {
    // Kept twice: the member gives this handler its own lines even after a nested parse, while the
    // thread-local one serves `CurrentLine`.
    locator_ = locator;
    tCurrentLocator = locator;
  }

  void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                    const x::Attributes& attributes) override {
    const XMLSize_t count = attributes.getLength();
    // The vector is reused from element to element to spare allocations. Its views point into the
    // parser's storage, which is why they hold for the call only.
    attributes_.clear();
    for (XMLSize_t i = 0; i < count; ++i) {
      attributes_.push_back({View(attributes.getQName(i)), View(attributes.getValue(i))});
    }
    Forward([&] { events_.StartElement(View(qname), attributes_); });
  }

  void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname) override {
    Forward([&] { events_.EndElement(View(qname)); });
  }

  void characters(const XMLCh* const chars, const XMLSize_t length) override {
    Forward([&] { events_.Characters(std::u16string_view(chars, length)); });
  }

  // Whitespace that the parser sets apart reaches the caller as ordinary text, so the caller alone
  // decides what to ignore.
  void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length) override {
    characters(chars, length);
  }

  // The parser reports the start of the declaration before its contents, so throwing here stops
  // the parse before an entity can be declared.
  void startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
    throw DocumentError{Line(), u"a document type declaration is not allowed"};
  }

  // Throws because returning null would tell the parser to open the entity itself.
  x::InputSource* resolveEntity(const XMLCh* const, const XMLCh* const) override {
    throw DocumentError{Line(), u"the document refers to an outside entity"};
  }

  void warning(const x::SAXParseException&) override {}
  // Errors that SAX deems recoverable end the parse as well, so the caller never receives events
  // from a document with a reported error.
  void error(const x::SAXParseException& e) override { fatalError(e); }
  void fatalError(const x::SAXParseException& e) override {
    throw DocumentError{e.getLineNumber(), ParserText(e.getMessage())};
  }

  uint64_t Line() const { return locator_ ? locator_->getLineNumber() : 0; }

 private:
  template <class F>
  void Forward(F&& call) {
    try {
      call();
    } catch (DocumentError& error) {
      // Only a missing line is filled in. A handler that already named the line of an earlier
      // cause keeps it, and the bare `throw` passes on the same, now amended, object.
      if (error.line == 0) error.line = Line();
      throw;
    }
  }

  XmlEvents& events_;
  const x::Locator* locator_ = nullptr;
  std::vector<XmlAttribute> attributes_;
};

/// The bytes from the last of two byte-order marks on, which then stands alone.
std::span<const std::byte> WithoutSecondMark(std::span<const std::byte> bytes) {
  // A third byte of 0 marks a two-byte mark, as none of the real marks contains a zero.
  static constexpr std::array<std::array<uint8_t, 3>, 3> kMarks = {
      {{0xFF, 0xFE, 0}, {0xFE, 0xFF, 0}, {0xEF, 0xBB, 0xBF}}};
  for (const auto& mark : kMarks) {
    const std::size_t size = mark[2] == 0 ? 2 : 3;
    if (bytes.size() < 2 * size) continue;
    bool twice = true;
    for (std::size_t i = 0; i < 2 * size; ++i) {
      // `i % size` runs through the mark twice. FF FE FF FE 3C 00 matches the first mark with size
      // 2 and leaves FF FE 3C 00.
      twice = twice && static_cast<uint8_t>(bytes[i]) == mark[i % size];
    }
    if (twice) return bytes.subspan(size);
  }
  return bytes;
}

enum class Encoding { Utf8, Utf16Little, Utf16Big };

// Decides by the mark alone; whatever has no UTF-16 mark counts as UTF-8.
Encoding EncodingOf(std::span<const std::byte> bytes) {
  if (bytes.size() >= 2 && bytes[0] == std::byte{0xFF} && bytes[1] == std::byte{0xFE}) {
    return Encoding::Utf16Little;
  }
  if (bytes.size() >= 2 && bytes[0] == std::byte{0xFE} && bytes[1] == std::byte{0xFF}) {
    return Encoding::Utf16Big;
  }
  return Encoding::Utf8;
}

/// The ASCII text of the XML declaration, empty when there is none.
std::string Declaration(std::span<const std::byte> bytes, Encoding encoding) {
  constexpr std::size_t kLongest = 256;
  const std::size_t unit = encoding == Encoding::Utf8 ? 1 : 2;
  std::size_t at = encoding == Encoding::Utf8 ? 0 : 2;
  if (encoding == Encoding::Utf8 && bytes.size() >= 3 && bytes[0] == std::byte{0xEF}) at = 3;
  std::string text;
  for (; at + unit <= bytes.size() && text.size() < kLongest; at += unit) {
    // `<` is 3C 00 in little-endian and 00 3C in big-endian UTF-16, so the low byte sits at offset
    // 0 or 1 of the unit.
    const auto low = static_cast<uint8_t>(bytes[at + (encoding == Encoding::Utf16Big ? 1 : 0)]);
    const auto high =
        unit == 1 ? 0 : static_cast<uint8_t>(bytes[at + (encoding == Encoding::Utf16Big ? 0 : 1)]);
    // A declaration is pure ASCII, so the first other character ends the search. The text
    // therefore holds no byte above 0x7F.
    if (high != 0 || low == 0 || low > 0x7F) break;
    text += static_cast<char>(low);
    if (text.ends_with("?>")) break;
  }
  return text.starts_with("<?xml") ? text : std::string();
}

std::string Upper(std::string text) {
  for (char& c : text) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return text;
}

/// Refuses a declaration that names another encoding than the one the document is in: UTF-16
/// behind its mark, else UTF-8 (of which US-ASCII is a part).
void CheckDeclaredEncoding(std::span<const std::byte> bytes) {
  const Encoding encoding = EncodingOf(bytes);
  const std::string declaration = Declaration(bytes, encoding);
  const std::size_t name = declaration.find("encoding");
  if (name == std::string::npos) return;
  // Either quote may open the value and the same one must close it: `encoding='utf-8'` yields
  // `UTF-8`. A declaration without a complete value is left for the parser to judge.
  const std::size_t open = declaration.find_first_of("\"'", name);
  if (open == std::string::npos) return;
  const std::size_t close = declaration.find(declaration[open], open + 1);
  if (close == std::string::npos) return;
  const std::string declared = Upper(declaration.substr(open + 1, close - open - 1));
  // The prefix test also admits `UTF-16LE` and `UTF-16BE`.
  const bool fits = encoding == Encoding::Utf8 ? declared == "UTF-8" || declared == "US-ASCII"
                                               : declared.starts_with("UTF-16");
  if (!fits) {
    // Widening char by char is exact because the declaration holds ASCII only.
    throw DocumentError{1, u"the declaration names the encoding " +
                               std::u16string(declared.begin(), declared.end()) +
                               u", but the document is " +
                               (encoding == Encoding::Utf8 ? u"UTF-8" : u"UTF-16")};
  }
}

}  // namespace

void ParseXml(std::span<const std::byte> bytes, XmlEvents& events) {
  if (bytes.empty()) throw DocumentError{0, u"the file is empty"};
  // Declared first and so destroyed last: the platform has to outlive the reader created below.
  const XercesUse use;
  // Must come before the encoding check, which skips one mark only; a second one would hide the
  // declaration from it.
  bytes = WithoutSecondMark(bytes);
  CheckDeclaredEncoding(bytes);
  Handler handler(events);
  // A handler may parse a document of its own (a model it uses) and then read on in this one.
  struct LocatorReset {
    // Saved before the parser sets its own locator. The destructor also runs when an exception
    // leaves, so an outer parse gets its line back, and the outermost leaves null.
    const x::Locator* previous = tCurrentLocator;
    ~LocatorReset() { tCurrentLocator = previous; }
  } reset;
  try {
    // Declared before the reader, so it is destroyed after the reader that is configured with it.
    x::SecurityManager security;
    const std::unique_ptr<x::SAX2XMLReader> reader(x::XMLReaderFactory::createXMLReader());
    ConfigureUntrustedReader(*reader, security);
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    reader->setEntityResolver(&handler);
    // `startDTD` belongs to the lexical handler: without this registration the refusal of document
    // types would never be called.
    reader->setLexicalHandler(&handler);
    reader->setDTDHandler(&handler);
    static constexpr XMLCh kSystemId[] = u"document";
    // The `false` leaves the buffer with the caller, so `bytes` must stay alive until the parse
    // ends. The system id is only a label.
    const x::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(),
                                      kSystemId, false);
    reader->parse(source);
  } catch (const x::OutOfMemoryException&) {
    throw std::bad_alloc();
  } catch (const x::XMLException& e) {
    throw DocumentError{handler.Line(), ParserText(e.getMessage())};
  } catch (const x::SAXException& e) {
    throw DocumentError{handler.Line(), ParserText(e.getMessage())};
  }
}

uint64_t CurrentLine() { return tCurrentLocator ? tCurrentLocator->getLineNumber() : 0; }

}  // namespace vrk::orvdoc
