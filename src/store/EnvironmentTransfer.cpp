// Creating stores from another's model, importing, exporting and deserialising them.
#include "store/Environment.hpp"
#include "tfx/NotBuiltYet.hpp"

namespace hv::orv {

IStore* CEnvironment::CreateNew(std::u16string_view /*storeName*/,
                                std::u16string_view /*storeType*/,
                                std::u16string_view /*parameter*/, IStore* /*modelStore*/) {
  NotBuiltYet();
}

IStore* CEnvironment::ImportParameter(std::u16string_view /*storeName*/,
                                      std::u16string_view /*storeType*/,
                                      std::u16string_view /*parameter*/,
                                      IAuthentication* /*authentication*/,
                                      uint32_t /*importMode*/) {
  NotBuiltYet();
}

void CEnvironment::ExportParameter(IStore* /*store*/, std::u16string_view /*storeType*/,
                                   std::u16string_view /*parameter*/,
                                   IAuthentication* /*authentication*/) {
  NotBuiltYet();
}

IStore* CEnvironment::DeserializeStore(std::u16string_view /*serializedStore*/) { NotBuiltYet(); }

IStore* CEnvironment::DeserializeStoreWithTargetModels(std::u16string_view /*serializedStore*/,
                                                       std::u16string_view /*targetModels*/) {
  NotBuiltYet();
}

uint32_t CEnvironment::CompareVersion(std::u16string_view /*storeType*/,
                                      std::u16string_view /*version*/) {
  NotBuiltYet();
}

}  // namespace hv::orv
