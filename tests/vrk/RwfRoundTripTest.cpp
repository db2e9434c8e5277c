/*
 * Puts data into RWF stores, reads it back through a second store and compares the two, covering
 * edge values, instance attributes, relations, ids, long lists, export and import. The value tests
 * share one fixture: a table of edge values runs through the same generic setter and checker for
 * each attribute type, so filling and checking walk the same list. Apart from the export test,
 * each test commits one store and then opens the same file name as another, whose instances have
 * to be looked up anew.
 */
#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>

#include "RwfFixture.hpp"
#include "util/Timestamp.hpp"

namespace vrk::rwf::test {
namespace {

using hv::util::Timestamp;

template <class T>
using Limits = std::numeric_limits<T>;

/// Edge values of every type, each list with an unset value among them.
struct EdgeValues {
  // The second entry of each list is the one that gets unset and the last one also serves as the
  // single value, so order matters: here -1 gives way, while min, 0 and max are compared.
  std::vector<int8_t> i8{Limits<int8_t>::min(), -1, 0, Limits<int8_t>::max()};
  std::vector<uint8_t> u8{0, 1, 255};
  std::vector<int16_t> i16{Limits<int16_t>::min(), 0, Limits<int16_t>::max()};
  std::vector<uint16_t> u16{0, 1, 65535};
  std::vector<int32_t> i32{Limits<int32_t>::min(), 0, Limits<int32_t>::max()};
  std::vector<uint32_t> u32{0, 7, Limits<uint32_t>::max()};
  std::vector<int64_t> i64{Limits<int64_t>::min(), -1, Limits<int64_t>::max()};
  std::vector<uint64_t> u64{0, Limits<uint64_t>::max(), uint64_t{1} << 63};
  // Bit patterns stand where no literal would do: 0x7fc00001 is a quiet NaN with a payload,
  // 0x7f800001 a signalling NaN, which arithmetic may turn into a quiet one, and 1u the smallest
  // denormal, which is lost if denormals are flushed to zero.
  std::vector<float> f32{-0.0f, std::bit_cast<float>(0x7fc00001u),
                         std::bit_cast<float>(0x7f800001u), -Limits<float>::infinity(),
                         std::bit_cast<float>(1u)};
  // The same kinds of value in 64 bits; 0xfff8000000000123 is a quiet NaN with its sign bit set
  // and a payload, so both have to survive.
  std::vector<double> f64{-0.0, std::bit_cast<double>(0x7ff0000000000001ull),
                          std::bit_cast<double>(0xfff8000000000123ull), Limits<double>::infinity(),
                          Limits<double>::denorm_min()};
  std::vector<Timestamp> time{Timestamp::FromWords(Limits<int64_t>::min(), 0),
                              Timestamp::FromWords(Limits<int64_t>::max(), Limits<uint64_t>::max()),
                              Timestamp::FromWords(-2, uint64_t{1} << 63)};
  // The explicit length keeps the NUL inside the second text, as a plain pointer would end there.
  // The lone surrogates D800 and DFFF are not valid UTF-16, so a strict conversion to UTF-8 would
  // reject or replace them; U+1D11E is a proper surrogate pair.
  std::vector<String> text{String(u""),
                           String(std::u16string_view(u"a\0b", 3)),
                           String(u"\x01\x1f\r\n\t"),
                           String(u"\xD800x"),
                           String(u"\xDFFF"),
                           String(u"\U0001D11E \uFEFF\uFFFF")};
};

// Fills the list attribute and the single attribute of one type. For i32 that leaves l_i32 as min,
// unset, max and s_i32 as max. Value positions count from 1, so position 2 is values[1]. A failing
// ASSERT leaves only this function, and the calling test goes on.
template <class T>
void SetEdge(ToInstDa& holder, std::u16string_view suffix, const std::vector<T>& values) {
  const std::u16string list = u"l_" + std::u16string(suffix);
  const std::u16string single = u"s_" + std::u16string(suffix);
  SetValues(holder, list, values);
  // The second value of each list is unset, and so is the single value after it was set.
  ASSERT_EQ(holder.UnSetValue(holder.GetChannelIndex(list), 2), Err::Ok);
  SetValues(holder, single, std::vector<T>{values.back()});
}

// Checks what SetEdge left behind. An unset value keeps its place, so the list must come back at
// full length with position 2 reported as not set.
template <class T>
void ExpectEdge(ToInstDa& holder, std::u16string_view suffix, const std::vector<T>& values,
                bool singleUnset) {
  const std::u16string list = u"l_" + std::u16string(suffix);
  const std::u16string single = u"s_" + std::u16string(suffix);
  const uint32_t index = holder.GetChannelIndex(list);
  std::vector<T> got = ValuesOf<T>(holder, list);
  ASSERT_EQ(got.size(), values.size()) << Narrow(list);
  EXPECT_EQ(holder.IsValueSet(index, 2), 0) << Narrow(list);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i == 1) continue;
    // Bytes are compared because NaN differs from itself and -0.0 equals 0.0: an ordinary
    // comparison would fail on a right value and pass on a wrong one.
    EXPECT_EQ(BytesOf(std::vector<T>{got[i]}), BytesOf(std::vector<T>{values[i]}))
        << Narrow(list) << " at " << i;
  }
  const uint32_t singleIndex = holder.GetChannelIndex(single);
  // An unset single value still counts as one value, so the count is 1 in both cases and
  // IsValueSet tells them apart.
  ASSERT_EQ(holder.CountValues(singleIndex), 1) << Narrow(single);
  if (singleUnset) {
    EXPECT_EQ(holder.IsValueSet(singleIndex, 1), 0) << Narrow(single);
  } else {
    EXPECT_EQ(BytesOf(ValuesOf<T>(holder, single)), BytesOf(std::vector<T>{values.back()}));
  }
}

