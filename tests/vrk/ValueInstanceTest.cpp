/*
 * Checks the sequences that hold a column's values and the attributes added to single instances. A
 * sequence is made the first time it is asked for with a type code; later requests return that
 * same instance. The tests work through a store made anew by the fixture, and read the result back
 * through the entity, the stored type or the values themselves.
 */
#include <gtest/gtest.h>

#include "CoreTestFormat.hpp"
#include "orv/ValueType.hpp"

namespace vrk::test {
namespace {

using hv::orv::Status;
using hv::orv::ValueType;

class ValueInstanceTest : public CoreStoreTest {
 protected:
  ValueInstanceTest() : store_(NewStore()) {}

  // Every call makes a new channel with a new column, so a column from here starts without a
  // sequence.
  ToInstDa* Column() {
    ToInstDa* channel = Make(*store_, u"channel");
    return store_->CreateChild(channel, nullptr, u"local_columns");
  }

  StorePtr store_;
};

TEST_F(ValueInstanceTest, TheSequenceIsMadeOnDemandByType) {
  // Signed and unsigned integers of one width share a sequence entity, and Enum values go into a
  // string sequence.
  const struct {
    ValueType type;
    const char16_t* entity;
  } cases[] = {
      {ValueType::Int8, u"byte_sequence"},      {ValueType::UInt8, u"byte_sequence"},
      {ValueType::Int16, u"short_sequence"},    {ValueType::UInt16, u"short_sequence"},
      {ValueType::Int32, u"long_sequence"},     {ValueType::UInt32, u"long_sequence"},
      {ValueType::Int64, u"longlong_sequence"}, {ValueType::UInt64, u"longlong_sequence"},
      {ValueType::Float32, u"float_sequence"},  {ValueType::Float64, u"double_sequence"},
      {ValueType::String, u"string_sequence"},  {ValueType::Enum, u"string_sequence"},
      {ValueType::Time, u"time_sequence"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ToInstDa* column = Column();
    // Code 0 only looks, so it gives null before the sequence exists and the sequence afterwards.
    EXPECT_EQ(store_->GetValueInstance(column, 0), nullptr);
    ToInstDa* values = store_->GetValueInstance(column, static_cast<uint32_t>(c.type));
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->GetMyEntity()->GetName(), c.entity);
    EXPECT_NE(values->GetChannelIndex(u"values"), 0u);
    EXPECT_EQ(store_->GetValueInstance(column, 0), values);
    // Once a sequence exists the code no longer matters: an Int8 column asked for Float64 still
    // returns its byte_sequence.
    EXPECT_EQ(store_->GetValueInstance(column, static_cast<uint32_t>(ValueType::Float64)), values);
  }
}

TEST_F(ValueInstanceTest, Int64ValuesComeBackWhole) {
  ToInstDa* values = store_->GetValueInstance(Column(), static_cast<uint32_t>(ValueType::Int64));
  // The extremes would expose a detour through double, which has 53 bits of precision: INT64_MAX,
  // 9223372036854775807, would be rounded to 9223372036854775808.
  const int64_t written[] = {INT64_MIN, -1, INT64_MAX};
  ASSERT_EQ(values->SetVal(u"values", 1, 3, written, DataCache::cValTypDa::Int64),
            DataCache::Err::Ok);
  int64_t read[3] = {};
  ASSERT_EQ(values->GetVal(u"values", 1, 3, read, DataCache::cValTypDa::Int64), DataCache::Err::Ok);
  EXPECT_EQ(std::vector<int64_t>(read, read + 3), std::vector<int64_t>(written, written + 3));
}

TEST_F(ValueInstanceTest, CodesWithoutASequenceGiveNone) {
  // One column serves all the codes, so if any of them made a sequence, the later calls would
  // return it and fail too.
  ToInstDa* column = Column();
  for (const ValueType type : {ValueType::None, ValueType::Instance, ValueType::Store}) {
    EXPECT_EQ(store_->GetValueInstance(column, static_cast<uint32_t>(type)), nullptr);
  }
  EXPECT_EQ(store_->GetValueInstance(column, 12345), nullptr);
  // The instance must suit as well as the code: a test has no value sequence.
  EXPECT_EQ(store_->GetValueInstance(Make(*store_, u"test"), 10), nullptr);
}

TEST_F(ValueInstanceTest, InstanceAttributesKeepTheirExactTypeAndOrder) {
  ToInstDa* test = Make(*store_, u"test");
  // The names are deliberately unsorted, since zeta before alpha tells creation order from
  // alphabetical order.
  const struct {
    const char16_t* name;
    ValueType type;
    DataCache::cValTypDa stored;
  } cases[] = {
      {u"zeta", ValueType::UInt16, DataCache::cValTypDa::UInt16},
      {u"alpha", ValueType::Int8, DataCache::cValTypDa::Int8},
      {u"mid", ValueType::Float32, DataCache::cValTypDa::Float32},
      {u"when", ValueType::Time, DataCache::cValTypDa::Time},
      {u"text", ValueType::String, DataCache::cValTypDa::Text},
  };
  for (const auto& c : cases) {
    store_->CreateInstanceAttribute(test, c.name, static_cast<uint32_t>(c.type));
    EXPECT_EQ(test->GetInstanceAttributeType(c.name), c.stored);
  }
  hv::tfx::Vector<String> names;
  // The list is cleared before it is filled. If stale stayed, the size would be 6 instead of 5.
  names.push_back(u"stale");
  store_->ListInstanceAttributeNames(test, names);
  ASSERT_EQ(names.size(), std::size(cases));
  for (uint32_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], cases[i].name);

  // Attribute names ignore case, so ALPHA collides with the existing alpha.
  EXPECT_EQ(CodeOf([&] { store_->CreateInstanceAttribute(test, u"ALPHA", 3); }),
            static_cast<int32_t>(Status::InvalidArgument));
  EXPECT_EQ(CodeOf([&] { store_->CreateInstanceAttribute(test, u"", 3); }),
            static_cast<int32_t>(Status::InvalidArgument));
  // An unsupported type code has its own status, distinct from the one for a bad name.
  EXPECT_EQ(CodeOf([&] { store_->CreateInstanceAttribute(test, u"ref", 40); }),
            static_cast<int32_t>(Status::InstanceAttributeTypeNotSupported));
}

}  // namespace
}  // namespace vrk::test
