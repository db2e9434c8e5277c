#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StoreFixture.hpp"
#include "orv/IContainer.hpp"
#include "orv/IStoreSorvSupport.hpp"
#include "orv/Query.hpp"
#include "store/StoreServerPlugin.hpp"
#include "vrk/StoreFormat.hpp"

namespace hv::orv::test {
namespace {

/// A server interface that answers with fixed values and records what reaches it.
class FakeServer final : public IServerStore {
 public:
  uint32_t AddRef() noexcept override { return ++count_; }
  uint32_t Release() noexcept override { return --count_; }
  bool QueryInterface(const DataCache::Guid& /*id*/, void** out) noexcept override {
    *out = nullptr;
    return false;
  }

  void GetText(tfx::String& text) override { text = u"server text"; }
  void PassArgument(intptr_t argument) override { passed = argument; }
  void GetTextList(intptr_t argument, tfx::Vector<tfx::String>& texts) override {
    for (intptr_t i = 0; i < argument; ++i) texts.push_back(tfx::String(u"text"));
  }
  uint32_t GetNumber() override { return 11; }
  uint32_t MapNumber(uint32_t number) override { return number * 2; }
  uint32_t GetSecondNumber() override { return 13; }
  void Query(const tfx::String& entityName, intptr_t first, uint32_t second, intptr_t third,
             const tfx::String& query, uint32_t fourth, tfx::Vector<tfx::String>& texts,
             tfx::Vector<double>& numbers, tfx::Vector<int32_t>& integers,
             tfx::Vector<util::Timestamp>& times) override {
    queries.push_back(std::u16string(query.view()));
    arguments = {first, second, third, fourth};
    entity = std::u16string(entityName.view());
    texts.push_back(tfx::String(u"a"));
    texts.push_back(tfx::String(u"b"));
    numbers.push_back(-0.0);
    times.push_back(util::Timestamp::FromWords(-2, 7));
    // No integers: that out pointer gets null.
    (void)integers;
  }
  void ExportInstanceTree(DataCache::IPluginInstanceDa* root) override { exported = root; }

  uint32_t References() const { return count_; }

  intptr_t passed = 0;
  std::vector<std::u16string> queries;
  std::vector<intptr_t> arguments;
  std::u16string entity;
  DataCache::IPluginInstanceDa* exported = nullptr;

 private:
  std::atomic<uint32_t> count_{1};
};

/// The RWF format, whose plug-in also gives the server interface.
class ServerFormat final : public vrk::StoreFormat {
 public:
  explicit ServerFormat(FakeServer& server)
      : inner_(vrk::FindStoreFormat(u"RWF")), server_(server) {}

  std::unique_ptr<vrk::StoreFile> Open(const vrk::StoreRequest& request, vrk::OpenMode mode,
                                       ToStructureDa& structure) override {
    return inner_->Open(request, mode, structure);
  }
  std::unique_ptr<vrk::StoreFile> Create(const vrk::StoreRequest& request,
                                         ToStructureDa& structure) override {
    return inner_->Create(request, structure);
  }
  void Export(ToStructureDa& source, const vrk::StoreRequest& target) override {
    inner_->Export(source, target);
  }
  void Move(std::u16string_view source, std::u16string_view destination) override {
    inner_->Move(source, destination);
  }
  void ListFiles(std::u16string_view path, std::vector<tfx::String>& names) override {
    inner_->ListFiles(path, names);
  }
  bool QueryInterface(ToStructureDa& /*structure*/, const DataCache::Guid& id,
                      void** out) override {
    if (!(id == IServerStore::kIid)) return false;
    server_.AddRef();
    *out = static_cast<IServerStore*>(&server_);
    return true;
  }

 private:
  std::shared_ptr<vrk::StoreFormat> inner_;
  FakeServer& server_;
};

class StoreServerSupportTest : public StoreTest {
 protected:
  StoreServerSupportTest() {
    vrk::RegisterStoreType({u"RorizIzivuza", u"", u"", std::make_shared<ServerFormat>(server_)});
  }

  /// A server store, its type written in other letter cases than the registered one.
  tInterfacePtr<IStoreSorvSupport> ServerStore() {
    store_ = ConnectFile(hv::test::HomePath("server.rwf"), 2, u"rorIZIzivuza");
    return Query<IStoreSorvSupport>(store_.Get());
  }

