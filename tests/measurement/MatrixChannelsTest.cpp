// Channels made, found, renamed and deleted through both kinds of matrix, on RWF stores that are
// committed and opened again.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "MatrixFixture.hpp"
#include "orv/IEntity.hpp"
#include "orv/ValueType.hpp"

namespace hv::orv::test {
namespace {

// Runs each test once per matrix kind, so what is expected here holds for both kinds. Where they
// differ, the test asks KeepsSubmatrices.
class MatrixKindTest : public MatrixTest, public testing::WithParamInterface<uint16_t> {
 protected:
  uint16_t Kind() const { return GetParam(); }
  // The compressible kind stores one submatrix per channel, the vector kind none. The expected
  // submatrix counts below follow from this.
  bool KeepsSubmatrices() const { return Kind() == kCompressibleVectors; }
  // The number of the kind is part of the file name, so the runs for the two kinds do not share a
  // file.
  std::string File(std::string_view name) const {
    return std::string(name) + std::to_string(Kind()) + ".rwf";
  }
};

// A channel to make, with the text its `datatype` attribute must show afterwards.
struct TypedChannel {
  std::u16string name;
  ValueType type;
  std::u16string datatype;
};

// The types from which a channel can be made in these tests; Int8 and UInt32 are refused further
// down.
const std::vector<TypedChannel> kEveryType = {
    {u"text", ValueType::String, u"DT_STRING"},      {u"short", ValueType::Int16, u"DT_SHORT"},
    {u"float", ValueType::Float32, u"DT_FLOAT"},     {u"byte", ValueType::UInt8, u"DT_BYTE"},
    {u"long", ValueType::Int32, u"DT_LONG"},         {u"double", ValueType::Float64, u"DT_DOUBLE"},
    {u"longlong", ValueType::Int64, u"DT_LONGLONG"}, {u"time", ValueType::Time, u"DT_DATE"},
};

// Changes ASCII letters only and leaves other characters as they are. It turns stored names into
// ones that differ in case alone, to show that lookups ignore case.
std::u16string Upper(std::u16string text) {
  for (char16_t& c : text) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return text;
}

// Makes one channel per type, commits, then opens the file again and checks each channel, its
// local column and, for the compressible kind, its submatrix. The first block ends the store and
// its wrappers, so the second half sees only what was written.
TEST_P(MatrixKindTest, ChannelsOfEveryTypeSurviveCommitAndReopening) {
  {
    const OpenStore store = OpenFile(File("every"), true);
    const tInterfacePtr<IInstance> measurement = NewMeasurement(store);
    const tInterfacePtr<IMatrix> matrix = TypedMatrix(*measurement, Kind());
    EXPECT_EQ(matrix->GetMatrixType(), Kind());
    for (const TypedChannel& wanted : kEveryType) {
      auto channel = tInterfacePtr<IInstance>::Adopt(
          matrix->CreateChannel(wanted.name, TypeCode(wanted.type)));
      auto found = tInterfacePtr<IInstance>::Adopt(matrix->GetChannel(Upper(wanted.name)));
      EXPECT_EQ(found.Get(), channel.Get()) << "one object per channel while it is held";
      EXPECT_TRUE(matrix->DoesChannelExist(wanted.name));
    }
    // Eight channels give eight submatrices for the compressible kind and none for the vector
    // kind.
    EXPECT_EQ(Related(store, *measurement, u"submatrices"),
              KeepsSubmatrices() ? static_cast<int32_t>(kEveryType.size()) : 0);
    // Without the commit the reopened file would not hold the measurement and its channels.
    store.store->CommitTransaction();
  }

  const OpenStore reopened = OpenFile(File("every"), false);
  const tInterfacePtr<IInstance> measurement = reopened.Wrap(Find(reopened, u"measurement", u"m"));
  // No kind is asked for, so the answer has to come from what is stored.
  const auto matrix = tInterfacePtr<IMatrix>::Adopt(measurement->GetMatrix());
  EXPECT_EQ(matrix->GetMatrixType(), Kind()) << "the store manager tells the kind from the store";
  for (const TypedChannel& wanted : kEveryType) {
    SCOPED_TRACE(Narrow(wanted.name));
    auto channel = tInterfacePtr<IInstance>::Adopt(matrix->GetChannel(wanted.name));
    EXPECT_EQ(Text(*channel, u"name"), wanted.name);
    EXPECT_EQ(Text(*channel, u"datatype"), wanted.datatype);
    // Goes from the channel through `local_columns` to its column, where the attributes that
    // describe the stored values lie.
    const tInterfacePtr<INode> column = Query<INode>(
        tInterfacePtr<IInstance>::Adopt(Query<INode>(channel.Get())->GetInstance(u"local_columns"))
            .Get());
    // The column carries the channel's name as well, as does the submatrix below.
    EXPECT_EQ(column->GetScalarString(u"name"), wanted.name);
    EXPECT_EQ(column->GetScalarInt16(u"global_flag"), 15);
    EXPECT_EQ(column->GetScalarInt16(u"independent"), 0);
    EXPECT_EQ(column->GetScalarInt32(u"sequence_representation"), 0) << "explicit";
    if (KeepsSubmatrices()) {
      auto submatrix = tInterfacePtr<IInstance>::Adopt(column->GetInstance(u"submatrix"));
      EXPECT_EQ(Text(*submatrix, u"name"), wanted.name);
    }
  }

  // Deleting works on a channel read back from the file, not just on one made in the same session.
  // `doomed` is held on purpose, to show that the wrapper outlives its instance and then reports
  // the deletion.
  auto doomed = tInterfacePtr<IInstance>::Adopt(matrix->GetChannel(u"double"));
  matrix->DeleteChannel(doomed.Get());
  EXPECT_FALSE(matrix->DoesChannelExist(u"double"));
  EXPECT_EQ(FailureOf([&] { matrix->GetChannel(u"double"); }).code, Code(Status::NoData));
  // Seven of the eight channels remain; the submatrix count drops with them where there are
  // submatrices.
  const int32_t left = static_cast<int32_t>(kEveryType.size()) - 1;
  EXPECT_EQ(Related(reopened, *measurement, u"measurement_quantities"), left);
  EXPECT_EQ(Related(reopened, *measurement, u"submatrices"), KeepsSubmatrices() ? left : 0)
      << "a channel's submatrix goes with it";
  EXPECT_EQ(FailureOf([&] { Text(*doomed, u"name"); }).code, Code(Status::InstanceDeleted));
}

// After each refusal the relations must still count the one good channel, so a creation that fails
// halfway may not leave a quantity or a submatrix in the store.
TEST_P(MatrixKindTest, RefusedChannelsLeaveNothingBehind) {
  const OpenStore store = OpenFile(File("refused"), true);
  const tInterfacePtr<IInstance> measurement = NewMeasurement(store);
  const tInterfacePtr<IMatrix> matrix = TypedMatrix(*measurement, Kind());
  auto first = tInterfacePtr<IInstance>::Adopt(
      matrix->CreateChannel(u"Voltage", TypeCode(ValueType::Float64)));

  struct Case {
    std::u16string name;
    ValueType type;
    Status status;
    std::u16string_view message;
  };
  // The second case differs from the existing channel in both case and type, and is still refused
  // for its name. The last two names are free, so only the type can be the reason there.
  const std::vector<Case> cases = {
      {u"Voltage", ValueType::Float64, Status::InvalidChannelName,
       u"a channel with this name already exists"},
      {u"VOLTAGE", ValueType::Int16, Status::InvalidChannelName,
       u"a channel with this name already exists"},
      {u"", ValueType::Float64, Status::InvalidChannelName,
       u"Cannot create channel with empty name"},
      {u"int8", ValueType::Int8, Status::IllegalConversion, u"illegal type conversion"},
      {u"uint32", ValueType::UInt32, Status::IllegalConversion, u"illegal type conversion"},
  };
  for (const Case& refused : cases) {
    SCOPED_TRACE(Narrow(refused.name));
    const Failure failure =
        FailureOf([&] { matrix->CreateChannel(refused.name, TypeCode(refused.type)); });
    EXPECT_EQ(failure.code, Code(refused.status));
    EXPECT_TRUE(EndsWith(failure.message, refused.message)) << Narrow(failure.message);
    EXPECT_EQ(Related(store, *measurement, u"measurement_quantities"), 1);
    EXPECT_EQ(Related(store, *measurement, u"submatrices"), KeepsSubmatrices() ? 1 : 0);
    // Checked for these cases alone, because the duplicate names do belong to an existing channel.
    if (refused.status == Status::IllegalConversion) {
      EXPECT_FALSE(matrix->DoesChannelExist(refused.name));
    }
  }
  // The variant that may return an existing channel applies the same rule against empty names.
  EXPECT_EQ(FailureOf([&] { matrix->GetOrCreateChannel(u"", TypeCode(ValueType::Float64)); }).code,
            Code(Status::InvalidChannelName));

  // CreateChannel refuses Int8, but here the name is found first, ignoring case, and the type is
  // not looked at.
  auto again = tInterfacePtr<IInstance>::Adopt(
      matrix->GetOrCreateChannel(u"voltage", TypeCode(ValueType::Int8)));
  EXPECT_EQ(again.Get(), first.Get()) << "the type matters only when a channel is made";
  auto made = tInterfacePtr<IInstance>::Adopt(
      matrix->GetOrCreateChannel(u"Current", TypeCode(ValueType::Int32)));
  EXPECT_EQ(Text(*made, u"datatype"), u"DT_LONG");
  // One more than before: the first call returned an existing channel and the second made a new
  // one.
  EXPECT_EQ(Related(store, *measurement, u"measurement_quantities"), 2);

  EXPECT_EQ(FailureOf([&] { matrix->GetChannel(u"none"); }).code, Code(Status::NoData));
  EXPECT_EQ(FailureOf([&] { matrix->GetBulkByName(u"none"); }).code, Code(Status::NoData));
  EXPECT_FALSE(matrix->DoesChannelExist(u"none"));
  // A null channel is reported with its own status and message, not as a missing channel.
  for (const Failure& failure : {FailureOf([&] { matrix->DeleteChannel(nullptr); }),
                                 FailureOf([&] { matrix->RenameChannel(nullptr, u"x"); })}) {
    EXPECT_EQ(failure.code, Code(Status::InvalidChannel));
    EXPECT_TRUE(EndsWith(failure.message, u"channel not set"));
  }
  EXPECT_EQ(FailureOf([&] { matrix->GetBulk(nullptr); }).code, Code(Status::InvalidChannel));
}

TEST_P(MatrixKindTest, RenameKeepsNamesApart) {
  const OpenStore store = OpenFile(File("rename"), true);
  const tInterfacePtr<IInstance> measurement = NewMeasurement(store);
  const tInterfacePtr<IMatrix> matrix = TypedMatrix(*measurement, Kind());
  auto abc =
      tInterfacePtr<IInstance>::Adopt(matrix->CreateChannel(u"abc", TypeCode(ValueType::Float64)));
  auto other = tInterfacePtr<IInstance>::Adopt(
      matrix->CreateChannel(u"other", TypeCode(ValueType::Float64)));

  // Accepted without an error, but nothing is written. The name clash found is with the channel
  // itself, so it does not count as taken.
  matrix->RenameChannel(abc.Get(), u"ABC");
  EXPECT_EQ(Text(*abc, u"name"), u"abc") << "its own name in other case is not written";
  // The comparison with other channels ignores case, so "OTHER" clashes with "other".
  const Failure taken = FailureOf([&] { matrix->RenameChannel(abc.Get(), u"OTHER"); });
  EXPECT_EQ(taken.code, Code(Status::InvalidChannelName));
  EXPECT_TRUE(EndsWith(taken.message, u"cannot rename because channel name is already in use"));
  EXPECT_EQ(FailureOf([&] { matrix->RenameChannel(abc.Get(), u""); }).code,
            Code(Status::InvalidChannelName));
  // Neither refusal changed the stored name.
  EXPECT_EQ(Text(*abc, u"name"), u"abc");

  matrix->RenameChannel(abc.Get(), u"renamed");
  EXPECT_EQ(Text(*abc, u"name"), u"renamed");
  EXPECT_FALSE(matrix->DoesChannelExist(u"abc"));
  // The new name leads to the same object and the old one to nothing, while the other channel is
  // unaffected.
  EXPECT_EQ(tInterfacePtr<IInstance>::Adopt(matrix->GetChannel(u"RENAMED")).Get(), abc.Get());
  EXPECT_EQ(tInterfacePtr<IInstance>::Adopt(matrix->GetChannel(u"other")).Get(), other.Get());
}

// The entity for new channels must be the one the measurement's relation refers to, or a subtype
// of it. It is checked when it is set, not when a channel is made.
TEST_P(MatrixKindTest, ChannelEntityMustStandInTheRelation) {
  const OpenStore store = OpenFile(File("entity"), true);
  const tInterfacePtr<IInstance> measurement = NewMeasurement(store);
  const tInterfacePtr<IMatrix> matrix = TypedMatrix(*measurement, Kind());
  matrix->SetEntityOfToBeCreatedChannels(store.Entity(u"channel").Get());
  const Failure wrong =
      FailureOf([&] { matrix->SetEntityOfToBeCreatedChannels(store.Entity(u"test").Get()); });
  EXPECT_EQ(wrong.code, Code(Status::InvalidArgument));
  EXPECT_TRUE(EndsWith(wrong.message, u"Entity is not a subtype of the referenced channel entity"));
  auto kept =
      tInterfacePtr<IInstance>::Adopt(matrix->CreateChannel(u"a", TypeCode(ValueType::Int16)));
  // The refused call did not overwrite or clear the entity set before it.
  EXPECT_NE(kept->IsKindOf(store.Entity(u"channel").Get()), 0) << "the earlier setting stays";
  // Null is accepted and takes the setting back; channels can still be made afterwards.
  matrix->SetEntityOfToBeCreatedChannels(nullptr);
  auto plain =
      tInterfacePtr<IInstance>::Adopt(matrix->CreateChannel(u"b", TypeCode(ValueType::Int16)));
  EXPECT_EQ(Text(*plain, u"datatype"), u"DT_SHORT");
}

// The matrix outlives the deletion of its measurement. Work that needs the measurement then fails
// with InstanceDeleted.
TEST_P(MatrixKindTest, DeletedMeasurementRefusesChannelWork) {
  const OpenStore store = OpenFile(File("gone"), true);
  const tInterfacePtr<IInstance> measurement = NewMeasurement(store);
  const tInterfacePtr<IMatrix> matrix = TypedMatrix(*measurement, Kind());
  auto channel =
      tInterfacePtr<IInstance>::Adopt(matrix->CreateChannel(u"a", TypeCode(ValueType::Int16)));
  measurement->DeleteInstance();
  EXPECT_EQ(FailureOf([&] { matrix->CreateChannel(u"b", TypeCode(ValueType::Int16)); }).code,
            Code(Status::InstanceDeleted));
  EXPECT_EQ(FailureOf([&] { measurement->GetMatrix(); }).code, Code(Status::InstanceDeleted));
  // The kind is still answered, since the matrix does not need the deleted instance for it.
  EXPECT_EQ(matrix->GetMatrixType(), Kind());
}

INSTANTIATE_TEST_SUITE_P(BothKinds, MatrixKindTest, testing::Values(kVectors, kCompressibleVectors),
                         [](const testing::TestParamInfo<uint16_t>& kind) {
                           // Gives the two runs readable names; GoogleTest accepts only letters,
                           // digits and underscores here.
                           return kind.param == kVectors ? "Vectors" : "CompressibleVectors";
                         });

}  // namespace
}  // namespace hv::orv::test
