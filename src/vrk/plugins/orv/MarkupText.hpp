#pragma once

#include <string>
#include <string_view>

// The pieces of markup the writers append: indented tags and escaped attribute values, written
// with double quotes.
namespace vrk::orvdoc {

/// `<name` indented for `depth`; the tag stays open for attributes.
void AppendStartTag(std::u16string& out, int depth, std::u16string_view name);
/// ` name="value"`, the value escaped.
void AppendAttribute(std::u16string& out, std::u16string_view name, std::u16string_view value);
/// `</name>` indented for `depth` (none: right after the content), and a line end.
void AppendEndTag(std::u16string& out, int depth, std::u16string_view name);

}  // namespace vrk::orvdoc
