#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "path/PathToken.hpp"

namespace hv::orv {

enum class PathParseResult : int32_t {
  Accepted = 0,
  SyntaxError = 1,
  /// The path nests deeper than a parse may go (about 2500 names).
  TooDeep = 2,
};

/// Parses a node path: a store path, "/#entity(filter)[index].a.b" ("##" for the entity alone),
/// or an attribute chain, "a(filter)[index].b". When the whole text is one, `chain` receives its
/// tokens in path order, each made with `context`; otherwise `chain` is left as it was.
///
/// The tokens hold ranges of `text`, which must outlive them. Lexer errors (-1500) and exhausted
/// memory are thrown; nothing is left behind.
PathParseResult PathParse(vrk::iVrk* context, std::u16string_view text,
                          std::unique_ptr<iPathToken>& chain);

}  // namespace hv::orv
