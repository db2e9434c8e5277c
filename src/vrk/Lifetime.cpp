/*
 * Registers the built-in formats at start and unregisters all store types at cleanup.
 */
#include "vrk/BuiltInFormats.hpp"
#include "vrk/StoreManager.hpp"
#include "vrk/StoreTypes.hpp"

void vrkInit(uint32_t /*embedded*/) {
  vrk::RegisterRwfFormat();
  vrk::RegisterOrvFormats();
}

void vrkCleanup() { vrk::UnregisterAllStoreTypes(); }