  FakeServer server_;
  tInterfacePtr<IStore> store_;
};

using Call = std::function<void(IStoreSorvSupport&)>;

const std::vector<Call>& EveryOperation() {
  static const std::vector<Call> calls{
      [](IStoreSorvSupport& s) { s.GetServerText(); },
      [](IStoreSorvSupport& s) { s.PassServerArgument(1); },
      [](IStoreSorvSupport& s) { tInterfacePtr<IContainer>::Adopt(s.GetServerTextList(1)); },
      [](IStoreSorvSupport& s) { s.GetServerNumber(); },
      [](IStoreSorvSupport& s) { s.MapServerNumber(1); },
      [](IStoreSorvSupport& s) { s.GetSecondServerNumber(); },
      [](IStoreSorvSupport& s) {
        s.QueryByPath(u"test", 0, 0, 0, u"", 0, nullptr, nullptr, nullptr, nullptr);
      },
      [](IStoreSorvSupport& s) { s.GetSorvInterface(); },
  };
  return calls;
}

TEST_F(StoreServerSupportTest, StoresOfOtherTypesRefuseEveryOperation) {
  const tInterfacePtr<IStore> store = NewStore();
  const tInterfacePtr<IStoreSorvSupport> support = Query<IStoreSorvSupport>(store.Get());
  for (size_t i = 0; i < EveryOperation().size(); ++i) {
    EXPECT_EQ(CodeOf([&] { EveryOperation()[i](*support); }), Code(Status::InvalidStore)) << i;
  }
  const tInterfacePtr<IInstance> root = NewInstance(store.Get());
  EXPECT_EQ(CodeOf([&] { support->ExportInstanceTree(root.Get()); }), Code(Status::InvalidStore));
}

TEST_F(StoreServerSupportTest, ForwardsToTheServerAndDropsItsReference) {
  const tInterfacePtr<IStoreSorvSupport> support = ServerStore();
  EXPECT_EQ(support->GetServerText(), u"server text");
  support->PassServerArgument(42);
  EXPECT_EQ(server_.passed, 42);
  EXPECT_EQ(support->GetServerNumber(), 11U);
  EXPECT_EQ(support->MapServerNumber(4), 8U);
  EXPECT_EQ(support->GetSecondServerNumber(), 13U);

  const auto texts = tInterfacePtr<IContainer>::Adopt(support->GetServerTextList(2));
  EXPECT_EQ(texts->Size(), 2U);
  EXPECT_EQ(texts->GetType(), static_cast<uint32_t>(ValueType::String));
  // No texts still give a String container.
  const auto none = tInterfacePtr<IContainer>::Adopt(support->GetServerTextList(0));
  EXPECT_EQ(none->Size(), 0U);
  EXPECT_EQ(none->GetType(), static_cast<uint32_t>(ValueType::String));

  EXPECT_EQ(server_.References(), 1U);
  IServerStore* const held = support->GetSorvInterface();
  EXPECT_EQ(held, &server_);
  EXPECT_EQ(server_.References(), 2U);
  held->Release();
}

TEST_F(StoreServerSupportTest, QueriesByPathAndDeliversWhatCameBack) {
  const tInterfacePtr<IStoreSorvSupport> support = ServerStore();
  IContainer* texts = nullptr;
  IContainer* numbers = nullptr;
  IContainer* integers = reinterpret_cast<IContainer*>(&server_);  // must be overwritten
  IContainer* times = nullptr;
  support->QueryByPath(u"Test", 1, 2, 3, u"/#TEST(name = 'x')", 4, &texts, &numbers, &integers,
                       &times);
  const auto heldTexts = tInterfacePtr<IContainer>::Adopt(texts);
  const auto heldNumbers = tInterfacePtr<IContainer>::Adopt(numbers);
  const auto heldTimes = tInterfacePtr<IContainer>::Adopt(times);
  ASSERT_EQ(server_.queries, std::vector<std::u16string>{u"Test(name = 'x')"});
  EXPECT_EQ(server_.entity, u"Test");
  EXPECT_EQ(server_.arguments, (std::vector<intptr_t>{1, 2, 3, 4}));
  ASSERT_TRUE(heldTexts && heldNumbers && heldTimes);
  EXPECT_EQ(integers, nullptr);
  EXPECT_EQ(heldTexts->Size(), 2U);
  EXPECT_TRUE(std::signbit(heldNumbers->GetScalarFloat64()));
  const orvTime time = heldTimes->GetScalarTime();
  EXPECT_EQ(time.seconds, -2);
  EXPECT_EQ(time.fraction, 7U);

  // Without out pointers the query still runs; an empty path hands on an empty query.
  support->QueryByPath(u"test", 0, 0, 0, u"", 0, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(server_.queries.back(), u"");
}

TEST_F(StoreServerSupportTest, RefusesPathsThatAreNoQueryOfTheEntity) {
  const tInterfacePtr<IStoreSorvSupport> support = ServerStore();
  const struct {
    std::u16string_view path;
    std::u16string_view message;
  } cases[] = {
      {u"/#", u"invalid path - too short"},
      {u"/test(a = 1)", u"invalid path - does not begin with /#"},
      {u"/#unit(a = 1)", u"invalid query path - entityNames do not match"},
  };
  for (const auto& c : cases) {
    const auto call = [&] {
      support->QueryByPath(u"test", 0, 0, 0, c.path, 0, nullptr, nullptr, nullptr, nullptr);
    };
    EXPECT_EQ(CodeOf(call), Code(Status::InvalidArgument)) << Narrow(c.path);
    EXPECT_NE(MessageOf(call).find(c.message), std::u16string::npos) << Narrow(c.path);
  }
  EXPECT_TRUE(server_.queries.empty());
}

TEST_F(StoreServerSupportTest, ExportsTheTreeOfALibraryInstance) {
  const tInterfacePtr<IStoreSorvSupport> support = ServerStore();
  EXPECT_EQ(CodeOf([&] { support->ExportInstanceTree(nullptr); }), Code(Status::InvalidArgument));
  const tInterfacePtr<IInstance> root = NewInstance(store_.Get());
  support->ExportInstanceTree(root.Get());
  EXPECT_EQ(server_.exported, Store(store_.Get()).GetInstDa(root.Get())->GetPluginInstance());
}

}  // namespace
}  // namespace hv::orv::test
