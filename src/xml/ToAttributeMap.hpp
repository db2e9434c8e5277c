#pragma once

#include <map>
#include <string_view>

#include "tfx/StringBase.hpp"

namespace hv::orv {

/// The order of attribute names: unit by unit with only the ASCII capitals folded to small
/// letters, so that "READONLY" and "readonly" are one name and "Ä" stays apart from "ä".
struct LessNoCaseAscii {
  using is_transparent = void;
  bool operator()(std::u16string_view a, std::u16string_view b) const noexcept;
};

/// The attributes of one element of a parameter text, by name.
using ToAttributeMap = std::map<tfx::String, tfx::String, LessNoCaseAscii>;

/// Sets an attribute. One already there under another ASCII case takes the value and keeps its
/// own spelling.
void SetAttributeValue(ToAttributeMap& attributes, std::u16string_view name,
                       std::u16string_view value);

/// Reads the pairs name=value of an attribute text. A value stands in double quotes, in
/// apostrophes or bare, and a name without a value gets the empty one. Malformed text gives
/// whatever pairs can be made of it, never a failure.
ToAttributeMap ParseAttributes(std::u16string_view attributeText);

/// The attributes as name="value" pairs, in map order, joined by one space. Values are written as
/// they are: this format has no escapes in attribute values.
tfx::String AttributesToText(const ToAttributeMap& attributes);

}  // namespace hv::orv
