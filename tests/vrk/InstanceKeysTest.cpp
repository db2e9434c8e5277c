/*
 * Checks that an instance's key leads back to the same instance within a store, after a commit and
 * after the file is opened again, and that other texts lead to nothing. KeyOf asks the store for a
 * key and EvalInstKey resolves it; both tests use stores made by the CoreStoreTest fixture.
 */
#include <gtest/gtest.h>

#include "CoreTestFormat.hpp"

namespace vrk::test {
namespace {

using InstanceKeysTest = CoreStoreTest;

std::u16string KeyOf(iVrk& store, ToInstDa* instance) {
  String key;
  store.GetInstanceKey(key, instance, true);
  return std::u16string(key.view());
}

TEST_F(InstanceKeysTest, KeysSurviveCommitAndReopening) {
  const std::u16string path = PathOf("new.test");  // where NewStore commits
  std::vector<std::u16string> keys;
  {
    // The block ends the first store before the path is opened again. The keys are plain strings,
    // so they outlive it; the pointers in made do not.
    StorePtr store = NewStore();
    ToInstDa* made[] = {Make(*store, u"test"), Make(*store, u"special_measurement"),
                        Make(*store, u"measurement")};
    for (ToInstDa* instance : made) {
      keys.push_back(KeyOf(*store, instance));
      EXPECT_EQ(KeyOf(*store, instance), keys.back());
      EXPECT_EQ(store->EvalInstKey(String(keys.back()), true, true), instance);
    }
    store->Commit();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(store->EvalInstKey(String(keys[i]), false, true), made[i]);
    }
  }
  StorePtr reopened = Open(path);
  for (const std::u16string& key : keys) {
    SCOPED_TRACE(std::string(key.begin(), key.end()));
    ToInstDa* found = reopened->EvalInstKey(String(key), true, true);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(KeyOf(*reopened, found), key);
  }
}

TEST_F(InstanceKeysTest, KeysNeverLookScrambledAndNeverNameAnotherInstance) {
  StorePtr store = NewStore();
  ToInstDa* test = Make(*store, u"test");
  ToInstDa* measurement = Make(*store, u"measurement");
  EXPECT_NE(KeyOf(*store, test), KeyOf(*store, measurement));
  EXPECT_FALSE(KeyOf(*store, test).starts_with(u"VYU6"));
  // Taken before the deletion below, since the instance cannot be asked for its key afterwards.
  const std::u16string measurementKey = KeyOf(*store, measurement);
  // The number of twenty nines exceeds even the unsigned 64-bit maximum, 18446744073709551615, and
  // must fail rather than wrap to a small id.
  for (const char16_t* text : {u"", u"@", u"x@test", u"1@", u"1@nothing", u"2@test", u"-1@test",
                               u"99999999999999999999@test", u"VYU6abc"}) {
    SCOPED_TRACE(std::string(text, text + std::u16string_view(text).size()));
    EXPECT_EQ(store->EvalInstKey(text, true, true), nullptr);
  }
  store->DeleteInstance(measurement, true, true, true);
  EXPECT_EQ(store->EvalInstKey(String(measurementKey), true, true), nullptr);
  // Ids are not reused, so a new instance does not take the deleted one's key.
  EXPECT_NE(KeyOf(*store, Make(*store, u"measurement")), measurementKey);
}

}  // namespace
}  // namespace vrk::test
