#pragma once

#include <string>
#include <string_view>

// The one escape of the document's texts, for the units that XML cannot carry: `\u{H}`, the
// UTF-16 unit of hex value H (1 to 4 digits). Every other `\` stands for itself, so a drive
// path needs none.
namespace vrk::orvdoc {

/// Where a text goes: an attribute value also loses its tabs and line feeds to the parser's
/// normalisation, element content does not.
enum class TextPlace { Content, Attribute };

/// Appends `text` to `out`, escaped for `place` and for XML (`&`, `<`, `>`, `"`).
void AppendEscaped(std::u16string& out, std::u16string_view text, TextPlace place);

/// The units of a text as the document holds it, after the parser has undone XML's own escapes.
std::u16string Unescape(std::u16string_view text);

}  // namespace vrk::orvdoc