/// Calls `f(suffix, values)` for each type of the all-types model.
template <class F>
void ForEachType(const EdgeValues& v, F&& f) {
  // Each suffix must complete an attribute name of the model, as in l_i8 and s_i8. The callable is
  // invoked with a different vector type each time, so it has to be generic. A list added to
  // EdgeValues is tested only once it is named here too.
  f(u"i8", v.i8);
  f(u"u8", v.u8);
  f(u"i16", v.i16);
  f(u"u16", v.u16);
  f(u"i32", v.i32);
  f(u"u32", v.u32);
  f(u"i64", v.i64);
  f(u"u64", v.u64);
  f(u"f32", v.f32);
  f(u"f64", v.f64);
  f(u"time", v.time);
  f(u"text", v.text);
}

class RwfRoundTripTest : public RwfTest {
 protected:
  /// Two holders: the first with every edge value, its single time unset; the second empty.
  void Fill(ToStructureDa& structure) {
    ToInstDa* holder = Make(structure, u"holder");
    ForEachType(edges_, [&](std::u16string_view suffix, const auto& values) {
      SetEdge(*holder, suffix, values);
    });
    // Must follow the loop, which gives s_time its value. ExpectFilled singles out the suffix
    // "time" for this reason, so the two places change together.
    ASSERT_EQ(holder->UnSetValue(holder->GetChannelIndex(u"s_time"), 1), Err::Ok);
    SetValues(*holder, u"mode", std::vector<String>{String(u"full")});
    Make(structure, u"holder");
  }

  void ExpectFilled(ToStructureDa& structure) {
    const std::vector<ToInstDa*> holders = All(structure, u"holder");
    // Guards the indexing below. The filled holder is expected first, in the order in which Fill
    // made the two.
    ASSERT_EQ(holders.size(), 2u);
    ForEachType(edges_, [&](std::u16string_view suffix, const auto& values) {
      ExpectEdge(*holders[0], suffix, values, suffix == u"time");
    });
    EXPECT_EQ(ValuesOf<String>(*holders[0], u"mode").front(), String(u"full"));
    // The same attribute was set by the text "full"; read as an integer it has to give the number
    // that belongs to that text.
    EXPECT_EQ(ValuesOf<int32_t>(*holders[0], u"mode").front(), -7);
    const ToEntityDa& entity = *holders[1]->GetMyEntity();
    // Attribute indices count from 1, hence the inclusive end. Index 1 is left out, so it may hold
    // a value even in an instance nobody filled.
    for (uint32_t index = 2; index <= entity.CountAttributes(); ++index) {
      EXPECT_EQ(holders[1]->CountValues(index), 0) << index;
    }
  }

