/*
 * Passes the public column lookup straight on to FindColumn.
 */
#include "datacache/Instance.hpp"

namespace DataCache {

const ValueColumn* ToInstDa::GetColumn(uint32_t index) const noexcept { return FindColumn(index); }

}  // namespace DataCache
