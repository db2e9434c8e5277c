// Which instances a filter keeps: every operator against every kind of value, unset and missing
// values, instance attributes, names, case rules and the logic that joins comparisons.

#include "vrk/filter/Filter.hpp"

#include <gtest/gtest.h>

#include "FilterFixture.hpp"
#include "orv/Exception.hpp"
#include "tfx/Vector.hpp"

namespace vrk::filter::test {
namespace {

struct Case {
  const char16_t* filter;
  const char* kept;  ///< names of the kept instances of a b c d, in order
};

std::string Printable(const char16_t* text) {
  std::string s;
  for (const char16_t* p = text; *p != 0; ++p) s += *p < 0x80 ? static_cast<char>(*p) : '?';
  return s;
}

void ExpectKept(FilterFixture& f, const Case* cases, std::size_t n, const FilterSettings& s = {}) {
  for (std::size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(Printable(cases[i].filter));
    EXPECT_EQ(f.Kept(Filter::Parse(cases[i].filter, s)), cases[i].kept);
  }
}

// Integers of every width compare exactly, also with decimal literals and beyond 2^53.
constexpr Case kIntegers[] = {
    {u"i32 = 1", "a"},
    {u"i32 != 1", "b"},  // c's value is unset, d has none: neither matches
    {u"i32 < 2", "a"},
    {u"i32 <= 2", "a b"},
    {u"i32 > 1", "b"},
    {u"i32 >= 1", "a b"},
    {u"i32 = 1.0", "a"},
    {u"i32 = +1e0", "a"},
    {u"i32 = 0.1e1", "a"},
    {u"i32 = 1.5", ""},
    {u"i32 < 1.5", "a"},
    {u"i32 > 1.5", "b"},
    {u"i32 > -1e400", "a b"},
    {u"i32 < 1e400", "a b"},
    {u"i64 = 9007199254740993", "a"},
    {u"i64 = 9007199254740992", ""},
    {u"i64 < 9007199254740993.5", "a b"},
    {u"i64 = -1", "b"},
    {u"i64 < -0.5", "b"},
    {u"i64 > -1.5", "a b"},
    {u"u64 = 18446744073709551615", "a"},
    {u"u64 > 18446744073709551614.9", "a"},
    {u"u64 < 18446744073709551616", "a"},
    {u"u8 = 200", "a"},
    {u"i8 = -5", "a"},
    {u"i16 = -300", "a"},
    {u"u16 = 60000", "a"},
    {u"u32 = 4000000000", "a"},
    {u"i32 = '1'", "a"},  // a text that reads as a number in full
    {u"i32 = ' 1'", ""},
    {u"i32 = 'one'", ""},
};

// Floating point compares in the value's own precision; NaN is unordered, -0.0 is 0.
constexpr Case kFloats[] = {
    {u"f32 = 0.1", "a"},     {u"f32 < 0.1", ""},        {u"f32 > 0.09999999", "a"},
    {u"f64 = 2.5", "a"},     {u"f64 = 25e-1", "a"},     {u"f64 = .25E1", "a"},
    {u"f64 > 0", "a"},       {u"f64 = 0", "c"},         {u"f64 != 2.5", "b c"},
    {u"f64 < 1e400", "a c"}, {u"f64 >= -1e400", "a c"},
};

// Texts ignore case unless the store says otherwise; a number literal is its text as written.
constexpr Case kTexts[] = {
    {u"text = 'alpha'", "a"}, {u"text = 'ALPHA'", "a"}, {u"text != 'alpha'", "b c"},
    {u"text < 'b'", "a"},     {u"text >= 'B'", "b c"},  {u"text = 'It''s'", "c"},
    {u"text = ''", ""},       {u"version = 1.0", "a"},  {u"version = 1", ""},
};

constexpr Case kEnumerations[] = {
    {u"kind = 'implicit_linear'", "a"},
    {u"kind = 'IMPLICIT_LINEAR'", "a"},
    {u"kind = 2", "a"},
    {u"kind = 0", "b"},
    {u"kind > 0", "a"},
    {u"kind != 'explicit'", "a"},
    {u"kind = 'no such item'", ""},
};

// A time meets the compact text form, or seconds since 1904.
constexpr Case kTimes[] = {
    {u"begin = '20240102030405'", "a"},
    {u"begin = '20240102030405000'", "a"},
    {u"begin = '20240102030405000000000'", "a"},
    {u"begin > '20240102'", "a"},
    {u"begin < '2024010203'", "b c"},
    {u"begin = '202401020304'", ""},
    {u"begin = '2024'", ""},  // not a compact form: matches nothing
    {u"begin = '2024-01-02'", ""},
    {u"begin = 100", "c"},
    {u"begin = 3000000000.5", "b"},
    {u"begin > 3000000000.25", "a b"},
    {u"begin = 3000000000", ""},
};

// Relations by the ids of the instances they name; lists when one of their values matches.
constexpr Case kRelationsAndLists[] = {
    {u"owner = 2", "a"},           {u"owner != 2", ""},  {u"owner = '2'", "a"},
    {u"links = 3", "a"},           {u"links = 4", ""},   {u"links != 2", "a"},  // c is not 2
    {u"not (links = 2)", "b c d"}, {u"id = 3", "c"},     {u"id >= 3", "c d"},
    {u"flags = 15", "a"},          {u"flags > 10", "a"}, {u"flags = 2", ""},
};

// Names: application or base name, ignoring case; entity attributes before instance attributes.
constexpr Case kNames[] = {
    {u"I32 = 1", "a"},
    {u"gain_factor = 2.5", "a"},
    {u"GAIN_FACTOR = 2.5", "a"},
    {u"version = '1.0'", "a"},
    {u"VERSION = '1.0'", "a"},
    {u"version != '1.0'", ""},  // unset at b, missing at c and d
    {u"not (version = '1.0')", "b c d"},
    {u"runs = 7", "b"},
    {u"runs = 7.5", ""},
    {u"nosuch = 1", ""},
    {u"nosuch != 1", ""},
    {u"not nosuch = 1", "a b c d"},
    {u"extra = 1", ""},
    {u"not = 5", "c"},  // an instance attribute named like the keyword
    {u"not not = 5", "a b d"},
};

constexpr Case kLogic[] = {
    {u"", "a b c d"},
    {u" \t\r\n ", "a b c d"},
    {u"i32 = 1 or i32 = 2", "a b"},
    {u"i32 = 1 and text = 'alpha'", "a"},
    {u"i32 = 1 and text = 'beta'", ""},
    {u"i32 = 2 or i32 = 1 and text = 'beta'", "b"},  // and binds tighter
    {u"(i32 = 2 or i32 = 1) and text = 'beta'", "b"},
    {u"not i32 = 1", "b c d"},
    {u"NOT (i32 = 1 Or i32 = 2)", "c d"},
    {u"not not i32 = 1", "a"},
    {u"(i32 = 1 or i32 = 2) and not text = 'beta'", "a"},
    {u"((((i32 = 1))))", "a"},
    {u"\ti32\n=\r1 AND(text='alpha')or(text='It''s')", "a c"},
    {u"i32=1", "a"},
    {u"text='beta'and i32=2", "b"},
    {u"i32 = 1 or i32 = 2 or i32 = 3 or text = 'It''s' or id = 4", "a b c d"},
};

TEST_F(FilterFixture, ComparesEveryKindOfValue) {
  ExpectKept(*this, kIntegers, std::size(kIntegers));
  ExpectKept(*this, kFloats, std::size(kFloats));
  ExpectKept(*this, kTexts, std::size(kTexts));
  ExpectKept(*this, kEnumerations, std::size(kEnumerations));
  ExpectKept(*this, kTimes, std::size(kTimes));
  ExpectKept(*this, kRelationsAndLists, std::size(kRelationsAndLists));
}

TEST_F(FilterFixture, ResolvesNamesAndJoinsComparisons) {
  ExpectKept(*this, kNames, std::size(kNames));
  ExpectKept(*this, kLogic, std::size(kLogic));
}

TEST_F(FilterFixture, TextsCompareExactlyWhenTheStoreSaysSo) {
  constexpr Case kExact[] = {
      {u"text = 'alpha'", ""},
      {u"text = 'Alpha'", "a"},
      {u"text < 'B'", "a"},  // unit by unit: 'I' and 'b' come after 'B'
      {u"text > 'It'", "b c"},
      {u"kind = 'IMPLICIT_LINEAR'", ""},
      {u"kind = 'implicit_linear'", "a"},
      {u"I32 = 1", "a"},  // names still follow the structure
  };
  ExpectKept(*this, kExact, std::size(kExact), {.caseSensitiveText = true});
}

TEST_F(FilterFixture, NamesMatchExactlyInACaseSensitiveStructure) {
  Build(true);
  constexpr Case kExact[] = {
      {u"I32 = 1", ""},          {u"i32 = 1", "a"},        {u"Version = '1.0'", ""},
      {u"version = '1.0'", "a"}, {u"text = 'ALPHA'", "a"},  // texts still ignore case
  };
  ExpectKept(*this, kExact, std::size(kExact));
}

TEST_F(FilterFixture, ReadsEveryValueOfALongList) {
  std::vector<double> values(600);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(i);
  ASSERT_EQ(d_->SetVal(Index(u"parameters"), 1, 600, values.data(), cValTypDa::Float64), Err::Ok);
  ASSERT_EQ(d_->UnSetValue(Index(u"parameters"), 600), Err::Ok);
  EXPECT_EQ(Kept(Filter::Parse(u"parameters = 598")), "d");
  EXPECT_EQ(Kept(Filter::Parse(u"parameters = 599")), "");  // unset
  EXPECT_EQ(Kept(Filter::Parse(u"parameters = 600")), "");
}

TEST_F(FilterFixture, KeepsTheMatchingInstancesInTheirOrder) {
  ToInstDa* s1 = Make(u"s1", special_);
  ToInstDa* s2 = Make(u"s2", special_);
  const int32_t one = 1;
  ASSERT_EQ(s2->SetVal(special_->GetAttributeIndex(u"extra"), 1, 1, &one, cValTypDa::Int32),
            Err::Ok);
  ASSERT_EQ(s1->SetVal(Index(u"i32"), 1, 1, &one, cValTypDa::Int32), Err::Ok);
  const Filter filter = Filter::Parse(u"extra = 1 or i32 = 1");

  std::vector<ToInstDa*> list = {s2, d_, a_, s1, b_, a_};
  KeepMatching(filter, list);
  EXPECT_EQ(list, (std::vector<ToInstDa*>{s2, a_, s1, a_}));

  hv::tfx::Vector<ToInstDa*> vector;
  for (ToInstDa* i : {b_, s1, c_, s2}) vector.push_back(i);
  KeepMatching(filter, vector);
  ASSERT_EQ(vector.size(), 2u);
  EXPECT_EQ(vector[0], s1);
  EXPECT_EQ(vector[1], s2);

  std::vector<ToInstDa*> all = {d_, c_};
  KeepMatching(Filter::Parse(u""), all);
  EXPECT_EQ(all, (std::vector<ToInstDa*>{d_, c_}));
  EXPECT_TRUE(filter.Matches(*s2));
  EXPECT_FALSE(filter.Matches(*b_));
}

// A value source that fails as a store's file can.
class FailingSource : public DataCache::IValueSource {
 public:
  cErrCodeDa ReadValues(uint64_t, uint64_t, void*, cValTypDa) override {
    return Err::PluginTimeout;
  }
};

TEST_F(FilterFixture, AFailingReadThrowsAndLeavesTheListAlone) {
  ASSERT_EQ(
      b_->AttachExternalValues(Index(u"parameters"), 3, {}, std::make_shared<FailingSource>()),
      Err::Ok);
  std::vector<ToInstDa*> list = {a_, b_, c_};
  try {
    KeepMatching(Filter::Parse(u"parameters = 1"), list);
    FAIL() << "no exception";
  } catch (const hv::orv::ExceptionUserMsg& e) {
    EXPECT_EQ(e.Code(), hv::orv::Status::Timeout);
    EXPECT_NE(e.UserText().find(u"parameters"), std::u16string::npos);
  }
  EXPECT_EQ(list, (std::vector<ToInstDa*>{a_, b_, c_}));
}

}  // namespace
}  // namespace vrk::filter::test
