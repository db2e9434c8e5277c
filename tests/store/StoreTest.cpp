#include <gtest/gtest.h>

#include <string>

#include "StoreFixture.hpp"
#include "orv/INode.hpp"
#include "orv/IStoreSorvSupport.hpp"
#include "orv/Query.hpp"
#include "store/StoreKeyScrambler.hpp"

namespace hv::orv::test {
namespace {

TEST_F(StoreTest, AnswersTheTextsOfItsStoreObject) {
  const std::u16string path = hv::test::HomePath("texts.rwf");
  const tInterfacePtr<IStore> store = ConnectFile(path, 2);
  EXPECT_EQ(store->GetName(), u"");
  EXPECT_EQ(store->GetType(), u"RWF");
  EXPECT_NE(store->GetParameter().find(u"<filename>" + path + u"</filename>"),
            std::u16string::npos);
  EXPECT_EQ(store->GetShortDescription(), u"RWF");
  EXPECT_NE(store->GetLongDescription().find(u"texts.rwf"), std::u16string::npos);
}

TEST_F(StoreTest, KeepsPropertiesButReportsWhetherItCanBeWritten) {
  const tInterfacePtr<IStore> writable = NewStore();
  writable->SetProperty(50, 7);
  writable->SetProperty(vrk::iPropertyService::kReadOnlyOrUnwritable, 1);
  EXPECT_EQ(writable->GetProperty(50), 7U);
  EXPECT_EQ(writable->GetProperty(51), 0U);
  EXPECT_EQ(writable->GetProperty(vrk::iPropertyService::kReadOnlyOrUnwritable), 0U);

  const tInterfacePtr<IStore> readOnly = ConnectFile(MakeRwfFile("read-only.rwf"), 0);
  EXPECT_NE(readOnly->GetProperty(vrk::iPropertyService::kReadOnlyOrUnwritable), 0U);
  EXPECT_EQ(CodeOf([&] { NewInstance(readOnly.Get()); }), Code(Status::StoreReadOnly));
}

TEST_F(StoreTest, IsOneObjectBehindAllItsFaces) {
  const tInterfacePtr<IStore> store = NewStore();
  IStore* const face = store.Get();
  const uint32_t count = CountOf(face);
  {
    const tInterfacePtr<IModel> model = Query<IModel>(face);
    const tInterfacePtr<IUndo> undo = Query<IUndo>(face);
    const tInterfacePtr<INode> node = Query<INode>(face);
    const tInterfacePtr<IStoreInternal> internal = Query<IStoreInternal>(model.Get());
    const tInterfacePtr<IStoreSorvSupport> server = Query<IStoreSorvSupport>(undo.Get());
    ASSERT_TRUE(model && undo && node && internal && server);
    EXPECT_EQ(CountOf(face), count + 5);
    EXPECT_EQ(tInterfacePtr<IModel>::Adopt(store->GetModel()), model);
    // Asked for IUnknown, every face gives the IStore face.
    for (IUnknown* other : std::initializer_list<IUnknown*>{model.Get(), undo.Get(), node.Get()}) {
      EXPECT_EQ(static_cast<void*>(Query<IUnknown>(other).Get()), static_cast<void*>(face));
    }
    EXPECT_EQ(Query<IStore>(server.Get()), store);
  }
  EXPECT_EQ(CountOf(face), count);

  void* out = face;
  constexpr Guid kOther{0x12345678, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
  EXPECT_EQ(face->QueryInterface(kOther, &out), QueryResult::NoInterface);
  EXPECT_EQ(out, nullptr);
}

TEST_F(StoreTest, CreatesInstancesOfEntitiesItKnows) {
  const tInterfacePtr<IStore> store = NewStore();
  const tInterfacePtr<IEntity> test =
      tInterfacePtr<IEntity>::Adopt(ModelOf(store.Get())->GetEntity(u"test"));
  const auto first = tInterfacePtr<IInstance>::Adopt(store->CreateInstance(test.Get()));
  const auto second = tInterfacePtr<IInstance>::Adopt(store->CreateInstance(test.Get()));
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_NE(KeyOf(store.Get(), first.Get()), KeyOf(store.Get(), second.Get()));

  // Entity names are matched ignoring case.
  const tInterfacePtr<IInstance> byName = NewInstance(store.Get(), u"MeasureMent");
  const auto entity =
      tInterfacePtr<IEntity>::Adopt(ModelOf(store.Get())->GetEntityOfInstance(byName.Get()));
  EXPECT_EQ(NameOf(entity.Get()), u"measurement");

  EXPECT_EQ(CodeOf([&] { NewInstance(store.Get(), u"no_such_entity"); }),
            Code(Status::EntityNotFound));
  EXPECT_EQ(CodeOf([&] { NewInstance(store.Get(), u""); }), Code(Status::EntityNotFound));
  EXPECT_EQ(CodeOf([&] { tInterfacePtr<IInstance>::Adopt(store->CreateInstance(nullptr)); }),
            Code(Status::InvalidEntity));
}

TEST_F(StoreTest, FindsAnInstanceByItsPlainOrScrambledKey) {
  const tInterfacePtr<IStore> store = NewStore();
  const tInterfacePtr<IInstance> instance = NewInstance(store.Get());
  const std::u16string key = KeyOf(store.Get(), instance.Get());
  std::u16string scrambled(EncodeInstKey(tfx::String(key)).view());
  std::u16string lowerTag = scrambled;
  lowerTag.replace(0, 4, u"vyu6");

  for (const std::u16string& form : {key, scrambled, lowerTag}) {
    // While a reference is held, every lookup gives the one wrapper.
    EXPECT_EQ(tInterfacePtr<IInstance>::Adopt(store->EvalInstKey(form)), instance);
    EXPECT_EQ(tInterfacePtr<IInstance>::Adopt(Store(store.Get()).FindInstanceByKey(form)),
              instance);
  }
  EXPECT_EQ(CodeOf([&] { tInterfacePtr<IInstance>::Adopt(store->EvalInstKey(u"123456@test")); }),
            Code(Status::InstanceNotFound));
  EXPECT_EQ(
      CodeOf([&] { tInterfacePtr<IInstance>::Adopt(Store(store.Get()).FindInstanceByKey(u"")); }),
      Code(Status::InstanceNotFound));
}

TEST_F(StoreTest, KeysSurviveCommitAndReopening) {
  const std::u16string path = hv::test::HomePath("keys.rwf");
  std::u16string key;
  {
    const tInterfacePtr<IStore> store = ConnectFile(path, 2);
    key = KeyOf(store.Get(), NewInstance(store.Get(), u"channel").Get());
    store->CommitTransaction();
  }
  // The first store is gone, so this connect reads the file again.
  const tInterfacePtr<IStore> reopened = ConnectFile(path, 1);
  const auto found = tInterfacePtr<IInstance>::Adopt(reopened->EvalInstKey(key));
  const auto entity =
      tInterfacePtr<IEntity>::Adopt(ModelOf(reopened.Get())->GetEntityOfInstance(found.Get()));
  EXPECT_EQ(NameOf(entity.Get()), u"channel");
}

TEST_F(StoreTest, TransactionsAreUndoStepsThatOutliveACommit) {
  const std::u16string path = hv::test::HomePath("transactions.rwf");
  const tInterfacePtr<IStore> store = ConnectFile(path, 2);
  const tInterfacePtr<IUndo> undo = Query<IUndo>(store.Get());
  ASSERT_EQ(undo->GetState(), IUndo::NotInitialized);

  const uint32_t firstStep = store->BeginTransaction();
  EXPECT_EQ(undo->GetState(), IUndo::Recording);
  const tInterfacePtr<IInstance> kept = NewInstance(store.Get());
  const std::u16string keptKey = KeyOf(store.Get(), kept.Get());
  store->CommitTransaction();
  EXPECT_EQ(undo->GetState(), IUndo::Recording);

  // A second transaction starts a further step without initialising again.
  const uint32_t secondStep = store->BeginTransaction();
  EXPECT_NE(secondStep, firstStep);
  EXPECT_EQ(undo->GetCount(), 2U);
  const tInterfacePtr<IInstance> dropped = NewInstance(store.Get());
  const std::u16string droppedKey = KeyOf(store.Get(), dropped.Get());

  store->RollbackTransaction(secondStep);
  EXPECT_EQ(undo->GetState(), IUndo::Initialized);
  EXPECT_FALSE(Finds(store.Get(), droppedKey));
  EXPECT_EQ(CodeOf([&] { Store(store.Get()).GetInstDa(dropped.Get()); }),
            Code(Status::InstanceDeleted));
  EXPECT_TRUE(Finds(store.Get(), keptKey));

  // The instance committed before is undone too, and the next commit takes that to the file.
  store->RollbackTransaction(firstStep);
  EXPECT_FALSE(Finds(store.Get(), keptKey));
  store->CommitTransaction();

  const tInterfacePtr<CEnvironment> other = NewEnvironment(2);
  const auto reread =
      tInterfacePtr<IStore>::Adopt(other->ConnectFile(path, u"RWF", 0, u"", nullptr));
  EXPECT_FALSE(Finds(reread.Get(), keptKey));
}

TEST_F(StoreTest, NodeFaceRefusesPathEvaluationToObjects) {
  const tInterfacePtr<INode> node = Query<INode>(NewStore().Get());
  EXPECT_EQ(CodeOf([&] { node->EvalPath(u"/#test"); }), Code(Status::NotImplemented));
  EXPECT_EQ(MessageOf([&] { node->EvalPath(u"/#test"); }), u"");
}

TEST_F(StoreTest, GlobalIdPutsTheEnvironmentAboveTheStoreId) {
  const tInterfacePtr<CEnvironment> environment = NewEnvironment(1);
  std::vector<tInterfacePtr<IStore>> stores;
  for (const char* name : {"a.rwf", "b.rwf", "c.rwf"}) {
    stores.push_back(tInterfacePtr<IStore>::Adopt(
        environment->ConnectFile(hv::test::HomePath(name), u"RWF", 2, u"", nullptr)));
  }
  EXPECT_EQ(Query<IStoreInternal>(stores[2].Get())->GetGlobalStoreId(), 16777219U);
  // Bits pushed out of the word are lost.
  const tInterfacePtr<CEnvironment> wide = NewEnvironment(0x1FF);
  const auto store = tInterfacePtr<IStore>::Adopt(
      wide->ConnectFile(hv::test::HomePath("d.rwf"), u"RWF", 2, u"", nullptr));
  EXPECT_EQ(Query<IStoreInternal>(store.Get())->GetGlobalStoreId(), 0xFF000001U);
}

}  // namespace
}  // namespace hv::orv::test
