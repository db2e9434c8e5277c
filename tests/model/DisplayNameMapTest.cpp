#include "model/DisplayNameMap.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace hv::orv {
namespace {

std::u16string Wide(const tfx::String& text) { return std::u16string(text.view()); }

class DisplayNameMapTest : public testing::Test {
 protected:
  std::u16string Alias(INameMap& map, std::u16string_view name) {
    return Wide(map.GetAlias(tfx::String(name)));
  }
  std::u16string Name(INameMap& map, std::u16string_view alias) {
    return Wide(map.GetName(tfx::String(alias)));
  }

  EntityMapPtr map_ = CreateEntityMap();
};

TEST_F(DisplayNameMapTest, LooksUpBothWaysAndMapsAnythingElseToItself) {
  EXPECT_EQ(Alias(*map_, u"x"), u"x");
  EXPECT_EQ(Name(*map_, u"x"), u"x");

  map_->Add(tfx::String(u"Name"), tfx::String(u"Display"));
  map_->Add(tfx::String(u""), tfx::String(u"Empty"));
  EXPECT_EQ(Alias(*map_, u"Name"), u"Display");
  EXPECT_EQ(Name(*map_, u"Display"), u"Name");
  EXPECT_EQ(Alias(*map_, u""), u"Empty");
  EXPECT_EQ(Name(*map_, u"Empty"), u"");
  // Names match exactly; aliases are searched ignoring case but hit only as written.
  EXPECT_EQ(Alias(*map_, u"name"), u"name");
  EXPECT_EQ(Name(*map_, u"display"), u"display");
  EXPECT_EQ(Name(*map_, u"DISPLAY"), u"DISPLAY");

  // A pair added after lookups is found by the next ones, in both directions.
  map_->Add(tfx::String(u"Later"), tfx::String(u"Afterwards"));
  EXPECT_EQ(Alias(*map_, u"Later"), u"Afterwards");
  EXPECT_EQ(Name(*map_, u"Afterwards"), u"Later");
  EXPECT_EQ(Alias(*map_, u"Name"), u"Display");
}

TEST_F(DisplayNameMapTest, AliasesThatDifferOnlyInCaseAreEachFoundAndTheFirstPairWins) {
  // Three aliases that fold alike, added in every position of the run they form in the index.
  map_->Add(tfx::String(u"upper"), tfx::String(u"SPEED"));
  map_->Add(tfx::String(u"title"), tfx::String(u"Speed"));
  map_->Add(tfx::String(u"lower"), tfx::String(u"speed"));
  map_->Add(tfx::String(u"again"), tfx::String(u"Speed"));
  map_->Add(tfx::String(u"title"), tfx::String(u"Velocity"));
  for (const auto& [alias, name] : {std::pair<std::u16string, std::u16string>{u"SPEED", u"upper"},
                                    {u"Speed", u"title"},
                                    {u"speed", u"lower"},
                                    {u"sPEED", u"sPEED"},
                                    {u"Velocity", u"title"}}) {
    EXPECT_EQ(Name(*map_, alias), name);
  }
  EXPECT_EQ(Alias(*map_, u"title"), u"Speed");
}

TEST_F(DisplayNameMapTest, ManyPairsAreAllFoundWhateverTheirOrder) {
  // Names ascend with k, aliases descend, and the pairs are added in a scrambled order: each
  // index must be sorted by its own key.
  const auto name = [](int k) { return u"n" + std::u16string(1, static_cast<char16_t>(u'A' + k)); };
  const auto alias = [](int k) {
    return u"Alias " + std::u16string(1, static_cast<char16_t>(u'z' - k % 26)) +
           std::u16string(1, static_cast<char16_t>(u'0' + k / 26));
  };
  constexpr int kPairs = 100;
  for (int i = 0; i < kPairs; ++i) {
    const int k = (i * 37) % kPairs;
    map_->Add(tfx::String(std::u16string_view(name(k))),
              tfx::String(std::u16string_view(alias(k))));
  }
  for (int k = 0; k < kPairs; ++k) {
    EXPECT_EQ(Alias(*map_, name(k)), alias(k));
    EXPECT_EQ(Name(*map_, alias(k)), name(k));
  }
}

TEST_F(DisplayNameMapTest, AnEntityWithoutAttributeNamesHasTheIdentityMap) {
  IAttributeMap& none = map_->FindAttributeMap(tfx::String(u"test"));
  none.Add(tfx::String(u"description"), tfx::String(u"Beschreibung"));
  EXPECT_EQ(Alias(none, u"description"), u"description");
  EXPECT_EQ(Name(none, u"Beschreibung"), u"Beschreibung");
  // Finding made nothing: the entity still has no map of its own.
  EXPECT_EQ(&map_->FindAttributeMap(tfx::String(u"test")), &none);
  EXPECT_EQ(Alias(map_->FindAttributeMap(tfx::String(u"test")), u"description"), u"description");
}

TEST_F(DisplayNameMapTest, EachEntityNameHasOneAttributeMapMatchedExactly) {
  IAttributeMap& first = map_->GetOrCreateAttributeMap(tfx::String(u"test"));
  EXPECT_EQ(&map_->GetOrCreateAttributeMap(tfx::String(u"test")), &first);
  first.Add(tfx::String(u"description"), tfx::String(u"Beschreibung"));

  // Names that differ in case are two entities.
  map_->GetOrCreateAttributeMap(tfx::String(u"Test"))
      .Add(tfx::String(u"description"), tfx::String(u"Notiz"));
  // Many more entries: their array grows and moves the maps made before.
  for (char16_t c = u'a'; c <= u'z'; ++c) {
    map_->GetOrCreateAttributeMap(tfx::String(std::u16string_view(&c, 1)))
        .Add(tfx::String(u"x"), tfx::String(std::u16string_view(&c, 1)));
  }
  EXPECT_EQ(Alias(map_->FindAttributeMap(tfx::String(u"test")), u"description"), u"Beschreibung");
  EXPECT_EQ(Name(map_->FindAttributeMap(tfx::String(u"test")), u"Beschreibung"), u"description");
  EXPECT_EQ(Alias(map_->FindAttributeMap(tfx::String(u"Test")), u"description"), u"Notiz");
  EXPECT_EQ(Alias(map_->FindAttributeMap(tfx::String(u"TEST")), u"description"), u"description");
  for (char16_t c = u'a'; c <= u'z'; ++c) {
    EXPECT_EQ(Alias(map_->FindAttributeMap(tfx::String(std::u16string_view(&c, 1))), u"x"),
              std::u16string(1, c));
  }
  // The entity names themselves are not pairs of the entity map.
  EXPECT_EQ(Alias(*map_, u"test"), u"test");
}

}  // namespace
}  // namespace hv::orv
