/*
 * Turns a parsed path chain into one line of text, so that a test can compare the whole chain with
 * a plain string. ChainText follows GetNext from the first token, tells the token classes apart by
 * dynamic_cast and appends name, filter and index in that order, with IndexText printing the
 * ranges. The result is a copy and does not depend on the tokens afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Printable.hpp"
#include "path/PathToken.hpp"
#include "path/PathTokenAttribute.hpp"
#include "path/PathTokenIndexer.hpp"
#include "path/PathTokenInstList.hpp"

namespace hv::orv::test {

/// An index as "[1-3,5]".
inline std::string IndexText(const tPathTokenIndexer* index) {
  if (index == nullptr) return "";
  std::string out = "[";
  for (const PathIndexRange& r : index->GetRanges()) {
    // The opening bracket already counts as one character, so a comma goes in from the second
    // range on.
    if (out.size() > 1) out += ',';
    out += std::to_string(r.first);
    if (r.last != r.first) out += '-' + std::to_string(r.last);
  }
  return out + ']';
}

/// A chain as "##E(filter)[0] . a . b[1-2]": an entity selector with its "#" or "##", attributes
/// by name.
inline std::string ChainText(const iPathToken* token) {
  std::string out;
  for (; token != nullptr; token = token->GetNext()) {
    if (!out.empty()) out += " . ";
    std::u16string_view filter;
    if (const auto* list = dynamic_cast<const tPathTokenInstList*>(token)) {
      out += list->GetMode() == PathSearchMode::EntityOnly ? "##" : "#";
      out += Printable(list->GetEntityName());
      filter = list->GetFilter();
      if (!filter.empty()) out += '(' + Printable(filter) + ')';
      out += IndexText(list->GetIndex());
    } else if (const auto* attribute = dynamic_cast<const tPathTokenAttribute*>(token)) {
      out += Printable(attribute->GetAttributeName());
      filter = attribute->GetFilter();
      if (!filter.empty()) out += '(' + Printable(filter) + ')';
      out += IndexText(attribute->GetIndex());
    } else {
      // This records the failure and lets the walk go on to the next token.
      ADD_FAILURE() << "a token of another class in the chain";
    }
  }
  return out;
}

}  // namespace hv::orv::test
