/*
 * Makes the empty run whose active alternative fixes a column's element type for later visits.
 */
#include "datacache/ValueTypes.hpp"

#include "datacache/CErrCodeDa.hpp"

namespace DataCache {

Values MakeValues(cValTypDa type) {
  return VisitStoredType(
      type, [](auto t) { return Values(Run<typename decltype(t)::type>()); },
      []() -> Values { throw Err::PairNotSupported; });
}

}  // namespace DataCache
