/*
 * Checks how attribute values are written, read, converted, unset and cut, and which status a bad
 * call gives. Each test uses instances made by the fixture: one with a list for every storable
 * type, a local column and a sequence of doubles. Values usually go in through SetVal in one type
 * and come out through GetVal in the same or another, so both conversion directions are covered.
 * After a refused call the tests read the old values or lengths again, because an error must not
 * leave half a write behind. Positions and attribute indices start at 1.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "TestModel.hpp"

namespace DataCache::test {
namespace {

using hv::util::Timestamp;

class ValuesTest : public DataCacheTest {
 protected:
  // The base class is complete at this point, so Make can already use the structure and the model.
  ValuesTest() : all_(Make(m_.allTypes)), column_(Make(m_.localColumn)), seq_(Make(m_.sequence)) {}

  /// Writes `values` in their own type and reads them back unchanged, bit for bit.
  template <class T>
  void RoundTrip(const std::vector<T>& values) {
    // The attribute type follows from T, which keeps the vector and the type passed to the store
    // in step.
    constexpr cValTypDa type = kTypeOf<T>;
    const uint32_t index = AllTypesIndex(m_, type);
    SCOPED_TRACE(static_cast<int>(type));
    const auto n = static_cast<int32_t>(values.size());
    ASSERT_EQ(all_->SetVal(index, 1, n, values.data(), type), Err::Ok);
    ASSERT_EQ(all_->CountValues(index), n);
    std::vector<T> back(values.size());
    // Written through SetVal but read through GetVal64, so the two interfaces are checked against
    // each other.
    ASSERT_EQ(all_->GetVal64(index, 1, n, back.data(), type), Err::Ok);
    for (std::size_t i = 0; i < values.size(); ++i) {
      // Strings are compared by their text, since the bytes of a String object need not match for
      // equal texts. The view has a length, so an embedded zero does not end the comparison.
      if constexpr (std::is_same_v<T, String>) {
        EXPECT_EQ(back[i].view(), values[i].view());
      } else {
        // Compares bytes because == won't do here: a NaN is unequal to itself, and -0.0 equals
        // 0.0.
        EXPECT_EQ(std::memcmp(&back[i], &values[i], sizeof(T)), 0) << "value " << i;
      }
      EXPECT_TRUE(all_->IsValueSet(index, static_cast<int32_t>(i + 1)));
    }
  }

  // Unset positions come back as NaN, so comparing the result with a list of numbers also shows
  // that no gap is left.
  std::vector<double> Doubles(ToInstDa* i, uint32_t index) {
    std::vector<double> values(static_cast<std::size_t>(i->CountValues(index)));
    EXPECT_EQ(
        i->GetVal(index, 1, static_cast<int32_t>(values.size()), values.data(), cValTypDa::Float64),
        Err::Ok);
    return values;
  }

  ToInstDa* all_;
  ToInstDa* column_;
  ToInstDa* seq_;
};

template <class T>
std::vector<T> Extremes() {
  // Meant for integers. For floating-point types min() is the smallest positive normal number, so
  // those are listed by hand in the test.
  return {std::numeric_limits<T>::min(), T(0), std::numeric_limits<T>::max()};
}

TEST_F(ValuesTest, EveryTypeComesBackBitForBit) {
  RoundTrip(Extremes<uint8_t>());
  RoundTrip(Extremes<int8_t>());
  RoundTrip(Extremes<int16_t>());
  RoundTrip(Extremes<uint16_t>());
  RoundTrip(Extremes<int32_t>());
  RoundTrip(Extremes<uint32_t>());
  RoundTrip(Extremes<int64_t>());
  RoundTrip(Extremes<uint64_t>());
  // A NaN with a payload bit set shows whether a copy changes the bits, and -0.0 whether the sign
  // of zero survives.
  RoundTrip(std::vector<float>{-0.0f, std::bit_cast<float>(0x7FC00001u),
                               std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::denorm_min()});
  RoundTrip(std::vector<double>{-0.0, std::bit_cast<double>(0x7FF8000000000123ull),
                                std::bit_cast<double>(0xFFF0000000000001ull),
                                std::numeric_limits<double>::denorm_min(), 1e308});
  RoundTrip(std::vector<Timestamp>{Timestamp::FromWords(-2, 7),
                                   Timestamp::FromWords(std::numeric_limits<int64_t>::max(),
                                                        std::numeric_limits<uint64_t>::max()),
                                   Timestamp()});
  // The length has to be passed along, as the zero in the middle would otherwise end the text. A
  // lone surrogate is not valid UTF-16, so it would not survive a detour through strict UTF-8.
  const char16_t withNul[] = {u'a', 0, u'b'};
  const char16_t loneSurrogate[] = {0xD800, u'x'};
  RoundTrip(std::vector<String>{String(withNul, 3), String(loneSurrogate, 2), String(), u"\t\n"});
  // column_ appears twice. This list has no inverse, so the duplicate is allowed, unlike in the
  // relation of a measurement to its channels.
  RoundTrip(std::vector<ToInstDa*>{column_, seq_, column_});
}

TEST_F(ValuesTest, AWritePastTheEndLeavesAnUnsetGapThatReadsAsNoValue) {
  const double v = 2.5;
  // Writing one value at position 4 of an empty list gives length 4, with 1 to 3 unset.
  ASSERT_EQ(seq_->SetVal(m_.seqValues, 4, 1, &v, cValTypDa::Float64), Err::Ok);
  ASSERT_EQ(seq_->CountValues(m_.seqValues), 4);
  for (int32_t p = 1; p <= 3; ++p) EXPECT_FALSE(seq_->IsValueSet(m_.seqValues, p)) << p;
  EXPECT_TRUE(seq_->IsValueSet(m_.seqValues, 4));
  EXPECT_FALSE(seq_->IsValueSet64(m_.seqValues, 5));

  const ToConvertDa& c = s_->GetConverter();
  // The same gap is read in several types, and each has its own mark for no value. 2.5 at position
  // 4 reads as 2 in the integer types.
  int32_t numbers[4] = {};
  ASSERT_EQ(seq_->GetVal(m_.seqValues, 1, 4, numbers, cValTypDa::Int32), Err::Ok);
  EXPECT_EQ(numbers[0], c.noValueI32);
  EXPECT_EQ(numbers[3], 2);
  String texts[4];
  ASSERT_EQ(seq_->GetVal(m_.seqValues, 1, 4, texts, cValTypDa::Text), Err::Ok);
  EXPECT_EQ(texts[2], c.noValueText);
  uint16_t narrow[4] = {};
  ASSERT_EQ(seq_->GetVal(m_.seqValues, 1, 4, narrow, cValTypDa::UInt16), Err::Ok);
  EXPECT_EQ(narrow[1], kNoValueU16);
  EXPECT_EQ(narrow[3], 2);
  const auto doubles = Doubles(seq_, m_.seqValues);
  EXPECT_TRUE(std::isnan(doubles[0]));

  // Writing a gap's position sets it; unsetting takes it back.
  ASSERT_EQ(seq_->SetVal(m_.seqValues, 2, 1, &v, cValTypDa::Float64), Err::Ok);
  EXPECT_TRUE(seq_->IsValueSet(m_.seqValues, 2));
  ASSERT_EQ(seq_->UnSetValue(m_.seqValues, 4), Err::Ok);
  EXPECT_FALSE(seq_->IsValueSet(m_.seqValues, 4));
  // Unsetting beyond the end is accepted and does not extend the list.
  EXPECT_EQ(seq_->UnSetValue(m_.seqValues, 9), Err::Ok);  // nothing there to unset
  // Unsets positions 2 to 4. The length stays 4, which is the difference from a cut by
  // SetChannelLength.
  ASSERT_EQ(seq_->UnSetValuesBehind(m_.seqValues, 1), Err::Ok);
  EXPECT_FALSE(seq_->IsValueSet(m_.seqValues, 2));
  EXPECT_EQ(seq_->CountValues(m_.seqValues), 4);
}

// Flags differ from other lists: positions that nobody wrote hold 15 and count as set. That
// applies to the gap before the first write and to the positions added by a longer length.
TEST_F(ValuesTest, AGapInFlagsHoldsValidFlags) {
  const int16_t flag = 1;
  ASSERT_EQ(column_->SetVal(m_.lcFlags, 3, 1, &flag, cValTypDa::Int16), Err::Ok);
  ASSERT_EQ(column_->SetChannelLength(m_.lcFlags, 5), Err::Ok);
  int16_t flags[5] = {};
  ASSERT_EQ(column_->GetVal(m_.lcFlags, 1, 5, flags, cValTypDa::Int16), Err::Ok);
  EXPECT_EQ((std::vector<int16_t>(flags, flags + 5)), (std::vector<int16_t>{15, 15, 1, 15, 15}));
  for (int32_t p = 1; p <= 5; ++p) EXPECT_TRUE(column_->IsValueSet(m_.lcFlags, p));
}

TEST_F(ValuesTest, AWriteThatFailsToConvertChangesNothing) {
  const double start[] = {1, 2, 3};
  ASSERT_EQ(seq_->SetVal(m_.seqValues, 1, 3, start, cValTypDa::Float64), Err::Ok);
  ASSERT_EQ(seq_->UnSetValue(m_.seqValues, 3), Err::Ok);
  // These would go to positions 2 to 5. The first converts and the second does not, so position 2
  // must still be 2, position 3 still unset and the length still 3.
  const String texts[] = {u"7", u"not a number", u"8", u"9"};
  EXPECT_EQ(seq_->SetVal(m_.seqValues, 2, 4, texts, cValTypDa::Text), Err::OutOfRange);
  EXPECT_EQ(seq_->CountValues(m_.seqValues), 3);
  EXPECT_EQ(Double(seq_, m_.seqValues, 2), 2.0);
  EXPECT_FALSE(seq_->IsValueSet(m_.seqValues, 3));

  // 5 would fit into Int16, whose largest value is 32767, but 70000 does not. Nothing is written,
  // not even the 5.
  const int32_t tooLarge[] = {5, 70000};
  EXPECT_EQ(column_->SetVal(m_.lcFlags, 1, 2, tooLarge, cValTypDa::Int32), Err::OutOfRange);
  EXPECT_EQ(column_->CountValues(m_.lcFlags), 0);
  // 40000 has the same width as the target but lies above the signed range, so it must not be
  // stored as a negative number.
  const uint16_t narrowTooLarge[] = {40000};
  EXPECT_EQ(column_->SetVal(m_.lcFlags, 1, 1, narrowTooLarge, cValTypDa::UInt16), Err::OutOfRange);
  EXPECT_EQ(column_->CountValues(m_.lcFlags), 0);

  // A relation takes instance references only, and gives nothing else.
  EXPECT_EQ(column_->SetVal(m_.lcValues, 1, 1, start, cValTypDa::Float64), Err::PairNotSupported);
  double d = 0;
  // The pair of types is checked even when 0 values are asked for.
  EXPECT_EQ(column_->GetVal(m_.lcValues, 1, 0, &d, cValTypDa::Float64), Err::PairNotSupported);
  EXPECT_EQ(seq_->SetVal(m_.seqValues, 1, 1, &seq_, cValTypDa::Instance), Err::PairNotSupported);
}

TEST_F(ValuesTest, ConversionsWidenWhereTheConverterHasNoPair) {
  const int16_t shorts[] = {-1, 7, 300};
  ASSERT_EQ(column_->SetVal(m_.lcFlags, 1, 3, shorts, cValTypDa::Int16), Err::Ok);
  // The 9s show which entries the read touched. Of -1, 7 and 300 only -1 does not fit into UInt16,
  // so its entry stays 9 and the 7 is still delivered. A read can therefore be partial where a
  // write is not.
  uint16_t asU16[3] = {9, 9, 9};
  EXPECT_EQ(column_->GetVal(m_.lcFlags, 1, 3, asU16, cValTypDa::UInt16), Err::OutOfRange);
  EXPECT_EQ(asU16[0], 9);  // out of range: left as it was
  EXPECT_EQ(asU16[1], 7);
  int8_t asI8[3] = {};
  // Here the limit is at the other end: -1 fits into Int8 and 300 does not.
  EXPECT_EQ(column_->GetVal(m_.lcFlags, 1, 3, asI8, cValTypDa::Int8), Err::OutOfRange);
  EXPECT_EQ(asI8[0], -1);
  uint32_t asU32[2] = {};
  // Starts at position 2, which skips the -1. Only 7 and 300 are converted, so the status is Ok.
  EXPECT_EQ(column_->GetVal(m_.lcFlags, 2, 2, asU32, cValTypDa::UInt32), Err::Ok);
  EXPECT_EQ(asU32[1], 300u);

  // More than the largest Int32, 2147483647, so a conversion by way of Int32 would lose the value.
  const uint32_t big[] = {4000000000u};
  const uint32_t index64 = AllTypesIndex(m_, cValTypDa::Int64);
  ASSERT_EQ(all_->SetVal(index64, 1, 1, big, cValTypDa::UInt32), Err::Ok);
  int64_t wide = 0;
  ASSERT_EQ(all_->GetVal(index64, 1, 1, &wide, cValTypDa::Int64), Err::Ok);
  EXPECT_EQ(wide, 4000000000);
  String text;
  ASSERT_EQ(all_->GetVal(index64, 1, 1, &text, cValTypDa::Text), Err::Ok);
  EXPECT_EQ(text, u"4000000000");

  const double fractions[] = {3.7, -2.5};
  ASSERT_EQ(seq_->SetVal(m_.seqValues, 1, 2, fractions, cValTypDa::Float64), Err::Ok);
  // Fractions are cut towards zero, not rounded: 3.7 gives 3 and -2.5 gives -2.
  int8_t truncated[2] = {};
  ASSERT_EQ(seq_->GetVal(m_.seqValues, 1, 2, truncated, cValTypDa::Int8), Err::Ok);
  EXPECT_EQ(truncated[0], 3);
  EXPECT_EQ(truncated[1], -2);
  double converted[2] = {};
  // Converts plain arrays without an instance. The fraction was lost in Int8, so the result is 3.0
  // and not 3.7.
  ASSERT_EQ(s_->ConvertValType(converted, cValTypDa::Float64, truncated, cValTypDa::Int8, 2),
            Err::Ok);
  EXPECT_EQ(converted[0], 3.0);
}

TEST_F(ValuesTest, AnEnumerationIsReadAndWrittenAsItsTextOrItsNumber) {
  const uint32_t r = m_.lcRepresentation;
  // Upper case is accepted on writing. Reading gives the spelling of the model, raw_linear, or its
  // number, 4.
  const String linear = u"RAW_LINEAR";
  ASSERT_EQ(column_->SetVal(r, 1, 1, &linear, cValTypDa::Text), Err::Ok);
  int32_t number = 0;
  ASSERT_EQ(column_->GetVal(r, 1, 1, &number, cValTypDa::Int32), Err::Ok);
  EXPECT_EQ(number, 4);
  String text;
  ASSERT_EQ(column_->GetVal(r, 1, 1, &text, cValTypDa::Text), Err::Ok);
  EXPECT_EQ(text, u"raw_linear");
  // A number is written as well as a text: 1 stands for implicit_constant in the model.
  const int16_t constant = 1;
  ASSERT_EQ(column_->SetVal(r, 1, 1, &constant, cValTypDa::Int16), Err::Ok);
  ASSERT_EQ(column_->GetVal(r, 1, 1, &text, cValTypDa::Text), Err::Ok);
  EXPECT_EQ(text, u"implicit_constant");

  const String unknown = u"formula";
  EXPECT_EQ(column_->SetVal(r, 1, 1, &unknown, cValTypDa::Text), Err::OutOfRange);
  // The model lists 0, 1 and 4. 3 lies within that range but is not a value, so it is refused and
  // the 1 stays.
  const int32_t notAValue = 3;
  EXPECT_EQ(column_->SetVal(r, 1, 1, &notAValue, cValTypDa::Int32), Err::OutOfRange);
  ASSERT_EQ(column_->GetVal(r, 1, 1, &number, cValTypDa::Int32), Err::Ok);
  EXPECT_EQ(number, 1);
  EXPECT_EQ(column_->GetValueTypeE(r), cValTypDa::Text);
  ASSERT_EQ(column_->UnSetValue(r, 1), Err::Ok);
  ASSERT_EQ(column_->GetVal(r, 1, 1, &text, cValTypDa::Text), Err::Ok);
  EXPECT_EQ(text, s_->GetConverter().noValueText);
}

TEST_F(ValuesTest, InitialisingFillsWithOneValue) {
  const double v = 0.5;
  // Without a start position the number is the new length of the whole list, here 4.
  ASSERT_EQ(seq_->InitChannelValues(m_.seqValues, 4, &v, cValTypDa::Float64), Err::Ok);
  EXPECT_EQ(Doubles(seq_, m_.seqValues), (std::vector<double>{0.5, 0.5, 0.5, 0.5}));
  const int32_t three = 3;
  // With a start position, 3 values are written from position 3 on: the old third and fourth are
  // replaced and a fifth is added.
  ASSERT_EQ(seq_->InitChannelValues(m_.seqValues, 3, 3, &three, cValTypDa::Int32), Err::Ok);
  EXPECT_EQ(Doubles(seq_, m_.seqValues), (std::vector<double>{0.5, 0.5, 3, 3, 3}));
  // Shortens as well as fills: of five values two are left.
  ASSERT_EQ(seq_->InitChannelValues(m_.seqValues, 2, &v, cValTypDa::Float64), Err::Ok);
  EXPECT_EQ(Doubles(seq_, m_.seqValues), (std::vector<double>{0.5, 0.5}));
  // The arguments after the index are value, position and count, so -1 goes to positions 2 and 3
  // and the list grows by one.
  ASSERT_EQ(seq_->SetValI(m_.seqValues, -1, 2, 2), Err::Ok);
  EXPECT_EQ(Doubles(seq_, m_.seqValues), (std::vector<double>{0.5, -1, -1}));
  // The type is refused before the length changes. Otherwise the list would have been cut to 2.
  EXPECT_EQ(seq_->InitChannelValues(m_.seqValues, 2, &v, cValTypDa{0}), Err::PairNotSupported);
  EXPECT_EQ(seq_->CountValues(m_.seqValues), 3);
}

TEST_F(ValuesTest, TheIdIsTheStoresAndReadOnly) {
  ToInstDa* other = Make(m_.test);
  // Ids rise across entities: the two instances are of different ones.
  EXPECT_GT(other->GetId(), all_->GetId());
  int64_t id = 0;
  ASSERT_EQ(other->GetVal(m_.id, 1, 1, &id, cValTypDa::Int64), Err::Ok);
  EXPECT_EQ(id, other->GetId());
  EXPECT_EQ(other->CountValues(m_.id), 1);
  EXPECT_EQ(other->SetVal(m_.id, 1, 1, &id, cValTypDa::Int64), Err::AttributeReadOnly);
  EXPECT_EQ(other->InitChannelValues(m_.id, 1, &id, cValTypDa::Int64), Err::AttributeReadOnly);
  // The id has exactly one value, so asking for length 1 changes nothing and is accepted, while 0
  // is refused.
  EXPECT_EQ(other->SetChannelLength(m_.id, 1), Err::Ok);
  EXPECT_EQ(other->SetChannelLength(m_.id, 0), Err::LengthFixed);
  EXPECT_EQ(other->UnSetValue(m_.id, 1), Err::AttributeReadOnly);
  s_->SetNextInstanceId(1000);
  // Lowering the next id could give out one that is already in use, so the 5 is ignored and the
  // next instance gets 1000.
  s_->SetNextInstanceId(5);  // never lower
  EXPECT_EQ(Make(m_.test)->GetId(), 1000);
}

TEST_F(ValuesTest, BadInputGivesAStatusAndTouchesNothing) {
  const double v[2] = {1, 2};
  double out[2] = {};
  ASSERT_EQ(seq_->SetVal(m_.seqValues, 1, 2, v, cValTypDa::Float64), Err::Ok);
  // The first index behind the last attribute, the closest one that must be refused.
  const uint32_t beyond = m_.sequence->CountAttributes() + 1;
  struct Case {
    const char* what;
    cErrCodeDa status;
    cErrCodeDa expected;
  };
  // All the calls run while this array is filled, before the first status is compared. Reading 0
  // values at position 3, just behind the two that exist, is valid. The position 1 << 40 would
  // become 0 if cut to 32 bits and then give BadPosition instead of NoData.
  const Case cases[] = {
      {"read index 0", seq_->GetVal(0u, 1, 1, out, cValTypDa::Float64), Err::NoSuchAttribute},
      {"read index beyond", seq_->GetVal64(beyond, 1, 1, out, cValTypDa::Float64),
       Err::NoSuchAttribute},
      {"read unknown name", seq_->GetVal(u"nothing", 1, 1, out, cValTypDa::Float64),
       Err::NoSuchAttribute},
      {"write index 0", seq_->SetVal(0u, 1, 1, v, cValTypDa::Float64), Err::NoSuchAttribute},
      {"length index 0", seq_->SetChannelLength(0u, 0), Err::NoSuchAttribute},
      {"unset index 0", seq_->UnSetValue(0, 1), Err::NoSuchAttribute},
      {"init index 0", seq_->InitChannelValues(0, 1, v, cValTypDa::Float64), Err::NoSuchAttribute},
      {"read position 0", seq_->GetVal(m_.seqValues, 0, 1, out, cValTypDa::Float64),
       Err::BadPosition},
      {"read64 position 0", seq_->GetVal64(m_.seqValues, 0, 1, out, cValTypDa::Float64),
       Err::BadPosition},
      {"write position 0", seq_->SetVal(m_.seqValues, 0, 1, v, cValTypDa::Float64),
       Err::BadPosition},
      {"unset position 0", seq_->UnSetValue(m_.seqValues, 0), Err::BadPosition},
      {"read negative count", seq_->GetVal(m_.seqValues, 1, -1, out, cValTypDa::Float64),
       Err::BadCount},
      {"write negative count", seq_->SetVal(m_.seqValues, 1, -1, v, cValTypDa::Float64),
       Err::BadCount},
      {"negative length", seq_->SetChannelLength(m_.seqValues, -1), Err::BadCount},
      {"init negative length", seq_->InitChannelValues(m_.seqValues, -2, v, cValTypDa::Float64),
       Err::BadCount},
      {"read past the end", seq_->GetVal(m_.seqValues, 2, 2, out, cValTypDa::Float64), Err::NoData},
      {"read past the end 64",
       seq_->GetVal64(m_.seqValues, uint64_t{1} << 40, 1, out, cValTypDa::Float64), Err::NoData},
      {"read no values", seq_->GetVal(m_.seqValues, 3, 0, out, cValTypDa::Float64), Err::Ok},
      {"unknown type", seq_->GetVal(m_.seqValues, 1, 1, out, cValTypDa{99}), Err::PairNotSupported},
      {"scalar past one", all_->SetVal(m_.name, 2, 1, &v, cValTypDa::Float64), Err::LengthFixed},
      {"scalar length", all_->SetChannelLength(m_.name, 2), Err::LengthFixed},
  };
  for (const Case& c : cases) EXPECT_EQ(c.status, c.expected) << c.what;
  // Refers to the state after all the calls above: none of the refused writes has changed the
  // values or the length.
  EXPECT_EQ(Doubles(seq_, m_.seqValues), (std::vector<double>{1, 2}));
  // These calls have no status to return, so a bad index or position gives 0 or a null pointer.
  EXPECT_EQ(seq_->CountValues(0u), 0);
  EXPECT_EQ(seq_->IsValueSet(0, 1), 0);
  EXPECT_EQ(seq_->IsValueSet(m_.seqValues, 0), 0);
  EXPECT_EQ(seq_->GetValueTypeE(0u), cValTypDa{0});
  EXPECT_EQ(seq_->GetAttributeInfo(0), nullptr);
  // The attribute is called values in the model, so lookup by name ignores case.
  EXPECT_EQ(seq_->GetChannelIndex(u"VALUES"), m_.seqValues);
}

TEST_F(ValuesTest, LengthsCutAndExtend) {
  const double v[3] = {1, 2, 3};
  ASSERT_EQ(seq_->SetVal(u"values", 1, 3, v, cValTypDa::Float64), Err::Ok);
  // Cuts to one value and then extends again. The 2 and 3 must not come back: the new positions
  // are unset.
  ASSERT_EQ(seq_->SetChannelLength(u"values", 1), Err::Ok);
  ASSERT_EQ(seq_->SetChannelLength(m_.seqValues, 3), Err::Ok);
  EXPECT_EQ(seq_->CountValues(u"values"), 3);
  EXPECT_FALSE(seq_->IsValueSet(m_.seqValues, 2));
  uint64_t count = 0;
  // The 64-bit form returns a status and puts the count into its argument, unlike CountValues.
  ASSERT_EQ(seq_->CountValues64(m_.seqValues, count), Err::Ok);
  EXPECT_EQ(count, 3u);
  EXPECT_TRUE(seq_->IsThereAChannel(m_.seqValues));
  // A list of length 0 counts as not being there at all.
  ASSERT_EQ(seq_->SetChannelLength(m_.seqValues, 0), Err::Ok);
  EXPECT_FALSE(seq_->IsThereAChannel(m_.seqValues));
}

}  // namespace
}  // namespace DataCache::test
