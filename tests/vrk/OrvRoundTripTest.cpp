/*
 * Checks that structures written as ORV documents come back unchanged and that documents from
 * elsewhere are read correctly. The main test fills three instances of a sample model with extreme
 * values, exports them, opens the copy and compares both sides through ExpectSameInstance and
 * ExpectSameColumn. Other tests read a hand-written document, the same document in several
 * encodings, and a structure whose model was built in memory. Values are compared as bytes,
 * because ordinary equality would fail on NaN and would miss the sign of zero.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "OrvFixture.hpp"
#include "datacache/ModelBuilder.hpp"
#include "vrk/plugins/orv/DocumentReader.hpp"
#include "vrk/plugins/orv/DocumentWriter.hpp"

namespace vrk::orvdoc::test {
namespace {

using hv::util::Timestamp;
using Limits64 = std::numeric_limits<int64_t>;

// A model of the tests' own, by path: a list and a scalar attribute of each type, an
// enumeration, and relations of each kind.
constexpr std::string_view kSampleModel = R"(<?xml version="1.0" encoding="UTF-8"?>
<orv version="1">
  <use namespace="http://orv.example/DataModels/ORV/Base/1_0"/>
  <model namespace="http://orv.example/DataModels/Test/Sample/1_0">
    <entity name="sample" supertype="asam_base_entity">
      <attribute name="u8" type="UInt8" list="yes"/>
      <attribute name="i8" type="Int8" list="yes"/>
      <attribute name="i16" type="Int16" list="yes"/>
      <attribute name="u16" type="UInt16" list="yes"/>
      <attribute name="i32" type="Int32" list="yes"/>
      <attribute name="u32" type="UInt32" list="yes"/>
      <attribute name="i64" type="Int64" list="yes"/>
      <attribute name="u64" type="UInt64" list="yes"/>
      <attribute name="f32" type="Float32" list="yes"/>
      <attribute name="f64" type="Float64" list="yes"/>
      <attribute name="text" type="String" list="yes"/>
      <attribute name="time" type="Time" list="yes"/>
      <attribute name="one" type="Float64"/>
      <attribute name="mode" list="yes">
        <item text="idle" number="0"/>
        <item text="full load" number="-7"/>
      </attribute>
      <relation name="peers" to="sample" list="yes"/>
      <relation name="parts" to="sample" list="yes" kind="owning" inverse="whole"/>
      <relation name="whole" to="sample" kind="owned-by" inverse="parts"/>
    </entity>
  </model>
</orv>
)";

template <class T>
T FromBits(uint64_t bits) {
  // std::bit_cast demands equal sizes, so a 4-byte type is built from the low 32 bits and the
  // upper half of the argument is dropped. Going through the bits sets NaN signs and payloads that
  // plain literals cannot express.
  if constexpr (sizeof(T) == 4) {
    return std::bit_cast<T>(static_cast<uint32_t>(bits));
  } else {
    return std::bit_cast<T>(bits);
  }
}

// Every value that a writer could lose: NaN payloads and signs, -0.0, denormals, extremes, both
// words of a time, and texts that XML cannot carry as they are.
const std::vector<float> kFloats = {FromBits<float>(0x7FC00000),
                                    FromBits<float>(0x7FC00001),
                                    FromBits<float>(0xFFC00000),
                                    FromBits<float>(0x7F800001),
                                    -0.0f,
                                    std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity(),
                                    std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::max(),
                                    1.1f};
// 7FF8... is a quiet NaN, FFF8... one with the sign set, and 7FF0...01 a signalling one. 1e300
// lies beyond the range of float, so a detour through that type would turn it into infinity.
const std::vector<double> kDoubles = {FromBits<double>(0x7FF8000000000000),
                                      FromBits<double>(0x7FF8000000000001),
                                      FromBits<double>(0xFFF8000000000000),
                                      FromBits<double>(0x7FF0000000000001),
                                      -0.0,
                                      std::numeric_limits<double>::denorm_min(),
                                      std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::lowest(),
                                      0.1,
                                      1e300};
// The first word counts whole seconds and the second a fraction in steps of 2^-64, so the pair -2
// and 2^63 means -1.5 seconds. The fraction always adds upwards, also when the seconds are
// negative.
const std::vector<Timestamp> kTimes = {Timestamp::FromWords(Limits64::min(), 0),
                                       Timestamp::FromWords(Limits64::max(), UINT64_MAX),
                                       Timestamp::FromWords(-2, uint64_t{1} << 63),
                                       Timestamp::FromWords(3'786'825'600, 1),
                                       Timestamp::FromWords(3'786'825'600, UINT64_MAX),
                                       Timestamp::FromWords(0, 0)};
const std::vector<String> kTexts = {
    String(u""),
    String(std::u16string_view(u"a\0b", 3)),
    String(u"\x01\x1F\r\n\t"),
    String(u"\xD800"),
    String(u"x\xDC00y"),
    String(u"\xD83D\xDE00"),
    String(u"\\u{41} C:\\data\\a.rwf \\u{"),
    String(u"<&>\"' ]]>"),
    String(u"\xFFFE\xFFFF"),
    String(u"  spaces  "),
};

/// One of each, with unset values in the middle and at the end.
void Fill(ToInstDa& sample) {
  SetValues<uint8_t>(sample, u"u8", {0, 255, 7});
  SetValues<int8_t>(sample, u"i8", {-128, 127, 0});
  SetValues<int16_t>(sample, u"i16", {-32768, 32767});
  SetValues<uint16_t>(sample, u"u16", {0, 65535});
  SetValues<int32_t>(sample, u"i32", {std::numeric_limits<int32_t>::min(), 2147483647});
  SetValues<uint32_t>(sample, u"u32", {0, 4294967295u});
  SetValues<int64_t>(sample, u"i64", {Limits64::min(), Limits64::max(), 0, -1});
  SetValues<uint64_t>(sample, u"u64", {0, UINT64_MAX});
  SetValues(sample, u"f32", kFloats);
  SetValues(sample, u"f64", kDoubles);
  SetValues(sample, u"time", kTimes);
  SetValues(sample, u"text", kTexts);
  SetValues<double>(sample, u"one", {42.5});
  // The enumeration is set by its texts but stored as numbers, here -7 and 0 according to the
  // sample model. ExpectSameInstance therefore reads this column as int32_t.
  SetValues<String>(sample, u"mode", {String(u"full load"), String(u"idle")});
  for (const char16_t* list : {u"u8", u"i64", u"f64", u"text", u"time"}) {
    // Positions count from 1, so in u8 this unsets the 255 between 0 and 7. An ASSERT in a helper
    // ends the helper only: after a failure here Fill returns early, the test goes on, and the
    // failure stays recorded.
    ASSERT_EQ(sample.UnSetValue(sample.GetChannelIndex(list), 2), DataCache::Err::Ok);
  }
  // The list has two values, so this leaves the unset one at the very end, where a writer could
  // drop it and shorten the list.
  ASSERT_EQ(sample.UnSetValue(sample.GetChannelIndex(u"mode"), 2), DataCache::Err::Ok);
  // A value past the end leaves a gap of unset values.
  const int8_t last = 5;
  // The list i8 holds three values at this point. Writing one value at position 6 makes the count
  // 6 and leaves positions 4 and 5 unset.
  ASSERT_EQ(sample.SetVal(sample.GetChannelIndex(u"i8"), 6, 1, &last, cValTypDa::Int8),
            DataCache::Err::Ok);
}

struct InstanceAttributeCase {
  const char16_t* name;
  cValTypDa type;
};

// Compares a column in three ways: the bytes of its values, their count, and whether each position
// is set. The last is needed so that an unset value cannot pass for a set one with the same bytes.
// T must be the type the attribute is stored as.
template <class T>
void ExpectSameColumn(ToInstDa& a, ToInstDa& b, std::u16string_view name) {
  SCOPED_TRACE(Narrow(name));
  EXPECT_EQ(BytesOf(ValuesOf<T>(a, name)), BytesOf(ValuesOf<T>(b, name)));
  const uint32_t index = a.GetChannelIndex(name);
  // Stops before the loop if the counts differ, since the positions of one side might then not
  // exist on the other.
  ASSERT_EQ(a.CountValues(index), b.CountValues(index));
  for (int32_t p = 1; p <= a.CountValues(index); ++p) {
    EXPECT_EQ(a.IsValueSet(index, p), b.IsValueSet(index, p)) << "position " << p;
  }
}

// Expects two instances from different structures, so relations are compared by the ids of their
// targets and not by pointers. An attribute added to the sample model needs a line here, or losing
// it would go unnoticed.
void ExpectSameInstance(ToInstDa& a, ToInstDa& b) {
  EXPECT_EQ(a.GetId(), b.GetId());
  EXPECT_EQ(a.GetMyEntity()->GetName(), b.GetMyEntity()->GetName());
  ExpectSameColumn<uint8_t>(a, b, u"u8");
  ExpectSameColumn<int8_t>(a, b, u"i8");
  ExpectSameColumn<int16_t>(a, b, u"i16");
  ExpectSameColumn<uint16_t>(a, b, u"u16");
  ExpectSameColumn<int32_t>(a, b, u"i32");
  ExpectSameColumn<uint32_t>(a, b, u"u32");
  ExpectSameColumn<int64_t>(a, b, u"i64");
  ExpectSameColumn<uint64_t>(a, b, u"u64");
  ExpectSameColumn<float>(a, b, u"f32");
  ExpectSameColumn<double>(a, b, u"f64");
  ExpectSameColumn<Timestamp>(a, b, u"time");
  ExpectSameColumn<String>(a, b, u"text");
  ExpectSameColumn<double>(a, b, u"one");
  ExpectSameColumn<int32_t>(a, b, u"mode");
  ExpectSameColumn<String>(a, b, u"name");
  EXPECT_EQ(IdsOf(a, u"peers"), IdsOf(b, u"peers"));
  EXPECT_EQ(IdsOf(a, u"parts"), IdsOf(b, u"parts"));
  EXPECT_EQ(IdsOf(a, u"whole"), IdsOf(b, u"whole"));

  uint32_t count = 0;
  // The first call passes no buffer and learns the count; the second fills a vector of that size.
  a.ListInstanceAttributes(nullptr, 0, count);
  std::vector<String> names(count);
  a.ListInstanceAttributes(names.data(), count, count);
  uint32_t otherCount = 0;
  b.ListInstanceAttributes(nullptr, 0, otherCount);
  std::vector<String> otherNames(otherCount);
  b.ListInstanceAttributes(otherNames.data(), otherCount, otherCount);
  // The order of the names counts as well. The loop then walks one list and uses each name on both
  // instances.
  ASSERT_EQ(names, otherNames);
  for (const String& name : names) {
    SCOPED_TRACE(Narrow(name.view()));
    const cValTypDa type = a.GetInstanceAttributeType(name.view());
    EXPECT_EQ(type, b.GetInstanceAttributeType(name.view()));
    bool set = false;
    bool otherSet = false;
    a.IsSetInstanceAttribute(name.view(), set);
    b.IsSetInstanceAttribute(name.view(), otherSet);
    ASSERT_EQ(set, otherSet);
    // An attribute that was created but never given a value has nothing to read. Its name, type
    // and unset state have been compared by now, which is the whole check for it.
    if (!set) continue;
    // Turns the type known at run time into a C++ type T, so that one lambda can read and compare
    // attributes of every stored type. Vectors of one element are used because BytesOf works on
    // vectors.
    DataCache::VisitStoredType(
        type,
        [&](auto t) {
          using T = typename decltype(t)::type;
          std::vector<T> mine(1);
          std::vector<T> theirs(1);
          a.GetInstanceAttribute(name.view(), mine.data(), type);
          b.GetInstanceAttribute(name.view(), theirs.data(), type);
          EXPECT_EQ(BytesOf(mine), BytesOf(theirs));
        },
        [] {});
  }
}

class OrvRoundTripTest : public OrvTest {
 protected:
  // The model file has to be written before ReadModel can find it. The member original_ is
  // initialised before this body runs, so the structure is ready to receive the model.
  OrvRoundTripTest() {
    hv::test::WriteFile("models/Sample.xml", kSampleModel);
    ReadModel(hv::test::HomePath("models/Sample.xml"), *original_);
  }

  StructurePtr original_ = NewStructure();
};

TEST_F(OrvRoundTripTest, EveryTypeAndEdgeValueComesBackBitForBit) {
  // All three are made before anything is filled in, because the relations below need existing
  // targets. They are made in the order in which the copy's samples are later compared with them.
  ToInstDa* first = Make(*original_, u"sample");
  ToInstDa* second = Make(*original_, u"sample");
  ToInstDa* third = Make(*original_, u"sample");
  Fill(*first);
  SetValues<String>(*second, u"name", {String(std::u16string_view(u"\0\xDBFF", 2))});
  // The targets are out of id order and one appears twice, so a writer that sorted them or removed
  // duplicates would be noticed.
  SetValues<ToInstDa*>(*first, u"peers", {third, second, third});
  // Only the owning end is set. The other end, whole, is compared on second and third as well and
  // must agree in the original and the copy.
  SetValues<ToInstDa*>(*first, u"parts", {third, second});
  // A scalar that holds one unset value is not one that holds none.
  SetValues<double>(*second, u"one", {1.0});
  ASSERT_EQ(second->UnSetValue(second->GetChannelIndex(u"one"), 1), DataCache::Err::Ok);

  const InstanceAttributeCase kinds[] = {
      {u"u8", cValTypDa::UInt8},         {u"i8", cValTypDa::Int8},    {u"i16", cValTypDa::Int16},
      {u"u16", cValTypDa::UInt16},       {u"i32", cValTypDa::Int32},  {u"u32", cValTypDa::UInt32},
      {u"i64", cValTypDa::Int64},        {u"u64", cValTypDa::UInt64}, {u"f32", cValTypDa::Float32},
      {u"f64", cValTypDa::Float64},      {u"time", cValTypDa::Time},  {u"text", cValTypDa::Text},
      {u"never set", cValTypDa::Float64}};
  // Creates all the attributes first and gives them values afterwards. The one called never set is
  // left out of the second step on purpose, to cover an attribute without a value.
  for (const InstanceAttributeCase& kind : kinds) {
    ASSERT_EQ(third->CreateInstanceAttribute(kind.name, kind.type), DataCache::Err::Ok);
  }
  // The type tag is deduced from the argument, hence the explicit types at the calls: a bare 255
  // would be stored as an int and not match the UInt8 attribute.
  const auto set = [&](const char16_t* name, const auto& value) {
    ASSERT_EQ(third->SetInstanceAttribute(name, &value, TypeOf<std::decay_t<decltype(value)>>()),
              DataCache::Err::Ok);
  };
  set(u"u8", uint8_t{255});
  set(u"i8", int8_t{-128});
  set(u"i16", int16_t{-1});
  set(u"u16", uint16_t{65535});
  set(u"i32", int32_t{-5});
  set(u"u32", uint32_t{4294967295u});
  set(u"i64", Limits64::min());
  set(u"u64", UINT64_MAX);
  set(u"f32", FromBits<float>(0xFFC00001));
  set(u"f64", -0.0);
  set(u"time", Timestamp::FromWords(Limits64::min(), 1));
  set(u"text", String(std::u16string_view(u"\0\r", 2)));
  // Far above the three ids in use, so the copy can give 100 only if the number itself was
  // written. Without it, a reader would arrive at the highest id plus one, as for the hand-written
  // document below.
  original_->SetNextInstanceId(100);

  const std::u16string path = hv::test::HomePath("copy.orv");
  format_.Export(*original_, {u"", u"ORV", FileParameter(path), u""});
  // The export is UTF-16 and starts with the little-endian byte-order mark.
  EXPECT_EQ(hv::test::ReadFile("copy.orv").substr(0, 2), "\xFF\xFE");

  const OpenStore copy = Open(path);
  // Compares the models as text before any instance, since differing attributes would make the
  // column checks below meaningless.
  EXPECT_EQ(ModelText(*copy.structure), ModelText(*original_));
  EXPECT_EQ(copy.structure->GetNextInstanceId(), 100);
  const std::vector<ToInstDa*> samples = All(*copy.structure, u"sample");
  // Has to hold before samples is indexed.
  ASSERT_EQ(samples.size(), 3u);
  ExpectSameInstance(*first, *samples[0]);
  ExpectSameInstance(*second, *samples[1]);
  ExpectSameInstance(*third, *samples[2]);
  EXPECT_EQ(samples[0]->GetKind(), DataCache::InstanceKind::FromFile);
}

// A document that a person wrote in UTF-8, relations given at one end only, instances out of the
// order of their ids.
constexpr std::string_view kHandWritten = R"(<?xml version="1.0" encoding="UTF-8"?>
<orv version="1">
  <use namespace="http://orv.example/DataModels/ORV/RWF/1_0"/>
  <instances>
    <instance entity="double_sequence" id="6">
      <value attribute="values">0 12.5 ~ -0</value>
    </instance>
    <instance entity="test" id="1">
      <value attribute="name"><s>Brake test</s></value>
      <value attribute="children">2</value>
    </instance>
    <instance entity="measurement" id="2">
      <value attribute="name"><s>Lauf 1 – Grün</s></value>
      <value attribute="measurement_begin">2024-03-05T14:30:00.5</value>
      <value attribute="measurement_quantities">3</value>
      <instance-attribute name="operator" type="String"><s>K. Weber</s></instance-attribute>
      <instance-attribute name="retries" type="UInt16">3</instance-attribute>
    </instance>
    <instance entity="channel" id="3">
      <value attribute="name"><s>speed</s></value>
      <value attribute="datatype"><s>DT_DOUBLE</s></value>
      <value attribute="local_columns">5</value>
    </instance>
    <instance entity="local_column" id="5">
      <value attribute="values">6</value>
      <value attribute="flags">15 15 0 15</value>
    </instance>
  </instances>
</orv>)";

TEST_F(OrvRoundTripTest, AHandWrittenUtf8DocumentOpens) {
  hv::test::WriteFile("hand.orv", kHandWritten);
  const OpenStore store = Open(hv::test::HomePath("hand.orv"));
  ToStructureDa& s = *store.structure;

  // Made in the order of their ids, whatever the order of the elements.
  std::vector<int64_t> order;
  // Asking for the root entity gathers instances of all the entities derived from it, so one list
  // shows the order across different entities.
  for (ToInstDa* instance : All(s, u"asam_base_entity")) order.push_back(instance->GetId());
  EXPECT_EQ(order, (std::vector<int64_t>{1, 2, 3, 5, 6}));
  // The document gives no next id, so it is the highest one, 6, plus one. The unused id 4 is not
  // handed out.
  EXPECT_EQ(s.GetNextInstanceId(), 7);

  ToInstDa& measurement = *ById(s, 2);
  EXPECT_EQ(TextOf(measurement, u"name"), String(u"Lauf 1 – Grün"));
  // The document states only children on the test and local_columns on the channel. The opposite
  // ends checked here and below must be filled in by the reader.
  EXPECT_EQ(IdsOf(measurement, u"test"), std::vector<int64_t>{1});
  EXPECT_EQ(IdsOf(*ById(s, 5), u"measurement_quantity"), std::vector<int64_t>{3});
  const Timestamp begin = ValuesOf<Timestamp>(measurement, u"measurement_begin").at(0);
  // Seconds count from the start of 1904. The date is 43,894 days later, which is 3,792,441,600
  // seconds, and 14:30 adds 52,200.
  EXPECT_EQ(begin.Seconds(), 3'792'493'800);
  // Half a second is 2^63 steps of 2^-64, which is exact, so no rounding needs to be allowed for.
  EXPECT_EQ(begin.Fraction(), uint64_t{1} << 63);
  EXPECT_EQ(ValuesOf<int32_t>(*ById(s, 3), u"datatype"), std::vector<int32_t>{10});
  EXPECT_EQ(ValuesOf<int16_t>(*ById(s, 5), u"flags"), (std::vector<int16_t>{15, 15, 0, 15}));
  uint16_t retries = 0;
  EXPECT_EQ(measurement.GetInstanceAttribute(u"retries", &retries, cValTypDa::UInt16),
            DataCache::Err::Ok);
  EXPECT_EQ(retries, 3);

  ToInstDa& sequence = *ById(s, 6);
  const std::vector<double> values = ValuesOf<double>(sequence, u"values");
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[1], 12.5);
  // The tilde marks the third value as unset. IsValueSet counts from 1, so it is asked for 3,
  // while the vector would hold the same value at index 2.
  EXPECT_FALSE(sequence.IsValueSet(sequence.GetChannelIndex(u"values"), 3));
  // A comparison with 0 would succeed for either sign, so the sign bit is tested directly.
  EXPECT_TRUE(std::signbit(values[3]));
}

TEST_F(OrvRoundTripTest, EveryEncodingOfADocumentReadsAlike) {
  // Carries no encoding declaration, so the same text suits every encoding below; a declaration
  // that contradicts the bytes is refused, as OrvBadDocumentsTest shows. The accented letter is
  // there because a wrong decoding would spoil it, while ASCII might survive.
  const std::string document =
      R"(<orv version="1"><use namespace="http://orv.example/DataModels/ORV/RWF/1_0"/><instances><instance entity="test" id="4"><value attribute="name"><s>é</s></value></instance></instances></orv>)";
  auto utf16 = [&](bool bigEndian, int marks) {
    std::string bytes;
    for (int i = 0; i < marks; ++i) bytes += bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    const hv::tfx::String text(document.c_str());
    for (const char16_t c : text.view()) {
      // Splits each UTF-16 unit into two bytes. The accented letter is 00E9, written as 00 E9 in
      // big-endian order and as E9 00 in little-endian order.
      const char high = static_cast<char>(c >> 8);
      const char low = static_cast<char>(c & 0xFF);
      bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
  };
  const std::pair<const char*, std::string> encodings[] = {
      {"UTF-8", document},
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + document},
      {"UTF-8 with two marks", "\xEF\xBB\xBF\xEF\xBB\xBF" + document},
      {"UTF-16LE", utf16(false, 1)},
      {"UTF-16LE with two marks", utf16(false, 2)},
      {"UTF-16BE", utf16(true, 1)},
  };
  for (const auto& [name, bytes] : encodings) {
    SCOPED_TRACE(name);
    hv::test::WriteFile("encoded.orv", bytes);
    const OpenStore store = Open(hv::test::HomePath("encoded.orv"));
    ToInstDa* test = ById(*store.structure, 4);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(TextOf(*test, u"name"), String(u"é"));
  }
}

// Any structure can be written, also one whose model was built in memory without a namespace.
TEST_F(OrvRoundTripTest, AStructureBuiltInMemorySerializes) {
  StructurePtr made = NewStructure();
  {
    DataCache::ModelBuilder builder(*made);
    // Has no supertype, so nothing is inherited and even the id has to be defined by hand below.
    ToEntityDa& thing =
        builder.CreateEntity({String(u"thing"), nullptr, DataCache::BaseType::None, String()});
    DataCache::AttributeDefinition id;
    id.name = u"id";
    id.type = cValTypDa::Int64;
    id.isId = true;
    builder.AddAttribute(thing, id);
    DataCache::AttributeDefinition weight;
    weight.name = u"weight";
    weight.type = cValTypDa::Float32;
    weight.scalar = false;
    builder.AddAttribute(thing, weight);
    // The model is finished, and the builder gone with the end of this block, before the first
    // instance is made.
    builder.Finish();
  }
  ToInstDa* thing = Make(*made, u"thing");
  SetValues<float>(*thing, u"weight", {-0.0f, 2.5f});

  const std::u16string path = hv::test::HomePath("thing.orv");
  format_.Export(*made, {u"", u"ORV", FileParameter(path), u""});
  const OpenStore copy = Open(path);
  ASSERT_EQ(All(*copy.structure, u"thing").size(), 1u);
  EXPECT_EQ(BytesOf(ValuesOf<float>(*All(*copy.structure, u"thing")[0], u"weight")),
            BytesOf(std::vector<float>{-0.0f, 2.5f}));
  // The entity had no namespace before the export, and the copy must not come back with an
  // invented one.
  EXPECT_EQ(copy.structure->GetEntity(u"thing")->GetNamespace(), nullptr);
}

}  // namespace
}  // namespace vrk::orvdoc::test
