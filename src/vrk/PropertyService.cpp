/*
 * Keeps numbered properties in a map, an unset one reading as 0; one id is instead computed from
 * the store at each read, and writes to it are dropped.
 */
#include "vrk/PropertyService.hpp"

#include "vrk/Store.hpp"

namespace vrk {

uint32_t PropertyService::Get(uint32_t id) {
  if (id == kReadOnlyOrUnwritable) return store_.IsReadOnly() || !store_.CanWrite() ? 1 : 0;
  const auto found = values_.find(id);
  return found == values_.end() ? 0 : found->second;
}

void PropertyService::Set(uint32_t id, uint32_t value) {
  if (id != kReadOnlyOrUnwritable) values_[id] = value;
}

}  // namespace vrk
