/*
 * Checks which instances a store returns for an entity, filter, limit and mode. The fixture fills
 * a new store with five instances in a fixed order, and the tests compare the ids that come back,
 * so every expected list depends on that order. One helper turns a query result into ids, and
 * refusals are compared by status code.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CoreTestFormat.hpp"

namespace vrk::test {
namespace {

using hv::orv::Status;

class StoreQueriesTest : public CoreStoreTest {
 protected:
  // Creation order fixes the ids: 1 and 3 are measurements, 2 and 5 special measurements, 4 the
  // test. Each name is built from the id, m1 to m5. The one-character digit works up to id 9, so a
  // longer list needs another formula.
  StoreQueriesTest() : store_(NewStore()) {
    for (const char16_t* entity : {u"measurement", u"special_measurement", u"measurement", u"test",
                                   u"special_measurement"}) {
      ToInstDa* made = Make(*store_, entity);
      const DataCache::String name(u"m" + std::u16string(1, char16_t(u'0' + made->GetId())));
      made->SetVal(u"name", 1, 1, &name, DataCache::cValTypDa::Text);
    }
  }

  // Mode 0 takes subtypes as well, mode 1 the named entity alone: for measurement they give 1, 2,
  // 3, 5 and 1, 3.
  std::vector<int64_t> Ids(std::u16string_view entity, std::u16string_view filter = u"",
                           uint32_t limit = 100, uint32_t mode = 0) {
    hv::orv::InstDaVector found;
    store_->QueryInstances(String(entity), String(filter), limit, 0, mode, found);
    std::vector<int64_t> ids;
    for (ToInstDa* instance : found) ids.push_back(instance->GetId());
    return ids;
  }

  StorePtr store_;
};

TEST_F(StoreQueriesTest, FindsTheEntityWithOrWithoutSubtypesInOrderOfCreation) {
  const struct {
    std::u16string_view entity, filter;
    uint32_t limit, mode;
    std::vector<int64_t> ids;
  } cases[] = {
      {u"measurement", u"", 100, 0, {1, 2, 3, 5}},
      {u"measurement", u"", 100, 1, {1, 3}},
      {u"special_measurement", u"", 100, 0, {2, 5}},
      {u"AoMeasurement", u"", 100, 0, {1, 2, 3, 5}},  // a base name
      {u"MEASUREMENT", u"", 100, 1, {1, 3}},          // names ignore case
      {u"measurement", u"", 3, 0, {1, 2, 3}},
      {u"measurement", u"", 0, 0, {}},  // a limit of 0 asks for none
      {u"measurement", u"name='m5' or name='m2'", 100, 0, {2, 5}},
      {u"measurement", u"name='m5' or name='m2'", 1, 0, {2}},
      {u"test", u"name='nothing'", 100, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.entity.begin(), c.entity.end()));
    EXPECT_EQ(Ids(c.entity, c.filter, c.limit, c.mode), c.ids);
  }
}

TEST_F(StoreQueriesTest, DeletedInstancesAreNotFound) {
  hv::orv::InstDaVector found;
  // With a limit of 1 the oldest measurement, id 1, is the one found, so deleting it must leave 2,
  // 3, 5.
  store_->QueryInstances(u"measurement", u"", 1, 0, 0, found);
  store_->DeleteInstance(found[0], true, true, true);
  EXPECT_EQ(Ids(u"measurement"), (std::vector<int64_t>{2, 3, 5}));
}

TEST_F(StoreQueriesTest, UnknownEntitiesAndMalformedFiltersAreRefused) {
  EXPECT_EQ(CodeOf([&] { Ids(u"nothing"); }), static_cast<int32_t>(Status::EntityNotFound));
  EXPECT_NE(UserTextOf([&] { Ids(u"nothing"); }).find(u"nothing"), std::u16string::npos);
  EXPECT_EQ(CodeOf([&] { Ids(u"measurement", u"name = "); }),
            static_cast<int32_t>(Status::InvalidPath));
  // A limit of 0 asks for no instances, yet the filter is still parsed and refused.
  EXPECT_EQ(CodeOf([&] { Ids(u"measurement", u"name = ", 0); }),
            static_cast<int32_t>(Status::InvalidPath));
}

TEST_F(StoreQueriesTest, FilterInstancesKeepsTheOrderOfTheMatches) {
  hv::orv::InstDaVector list;
  store_->QueryInstances(u"asam_base_entity", u"", 100, 0, 0, list);
  ASSERT_EQ(list.size(), 5u);
  // Reversing gives 5, 4, 3, 2, 1, an order no query produces. The filter drops 3 and 4, so 5, 2,
  // 1 shows that it keeps the caller's order instead of sorting by id.
  std::reverse(list.begin(), list.end());
  store_->FilterInstances(list, u"name != 'm3' and not (name = 'm4')", 0);
  std::vector<int64_t> ids;
  for (ToInstDa* instance : list) ids.push_back(instance->GetId());
  EXPECT_EQ(ids, (std::vector<int64_t>{5, 2, 1}));
  EXPECT_EQ(CodeOf([&] { store_->FilterInstances(list, u"(", 0); }),
            static_cast<int32_t>(Status::InvalidPath));
  // The refused filter must leave the list as it was, not emptied or half filtered.
  EXPECT_EQ(list.size(), 3u);
}

TEST_F(StoreQueriesTest, TextFiltersIgnoreCaseUnlessTheStoreSaysOtherwise) {
  EXPECT_EQ(Ids(u"test", u"name='M4'"), (std::vector<int64_t>{4}));
  // The setting takes effect on a store already in use: the query that matched m4 one line earlier
  // now finds nothing.
  store_->SetFilterCaseSensitive(true);
  EXPECT_EQ(Ids(u"test", u"name='M4'"), (std::vector<int64_t>{}));
  EXPECT_EQ(Ids(u"test", u"name='m4'"), (std::vector<int64_t>{4}));
}

}  // namespace
}  // namespace vrk::test
