#include "datacache/NameIndex.hpp"

#include <gtest/gtest.h>

namespace DataCache::test {
namespace {

// An exact match answers a search that ignores case only while no two names are equal ignoring
// case: then the first of them is the one found.
TEST(NameIndexTest, IgnoringCaseFindsTheFirstOfNamesThatDifferInCaseAlone) {
  NameIndex index;
  ASSERT_TRUE(index.Add(u"Name", 1));
  ASSERT_TRUE(index.Add(u"unit_string", 2));
  struct Search {
    std::u16string_view name;
    bool caseSensitive;
    uint32_t found;
  };
  const auto expect = [&](std::initializer_list<Search> searches) {
    for (const Search& search : searches) {
      EXPECT_EQ(index.Find(search.name, search.caseSensitive), search.found)
          << std::string(search.name.begin(), search.name.end()) << " " << search.caseSensitive;
    }
  };
  expect({{u"name", false, 1},
          {u"NAME", false, 1},
          {u"Name", true, 1},
          {u"name", true, 0},
          {u"UNIT_STRING", false, 2},
          {u"unit", false, 0}});

  ASSERT_FALSE(index.Add(u"Name", 3));
  ASSERT_TRUE(index.Add(u"name", 3));
  expect({{u"name", false, 1},
          {u"NAME", false, 1},
          {u"name", true, 3},
          {u"Name", true, 1},
          {u"unit_string", false, 2}});
}

}  // namespace
}  // namespace DataCache::test
