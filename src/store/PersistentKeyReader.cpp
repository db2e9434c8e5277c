#include "store/PersistentKeyReader.hpp"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "store/PersistentKeyHandler.hpp"
#include "store/PersistentKeyNames.hpp"
#include "tfx/ThrowError.hpp"
#include "vrk/plugins/orv/UntrustedReader.hpp"
#include "vrk/plugins/orv/XercesUse.hpp"
#include "vrk/plugins/orv/XmlStream.hpp"

namespace hv::orv {
namespace {

namespace x = xercesc;

constexpr std::u16string_view kDeclaration = u"<?xml version='1.0' encoding='UTF-16'?>";
constexpr std::u16string_view kRefusedDocument = u"Cannot evaluate persistent key: SAXException";
constexpr std::u16string_view kParserFailed = u"Cannot evaluate persistent key: XMLException";

/// Far beyond what a key's own elements and a parameter text's markup need.
constexpr std::size_t kDepthLimit = 256;

/// What a key may not hold: reported as a document the parser refused.
struct Refused {};

std::u16string_view View(const XMLCh* text) {
  return text ? std::u16string_view(text) : std::u16string_view();
}

bool StartsWithDeclaration(std::u16string_view key) {
  constexpr std::u16string_view kStart = u"<?xml";
  return key::IsWord(key.substr(0, kStart.size()), kStart);
}

/// The parser's events, handed to the key's handler; whatever would reach outside the text is
/// refused.
class Events final : public x::DefaultHandler {
 public:
  explicit Events(PersistentKeyHandler& handler) : handler_(handler) {}

  void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                    const x::Attributes& attributes) override {
    if (++depth_ > kDepthLimit) throw Refused{};
    const XMLSize_t count = attributes.getLength();
    attributes_.clear();
    for (XMLSize_t i = 0; i < count; ++i) {
      attributes_.push_back({View(attributes.getQName(i)), View(attributes.getValue(i))});
    }
    handler_.StartElement(View(qname), attributes_);
  }

  void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname) override {
    --depth_;
    handler_.EndElement(View(qname));
  }

  void characters(const XMLCh* const chars, const XMLSize_t length) override {
    handler_.Characters(std::u16string_view(chars, length));
  }

  void startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
    throw Refused{};
  }
  x::InputSource* resolveEntity(const XMLCh* const, const XMLCh* const) override {
    throw Refused{};
  }

  void warning(const x::SAXParseException&) override {}
  void error(const x::SAXParseException& e) override { throw e; }
  void fatalError(const x::SAXParseException& e) override { throw e; }

 private:
  PersistentKeyHandler& handler_;
  std::size_t depth_ = 0;
  std::vector<KeyAttribute> attributes_;
};

void Parse(std::u16string_view text, PersistentKeyHandler& handler) {
  Events events(handler);
  x::SecurityManager security;
  const std::unique_ptr<x::SAX2XMLReader> reader(x::XMLReaderFactory::createXMLReader());
  vrk::orvdoc::ConfigureUntrustedReader(*reader, security);
  reader->setContentHandler(&events);
  reader->setErrorHandler(&events);
  reader->setEntityResolver(&events);
  reader->setLexicalHandler(&events);
  reader->setDTDHandler(&events);
  static constexpr XMLCh kSystemId[] = u"parse from string";
  x::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()),
                              text.size() * sizeof(char16_t), kSystemId, false);
  // The text is in memory as the parser's own characters, whatever a declaration says.
  source.setEncoding(x::XMLUni::fgXMLChEncodingString);
  reader->parse(source);
}

}  // namespace

tInterfacePtr<IContainer> EvalPersistentKeyXml(CEnvironment& environment, bool reuse,
                                               std::u16string_view key) {
  std::u16string text;
  if (!StartsWithDeclaration(key)) text = kDeclaration;
  text += key;

  // Outlives the parser: whatever the handler holds is released when it goes, on success and on
  // failure alike, after the parser has gone.
  PersistentKeyHandler handler(environment, reuse);
  // Held outside the try, though started in it so that a failed start is refused as the parser
  // is: a caught parser exception lives in the platform's memory until its handler ends, and
  // outside the library's start-up this is the platform's last user, whose stop frees it.
  std::optional<vrk::orvdoc::XercesUse> platform;
  try {
    platform.emplace();
    Parse(text, handler);
  } catch (const x::OutOfMemoryException&) {
    throw std::bad_alloc();
  } catch (const x::SAXException&) {
    ThrowError(kRefusedDocument, Status::InvalidPersistentKey);
  } catch (const Refused&) {
    ThrowError(kRefusedDocument, Status::InvalidPersistentKey);
  } catch (const x::XMLException&) {
    ThrowError(kParserFailed, Status::InvalidPersistentKey);
  } catch (const vrk::orvdoc::DocumentError&) {
    ThrowError(kParserFailed, Status::InvalidPersistentKey);
  }
  return handler.TakeResult();
}

}  // namespace hv::orv
