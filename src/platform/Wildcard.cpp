#include "platform/Wildcard.hpp"

#include <cstddef>

namespace hv::platform {
namespace {

// Whether a unit continues the character that an earlier unit began.
bool Continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool Continues(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The position after the character that starts at `i`.
template <class Unit>
std::size_t NextCharacter(std::basic_string_view<Unit> text, std::size_t i) {
  for (++i; i < text.size() && Continues(text[i]);) ++i;
  return i;
}

template <class Unit>
bool Matches(std::basic_string_view<Unit> pattern, std::basic_string_view<Unit> name) {
  // Greedy matching that, on a mismatch, lets the last '*' swallow one more character: linear in
  // the common cases and never exponential.
  constexpr std::size_t kNoStar = std::basic_string_view<Unit>::npos;
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starPattern = kNoStar;
  std::size_t starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == Unit('*')) {
      starPattern = ++p;
      starName = n;
    } else if (p < pattern.size() && pattern[p] == Unit('?')) {
      ++p;
      n = NextCharacter(name, n);
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
    } else if (starPattern != kNoStar) {
      p = starPattern;
      n = starName = NextCharacter(name, starName);
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == Unit('*')) ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  return Matches(pattern, name);
}

bool MatchesWildcard(std::u16string_view pattern, std::u16string_view name) {
  return Matches(pattern, name);
}

}  // namespace hv::platform
