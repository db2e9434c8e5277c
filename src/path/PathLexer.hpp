#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace hv::orv {

/// The tokens of a node path. Codes from 257 on, so that no character code is a token; 258 and
/// 272 are kept free.
enum class PathTokenCode : int32_t {
  End = 0,
  Name = 257,
  Filter = 259,
  Number = 260,
  Comma = 261,
  Semicolon = 262,
  Dot = 263,
  DotDot = 264,
  Slash = 265,
  DoubleSlash = 266,
  Hash = 267,
  OpenBracket = 268,
  CloseBracket = 269,
  Colon = 270,
  At = 271,
};

/// The value of the token just read: `text` for a name or a filter expression (a range of the
/// path text, never a copy), `number` for a number.
struct PathTokenValue {
  std::u16string_view text;
  uint32_t number = 0;
};

/// One parse's reading position in a path text, which must outlive every range handed out.
struct PathLexerState {
  explicit PathLexerState(std::u16string_view path) noexcept : text(path) {}

  PathTokenValue value;
  std::u16string_view text;
  /// The first unit of the name, number or filter expression being read.
  size_t tokenStart = 0;
  /// The next unit to read; one past the end right after the end was read.
  size_t position = 0;
  /// 10, or 16 after "0x"; back to 10 after every number.
  uint32_t base = 10;
};

/// Reads the next token and fills `state.value`. Throws -1500 for a control character outside a
/// filter expression, "0x" without a hexadecimal digit, and a filter expression without its end.
PathTokenCode PathLexerNextToken(PathLexerState& state);

/// The value of the number text from the token start up to the position, in the state's base
/// ("0x" included in base 16); a value above 2147483647 becomes 2147483647. Resets the base to 10.
void PathLexerConvertNumber(PathLexerState& state) noexcept;

}  // namespace hv::orv
