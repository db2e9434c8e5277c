/*
 * Appends markup to the caller's string; attribute values pass through escaping, while tag and
 * attribute names go out exactly as given.
 */
#include "vrk/plugins/orv/MarkupText.hpp"

#include "vrk/plugins/orv/TextEscape.hpp"

namespace vrk::orvdoc {
namespace {

constexpr std::size_t kIndent = 2;

void Indent(std::u16string& out, int depth) {
  // Depth 3 gives six spaces. The depth must not be negative, as the cast would make it a huge
  // count.
  out.append(kIndent * static_cast<std::size_t>(depth), u' ');
}

}  // namespace

void AppendStartTag(std::u16string& out, int depth, std::u16string_view name) {
  Indent(out, depth);
  out += u'<';
  out += name;
}

void AppendAttribute(std::u16string& out, std::u16string_view name, std::u16string_view value) {
  out += u' ';
  out += name;
  out += u"=\"";
  AppendEscaped(out, value, TextPlace::Attribute);
  out += u'"';
}

void AppendEndTag(std::u16string& out, int depth, std::u16string_view name) {
  Indent(out, depth);
  out += u"</";
  out += name;
  out += u">\n";
}

}  // namespace vrk::orvdoc
