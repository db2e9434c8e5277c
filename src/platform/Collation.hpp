#pragma once

#include <cstdint>
#include <string_view>

// Comparing names without regard to case, the way a person of the user's locale sorts them.
//
// Two texts are equal only when nothing but case tells them apart: their full case foldings are
// the same units ("Name" and "NAME", "Straße" and "STRASSE"; not "m²" and "m2"). Texts that are
// not equal are ordered by ICU's collation for the user's locale (ICU's default locale, from the
// environment) applied to their case foldings, and where the collation sees no difference, by the
// code points of those foldings. The order is therefore a strict weak ordering whose classes are
// exactly the equal texts, as a sorted index needs. Equality of two ASCII texts is decided without
// ICU.
//
// The narrow forms take UTF-8. A byte that is no part of a valid sequence counts as a character of
// its own, so that texts with different bytes never compare equal.
//
// Any thread may call these functions: each thread collates with its own copy of the collator.
namespace hv::platform {

/// -1, 0 or 1 as `a` sorts before, with or after `b`.
int32_t CompareIgnoringCase(std::u16string_view a, std::u16string_view b);
int32_t CompareIgnoringCase(std::string_view a, std::string_view b);

/// Whether the two compare as 0, found without collating.
bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b);
bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace hv::platform
