#pragma once

#include <optional>
#include <string_view>

#include "tfx/StringBase.hpp"
#include "xml/ToAttributeMap.hpp"
#include "xml/ToXMLScanner.hpp"

// Reading the elements of a store parameter text. The scanner handed to these functions only
// holds the text and the trim flag: each search makes its own scanner from the start of the text
// and leaves the holder where it is. Element names are compared exactly, unit by unit; the first
// element of a name counts.
namespace hv::orv {

/// The search that the reading functions share: a scanner standing on the first element of
/// `name`, or none. A tag with an empty name ends the search.
std::optional<ToXMLScanner> FindOptionElement(const ToXMLScanner& holder, std::u16string_view name);

/// Found or not; when found, the content and the parsed attributes of the element. When not
/// found, the outputs are left as they were.
bool ReadOptionElement(const ToXMLScanner& holder, std::u16string_view name, tfx::String& content,
                       ToAttributeMap& attributes);
/// As `ReadOptionElement`, with the attribute text unparsed.
bool ReadOptionElementText(const ToXMLScanner& holder, std::u16string_view name,
                           tfx::String& content, tfx::String& attributeText);
/// The content of the element, empty when there is none.
tfx::String ReadOptionContent(const ToXMLScanner& holder, std::u16string_view name);
/// The attributes of the element, none when there is no such element.
ToAttributeMap ReadOptionAttributes(const ToXMLScanner& holder, std::u16string_view name);
bool HasOptionElement(const ToXMLScanner& holder, std::u16string_view name);

/// Whether the text has an element of `name`. Unlike the search above, this one goes on past
/// tags with an empty name.
bool HasOptionElement(std::u16string_view text, std::u16string_view name);

/// Whether the text holds a "<" and, after the first of them, its first ">".
bool HasMarkup(std::u16string_view text);

/// The file name of the `filename` element with "&amp;", "&lt;" and "&gt;" decoded, empty when
/// there is none. The content is never trimmed: its blanks belong to the name. `readOnly` is
/// whether the element's `readonly` attribute is exactly "yes".
tfx::String ReadFilenameParameter(const ToXMLScanner& holder, bool& readOnly);
tfx::String ReadFilenameParameter(const ToXMLScanner& holder);

}  // namespace hv::orv
