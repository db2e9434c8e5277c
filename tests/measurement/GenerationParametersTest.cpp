/*
 * Checks reading and writing the two generation parameters of a local column, which lie either in
 * its own attribute or in the value sequence it refers to. Each test builds fresh instances, reads
 * into outputs preset to a marker value, and compares status, outputs and stored values. The
 * marker tells an output that was set to zero from one that was not written.
 */
#include "measurement/GenerationParameters.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "measurement/MeasurementFixture.hpp"

namespace hv::orv::test {
namespace {

using GenerationParametersTest = MeasurementTest;

constexpr double kUntouched = -99.5;

// Where the parameters lie, what a read gives, and what a write of (10, 20) leaves there.
TEST_F(GenerationParametersTest, OwnParametersFirstThenTheValueSequence) {
  struct Case {
    const char* name;
    std::vector<double> own;       // "generation_parameters"; empty: none stored
    std::vector<double> sequence;  // the values of the "values" sequence; empty: no sequence
    double p0, p1;
    std::vector<double> ownAfter, sequenceAfter;
  };
  const std::vector<Case> cases{
      {"one own", {5.0}, {}, 5.0, 0.0, {10.0}, {}},
      {"three own", {1.0, 2.0, 3.0}, {7.0, 8.0}, 1.0, 2.0, {10.0, 20.0, 3.0}, {7.0, 8.0}},
      {"sequence", {}, {7.0, 8.0, 9.0}, 7.0, 8.0, {}, {10.0, 20.0, 9.0}},
      {"short sequence", {}, {7.0}, 7.0, 0.0, {}, {10.0}},
      {"none", {}, {}, kUntouched, kUntouched, {}, {}},
  };
  for (const Case& c : cases) {
    ToInstDa* column = New(u"local_column");
    if (!c.own.empty()) SetDoubles(column, u"generation_parameters", c.own);
    ToInstDa* sequence = nullptr;
    if (!c.sequence.empty()) {
      sequence = New(u"double_sequence");
      SetDoubles(sequence, u"values", c.sequence);
      Link(column, u"values", sequence);
    }
    double p0 = kUntouched;
    double p1 = kUntouched;
    EXPECT_EQ(ReadGenerationParameters(column, p0, p1), Err::Ok) << c.name;
    EXPECT_EQ(p0, c.p0) << c.name;
    EXPECT_EQ(p1, c.p1) << c.name;

    EXPECT_EQ(WriteGenerationParameters(column, 10.0, 20.0), Err::Ok) << c.name;
    // Also shows that a write to the sequence does not create own parameters: in those cases the
    // list stays empty.
    EXPECT_EQ(Doubles(column, u"generation_parameters"), c.ownAfter) << c.name;
    if (sequence != nullptr) {
      EXPECT_EQ(Doubles(sequence, u"values"), c.sequenceAfter) << c.name;
    }
  }
}

// Differs from the "none" case above in that a sequence is linked but holds no values.
TEST_F(GenerationParametersTest, AnEmptySequenceLeavesTheOutputs) {
  ToInstDa* column = New(u"local_column");
  Link(column, u"values", New(u"double_sequence"));
  double p0 = kUntouched;
  double p1 = kUntouched;
  EXPECT_EQ(ReadGenerationParameters(column, p0, p1), Err::Ok);
  EXPECT_EQ(p0, kUntouched);
  EXPECT_EQ(p1, kUntouched);
  // Nothing is there to overwrite, and that counts as success.
  EXPECT_EQ(WriteGenerationParameters(column, 1.0, 2.0), Err::Ok);
}

TEST_F(GenerationParametersTest, AFailedReadGivesItsStatus) {
  // Texts that are no numbers do not read as Float64.
  ToInstDa* column = New(u"local_column");
  ToInstDa* sequence = New(u"string_sequence");
  const tfx::String texts[2] = {u"one", u"two"};
  ASSERT_EQ(sequence->SetVal(u"values", 1, 2, texts, cValTypDa::Text), Err::Ok);
  Link(column, u"values", sequence);
  double p0 = kUntouched;
  double p1 = kUntouched;
  EXPECT_EQ(ReadGenerationParameters(column, p0, p1), Err::OutOfRange);
  // Neither output is touched on failure, so a caller's defaults survive.
  EXPECT_EQ(p0, kUntouched);
  EXPECT_EQ(p1, kUntouched);
}

}  // namespace
}  // namespace hv::orv::test
