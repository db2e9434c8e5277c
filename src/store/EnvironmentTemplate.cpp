// The data-cache template of an environment: the settings every store it opens starts from.

#include <string>

#include "datacache/Structure.hpp"
#include "platform/Registry.hpp"
#include "store/Environment.hpp"
#include "store/Installation.hpp"
#include "tfx/ThrowError.hpp"
#include "util/conv/ToConvertDa.hpp"

namespace hv::orv {
namespace {

using DataCache::GlobalSetting;

/// The user's settings of the library; `MakeExternBulkBlockSize` there is a number.
constexpr std::string_view kConfigItemsKey = "Software\\Halvarn\\Common\\ORV\\ConfigItems";
constexpr std::string_view kExternBlockSizeValue = "MakeExternBulkBlockSize";

}  // namespace

void SetGlobal(DataCache::ToStructureDa& structure, GlobalSetting setting, int32_t number,
               const tfx::String& text) {
  structure.SetGlobals(static_cast<int32_t>(setting), number, 0.0, text);
}

void DataCacheTemplateDeleter::operator()(DataCache::ToStructureDa* structure) const noexcept {
  DataCache::ToStructureDa::DeleteDastru(structure);
}

DataCacheTemplate CreateDataCacheTemplate() {
  DataCacheTemplate structure(DataCache::ToStructureDa::CreateDastru());
  if (!structure) ThrowError(u"Cannot create DataCache Template", Status::OutOfMemory);
  structure->SetFilterActive(1);
  SetGlobal(*structure, GlobalSetting::Float32Format, 0, u"%g");
  SetGlobal(*structure, GlobalSetting::Float64Format, 0, u"%g");
  SetGlobal(*structure, GlobalSetting::TimeFormat, 0, LoadDefaultTimeFormat());
  DataCache::ToConvertDa& converter = structure->GetConverter();
  converter.noValueFloat = DataCache::ToConvertDa::kNaNFloat;
  converter.noValueDouble = DataCache::ToConvertDa::kNaNDouble;

  // Only a number counts; a missing value, a text and 0 leave the data cache's default.
  const std::optional<uint32_t> blockSize =
      platform::RegistryKey(platform::RegistryRoot::User, kConfigItemsKey)
          .Number(kExternBlockSizeValue);
  if (blockSize.value_or(0) != 0) {
    SetGlobal(*structure, GlobalSetting::ExternBlockSize, static_cast<int32_t>(*blockSize));
  }
  return structure;
}

}  // namespace hv::orv
