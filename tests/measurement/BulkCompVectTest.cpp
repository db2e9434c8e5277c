/*
 * Each test builds a channel in a store with MakeChannel, obtains its bulk from ChannelBulk and
 * checks values, types, flags and failure codes through the IBulk, IBulkScalar, IBulkConfig and
 * IBulkFct faces of that one object. The representation number given to MakeChannel picks the
 * behaviour: 0 stores the values, 1 repeats a constant, 2 computes start plus increment times
 * position, 4 scales raw values, and 3 is refused. For representation 4, SetParameters supplies
 * offset and factor before the bulk is created. A retrieval type set on a bulk stays in force for
 * its later reads, so the order of steps inside a test matters.
 */
#include "measurement/BulkCompVect.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "measurement/BulkCompVectFixture.hpp"

namespace hv::orv::test {
namespace {

// Spelled as numbers instead of through Status, so a renumbered status shows up as a failing test.
constexpr int32_t kBulkReadFailed = -2105;
constexpr int32_t kBulkWriteFailed = -2106;
constexpr int32_t kNoData = -2107;
constexpr int32_t kNotImplemented = -1003;
constexpr int32_t kDeleted = -1600;

bool Contains(const std::u16string& message, std::u16string_view part) {
  return message.find(part) != std::u16string::npos;
}

TEST_F(BulkCompVectTest, ExplicitRangeWritesNeverLowerTheRowCount) {
  const OpenStore& store = Main();
  // Without a sequence entity the column has no value sequence and zero rows, so the first
  // SetValues must also raise the row count from 0 to 100.
  const Channel c = MakeChannel(store, 0, u"", {}, 0);
  const auto bulk = ChannelBulk(store, c.quantity);
  std::vector<double> hundred(100);
  for (std::size_t i = 0; i < hundred.size(); ++i) hundred[i] = static_cast<double>(i);
  bulk->SetValues(Float64s(hundred).Get());
  EXPECT_EQ(Rows(store, c), 100);

  // Covers positions 10 to 14, well inside the 100 rows. A row count taken from the end of this
  // write would drop to 15.
  bulk->SetValuesSubset(10, Float64s({-1.0, -2.0, -3.0, -4.0, -5.0}).Get());
  EXPECT_EQ(Rows(store, c), 100);
  EXPECT_EQ(bulk->Size64(), 100U);
  // Starts exactly at the old end, so the channel grows to 100 + 2 = 102 rows, and position 99
  // keeps its old value.
  bulk->SetValuesSubset(100, Float64s({7.0, 8.0}).Get());
  EXPECT_EQ(Rows(store, c), 102);
  const std::vector<double> values = Read(*bulk);
  ASSERT_EQ(values.size(), 102U);
  EXPECT_EQ(values[10], -1.0);
  EXPECT_EQ(values[99], 99.0);
  EXPECT_EQ(values[101], 8.0);

  const auto config = Query<IBulkConfig>(bulk.Get());
  // Preset to a value no representation uses here, so the 0 expected below proves that the call
  // wrote it.
  uint32_t representation = 99;
  EXPECT_EQ(tInterfacePtr<IContainer>::Adopt(config->GetSequenceRepresentation(representation)),
            nullptr);
  EXPECT_EQ(representation, 0U);
  // An explicit channel gets its length from the values written to it, so setting the row count
  // directly is refused. An implicit channel accepts the same call.
  const auto refused = FailureOf([&] { config->SetNumberOfRows(5); });
  EXPECT_EQ(refused.code, kNotImplemented);
  EXPECT_TRUE(Contains(refused.message, u"cannot set size for explicit channel"));
}

TEST_F(BulkCompVectTest, AChannelBulkIsKnownWithoutAQueryFromEveryFaceAndNoOtherBulkIs) {
  const OpenStore& store = Main();
  const Channel c = MakeChannel(store, 0, u"double_sequence", {1.0, 2.0}, 2, u"DT_DOUBLE");
  const auto bulk = ChannelBulk(store, c.quantity);
  const auto scalar = Query<IBulkScalar>(bulk.Get());
  const auto config = Query<IBulkConfig>(bulk.Get());
  // Release returns the count that is left, so this pair reads the reference count and leaves it
  // unchanged.
  const auto countOf = [](IUnknown* object) {
    object->AddRef();
    return object->Release();
  };
  // Taken while scalar and config already hold their references, so any later difference can come
  // only from FindChannelScalarFace.
  const uint32_t references = countOf(bulk.Get());
  // Whichever face the search starts from, it must end at the same IBulkScalar pointer.
  for (IUnknown* face : std::initializer_list<IUnknown*>{bulk.Get(), scalar.Get(), config.Get()}) {
    EXPECT_EQ(FindChannelScalarFace(*face), scalar.Get());
  }
  EXPECT_EQ(countOf(bulk.Get()), references) << "found without a reference";
  EXPECT_EQ(FindChannelScalarFace(*scalar)->GetScalarFloat64(1), 2.0);

  // A bulk on the sequence's own values attribute offers IBulkScalar too, so having that face is
  // not enough to count as a channel bulk.
  const auto values = AttribBulk(store, c.sequence, u"values");
  EXPECT_NE(Query<IBulkScalar>(values.Get()), nullptr);
  EXPECT_EQ(FindChannelScalarFace(*values), nullptr);
}

TEST_F(BulkCompVectTest, RawLinearReadsScaledValues) {
  const OpenStore& store = Main();
  const Channel c = MakeChannel(store, 4, u"short_sequence", {0.0, 100.0, -100.0}, 3);
  // The parameters are offset and factor: raw 100 reads as 10 + 0.5 * 100 = 60, and raw -100 as 10
  // - 50 = -40.
  SetParameters(store, c.column, {10.0, 0.5});
  const auto bulk = ChannelBulk(store, c.quantity);
  // The sequence stores Int16, but scaling yields fractions in general, so the bulk reports
  // Float64. The stored type remains available from GetRawDataType.
  EXPECT_EQ(bulk->GetType(), TypeCode(ValueType::Float64));
  EXPECT_EQ(Read(*bulk), (std::vector<double>{10.0, 60.0, -40.0}));
  const auto scalar = Query<IBulkScalar>(bulk.Get());
  EXPECT_EQ(scalar->GetScalarInt32(1), 60);
  EXPECT_EQ(scalar->GetScalarString(2), u"-40");

  const auto config = Query<IBulkConfig>(bulk.Get());
  EXPECT_EQ(config->GetRawDataType(), TypeCode(ValueType::Int16));
  uint32_t representation = 0;
  const auto parameters =
      tInterfacePtr<IContainer>::Adopt(config->GetSequenceRepresentation(representation));
  EXPECT_EQ(representation, 4U);
  EXPECT_EQ(DoublesIn(*parameters), (std::vector<double>{10.0, 0.5}));

  // -40 is no UInt8: the read fails rather than hand out a 0.
  bulk->SetRetrievalType(TypeCode(ValueType::UInt8));
  EXPECT_EQ(FailureOf([&] { bulk->GetValues(); }).code, kBulkReadFailed);
  EXPECT_EQ(FailureOf([&] { scalar->GetScalarUInt8(2); }).code, kBulkReadFailed);
  // The range check is made for the value asked for: 60 fits UInt8, so this read succeeds on the
  // same bulk whose whole read fails.
  EXPECT_EQ(scalar->GetScalarUInt8(1), 60);

  EXPECT_EQ(FailureOf([&] { bulk->SetValues(Float64s({1.0}).Get()); }).code, kNotImplemented);
  EXPECT_EQ(FailureOf([&] { scalar->SetScalarFloat64(0, 1.0); }).code, kNotImplemented);
  // UInt8 is still in force from above and would make the read fail on -40 again. The unchanged
  // values also show that the two refused writes stored nothing.
  bulk->SetRetrievalType(TypeCode(ValueType::Float64));
  EXPECT_EQ(Read(*bulk), (std::vector<double>{10.0, 60.0, -40.0}));
}

// A negative factor turns the raw extremes and monotony round; the accessors hand out scaled
// values.
TEST_F(BulkCompVectTest, RawLinearCharacteristicsAndAccessorsAreScaled) {
  const OpenStore& store = Main();
  const Channel c = MakeChannel(store, 4, u"short_sequence", {1.0, 2.0, 3.0}, 3);
  // Raw 1, 2, 3 become -2, -4, -6: the raw minimum 1 gives the maximum -2, and the rising raw
  // values give a falling channel, monotony 2.
  SetParameters(store, c.column, {0.0, -2.0});
  const auto bulk = ChannelBulk(store, c.quantity);
  const auto functions = Query<IBulkFct>(bulk.Get());
  double minimum = 0.0;
  double maximum = 0.0;
  double mean = 0.0;
  uint32_t monotony = 0;
  uint32_t invalid = 9;
  functions->GetChannelCharacteristics(0, 0, 0.0, minimum, maximum, monotony, invalid);
  EXPECT_EQ(minimum, -6.0);
  EXPECT_EQ(maximum, -2.0);
  EXPECT_EQ(monotony, 2U);
  // The range runs from 0 up to but not including 3, so the mean is (-2 - 4 - 6) / 3 = -4.
  EXPECT_TRUE(functions->GetPartChannelCharacteristics(0, 3, 0, 0.0, minimum, maximum, mean));
  EXPECT_EQ(minimum, -6.0);
  EXPECT_EQ(maximum, -2.0);
  EXPECT_EQ(mean, -4.0);

  void* context = nullptr;
  BulkGetFloat64Function get = nullptr;
  functions->GetGetFloat64Function(context, get);
  ASSERT_NE(get, nullptr);
  // Accessor positions count from 1, so 2 means raw value 2 and gives 2 * -2 = -4.
  EXPECT_EQ(get(2, context), -4.0);
}

TEST_F(BulkCompVectTest, ImplicitComputesOverTheRowCount) {
  const OpenStore& store = Main();
  // The sequence holds start and increment, not values. The third value would be 32770, which is
  // above the Int16 maximum 32767 and wraps to 32770 - 65536 = -32766.
  const Channel c = MakeChannel(store, 2, u"short_sequence", {32760.0, 5.0}, 3);
  const auto bulk = ChannelBulk(store, c.quantity);
  EXPECT_EQ(bulk->GetType(), TypeCode(ValueType::Int16));
  const auto values = tInterfacePtr<IContainer>::Adopt(bulk->GetValues());
  ASSERT_EQ(values->GetType(), TypeCode(ValueType::Int16));
  const int16_t* shorts = values->GetArrayInt16();
  EXPECT_EQ(std::vector<int16_t>(shorts, shorts + values->Size()),
            (std::vector<int16_t>{32760, 32765, -32766}));

  // The row count is the channel's length; positions beyond it still compute, in the stored
  // type (Int16 wraps), whatever type is asked for.
  const auto config = Query<IBulkConfig>(bulk.Get());
  config->SetNumberOfRows(1000);
  EXPECT_EQ(bulk->Size64(), 1000U);
  bulk->SetRetrievalType(TypeCode(ValueType::Int64));
  // Position 2000 gives 32760 + 5 * 2000 = 42760, which wraps to -22776 in Int16 before it is
  // widened to Int64. Computing in Int64 from the start would give 42760.
  const auto far = tInterfacePtr<IContainer>::Adopt(bulk->GetValuesSubset(2000, 2));
  EXPECT_EQ(DoublesIn(*far), (std::vector<double>{42760.0 - 65536.0, 42765.0 - 65536.0}));
  // An empty subset that starts past the 1000 rows is refused, although the non-empty one at 2000
  // was computed.
  EXPECT_EQ(FailureOf([&] { bulk->GetValuesSubset(1001, 0); }).code, kBulkReadFailed);
  // 32765 is no Int8.
  bulk->SetRetrievalType(TypeCode(ValueType::Int8));
  EXPECT_EQ(FailureOf([&] { bulk->GetValuesSubset(0, 1); }).code, kBulkReadFailed);

  // An implicit channel answers a write with a write failure, where a raw linear one answers with
  // not implemented.
  EXPECT_EQ(FailureOf([&] { bulk->SetValues(Float64s({1.0}).Get()); }).code, kBulkWriteFailed);
  EXPECT_EQ(FailureOf([&] { bulk->SetProperty(2, 1); }).code, kNotImplemented);
  uint32_t representation = 0;
  const auto parameters =
      tInterfacePtr<IContainer>::Adopt(config->GetSequenceRepresentation(representation));
  EXPECT_EQ(representation, 2U);
  EXPECT_EQ(DoublesIn(*parameters), (std::vector<double>{32760.0, 5.0}));

  // With zero rows a whole read reports no data instead of handing out an empty container.
  config->SetNumberOfRows(0);
  EXPECT_EQ(FailureOf([&] { bulk->GetValues(); }).code, kNoData);
}

// A computed channel read as texts: the values cross into the container's own text elements.
TEST_F(BulkCompVectTest, ComputedChannelsReadAsTexts) {
  const OpenStore& store = Main();
  const Channel raw = MakeChannel(store, 4, u"short_sequence", {0.0, 100.0, -100.0}, 3);
  SetParameters(store, raw.column, {10.0, 0.5});
  const Channel implicit = MakeChannel(store, 2, u"long_sequence", {7.0, 5.0}, 3);
  // The table points at the channels above, which must outlive it. The implicit texts come from 7
  // + 5 * position: 7, 12 and 17.
  const struct {
    const Channel* channel;
    std::vector<std::u16string> texts;
  } cases[] = {{&raw, {u"10", u"60", u"-40"}}, {&implicit, {u"7", u"12", u"17"}}};
  for (const auto& c : cases) {
    const auto bulk = ChannelBulk(store, c.channel->quantity);
    bulk->SetRetrievalType(TypeCode(ValueType::String));
    const auto values = tInterfacePtr<IContainer>::Adopt(bulk->GetValues());
    ASSERT_EQ(values->GetType(), TypeCode(ValueType::String));
    const std::u16string* texts = values->GetArrayString();
    EXPECT_EQ(std::vector<std::u16string>(texts, texts + values->Size()), c.texts);
    // The scalar text read has its own entry point and must format a value just as the whole read
    // does.
    EXPECT_EQ(Query<IBulkScalar>(bulk.Get())->GetScalarString(1), c.texts[1]);
  }
}

// The channel's accessors are asked of its worker first: the worker's refusals stand.
TEST_F(BulkCompVectTest, AccessorRequestsKeepTheWorkersRefusals) {
  void* context = nullptr;
  BulkGetFloat64Function get = nullptr;
  BulkPutFloat64Function put = nullptr;
  BulkPutInt16Function putFlag = nullptr;
  // A channel with no value sequence: asking for either accessor fails at once, so no function is
  // handed out that could only fail later.
  const Channel empty = MakeChannel(Main(), 0, u"", {}, 0);
  const auto emptyFunctions = Query<IBulkFct>(ChannelBulk(Main(), empty.quantity).Get());
  EXPECT_EQ(FailureOf([&] { emptyFunctions->GetGetFloat64Function(context, get); }).code, kNoData);
  EXPECT_EQ(FailureOf([&] { emptyFunctions->GetPutFloat64Function(context, put); }).code, kNoData);
  {
    // The commit must come before the scope ends, and the scope must end before the same file is
    // opened again below, so that the second store finds the channel.
    const OpenStore writable = OpenFile("accessors.rwf", true);
    MakeChannel(writable, 0, u"short_sequence", {1.0, 2.0}, 2);
    writable.store->CommitTransaction();
  }
  const OpenStore store = OpenFile("accessors.rwf", false, true);
  // Instance pointers belong to the store that made them, so the channel is looked up again by the
  // name MakeChannel gave it.
  ToInstDa* quantity = Find(store, u"channel", u"c");
  ASSERT_NE(quantity, nullptr);
  const auto bulk = ChannelBulk(store, quantity);
  const auto functions = Query<IBulkFct>(bulk.Get());
  // In this second opening the put functions for values and flags are refused when they are asked
  // for, while the get function below still works.
  EXPECT_EQ(FailureOf([&] { functions->GetPutFloat64Function(context, put); }).code, -1302);
  EXPECT_EQ(FailureOf([&] { functions->GetPutInt16Function(context, putFlag); }).code, -1302);
  functions->GetGetFloat64Function(context, get);
  ASSERT_NE(get, nullptr);
  EXPECT_EQ(get(2, context), 2.0);
}

TEST_F(BulkCompVectTest, ConstantChannelAndItsCharacteristics) {
  const OpenStore& store = Main();
  // One stored value and three rows: the length comes from the row count, not from the length of
  // the sequence.
  const Channel c = MakeChannel(store, 1, u"double_sequence", {4.5}, 3, u"DT_DOUBLE");
  const auto bulk = ChannelBulk(store, c.quantity);
  EXPECT_EQ(Read(*bulk), (std::vector<double>{4.5, 4.5, 4.5}));
  uint32_t representation = 0;
  const auto parameters = tInterfacePtr<IContainer>::Adopt(
      Query<IBulkConfig>(bulk.Get())->GetSequenceRepresentation(representation));
  EXPECT_EQ(DoublesIn(*parameters), (std::vector<double>{4.5}));

  // Four rows of 10 - 2 * position give 10, 8, 6, 4, so the minimum is the last computed value,
  // not the stored increment -2.
  const Channel falling = MakeChannel(store, 2, u"double_sequence", {10.0, -2.0}, 4, u"DT_DOUBLE");
  const auto functions = Query<IBulkFct>(ChannelBulk(store, falling.quantity).Get());
  double minimum = 0.0;
  double maximum = 0.0;
  uint32_t monotony = 0;
  uint32_t invalid = 9;
  functions->GetChannelCharacteristics(0, 0, 0.0, minimum, maximum, monotony, invalid);
  EXPECT_EQ(minimum, 4.0);
  EXPECT_EQ(maximum, 10.0);
  EXPECT_EQ(monotony, 2U);
  EXPECT_EQ(invalid, 0U);
}

TEST_F(BulkCompVectTest, FlagsAreTheChannels) {
  const OpenStore& store = Main();
  const Channel c = MakeChannel(store, 2, u"double_sequence", {0.0, 1.0}, 5, u"DT_DOUBLE");
  const auto bulk = ChannelBulk(store, c.quantity);
  const auto scalar = Query<IBulkScalar>(bulk.Get());
  // No flags have been written yet, and a position without a stored flag reads as 15.
  EXPECT_EQ(scalar->GetScalarFlag(3), 15U);
  // Flags can be written although the values are computed. After these two writes the container
  // holds flags for all five rows, with 15 where none was set.
  scalar->SetScalarFlag(0, 15);
  scalar->SetScalarFlag(1, 0);
  EXPECT_EQ(scalar->GetScalarFlag(1), 0U);
  const auto values = tInterfacePtr<IContainer>::Adopt(bulk->GetValues());
  const uint16_t* flags = values->GetArrayFlag();
  EXPECT_EQ(std::vector<uint16_t>(flags, flags + values->Size()),
            (std::vector<uint16_t>{15, 0, 15, 15, 15}));
}

TEST_F(BulkCompVectTest, ChannelsThatCannotBeBuilt) {
  const OpenStore& store = Main();
  // The refusal comes when the bulk is created, not at the first read.
  const Channel saw = MakeChannel(store, 3, u"double_sequence", {1.0}, 1);
  const auto unknown = FailureOf([&] { ChannelBulk(store, saw.quantity); });
  EXPECT_EQ(unknown.code, kNotImplemented);
  EXPECT_TRUE(Contains(unknown.message, u"this sequence representationt is not implemented"));

  // An instance made directly, without MakeChannel, has no local column to lead to values.
  ToInstDa* lonely = store.NewInstDa(u"channel", u"lonely");
  const auto noColumn = FailureOf([&] { ChannelBulk(store, lonely); });
  EXPECT_EQ(noColumn.code, -1001);
  EXPECT_TRUE(Contains(noColumn.message, u"Cannot have channel without localcolumn"));

  // The text sequence is empty and the parameters are valid, so the failure rests on the raw type
  // alone and comes at creation.
  const Channel raw = MakeChannel(store, 4, u"string_sequence", {}, 0);
  SetParameters(store, raw.column, {1.0, 2.0});
  const auto texts = FailureOf([&] { ChannelBulk(store, raw.quantity); });
  EXPECT_EQ(texts.code, kBulkReadFailed);
  EXPECT_TRUE(Contains(texts.message, u"raw type does not support scaling"));
}

// Instances deleted behind the bulk's back give a status, never freed memory (run under ASan).
TEST_F(BulkCompVectTest, DeletedInstancesGiveAStatus) {
  const OpenStore& store = Main();
  const Channel raw = MakeChannel(store, 4, u"short_sequence", {1.0, 2.0}, 2);
  SetParameters(store, raw.column, {0.0, 1.0});
  const auto rawBulk = ChannelBulk(store, raw.quantity);
  // The bulk exists before its sequence is deleted, so it must notice the loss when it is next
  // used. Any non-zero status will do here.
  Delete(store, raw.sequence);
  EXPECT_NE(FailureOf([&] { rawBulk->GetValues(); }).code, 0);
  EXPECT_NE(FailureOf([&] { Query<IBulkScalar>(rawBulk.Get())->GetScalarFloat64(0); }).code, 0);

  const Channel implicit = MakeChannel(store, 2, u"double_sequence", {1.0, 2.0}, 2, u"DT_DOUBLE");
  const auto implicitBulk = ChannelBulk(store, implicit.quantity);
  // Here the channel itself goes. Reads, the type query and flag writes must each notice it, and
  // all report the same deleted status.
  Delete(store, implicit.quantity);
  EXPECT_EQ(FailureOf([&] { implicitBulk->GetValues(); }).code, kDeleted);
  EXPECT_EQ(FailureOf([&] { implicitBulk->GetType(); }).code, kDeleted);
  EXPECT_EQ(FailureOf([&] { Query<IBulkScalar>(implicitBulk.Get())->SetScalarFlag(0, 1); }).code,
            kDeleted);
}

}  // namespace
}  // namespace hv::orv::test
