/*
 * Checks the environment object itself: its interfaces and reference count, the settings it
 * derives from the client version and the user's registry, and its bookkeeping of open stores. The
 * fixture supplies a started store manager and one environment of the library's own version; tests
 * that need other settings construct further environments. Store tests connect real files and then
 * ask the environment by number or by list. Because a store stays listed only while something
 * references it, the point at which each pointer is reset decides the expected result.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "EnvironmentFixture.hpp"
#include "orv/INode.hpp"
#include "orv/IStoreList.hpp"
#include "platform/Registry.hpp"

namespace hv::orv::test {
namespace {

// Packs a version with the build in the low 14 bits, the update and minor numbers in 4 bits each
// above it, and the major number from bit 22 up. Nothing is masked, so a minor or update above 15
// or a build above 16383 would spill into the next field. Version(0, 0, 1, 3946) gives 16384 +
// 3946 = 20330.
constexpr uint32_t Version(uint32_t major, uint32_t minor, uint32_t update, uint32_t build = 0) {
  return (major << 22) | (minor << 18) | (update << 14) | build;
}

TEST_F(EnvironmentTest, EveryFaceSharesOneCountAndIUnknownIsTheEnvironmentFace) {
  IEnvironment* face = environment_.Get();
  EXPECT_EQ(CountOf(face), 1u);
  {
    const tInterfacePtr<IEnvironmentInfo> info = Query<IEnvironmentInfo>(face);
    const tInterfacePtr<IEnvironmentInternal> internal = Query<IEnvironmentInternal>(face);
    const tInterfacePtr<INode> node = Query<INode>(info.Get());
    ASSERT_TRUE(info && internal && node);
    // One reference is the fixture's and three belong to the pointers above; separate counts for
    // each interface would not add up to 4.
    EXPECT_EQ(CountOf(face), 4u);
    // COM identity: asking any interface for IUnknown must give the same address, so that two
    // pointers can be compared as objects.
    EXPECT_EQ(Query<IUnknown>(node.Get()).Get(), static_cast<IUnknown*>(face));
    // This is 1.7.1 with build 3946: 4194304 + 1835008 + 16384 + 3946.
    EXPECT_EQ(info->GetOrvVersion(), 6049642u);
    EXPECT_EQ(info->GetEnvironmentId(), 1u);
    EXPECT_EQ(info->GetClientOrvVersion(), kOrvVersion);
  }
  EXPECT_EQ(CountOf(face), 1u);

  // Starts out non-null so that the check below proves a failed query clears the output pointer.
  void* other = face;
  EXPECT_EQ(face->QueryInterface(IStore::kIid, &other), QueryResult::NoInterface);
  EXPECT_EQ(other, nullptr);
}

TEST_F(EnvironmentTest, TheNodeFaceHasNoValuesAndNoPersistentKey) {
  INode& node = *environment_;
  std::u16string key;
  EXPECT_EQ(CodeOf([&] { node.GetValue(u"a"); }), Code(Status::NotImplemented));
  EXPECT_EQ(CodeOf([&] { node.SetValue(u"a", Int32(1).Get()); }), Code(Status::NotImplemented));
  EXPECT_EQ(CodeOf([&] { node.GetScalarFloat64(u"a"); }), Code(Status::NotImplemented));
  EXPECT_EQ(CodeOf([&] { node.GetPersistentKey(key); }), Code(Status::NoPersistentKey));
}

// A client version with the two choices it leads to: whether the no-value markers are the earliest
// fixed numbers instead of NaN, and whether the legacy time rules apply.
struct ClientCase {
  uint32_t client;
  bool earliestMarkers;
  bool legacyTimes;
};

// Lets the test framework name a case by its unpacked version, such as 0.0.1.3946, instead of by
// raw bytes.
void PrintTo(const ClientCase& c, std::ostream* os) {
  const PackedVersion v = PackedVersion::From(c.client);
  *os << v.major << '.' << v.minor << '.' << v.update << '.' << v.build;
}

class EnvironmentClientTest : public EnvironmentTest,
                              public testing::WithParamInterface<ClientCase> {};

TEST_P(EnvironmentClientTest, TheClientVersionChoosesMarkersAndTimeRules) {
  const ClientCase& c = GetParam();
  // Made after the fixture's own environment, which matters for the source manager checks below.
  const tInterfacePtr<CEnvironment> environment = NewEnvironment(5, c.client);
  const DataCache::ToStructureDa& settings = *environment->GetDataCacheTemplate();
  const DataCache::ToConvertDa& converter = settings.GetConverter();
  if (c.earliestMarkers) {
    // Fixed markers are compared bit for bit, so no rounding or tolerance can hide a change. NaN
    // is unequal even to itself and has many bit patterns, hence `isnan` in the other branch.
    EXPECT_EQ(std::bit_cast<uint32_t>(converter.noValueFloat), 0x71606318u);
    EXPECT_EQ(std::bit_cast<uint64_t>(converter.noValueDouble), 0x47331113AC82BFEFu);
  } else {
    EXPECT_TRUE(std::isnan(converter.noValueFloat));
    EXPECT_TRUE(std::isnan(converter.noValueDouble));
  }
  EXPECT_EQ(settings.IsLegacyClient(), c.legacyTimes);

  // The process's source manager holds the version of the environment made last.
  const PackedVersion v = PackedVersion::From(c.client);
  PlgCfg::iSourceManager& sources = *vrk::PluginConfig();
  EXPECT_EQ(sources.GetClientSetting(PlgCfg::iSourceManager::kClientMajor),
            tfx::String(std::to_string(v.major).c_str()));
  EXPECT_EQ(sources.GetClientSetting(PlgCfg::iSourceManager::kClientMinor),
            tfx::String(std::to_string(v.minor).c_str()));
  EXPECT_EQ(sources.GetClientSetting(PlgCfg::iSourceManager::kClientUpdate),
            tfx::String(std::to_string(v.update).c_str()));
}

// The cases sit on both sides of each switch: markers change between 0.0.1.3946 and 0.0.2, time
// rules between 1.6.9 and 1.7.0. The versions 0.0.2 to 1.6.9 show that the two switches are
// independent.
INSTANTIATE_TEST_SUITE_P(Clients, EnvironmentClientTest,
                         testing::Values(ClientCase{Version(0, 0, 0, 17), true, true},
                                         ClientCase{Version(0, 0, 1, 3946), true, true},
                                         ClientCase{Version(0, 0, 2), false, true},
                                         ClientCase{Version(0, 1, 0), false, true},
                                         ClientCase{Version(1, 6, 9), false, true},
                                         ClientCase{Version(1, 7, 0), false, false},
                                         ClientCase{Version(2, 0, 0), false, false}));

TEST_F(EnvironmentTest, TheTemplateStartsFromTheLibrarysSettings) {
  const DataCache::ToStructureDa& settings = *environment_->GetDataCacheTemplate();
  EXPECT_EQ(settings.GetFormatString(DataCache::cValTypDa::Float32), u"%g");
  EXPECT_EQ(settings.GetFormatString(DataCache::cValTypDa::Float64), u"%g");
  EXPECT_EQ(settings.GetFormatString(DataCache::cValTypDa::Time), u"dd.mm.yyyy hh:nn:ss");
}

TEST_F(EnvironmentTest, OnlyANonZeroNumberInTheUsersSettingsSetsTheExternalBlockSize) {
  // Read from the fixture's environment, which was constructed before this test writes the
  // setting.
  const uint64_t unchanged = environment_->GetDataCacheTemplate()->GetExternBlockSize();
  platform::RegistryKey items(platform::RegistryRoot::User,
                              "Software\\Halvarn\\Common\\ORV\\ConfigItems");
  // A number stored as text and a numeric zero must both leave the block size as it was; only the
  // last value takes effect.
  const platform::RegistryValue values[] = {std::string("4096"), uint32_t{0}, uint32_t{4096}};
  const uint64_t expected[] = {unchanged, unchanged, 4096};
  for (std::size_t i = 0; i < std::size(values); ++i) {
    ASSERT_TRUE(items.SetValue("MakeExternBulkBlockSize", values[i]));
    // Each value needs a new environment made after the write. The temporary lives to the end of
    // the statement, so its template is still there when the size is read.
    EXPECT_EQ(NewEnvironment()->GetDataCacheTemplate()->GetExternBlockSize(), expected[i]) << i;
  }
}

TEST_F(EnvironmentTest, StoresAreNumberedFromOneAndNoNumberIsGivenTwice) {
  const std::u16string a = MakeRwfFile("a.rwf");
  const std::u16string b = MakeRwfFile("b.rwf");
  tInterfacePtr<IStore> first = ConnectFile(a, 1);
  const tInterfacePtr<IStore> second = ConnectFile(b, 1);
  EXPECT_EQ(StoreIdOf(first.Get()), 1u);
  EXPECT_EQ(StoreIdOf(second.Get()), 2u);
  first.Reset();
  // The same file gets 3, not the 1 that its released store had, so an old number cannot come to
  // mean a newer store.
  EXPECT_EQ(StoreIdOf(ConnectFile(a, 1).Get()), 3u);
}

TEST_F(EnvironmentTest, TheFindersLookUpOpenStoresByNumber) {
  const tInterfacePtr<IStore> store = ConnectFile(MakeRwfFile("a.rwf"), 1);
  const uint32_t id = StoreIdOf(store.Get());
  const tInterfacePtr<IStore> found = tInterfacePtr<IStore>::Adopt(environment_->FindOpenStore(id));
  EXPECT_EQ(found, store);
  // `FindOpenStore` hands out a reference of its own, so the count is `store` plus `found`.
  EXPECT_EQ(CountOf(store.Get()), 2u);
  EXPECT_EQ(environment_->FindOpenPluginStore(id),
            Query<IStoreInternal>(store.Get())->GetPluginStore());
  EXPECT_EQ(environment_->FindOpenStore(id + 1), nullptr);
  EXPECT_EQ(environment_->FindOpenPluginStore(id + 1), nullptr);
}

TEST_F(EnvironmentTest, ListStoresIsASnapshotOfTheConnectedStoresInOrder) {
  tInterfacePtr<IStore> a = ConnectFile(MakeRwfFile("a.rwf"), 1);
  tInterfacePtr<IStore> b = ConnectFile(MakeRwfFile("b.rwf"), 0);
  const tInterfacePtr<IStoreList> list =
      tInterfacePtr<IStoreList>::Adopt(environment_->ListStores());
  // Plain pointers hold no reference, so from the resets on the list alone keeps these stores
  // open.
  IStore* const expected[] = {a.Get(), b.Get()};
  a.Reset();
  b.Reset();  // the list keeps both alive

  ASSERT_EQ(list->Size(), 2u);
  for (int round = 0; round < 2; ++round) {
    for (IStore* store : expected) {
      EXPECT_EQ(tInterfacePtr<IStore>::Adopt(list->GetNext()).Get(), store);
    }
    // The end is reported as null and the cursor stays there until `Rewind`; the second round
    // proves that the list can be walked again.
    EXPECT_EQ(list->GetNext(), nullptr);
    list->Rewind();
  }
  // The last round ended with `Rewind`, so the cursor is at the first store and must still be
  // there after this access to the second.
  EXPECT_EQ(tInterfacePtr<IStore>::Adopt(list->GetAt(1)).Get(), expected[1]);
  EXPECT_EQ(tInterfacePtr<IStore>::Adopt(list->GetNext()).Get(),
            expected[0]);  // GetAt keeps the cursor
  EXPECT_EQ(CodeOf([&] { list->GetAt(2); }), Code(Status::StoreListIndexOutOfRange));
  // Both stores are still connected through `list`, although the test has reset its own pointers.
  EXPECT_EQ(tInterfacePtr<IStoreList>::Adopt(environment_->ListStores())->Size(), 2u);
}

TEST_F(EnvironmentTest, AReleasedStoreLeavesTheList) {
  const tInterfacePtr<IStore> kept = ConnectFile(MakeRwfFile("a.rwf"), 1);
  // Drops the only reference at once, which closes the store before the list is taken.
  ConnectFile(MakeRwfFile("b.rwf"), 1).Reset();
  const tInterfacePtr<IStoreList> list =
      tInterfacePtr<IStoreList>::Adopt(environment_->ListStores());
  ASSERT_EQ(list->Size(), 1u);
  EXPECT_EQ(tInterfacePtr<IStore>::Adopt(list->GetAt(0)), kept);
}

}  // namespace
}  // namespace hv::orv::test
