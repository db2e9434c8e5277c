#pragma once

// The filter of instance queries: which instances of an entity, or of a relation's values, a
// query keeps.
//
//   filter     := or-expr | nothing
//   or-expr    := and-expr { "or" and-expr }
//   and-expr   := unary { "and" unary }
//   unary      := "not" unary | "(" or-expr ")" | comparison
//   comparison := name op literal          op := = | != | < | <= | > | >=
//   literal    := number | 'text'          number := [+|-] digits [. digits] [e [+|-] digits]
//
// Keywords ignore case; a keyword followed by an operator is a name ("not = 1"). Blanks, tabs
// and line ends separate words; any other control character is allowed only inside a text, where
// '' stands for one quote. A number ends at a character that could not continue it ("1and" is
// refused). An empty or blank text keeps every instance.
//
// A name is an attribute of the instance's entity, by application name or base name as the
// structure's name map resolves it, else one of the instance's instance attributes; names ignore
// case unless the structure's names are case-sensitive. A missing or unset value matches no
// comparison, `!=` included; `not` turns that into a match. An attribute with several values (a
// list, a relation to many) matches when one of its set values does.
//
// How a value meets the literal:
// - integers of every width, and an enumeration's number, compare exactly with the literal's
//   value: 2.5 lies between 2 and 3, and 9007199254740993 is not 9007199254740992;
// - Float64 compares with the literal rounded to Float64, Float32 with the literal rounded to
//   Float32 (so that 0.1 finds the Float32 value written as 0.1); a NaN is unordered: it matches
//   only `!=`;
// - a text compares with the text literal, or with a number literal's text as written; ignoring
//   case unless the store's filter case sensitivity is on (equal only when nothing but case
//   differs, ordered as the user's locale sorts); case-sensitive texts compare unit by unit;
// - an enumeration compares its text with a text literal, its number with a number literal;
// - a Time compares with a text literal in the compact form yyyymmdd[hh[nn[ss[mmm[uuu[nnn]]]]]]
//   (8, 10, 12, 14, 17, 20 or 23 digits), or with a number literal as seconds since 1904-01-01;
// - a relation compares the referenced instance's id with the literal;
// - a text literal that reads as a number in full ('12', not ' 12') compares with an integer, a
//   floating-point value or a relation as that number.
// Any other pairing matches nothing.
//
// The parser works without recursion beyond `kMaxDepth` nested parentheses and `not`s and reads
// at most `kMaxLength` units. A malformed text, or a language other than 0, throws
// `hv::orv::ExceptionUserMsg` with `Status::InvalidPath` (-1500) and a user text that quotes the
// filter and names the position. Values are only ever compared, never pasted into anything.
//
// Evaluation reads values through the data cache (under the store's lock, as every data-cache
// call); a value source that fails throws `hv::orv::ExceptionUserMsg`.

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "datacache/Entity.hpp"
#include "datacache/Instance.hpp"

namespace vrk::filter {

struct Syntax;

/// The filter languages: the number that queries name their filter's language by.
enum class Language : uint32_t {
  Comparisons = 0,  ///< the language above, the only one
};

/// What shapes a filter besides its text.
struct FilterSettings {
  uint32_t language = static_cast<uint32_t>(Language::Comparisons);
  /// Text values compare exactly rather than ignoring case (the store's setting).
  bool caseSensitiveText = false;
};

/// A parsed filter. Immutable, so one filter may be evaluated from several scans at once.
class Filter {
 public:
  static constexpr uint32_t kMaxDepth = 64;
  static constexpr uint32_t kMaxLength = 1u << 20;

  /// Throws `hv::orv::ExceptionUserMsg` -1500 when the text is malformed or the language unknown.
  static Filter Parse(std::u16string_view text, const FilterSettings& settings = {});

  Filter(Filter&&) noexcept;
  Filter& operator=(Filter&&) noexcept;
  ~Filter();

  /// True for an empty or blank text, which keeps every instance.
  bool KeepsAll() const noexcept;
  /// Whether `instance` satisfies the filter. Names are resolved anew: use a `FilterScan` for
  /// many instances.
  bool Matches(ToInstDa& instance) const;

 private:
  friend class FilterScan;
  explicit Filter(std::unique_ptr<const Syntax> syntax) noexcept;

  std::unique_ptr<const Syntax> syntax_;
};

/// Evaluates one filter for many instances, resolving each name once per entity. The filter must
/// outlive the scan; a scan serves one thread.
class FilterScan {
 public:
  explicit FilterScan(const Filter& filter) noexcept : filter_(filter) {}

  bool Matches(ToInstDa& instance);

 private:
  /// For each comparison, the attribute index in the entity; 0 for an instance attribute.
  const std::vector<uint32_t>& Binding(const ToEntityDa& entity);

  const Filter& filter_;
  const ToEntityDa* lastEntity_ = nullptr;
  const std::vector<uint32_t>* lastBinding_ = nullptr;
  std::unordered_map<const ToEntityDa*, std::vector<uint32_t>> bindings_;
};

/// Removes from `instances` (a vector of `ToInstDa*`) the ones that do not match, keeping the
/// order of the others. Every instance is evaluated before the vector changes, so a failure
/// leaves it as it was.
template <class Instances>
void KeepMatching(const Filter& filter, Instances& instances) {
  if (filter.KeepsAll()) return;
  FilterScan scan(filter);
  std::vector<bool> keep;
  keep.reserve(static_cast<std::size_t>(instances.end() - instances.begin()));
  for (ToInstDa* instance : instances) keep.push_back(scan.Matches(*instance));
  auto kept = instances.begin();
  std::size_t i = 0;
  for (auto it = instances.begin(); it != instances.end(); ++it, ++i) {
    if (keep[i]) *kept++ = *it;
  }
  const auto removed = static_cast<std::size_t>(instances.end() - kept);
  for (std::size_t n = 0; n < removed; ++n) instances.pop_back();
}

}  // namespace vrk::filter
