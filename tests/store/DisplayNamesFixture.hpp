#pragma once

// What the display-name tests share: a store of the built-in model and an installation folder,
// named by `orvDir`, that holds the built-in model's store information files.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "StoreFixture.hpp"
#include "orv/IDisplayNames.hpp"
#include "orv/IStoreList.hpp"
#include "platform/Registry.hpp"
#include "store/Installation.hpp"
#include "store/LibraryEnvironment.hpp"

namespace hv::orv::test {

/// Where the built-in model's files lie below the installation folder.
inline constexpr std::string_view kBuiltInModelFolder = "install/DataModels/ORV/RWF/1_0/";

/// An information file for the built-in model: every `mapping` is an `entity_mapping` instance
/// (ids from 10 up) whose children follow it.
inline std::string InfoFile(std::string_view mappings) {
  return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<orv version="1">
  <use namespace="http://orv.example/DataModels/ORV/Base/1_0"/>
  <model>
    <entity name="display_names" supertype="aoenvironment">
      <relation name="entity_mapping" to="entity_mapping" list="yes"/>
    </entity>
    <entity name="entity_mapping" supertype="asam_base_entity">
      <attribute name="entity_name" type="String"/>
      <attribute name="alias_names" type="String" list="yes"/>
      <relation name="attribute_mapping" to="attribute_mapping" list="yes"/>
    </entity>
    <entity name="attribute_mapping" supertype="asam_base_entity">
      <attribute name="attribute_name" type="String"/>
      <attribute name="alias_names" type="String" list="yes"/>
    </entity>
  </model>
  <instances>
)") + std::string(mappings) +
         "  </instances>\n</orv>\n";
}

class DisplayNamesTest : public StoreTest {
 protected:
  DisplayNamesTest() {
    const std::u16string folder = hv::test::HomePath("install");
    EXPECT_TRUE(platform::RegistryKey(platform::RegistryRoot::Machine, kInstallationKey)
                    .SetValue("orvDir", std::string(folder.begin(), folder.end())));
  }

  /// Writes the built-in model's information file of the set.
  static void Install(std::string_view set, std::string_view content) {
    hv::test::WriteFile(
        std::string(kBuiltInModelFolder) + "ORV_RWF_1_0_" + std::string(set) + ".oxf", content);
  }

  static tInterfacePtr<IDisplayNames> NamesOf(IStore* store, std::u16string_view set) {
    return tInterfacePtr<IDisplayNames>::Adopt(ModelOf(store)->GetDisplayNames(set));
  }

  static tInterfacePtr<IEntity> EntityOf(IStore* store, std::u16string_view name) {
    return tInterfacePtr<IEntity>::Adopt(ModelOf(store)->GetEntity(name));
  }

  /// The stores that the library's own environment has open now.
  static uint32_t LibraryStoresOpen() {
    return tInterfacePtr<IStoreList>::Adopt(GetLibraryEnvironment()->ListStores())->Size();
  }
};

}  // namespace hv::orv::test
