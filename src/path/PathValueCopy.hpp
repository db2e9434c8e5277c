#pragma once

#include <cstdint>
#include <span>

#include "path/PathTokenIndexer.hpp"

namespace hv::orv {

class ValueArray;

/// `destination` becomes the elements of `source` at the indices of `ranges` (ascending and
/// disjoint), in order, of `source`'s type; indices past the end of `source` are dropped, so a
/// range costs what it selects, not its length. A type without elements gathers nothing and
/// leaves `destination` empty and untyped. `destination` may be `source`. Texts are copied,
/// interfaces get a reference of their own. Exhausted memory throws -800 and changes nothing.
void GatherByIndex(ValueArray& destination, const ValueArray& source,
                   std::span<const PathIndexRange> ranges);

/// Copies the elements of `source` over those of `destination` from `offset` on, releasing the
/// interfaces overwritten. `destination` must already hold offset + count elements of the same
/// kind; anything else throws -1100.
void CopyValuesAt(ValueArray& destination, int32_t offset, const ValueArray& source);

}  // namespace hv::orv
