#include "vrk/StructurePtr.hpp"

#include "vrk/StoreError.hpp"

namespace vrk {

StructurePtr MakeStructure(const ToStructureDa* templateStructure) {
  StructurePtr structure(ToStructureDa::CreateDastru());
  if (structure == nullptr) {
    ThrowStoreError(hv::orv::Status::OutOfMemory, u"", u"out of memory for a new store");
  }
  if (templateStructure != nullptr) structure->CopySettingsFrom(*templateStructure);
  return structure;
}

}  // namespace vrk
