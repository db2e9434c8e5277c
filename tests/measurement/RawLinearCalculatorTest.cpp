/*
 * Checks linear scaling of raw values, offset + factor * raw, first on the calculator alone and
 * then through the holder that reads a stored sequence and converts it to a requested type. The
 * holder tests make a column with its parameters and raw sequence, create the calculator from that
 * column, and only then read. Failures come in two forms: a refused raw read returns false, while
 * bad parameters, raw types or results throw.
 */
#include "measurement/RawLinearCalculator.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "measurement/MeasurementFixture.hpp"
#include "orv/ValueType.hpp"

namespace hv::orv::test {
namespace {

constexpr uint32_t TypeCode(ValueType type) { return static_cast<uint32_t>(type); }

TEST(RawLinearCalculator, ScalesValuesAndCharacteristics) {
  struct Case {
    const char* name;
    double offset, factor;
    uint32_t rawMonotony;
    double minimum, maximum;  // scaled from the raw range [-100, 100]
    uint32_t monotony;
  };
  // With offset 10 and factor 0.5, the range -100..100 becomes -40..60. A factor of -2 turns -100
  // into 200 and 100 into -200, so the bounds must be exchanged to keep the minimum below the
  // maximum, and monotony 1 and 2 change places while 3 stays. A factor of 0 maps everything to
  // the offset, which gives monotony 3 whatever it was before.
  const std::vector<Case> cases{
      {"positive", 10.0, 0.5, 1, -40.0, 60.0, 1},
      {"negative swaps", 0.0, -2.0, 1, -200.0, 200.0, 2},
      {"negative swaps back", 0.0, -2.0, 2, -200.0, 200.0, 1},
      {"negative keeps constant", 0.0, -2.0, 3, -200.0, 200.0, 3},
      {"zero is constant", 7.0, 0.0, 1, 7.0, 7.0, 3},
  };
  for (const Case& c : cases) {
    tRawLinearCalculator<int16_t> calculator;
    calculator.SetParameters(c.offset, c.factor);
    double minimum = -100.0;
    double maximum = 100.0;
    uint32_t monotony = c.rawMonotony;
    calculator.ScaleCharacteristics(minimum, maximum, monotony);
    EXPECT_EQ(minimum, c.minimum) << c.name;
    EXPECT_EQ(maximum, c.maximum) << c.name;
    EXPECT_EQ(monotony, c.monotony) << c.name;

    double lowest = -100.0;
    double highest = 100.0;
    double mean = 0.0;
    calculator.ScaleRange(lowest, highest, mean);
    EXPECT_EQ(lowest, c.minimum) << c.name;
    EXPECT_EQ(highest, c.maximum) << c.name;
    // The raw mean is 0, so the scaled mean is the offset for every factor.
    EXPECT_EQ(mean, c.offset) << c.name;
  }
}

class RawLinearHolderTest : public MeasurementTest {
 protected:
  /// A local column with these parameters over a short sequence of raw values.
  void Make(const std::vector<double>& parameters, const std::vector<double>& raw) {
    // Calling this again replaces both pointers with new instances, which gives each case of a
    // loop its own column.
    column_ = New(u"local_column");
    // Empty parameters leave the attribute unset, which is how the cases without parameters are
    // made.
    if (!parameters.empty()) SetDoubles(column_, u"generation_parameters", parameters);
    sequence_ = New(u"short_sequence");
    SetDoubles(sequence_, u"values", raw);
    Link(column_, u"values", sequence_);
  }

  // `T` and `type` must name the same type: the holder goes by the type code when it fills the
  // buffer, and nothing here ties the two together.
  template <class T>
  std::vector<T> Read(uint32_t type, uint64_t start, int32_t count) {
    std::vector<T> values(static_cast<std::size_t>(count));
    EXPECT_TRUE(holder_.ReadConverted(*sequence_, sequence_->GetChannelIndex(u"values"), start,
                                      count, type, values.data()));
    return values;
  }

  ToInstDa* column_ = nullptr;
  ToInstDa* sequence_ = nullptr;
  RawLinearCalculatorHolder holder_;
};

TEST_F(RawLinearHolderTest, ReadsScaledValuesInTheAskedType) {
  Make({10.0, 0.5}, {0.0, 100.0, -100.0});
  CreateRawLinearCalculator(holder_, *column_, TypeCode(ValueType::Int16));
  EXPECT_EQ(holder_.rawType, TypeCode(ValueType::Int16));
  // Raw 0, 100 and -100 become 10, 60 and -40. The start position counts from 0, so the next read,
  // from 1, skips the 10.
  EXPECT_EQ(Read<double>(TypeCode(ValueType::Float64), 0, 3),
            (std::vector<double>{10.0, 60.0, -40.0}));
  EXPECT_EQ(Read<int32_t>(TypeCode(ValueType::Int32), 1, 2), (std::vector<int32_t>{60, -40}));
  EXPECT_EQ(Read<uint16_t>(TypeCode(ValueType::UInt16), 0, 2), (std::vector<uint16_t>{10, 60}));

  // Past the end the data cache refuses the raw values.
  std::vector<double> beyond(2);
  // Two values from position 2 would need four stored values, but there are three.
  EXPECT_FALSE(holder_.ReadConverted(*sequence_, sequence_->GetChannelIndex(u"values"), 2, 2,
                                     TypeCode(ValueType::Float64), beyond.data()));
}

TEST_F(RawLinearHolderTest, AScaledValueThatDoesNotFitIsAnError) {
  Make({10.0, 0.5}, {0.0, -100.0});
  CreateRawLinearCalculator(holder_, *column_, TypeCode(ValueType::Int16));
  std::vector<uint8_t> bytes(2);
  // Raw 0 gives 10, which fits a UInt8, but raw -100 gives 10 - 50 = -40, which does not; the read
  // throws instead of wrapping or clamping the value.
  EXPECT_EQ(FailureOf([&] {
              holder_.ReadConverted(*sequence_, sequence_->GetChannelIndex(u"values"), 0, 2,
                                    TypeCode(ValueType::UInt8), bytes.data());
            }).first,
            Code(Status::BulkReadFailed));
}

TEST_F(RawLinearHolderTest, ParametersAreReadBeforeTheTypeIsJudged) {
  struct Case {
    const char* name;
    std::vector<double> parameters;
    uint32_t rawType;
    std::u16string message;
  };
  // The second case has two faults, and the message about the parameters must win. Raw type 0 is
  // reported like an unsupported type.
  const std::vector<Case> cases{
      {"no parameters",
       {},
       TypeCode(ValueType::Int16),
       u"Cannot get generation parameters for raw linear channel"},
      {"no parameters, texts",
       {},
       TypeCode(ValueType::String),
       u"Cannot get generation parameters for raw linear channel"},
      {"texts", {1.0, 2.0}, TypeCode(ValueType::String), u"raw type does not support scaling"},
      {"no value instance", {1.0, 2.0}, 0, u"raw type does not support scaling"},
  };
  for (const Case& c : cases) {
    Make(c.parameters, {1.0});
    // A new holder per case, so the null check below can only reflect this failed creation.
    RawLinearCalculatorHolder holder;
    const auto [code, message] =
        FailureOf([&] { CreateRawLinearCalculator(holder, *column_, c.rawType); });
    EXPECT_EQ(code, Code(Status::BulkReadFailed)) << c.name;
    EXPECT_NE(message.find(c.message), std::u16string::npos) << c.name;
    EXPECT_EQ(holder.calculator, nullptr) << c.name;
  }
}

}  // namespace
}  // namespace hv::orv::test