  EdgeValues edges_;
};

TEST_F(RwfRoundTripTest, EveryTypeAndEdgeValueComesBackBitForBit) {
  // Tests that make `holder` instances pass true here; those that need only `test` leave it out.
  Store store = Create("edges.rwf", true);
  Fill(*store.structure);
  store.Commit();
  ExpectFilled(*store.structure);  // what stays in memory after the commit
  Store reopened = Open("edges.rwf");
  ExpectFilled(*reopened.structure);
}

TEST_F(RwfRoundTripTest, InstanceAttributesKeepTheirTypesOrderAndUnsetState) {
  Store store = Create("attributes.rwf");
  ToInstDa* test = Make(*store.structure, u"test");
  // Not in the order of their names, so a store that sorted them would fail the check below. The
  // attribute `unset` is created but gets no value.
  const std::vector<std::pair<std::u16string, cValTypDa>> made{
      {u"u16", cValTypDa::UInt16}, {u"i8", cValTypDa::Int8},    {u"text", cValTypDa::Text},
      {u"time", cValTypDa::Time},  {u"u64", cValTypDa::UInt64}, {u"unset", cValTypDa::Float64}};
  for (const auto& [name, type] : made) {
    ASSERT_EQ(test->CreateInstanceAttribute(name, type), Err::Ok);
  }
  const uint16_t u16 = 65535;
  const int8_t i8 = -128;
  // The length of 2 keeps the leading NUL, which would otherwise end the text at once; a lone
  // surrogate follows it.
  const String text(std::u16string_view(u"\0\xD800", 2));
  const Timestamp time = Timestamp::FromWords(-5, 12345);
  const uint64_t u64 = Limits<uint64_t>::max();
  ASSERT_EQ(test->SetInstanceAttribute(u"u16", &u16, cValTypDa::UInt16), Err::Ok);
  ASSERT_EQ(test->SetInstanceAttribute(u"i8", &i8, cValTypDa::Int8), Err::Ok);
  ASSERT_EQ(test->SetInstanceAttribute(u"text", &text, cValTypDa::Text), Err::Ok);
  ASSERT_EQ(test->SetInstanceAttribute(u"time", &time, cValTypDa::Time), Err::Ok);
  ASSERT_EQ(test->SetInstanceAttribute(u"u64", &u64, cValTypDa::UInt64), Err::Ok);
  store.Commit();

  Store reopened = Open("attributes.rwf");
  ToInstDa& got = *All(*reopened.structure, u"test").at(0);
  uint32_t count = 0;
  // Called twice: without a buffer it only reports how many names there are, then it fills a
  // buffer of that size.
  got.ListInstanceAttributes(nullptr, 0, count);
  std::vector<String> names(count);
  got.ListInstanceAttributes(names.data(), count, count);
  ASSERT_EQ(names.size(), made.size());
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(names[i], String(made[i].first.c_str()));
    EXPECT_EQ(got.GetInstanceAttributeType(made[i].first), made[i].second);
  }
  uint16_t u16Back = 0;
  int8_t i8Back = 0;
  String textBack;
  Timestamp timeBack;
  uint64_t u64Back = 0;
  double unset = 0;
  EXPECT_EQ(got.GetInstanceAttribute(u"u16", &u16Back, cValTypDa::UInt16), Err::Ok);
  EXPECT_EQ(got.GetInstanceAttribute(u"i8", &i8Back, cValTypDa::Int8), Err::Ok);
  EXPECT_EQ(got.GetInstanceAttribute(u"text", &textBack, cValTypDa::Text), Err::Ok);
  EXPECT_EQ(got.GetInstanceAttribute(u"time", &timeBack, cValTypDa::Time), Err::Ok);
  EXPECT_EQ(got.GetInstanceAttribute(u"u64", &u64Back, cValTypDa::UInt64), Err::Ok);
  // An attribute without a value has its own error code, so it cannot be mistaken for one that
  // holds 0.
  EXPECT_EQ(got.GetInstanceAttribute(u"unset", &unset, cValTypDa::Float64),
            Err::InstanceAttributeUnset);
  EXPECT_EQ(u16Back, u16);
  EXPECT_EQ(i8Back, i8);
  EXPECT_EQ(textBack, text);
  EXPECT_EQ(BytesOf(std::vector{timeBack}), BytesOf(std::vector{time}));
  EXPECT_EQ(u64Back, u64);
}

