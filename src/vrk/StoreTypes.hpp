#pragma once

#include <optional>
#include <string_view>

#include "vrk/StoreFormat.hpp"

// The store manager's side of the registry of store types (StoreFormat.hpp has the formats').
namespace vrk {

/// A copy of the definition of a registered type, found ignoring case.
std::optional<StoreTypeDefinition> FindStoreType(std::u16string_view type);
/// Forgets every type and the model loader (at clean-up).
void UnregisterAllStoreTypes();

}  // namespace vrk
