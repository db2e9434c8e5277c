/*
 * Checks that a store opened read-only refuses changes and that its property service reports
 * whether the file can be written. A file is seeded first, because a read-only store needs
 * existing instances to try the changes on. The tests then look at error codes, the data cache and
 * the commit count of the fixture's disk to see that nothing got through.
 */
#include <gtest/gtest.h>

#include "CoreTestFormat.hpp"

namespace vrk::test {
namespace {

using hv::orv::Status;

using StoreReadOnlyTest = CoreStoreTest;

TEST_F(StoreReadOnlyTest, EveryChangeIsRefused) {
  const std::u16string path = PathOf("ro.test");
  Seed(path, {u"measurement", u"channel", u"local_column"});
  StorePtr store = Open(path, true);
  ASSERT_TRUE(store->IsReadOnly());
  ToStructureDa& s = *store->GetDataCache();
  // Taking element 0 relies on the seed having made one instance of each of these entities.
  ToInstDa* measurement = s.CollectInstances(*Entity(*store, u"measurement"), true)[0];
  ToInstDa* channel = s.CollectInstances(*Entity(*store, u"channel"), true)[0];
  ToInstDa* column = s.CollectInstances(*Entity(*store, u"local_column"), true)[0];
  // GetValueInstance belongs in this list because a nonzero type code makes a missing sequence,
  // which is a write.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"CreateInstance", [&] { store->CreateInstance(Entity(*store, u"test")); }},
      {"CreateChild", [&] { store->CreateChild(measurement, nullptr, u"submatrices"); }},
      {"AddChild", [&] { store->AddChild(measurement, u"measurement_quantities", channel); }},
      {"AddChildAt",
       [&] { store->AddChildAt(measurement, u"measurement_quantities", channel, 0); }},
      {"RemoveChild", [&] { store->RemoveChild(measurement, u"measurement_quantities", channel); }},
      {"DeleteInstance", [&] { store->DeleteInstance(channel, true, true, true); }},
      {"CreateInstanceAttribute", [&] { store->CreateInstanceAttribute(channel, u"a", 3); }},
      {"GetValueInstance", [&] { store->GetValueInstance(column, 10); }},
  };
  // Each change runs twice, once for the code and once for the text. That works because a refused
  // change leaves nothing behind that could alter the second run.
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    EXPECT_EQ(CodeOf(change), static_cast<int32_t>(Status::StoreReadOnly));
    EXPECT_NE(UserTextOf(change).find(path), std::u16string::npos);
  }
  // The data cache refuses writes too, and nothing reached the file.
  const DataCache::String name(u"x");
  // Here the refusal comes back as a return value, not as an error that CodeOf would have to
  // catch.
  EXPECT_EQ(channel->SetVal(u"name", 1, 1, &name, DataCache::cValTypDa::Text),
            DataCache::Err::ReadOnly);
  store->AnnounceChange(channel);
  store->Commit();
  // Announcing a change and committing are accepted without an error, but must not reach the disk.
  EXPECT_EQ(disk_.commits, 0u);
  EXPECT_EQ(s.CollectInstances(*Entity(*store, u"channel"), true).size(), 1u);
  // Code 0 looks without creating, so null shows that the refused call with code 10 made no
  // sequence.
  EXPECT_EQ(store->GetValueInstance(column, 0), nullptr);
}

TEST_F(StoreReadOnlyTest, PropertyTwoSaysReadOnlyOrUnwritable) {
  const std::u16string path = PathOf("a.test");
  Seed(path, {});
  auto property = [](iVrk& store) {
    return ServiceOf<iPropertyService>(store)->Get(iPropertyService::kReadOnlyOrUnwritable);
  };
  EXPECT_NE(property(*Open(path, true)), 0u);
  StorePtr writable = Open(path);
  EXPECT_EQ(property(*writable), 0u);
  // The file turns unwritable after the store was opened. The next answer must follow, so the
  // property can't be a value remembered from opening.
  disk_.files[path].writable = false;
  EXPECT_NE(property(*writable), 0u);
  EXPECT_EQ(property(*NewStore()), 0u);  // no file yet, and it can be made

  iPropertyService& properties = *ServiceOf<iPropertyService>(*writable);
  properties.Set(7, 42);
  // Setting this property has no effect: it still reads nonzero below, while property 7 keeps its
  // 42 and property 8, which was not set, reads 0.
  properties.Set(iPropertyService::kReadOnlyOrUnwritable, 0);
  EXPECT_EQ(properties.Get(7), 42u);
  EXPECT_EQ(properties.Get(8), 0u);
  EXPECT_NE(property(*writable), 0u);
  EXPECT_EQ(writable->GetService(1), nullptr);
}

}  // namespace
}  // namespace vrk::test