TEST_F(RwfRoundTripTest, RelationsKeepBothEndsInTheirOrder) {
  Store store = Create("relations.rwf", true);
  ToInstDa* holder = Make(*store.structure, u"holder");
  ToInstDa* other = Make(*store.structure, u"holder");
  std::vector<ToInstDa*> parts;
  for (int i = 0; i < 4; ++i) parts.push_back(Make(*store.structure, u"part"));
  // Made in one order, listed in another.
  SetValues(*holder, u"parts", std::vector<ToInstDa*>{parts[2], parts[0], parts[3], parts[1]});
  // The holder is its own friend and also the friend of `other`, so one link leads back to its
  // start and two instances share a target.
  SetValues(*holder, u"friend", std::vector<ToInstDa*>{holder});
  SetValues(*other, u"friend", std::vector<ToInstDa*>{holder});
  store.Commit();

  Store reopened = Open("relations.rwf");
  // Instances of the two stores are different objects; the id is what carries over from one to the
  // other.
  ToInstDa& got = *ById(*reopened.structure, holder->GetId());
  EXPECT_EQ(IdsOf(got, u"parts"), (std::vector{parts[2]->GetId(), parts[0]->GetId(),
                                               parts[3]->GetId(), parts[1]->GetId()}));
  EXPECT_EQ(IdsOf(got, u"friend"), std::vector{holder->GetId()});
  EXPECT_EQ(IdsOf(*ById(*reopened.structure, other->GetId()), u"friend"),
            std::vector{holder->GetId()});
  // Only the `parts` end was ever set, so this end has to follow from it.
  EXPECT_EQ(IdsOf(*ById(*reopened.structure, parts[3]->GetId()), u"holder"),
            std::vector{holder->GetId()});
  // The owning relation still owns: deleting the holder takes its parts along.
  ASSERT_EQ(reopened.structure->DeleteInstances(std::vector{&got}), Err::Ok);
  EXPECT_TRUE(All(*reopened.structure, u"part").empty());
}

TEST_F(RwfRoundTripTest, IdsAreNeverGivenTwice) {
  Store store = Create("ids.rwf");
  Make(*store.structure, u"test");
  ToInstDa* last = Make(*store.structure, u"test");
  const int64_t lastId = last->GetId();
  // Deletes the instance with the highest id before the commit. If the two had ids 1 and 2, a
  // store that went on from the highest id left in the file would hand out 2 again; the next one
  // must be above 2.
  ASSERT_EQ(store.structure->DeleteInstances(std::vector{last}), Err::Ok);
  store.Commit();

  Store reopened = Open("ids.rwf");
  EXPECT_EQ(All(*reopened.structure, u"test").size(), 1u);
  EXPECT_GT(Make(*reopened.structure, u"test")->GetId(), lastId);
}

