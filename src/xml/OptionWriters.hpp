#pragma once

#include <string>
#include <string_view>

#include "tfx/StringBase.hpp"
#include "xml/ToAttributeMap.hpp"

// Writing the elements of a store parameter text. Each writer appends one element to `out`. Only
// the file name is escaped: every other content and every attribute value is written as it is,
// as the stored texts and their other readers expect.
namespace hv::orv {

/// The text with "&", "<" and ">" escaped, as a file name goes into an element of a parameter text.
std::u16string EscapeFilename(std::u16string_view fileName);

/// "<name", a space and the attribute text when there is one, ">", the content and "</name>".
void AppendOptionElement(tfx::String& out, std::u16string_view name, std::u16string_view content,
                         std::u16string_view attributeText = {});
/// As above, with the attributes written by `AttributesToText`.
void AppendOptionElement(tfx::String& out, std::u16string_view name, std::u16string_view content,
                         const ToAttributeMap& attributes);

/// The `filename` element with "&", "<" and ">" of the file name escaped, without attributes.
void AppendFilenameElement(tfx::String& out, std::u16string_view fileName);
/// The same with the attribute `readonly` "yes" or "no".
void AppendFilenameElement(tfx::String& out, std::u16string_view fileName, bool readOnly);

}  // namespace hv::orv
