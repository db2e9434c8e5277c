/*
 * Switches a Xerces SAX2 reader to plain parsing without grammars and attaches the caller's
 * security manager to it. It sets options only and must run before the parse starts.
 */
#include "vrk/plugins/orv/UntrustedReader.hpp"

#include <xercesc/util/XMLUni.hpp>

namespace vrk::orvdoc {
namespace {

namespace x = xercesc;

/// With no document type declaration only the predefined entities remain; the limit stands
/// guard should that door ever open.
constexpr XMLSize_t kEntityExpansionLimit = 64;

}  // namespace

void ConfigureUntrustedReader(x::SAX2XMLReader& reader, x::SecurityManager& security) {
  // With namespaces off, a name with a colon is just a name.
  reader.setFeature(x::XMLUni::fgSAX2CoreNameSpaces, false);
  reader.setFeature(x::XMLUni::fgSAX2CoreNameSpacePrefixes, false);
  reader.setFeature(x::XMLUni::fgSAX2CoreValidation, false);
  // Dynamic validation is switched off as well, so that a grammar named by the document does not
  // bring validation back.
  reader.setFeature(x::XMLUni::fgXercesDynamic, false);
  reader.setFeature(x::XMLUni::fgXercesSchema, false);
  reader.setFeature(x::XMLUni::fgXercesSchemaFullChecking, false);
  reader.setFeature(x::XMLUni::fgXercesLoadSchema, false);
  reader.setFeature(x::XMLUni::fgXercesLoadExternalDTD, false);
  reader.setFeature(x::XMLUni::fgXercesSkipDTDValidation, true);
  // Keeps the parser from fetching an external entity by itself when no resolver supplies it.
  reader.setFeature(x::XMLUni::fgXercesDisableDefaultEntityResolution, true);
  reader.setFeature(x::XMLUni::fgXercesContinueAfterFatalError, false);
  security.setEntityExpansionLimit(kEntityExpansionLimit);
  reader.setProperty(x::XMLUni::fgXercesSecurityManager, &security);
}

}  // namespace vrk::orvdoc
