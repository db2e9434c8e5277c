/*
 * Throws the format's refusals and builds the quoted names, tags and numbers that their causes are
 * put together from.
 */
#include "vrk/plugins/orv/Refusal.hpp"

#include <utility>

#include "vrk/plugins/orv/ValueTokens.hpp"
#include "vrk/plugins/orv/XmlStream.hpp"

namespace vrk::orvdoc {

void Refuse(std::u16string cause, uint64_t line) { throw DocumentError{line, std::move(cause)}; }

std::u16string Quoted(std::u16string_view name) { return u"\"" + std::u16string(name) + u"\""; }

std::u16string Tag(std::u16string_view name) { return u"<" + std::u16string(name) + u">"; }

// Goes through `AppendToken`, so a cause shows numbers as the document writes them.
std::u16string Decimal(int64_t value) {
  std::u16string text;
  AppendToken(text, value);
  return text;
}

}  // namespace vrk::orvdoc
