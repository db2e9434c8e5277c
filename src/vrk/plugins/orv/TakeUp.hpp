#pragma once

#include "datacache/Structure.hpp"

namespace vrk::orvdoc {

/// Makes `target` hold what `fresh` holds, a newer reading of the same store with the same
/// model: inside a loading scope, each instance of `fresh` is made in `target` or rewritten
/// whole under its id, and every instance that `fresh` lacks is deleted (and so reported to the
/// observer). Throws `DocumentError` when an id stands for an instance of another entity.
void TakeUp(ToStructureDa& target, ToStructureDa& fresh);

}  // namespace vrk::orvdoc
