/*
 * Checks implicit channels, whose values are computed as first + position * increment instead of
 * being stored. The first tests run the typed worker directly on plain numbers. The fixture tests
 * go through the holder, which takes type and parameters from a column in Create, then computes in
 * the stored type and converts to the asked type in Read.
 */
#include "measurement/ImplicitWorker.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "measurement/MeasurementFixture.hpp"
#include "orv/ValueType.hpp"
#include "values/ValueArray.hpp"

namespace hv::orv::test {
namespace {

constexpr uint32_t TypeCode(ValueType type) { return static_cast<uint32_t>(type); }

template <class T>
std::vector<T> Computed(T first, T increment, uint64_t start, uint64_t count) {
  std::vector<T> values(count);
  tImplicitWorker<T>(first, increment).Compute(start, count, values.data());
  return values;
}

// For int16_t position 2 gives 32760 + 10 = 32770, which wraps to 32770 - 65536 = -32766. For
// uint8_t position 2 gives 256, which wraps to 0.
TEST(ImplicitWorker, IntegersWrapInTheirWidth) {
  EXPECT_EQ(Computed<int16_t>(32760, 5, 0, 3), (std::vector<int16_t>{32760, 32765, -32766}));
  EXPECT_EQ(Computed<uint8_t>(250, 3, 0, 4), (std::vector<uint8_t>{250, 253, 0, 3}));
  EXPECT_EQ(Computed<int64_t>(-5, -2, 1000, 2), (std::vector<int64_t>{-2005, -2007}));
  // A position beyond the width gives what the reduced position gives.
  EXPECT_EQ(Computed<uint8_t>(1, 1, 256 + 4, 1), (std::vector<uint8_t>{5}));
}

TEST(ImplicitWorker, FloatsComputeWithThePositionInTheirPrecision) {
  // Exact equality holds because the value comes from one multiplication, not from adding the
  // increment repeatedly.
  EXPECT_EQ(Computed<double>(0.0, 0.01, 2, 1)[0], 2.0 * 0.01);
  EXPECT_EQ(Computed<double>(7.0, 0.0, 5, 2), (std::vector<double>{7.0, 7.0}));
  // Above 2^24 neighbouring positions are one single-precision number.
  const std::vector<float> high = Computed<float>(0.0F, 1.0F, (1ULL << 24U), 2);
  // A float has 24 significant bits, so 16777217 rounds to 16777216 and both positions give the
  // same value.
  EXPECT_EQ(high[0], high[1]);
}

class ImplicitHolderTest : public MeasurementTest {
 protected:
  /// A local column whose parameters lie in a value sequence of `entity`.
  ToInstDa* ColumnOverSequence(std::u16string_view entity, const std::vector<double>& values) {
    ToInstDa* sequence = New(entity);
    SetDoubles(sequence, u"values", values);
    ToInstDa* column = New(u"local_column");
    Link(column, u"values", sequence);
    return column;
  }
};

TEST_F(ImplicitHolderTest, ParametersComeInTheTypeTheyAreStoredIn) {
  ImplicitWorkerHolder holder;
  holder.Create(*ColumnOverSequence(u"short_sequence", {32760.0, 5.0}));
  EXPECT_EQ(holder.StoredType(), TypeCode(ValueType::Int16));
  std::vector<int16_t> shorts(3);
  holder.Read(0, 3, TypeCode(ValueType::Int16), shorts.data());
  EXPECT_EQ(shorts, (std::vector<int16_t>{32760, 32765, -32766}));
  std::vector<double> doubles(3);
  holder.Read(0, 3, TypeCode(ValueType::Float64), doubles.data());
  // The wrap happens in the stored Int16 before the conversion, so the third value is -32766 and
  // not 32770, although a double could hold that.
  EXPECT_EQ(doubles, (std::vector<double>{32760.0, 32765.0, -32766.0}));

  // Own parameters come first, and they are Float64 whatever the channel.
  ToInstDa* column = New(u"local_column");
  SetDoubles(column, u"generation_parameters", {1.5, 0.25});
  // A second Create on the same holder replaces the earlier type and parameters.
  holder.Create(*column);
  EXPECT_EQ(holder.StoredType(), TypeCode(ValueType::Float64));
  std::vector<int32_t> ints(4);
  holder.Read(0, 4, TypeCode(ValueType::Int32), ints.data());
  const std::vector<double> exact{1.5, 1.75, 2.0, 2.25};
  std::vector<int32_t> converted(4);
  // The expected integers come from the structure's own conversion, so the test does not fix how
  // 1.5 or 1.75 is rounded.
  ASSERT_EQ(Structure().ConvertValType(converted.data(), cValTypDa::Int32, exact.data(),
                                       cValTypDa::Float64, 4),
            Err::Ok);
  EXPECT_EQ(ints, converted);
  std::vector<std::u16string> texts(1);
  holder.Read(2, 1, TypeCode(ValueType::String), texts.data());
  // Position 2 gives 1.5 + 2 * 0.25 = 2.0, written without decimals.
  EXPECT_EQ(texts[0], u"2");
}

// A missing increment acts as zero, so starting at position 7 makes no difference. GetParameters
// then returns the single value in the stored Int32.
TEST_F(ImplicitHolderTest, OneParameterIsAConstantAndIsHandedOutAlone) {
  ImplicitWorkerHolder holder;
  holder.Create(*ColumnOverSequence(u"long_sequence", {42.0}));
  std::vector<int32_t> values(3);
  holder.Read(7, 3, TypeCode(ValueType::Int32), values.data());
  EXPECT_EQ(values, (std::vector<int32_t>{42, 42, 42}));
  ValueArray parameters;
  holder.GetParameters(parameters, 1);
  ASSERT_EQ(parameters.GetCount(), 1);
  EXPECT_EQ(parameters.Elements<int32_t>()[0], 42);
}

// Position 0 gives 250, which fits, but position 1 gives 260, beyond the 255 a UInt8 holds. One
// such value fails the whole read; the conversion does not wrap as the computation in the stored
// type does.
TEST_F(ImplicitHolderTest, AValueThatDoesNotFitTheAskedTypeIsAnError) {
  ImplicitWorkerHolder holder;
  holder.Create(*ColumnOverSequence(u"short_sequence", {250.0, 10.0}));
  std::vector<uint8_t> bytes(2, 99);
  EXPECT_EQ(FailureOf([&] { holder.Read(0, 2, TypeCode(ValueType::UInt8), bytes.data()); }).first,
            Code(Status::BulkReadFailed));
}

// Three refusals share one status and differ in text: no parameters at all, a numeric sequence
// without values, and a sequence whose type cannot be computed with. The texts case is empty too,
// yet it gets the message about its type.
TEST_F(ImplicitHolderTest, ColumnsWithoutUsableParametersAreRefused) {
  const std::u16string none =
      u"No generation parameters not value sequence! No implicit channel possible!";
  struct Case {
    const char* name;
    ToInstDa* column;
    std::u16string message;
  };
  const std::vector<Case> cases{
      {"nothing", New(u"local_column"), none},
      {"empty sequence", ColumnOverSequence(u"double_sequence", {}), u""},
      {"texts", ColumnOverSequence(u"string_sequence", {}), u"datatype does not support implicity"},
  };
  for (const Case& c : cases) {
    ImplicitWorkerHolder holder;
    const auto [code, message] = FailureOf([&] { holder.Create(*c.column); });
    EXPECT_EQ(code, Code(Status::BulkReadFailed)) << c.name;
    // The whole text after the line number: an empty text must be empty, not merely found.
    EXPECT_TRUE(message.ends_with(u"): " + c.message)) << c.name << ": " << Narrow(message);
  }
}

}  // namespace
}  // namespace hv::orv::test
