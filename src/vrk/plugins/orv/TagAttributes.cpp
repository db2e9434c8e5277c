/*
 * Gives typed access to the attributes of one start tag. The constructor checks the names once,
 * and the getters then search the same list and unescape a value when it is asked for. The object
 * keeps only views of the list and the element name, so both must outlive it.
 */
#include "vrk/plugins/orv/TagAttributes.hpp"

#include <algorithm>
#include <utility>

#include "vrk/plugins/orv/Refusal.hpp"
#include "vrk/plugins/orv/TextEscape.hpp"
#include "vrk/plugins/orv/ValueTokens.hpp"
#include "vrk/plugins/orv/Vocabulary.hpp"

namespace vrk::orvdoc {

TagAttributes::TagAttributes(std::span<const XmlAttribute> given, std::u16string_view element,
                             std::initializer_list<std::u16string_view> allowed)
    : given_(given), element_(element) {
  for (const XmlAttribute& a : given) {
    if (std::ranges::find(allowed, a.name) == allowed.end()) {
      Refuse(u"the attribute " + Quoted(a.name) + u" is not allowed in " + Tag(element));
    }
  }
}

// An empty value is still a value; only an absent attribute gives none.
std::optional<std::u16string> TagAttributes::Get(std::u16string_view name) const {
  for (const XmlAttribute& a : given_) {
    if (a.name == name) return Unescape(a.value);
  }
  return std::nullopt;
}

std::u16string TagAttributes::Required(std::u16string_view name) const {
  std::optional<std::u16string> value = Get(name);
  if (!value) Refuse(Tag(element_) + u" needs the attribute " + Quoted(name));
  // Reached only with a value, since `Refuse` does not return.
  return std::move(*value);
}

bool TagAttributes::Flag(std::u16string_view name, bool otherwise) const {
  const std::optional<std::u16string> value = Get(name);
  if (!value) return otherwise;
  // Compared exactly as written, so another spelling or letter case is refused and does not fall
  // back to `otherwise`.
  if (*value == kYes) return true;
  if (*value == kNo) return false;
  Refuse(u"the attribute " + Quoted(name) + u" of " + Tag(element_) + u" is yes or no, not " +
         Quoted(*value));
}

std::optional<int32_t> TagAttributes::Int32(std::u16string_view name) const {
  const std::optional<std::u16string> value = Get(name);
  if (!value) return std::nullopt;
  int32_t number = 0;
  // Out of range counts as unreadable: 2147483648 is refused, not wrapped.
  if (!ParseToken(*value, number)) {
    Refuse(u"the attribute " + Quoted(name) + u" of " + Tag(element_) + u" is no Int32: " +
           Quoted(*value));
  }
  return number;
}

}  // namespace vrk::orvdoc
