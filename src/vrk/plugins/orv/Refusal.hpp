#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The words of the document format's refusals, one way for every reader and writer.
namespace vrk::orvdoc {

/// Throws `DocumentError` with the cause; line 0 is the line that the parser stands on.
[[noreturn]] void Refuse(std::u16string cause, uint64_t line = 0);

/// A name as a cause quotes it: "name".
std::u16string Quoted(std::u16string_view name);
/// An element's name as a tag: <name>.
std::u16string Tag(std::u16string_view name);
std::u16string Decimal(int64_t value);

/// The white space that separates tokens and stands between elements.
constexpr bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

}  // namespace vrk::orvdoc
