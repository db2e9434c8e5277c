/*
 * Picks the file name, its read-only mark and the model file out of a store parameter text, using
 * one scanner for both elements.
 */
#include "vrk/plugins/orv/StoreParameters.hpp"

#include <array>
#include <utility>

#include "xml/OptionReaders.hpp"

namespace vrk::orvdoc {
namespace {

constexpr std::u16string_view kSchemaElement = u"expfile";

/// "&amp;", "&lt;" and "&gt;" in one pass from the left, as file names are written.
std::u16string DecodeReferences(std::u16string_view text) {
  static constexpr std::array<std::pair<std::u16string_view, char16_t>, 3> kReferences = {
      {{u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}}};
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [reference, unit] : kReferences) {
      // The index moves past the whole reference, so decoded text is not decoded again: `&amp;lt;`
      // gives `&lt;`, not `<`. An ampersand that begins none of the three is kept.
      if (text.substr(i).starts_with(reference)) {
        out += unit;
        i += reference.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

}  // namespace

StoreParameters ReadStoreParameters(std::u16string_view parameter) {
  const hv::orv::ToXMLScanner scanner(parameter, false, true);
  StoreParameters parameters;
  // Also fills `parameters.readOnly`, through its second argument.
  parameters.file =
      std::u16string(hv::orv::ReadFilenameParameter(scanner, parameters.readOnly).view());
  parameters.schema = DecodeReferences(hv::orv::ReadOptionContent(scanner, kSchemaElement).view());
  return parameters;
}

}  // namespace vrk::orvdoc
