/*
 * Checks that an instance's key leads back to that instance, in the open store and in a later run,
 * scrambled or not. The first test takes a key from a new store file, commits, lets the store go
 * and opens the file again with the opposite setting. The second shows that entity and name do not
 * make the key: two instances alike in both get different ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/InstanceFixture.hpp"
#include "store/StoreKeyScrambler.hpp"

namespace hv::orv::test {
namespace {

using InstanceKeyTest = InstanceTestBase;

TEST_F(InstanceKeyTest, KeyIsPlainOrScrambledAsTheEnvironmentSaysAndFindsTheInstanceAgain) {
  for (const bool scrambled : {false, true}) {
    const std::u16string path = NewPath();
    std::u16string key;
    {
      const OpenStore store = OpenFile(path, Mode::New, scrambled);
      tInterfacePtr<IInstance> instance = NewInstance(store, u"test", u"t");
      NewInstance(store, u"test", u"other");
      key = instance->GetKey();
      EXPECT_EQ(instance->GetKey(), key);
      const std::u16string plain(DecodeInstKey(tfx::String(key)));
      EXPECT_EQ(scrambled, plain != key);
      if (scrambled) {
        EXPECT_EQ(std::u16string(EncodeInstKey(tfx::String(plain))), key);
      }
      EXPECT_NE(plain.find(u"test"), std::u16string::npos) << "names the entity";
      // Without the commit the file would not hold the instance that the second store looks up.
      instance->CommitInstance();
    }
    // Either form finds the instance in a later run, whatever the option says then.
    const OpenStore again = OpenFile(path, Mode::Existing, !scrambled);
    // In the unscrambled pass decoding changes nothing, so both forms are the same text.
    for (const std::u16string& form : {key, std::u16string(DecodeInstKey(tfx::String(key)))}) {
      tInterfacePtr<IInstance> found =
          tInterfacePtr<IInstance>::Adopt(again.store->EvalInstKey(form));
      EXPECT_EQ(NameOf(again, found.Get()), u"t");
    }
  }
}

TEST_F(InstanceKeyTest, InstancesHaveKeysOfTheirOwn) {
  tInterfacePtr<IInstance> first = NewInstance(Main(), u"test", u"a");
  tInterfacePtr<IInstance> second = NewInstance(Main(), u"test", u"a");
  EXPECT_NE(first->GetKey(), second->GetKey());
  EXPECT_EQ(tInterfacePtr<IInstance>::Adopt(Main().store->EvalInstKey(second->GetKey())), second);
}

}  // namespace
}  // namespace hv::orv::test