TEST_F(RwfRoundTripTest, ListsAcrossChunksReadInAnyRange) {
  Store store = Create("chunks.rwf", true);
  ToInstDa* holder = Make(*store.structure, u"holder");
  // 2.3 chunks of Float64, and texts of several chunks with one larger than a chunk.
  std::vector<double> doubles(300000);
  // Halves are exact in a double and no two entries are equal, so a read that is off by one place
  // shows up.
  for (std::size_t i = 0; i < doubles.size(); ++i) doubles[i] = static_cast<double>(i) * 0.5;
  std::vector<String> texts;
  // Lengths run from 0 to 22 and letters from a to z, so neighbours differ: i = 24 gives "y", i =
  // 25 gives "zz" and i = 26 gives "aaa".
  for (int i = 0; i < 120000; ++i)
    texts.emplace_back(std::u16string(i % 23, static_cast<char16_t>(u'a' + i % 26)).c_str());
  // 2^20 characters of three bytes each in UTF-8; in memory, as UTF-16, the text takes 2 MiB.
  texts[70000] = String(std::u16string(1 << 20, u'\x20AC').c_str());  // 3 MiB in the file
  SetValues(*holder, u"l_f64", doubles);
  SetValues(*holder, u"l_text", texts);
  // Position 131073 is doubles[131072]. 131072 values of 8 bytes fill 1 MiB, which makes this the
  // first value of the second chunk.
  ASSERT_EQ(holder->UnSetValue(holder->GetChannelIndex(u"l_f64"), 131073), Err::Ok);
  store.Commit();

  Store reopened = Open("chunks.rwf");
  ToInstDa& got = *All(*reopened.structure, u"holder").at(0);
  const uint32_t f64 = got.GetChannelIndex(u"l_f64");
  // A range across the first chunk boundary, with the unset value right after it.
  std::vector<double> range(4);
  // Reads positions 131071 to 131074, that is doubles[131070] to doubles[131073]: two values from
  // each side of the boundary.
  ASSERT_EQ(got.GetVal(f64, 131071, 4, range.data(), cValTypDa::Float64), Err::Ok);
  EXPECT_EQ(range[0], doubles[131070]);
  EXPECT_EQ(range[1], doubles[131071]);
  EXPECT_TRUE(std::isnan(range[2]));
  EXPECT_EQ(range[3], doubles[131073]);
  EXPECT_EQ(got.IsValueSet(f64, 131073), 0);
  std::vector<double> all = ValuesOf<double>(got, u"l_f64");
  // The unset value was read as NaN, which equals nothing, so it is replaced before the whole
  // lists are compared.
  all[131072] = doubles[131072];
  EXPECT_EQ(all, doubles);
  const uint32_t text = got.GetChannelIndex(u"l_text");
  std::vector<String> some(3);
  // Covers positions 70000 to 70002. The large text is some[1]; some[2] shows that the reader
  // finds its place again behind it.
  ASSERT_EQ(got.GetVal(text, 70000, 3, some.data(), cValTypDa::Text), Err::Ok);
  EXPECT_EQ(some[1], texts[70000]);
  EXPECT_EQ(some[2], texts[70001]);
  EXPECT_EQ(ValuesOf<String>(got, u"l_text"), texts);
}

TEST_F(RwfRoundTripTest, ExportWritesAnyStoreWhole) {
  StructurePtr memory = WithModel(true);
  Fill(*memory);
  // Only the second file is checked in full, so an error in either of the two exports shows up
  // there.
  format_.Export(*memory, {u"", u"RWF", FileParameter(hv::test::HomePath("first.rwf")), u""});
  // An open store whose lists are still in its file exports them too.
  Store opened = Open("first.rwf");
  format_.Export(*opened.structure,
                 {u"", u"RWF", FileParameter(hv::test::HomePath("second.rwf")), u""});
  Store second = Open("second.rwf");
  ExpectFilled(*second.structure);
  // The id counter has to pass through both exports, not just the instances.
  EXPECT_EQ(second.structure->GetNextInstanceId(), memory->GetNextInstanceId());
}

TEST_F(RwfRoundTripTest, AnImportIsReadWholeAndNeedsTheFileNoMore) {
  Store store = Create("import.rwf", true);
  Fill(*store.structure);
  store.Commit();
  Store imported = Open("import.rwf", OpenMode::ImportWhole);
  // Removed before any value is looked at, so a value still to be fetched from the file could not
  // be read. This overload throws if the removal fails.
  std::filesystem::remove(hv::test::Home() / "import.rwf");
  EXPECT_EQ(All(*imported.structure, u"holder").at(0)->GetKind(), DataCache::InstanceKind::Loaded);
  ExpectFilled(*imported.structure);
  // The two answers are not opposites: an import may be changed in memory, yet has no file to
  // write to.
  EXPECT_FALSE(imported.file->IsReadOnly());
  EXPECT_FALSE(imported.file->CanWrite());
}

}  // namespace
}  // namespace vrk::rwf::test
