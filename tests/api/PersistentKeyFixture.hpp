#pragma once

// What the persistent-key tests share: RWF stores with named tests in them, committed to their
// files, and the keys and evaluations of the exported functions.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ApiFixture.hpp"
#include "orv/orv.h"
#include "support/TestHome.hpp"

namespace hv::orv::test {

class PersistentKeyTest : public LibraryTest {
 protected:
  /// A writable RWF store at `file` in the home folder, its file made.
  Held<orvStore> NewStore(std::string_view file) {
    int32_t status = 0;
    Held<orvStore> store = NewRwfStore(file, status);
    EXPECT_EQ(status, 0);
    Commit(store);
    return store;
  }

  static void Commit(orvStore store) {
    int32_t status = 0;
    orvStoreCommitTransaction(store, &status);
    EXPECT_EQ(status, 0);
  }

  /// A new `test` instance of that name; the store is not committed.
  static Held<orvInstance> NewTest(orvStore store, std::u16string_view name) {
    int32_t status = 0;
    Held<orvInstance> test(orvStoreCreateInstanceByEntityName(store, Text(u"test"), &status));
    orvNodeSetScalarString(test, Text(u"name"), Text(name), &status);
    EXPECT_EQ(status, 0);
    return test;
  }

  static std::u16string NameOf(orvInstance instance) {
    int32_t status = 0;
    const Text name = Text::Adopt(orvNodeGetScalarString(instance, Text(u"name"), &status));
    EXPECT_EQ(status, 0);
    return name.Value();
  }

  /// The key of any node, and the status word it left.
  static std::u16string KeyOf(void* node, int32_t& status) {
    return Text::Adopt(orvNodeGetPersistentKey(node, &status)).Value();
  }
  static std::u16string KeyOf(void* node) {
    int32_t status = 0;
    std::u16string key = KeyOf(node, status);
    EXPECT_EQ(status, 0);
    return key;
  }

  Held<orvContainer> Eval(std::u16string_view key, int32_t& status) {
    return Held<orvContainer>(orvEnvironmentEvalPersistentKey(Environment(), Text(key), &status));
  }

  /// The instances of an instance container, in order.
  static std::vector<Held<orvInstance>> InstancesOf(orvContainer container) {
    int32_t status = 0;
    EXPECT_EQ(orvContainerGetType(container, &status), static_cast<uint32_t>(ORV_TYPE_INSTANCE));
    const Held<orvInstList> list(orvContainerGetInstList(container, &status));
    std::vector<Held<orvInstance>> instances;
    const uint32_t size = orvInstListSize(list, &status);
    for (uint32_t i = 0; i < size; ++i) {
      instances.emplace_back(orvInstListGetAt(list, i, &status));
    }
    EXPECT_EQ(status, 0);
    return instances;
  }

  /// The names of the instances that a key names, evaluated in this environment.
  std::vector<std::u16string> NamesFound(std::u16string_view key, int32_t& status) {
    const Held<orvContainer> found = Eval(key, status);
    std::vector<std::u16string> names;
    if (status != 0) return names;
    for (const Held<orvInstance>& instance : InstancesOf(found)) {
      names.push_back(NameOf(instance));
    }
    return names;
  }

  /// How many stores the environment has open.
  uint32_t OpenStores() {
    int32_t status = 0;
    const Held<orvStoreList> stores(orvEnvironmentListStores(Environment(), &status));
    const uint32_t size = orvStoreListSize(stores, &status);
    EXPECT_EQ(status, 0);
    return size;
  }

  static std::u16string ParameterOf(orvStore store) {
    int32_t status = 0;
    return Text::Adopt(orvStoreGetParameter(store, &status)).Value();
  }
  static std::u16string StoreNameOf(orvStore store) {
    int32_t status = 0;
    return Text::Adopt(orvStoreGetName(store, &status)).Value();
  }

  /// The parameter text that reopens the file at `file` in the home folder for reading.
  static std::u16string ReadOnlyParameter(std::string_view file) {
    return u"<filename readonly=\"yes\">" + hv::test::HomePath(file) + u"</filename>";
  }
};

}  // namespace hv::orv::test
