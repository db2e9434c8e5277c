// What the C functions do not show of persistent keys: the texts of refused keys, the re-use
// that an internal caller forces, and the keys of containers that hold the same store twice or
// an element that was taken out.
#include <gtest/gtest.h>

#include <string>

#include "StoreFixture.hpp"
#include "orv/INode.hpp"
#include "orv/Query.hpp"
#include "values/Container.hpp"

namespace hv::orv::test {
namespace {

// Adds key helpers to the store fixture. Keys are made from an object's node interface and
// evaluated through the environment, so a test can go from object to key and back.
class PersistentKeyTest : public StoreTest {
 protected:
  // Asks the object for `INode`, so the same helper serves stores and containers.
  static std::u16string KeyOf(IUnknown* object) {
    std::u16string key;
    Query<INode>(object)->GetPersistentKey(key);
    return key;
  }

  // The search resumes one unit after each match, so overlapping matches count too: "aa" occurs
  // twice in "aaa". The tags counted here cannot overlap themselves.
  static std::size_t Count(std::u16string_view text, std::u16string_view what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::u16string_view::npos;
         at = text.find(what, at + 1)) {
      ++count;
    }
    return count;
  }

  tInterfacePtr<IContainer> Eval(std::u16string_view key) {
    return tInterfacePtr<IContainer>::Adopt(environment_->EvalPersistentKey(key));
  }
};

TEST_F(PersistentKeyTest, RefusedKeysSayWhy) {
  const tInterfacePtr<IStore> store = NewStore();
  store->CommitTransaction();
  // Carries the parameter of the committed store, so the basepoint can really be resolved and the
  // last case gets as far as comparing node types.
  const std::u16string basepoint =
      u"<basepoint name='bp'><orvstore name=''><type>RWF</type><param>" +
      std::u16string(store->GetParameter()) + u"</param></orvstore></basepoint>";
  const std::u16string address = u"<address><basepointref>bp</basepointref></address>";
  // The cases fail at successive stages: parsing, an empty group, a nameless basepoint, an unknown
  // reference, mixed results. `address` alone fails because nothing declares `bp`; after
  // `basepoint` the reference holds, and the refusal is about the differing node types instead.
  const struct {
    std::u16string key;
    std::u16string_view message;
  } cases[] = {
      {u"<addressgroup>", u"Cannot evaluate persistent key: SAXException"},
      {u"<!DOCTYPE addressgroup []><addressgroup/>",
       u"Cannot evaluate persistent key: SAXException"},
      {u"<addressgroup/>", u"no data available"},
      {u"<addressgroup><addresslist><basepoint name=''/></addresslist></addressgroup>",
       u"basepoint needs to have a name"},
      {u"<addressgroup><addresslist>" + address + u"</addresslist></addressgroup>",
       u"Basepoint ref cannot be satisfied: bp"},
      {u"<addressgroup><addresslist>" + basepoint + u"</addresslist><addresslist>" + basepoint +
           address + u"</addresslist></addressgroup>",
       u"Persistent key points to more than one node type"},
  };
  for (const auto& c : cases) {
    const std::u16string message = MessageOf([&] { Eval(c.key); });
    EXPECT_TRUE(message.ends_with(c.message)) << Narrow(c.key) << ": " << Narrow(message);
  }
}

TEST_F(PersistentKeyTest, InternalEvaluationReusesOpenStoresWhateverTheOptionSays) {
  environment_->SetParameter(u"orvPerformAlreadyOpenCheckOnStoreConnect", Int32(0).Get());
  const tInterfacePtr<IStore> store = NewStore();
  store->CommitTransaction();
  const std::u16string key = KeyOf(store.Get());

  // `store` is still held, so an open store for this key exists; with the option off, evaluation
  // opens a second object all the same.
  const tInterfacePtr<IStore> other = tInterfacePtr<IStore>::Adopt(Eval(key)->GetStore());
  EXPECT_NE(other.Get(), store.Get()) << "the option is off";
  // The inner container is a temporary that lives until the whole statement ends, long enough for
  // `GetStore` to be called on it.
  const tInterfacePtr<IStore> same = tInterfacePtr<IStore>::Adopt(
      tInterfacePtr<IContainer>::Adopt(environment_->EvalPersistentKeyWithOpenCheck(key))
          ->GetStore());
  EXPECT_EQ(same.Get(), store.Get());
}

TEST_F(PersistentKeyTest, ContainerKeyNamesEachElementItStillHolds) {
  const tInterfacePtr<IStore> store = NewStore();
  store->CommitTransaction();
  IStore* twice[] = {store.Get(), store.Get()};
  const tInterfacePtr<IContainer> stores = tInterfacePtr<IContainer>::Adopt(CreateContainer());
  // Fills the value array directly with the same pointer twice, giving two elements that share one
  // store.
  ASSERT_TRUE(static_cast<CContainer*>(stores.Get())->GetValueArray().SetStores(2, twice));

  const std::u16string key = KeyOf(stores.Get());
  EXPECT_EQ(Count(key, u"<addresslist>"), 2U) << "one basepoint for each element";
  // Duplicates survive the round trip: two address lists evaluate to two elements.
  EXPECT_EQ(Eval(key)->Size(), 2U);

  // `GetStore` takes an element out of the container, and the unnamed holder lets go of it at
  // once. One of the two elements is left for the next key.
  tInterfacePtr<IStore>::Adopt(stores->GetStore());
  EXPECT_EQ(Count(KeyOf(stores.Get()), u"<addresslist>"), 1U) << "the element taken out is gone";
}

}  // namespace
}  // namespace hv::orv::test
