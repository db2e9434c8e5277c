#pragma once

#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/util/SecurityManager.hpp>

namespace vrk::orvdoc {

/// Sets up a reader of a document from outside: no namespaces, validation or schemas, nothing
/// loaded from beyond the document, no going on after a fatal error, and entity expansion
/// bounded through `security`, which must live as long as the parse. Every XML reader of the
/// library is set up here, so that none of them can be left with a door open.
void ConfigureUntrustedReader(xercesc::SAX2XMLReader& reader, xercesc::SecurityManager& security);

}  // namespace vrk::orvdoc
