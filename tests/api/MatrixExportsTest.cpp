// Channels of every value type as a C client makes them in both kinds of matrix, finds them
// again after commit and reopening, and deletes them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ApiFixture.hpp"
#include "orv/orv.h"

namespace hv::orv::test {
namespace {

// Each parameterized test runs once per matrix type, 3 and 2. The main test creates a channel of
// each listed type, writes values into one, commits and drops its handles; it then opens a store
// on the same file again, finds the measurement by the saved key, and reads, checks and deletes
// channels. A single status variable runs through the calls of a test, so it is set back to 0
// after a refusal that was expected. The other tests pass a channel to a matrix of a different
// store and ask for matrix types that are refused.
struct TypedChannel {
  std::u16string name;
  uint32_t type;
  std::u16string datatype;
};

// The last column is the text the channel's datatype must give after reopening, so ORV_TYPE_UINT8
// has to read back as DT_BYTE and ORV_TYPE_TIME as DT_DATE. The test also looks up "text", "float"
// and "double" by name, so those rows must stay, and "double" must stay FLOAT64.
const std::vector<TypedChannel> kEveryType = {
    {u"text", ORV_TYPE_STRING, u"DT_STRING"},      {u"short", ORV_TYPE_INT16, u"DT_SHORT"},
    {u"float", ORV_TYPE_FLOAT32, u"DT_FLOAT"},     {u"byte", ORV_TYPE_UINT8, u"DT_BYTE"},
    {u"long", ORV_TYPE_INT32, u"DT_LONG"},         {u"double", ORV_TYPE_FLOAT64, u"DT_DOUBLE"},
    {u"longlong", ORV_TYPE_INT64, u"DT_LONGLONG"}, {u"time", ORV_TYPE_TIME, u"DT_DATE"},
};

// 1e300 is far beyond the range of a 32-bit float, so a detour through FLOAT32 would show in the
// comparison.
const std::vector<double> kValues = {1.5, -0.0, 1e300};

class MatrixExportsTest : public LibraryTest, public testing::WithParamInterface<uint16_t> {
 protected:
  // The matrix type is part of the name, giving matrix3.rwf and matrix2.rwf, so the two kinds do
  // not share a file.
  std::string File() const { return "matrix" + std::to_string(GetParam()) + ".rwf"; }

  // Uses its own status, so the caller's stays untouched. A failed read is recorded with EXPECT
  // because ASSERT cannot be used in a function that returns a value. The message narrows the path
  // unit by unit, which suits the ASCII paths used here.
  static std::u16string TextAt(void* node, std::u16string_view path) {
    int32_t status = 0;
    const Text text = Text::Adopt(orvNodeGetScalarString(node, Text(path), &status));
    EXPECT_EQ(status, 0) << std::string(path.begin(), path.end());
    return text.Value();
  }
};

TEST_P(MatrixExportsTest, ChannelsAreMadeFoundAgainAfterReopeningAndDeleted) {
  int32_t status = 0;
  std::u16string key;
  {
    // The enclosing block ends the first store's handles before the file is opened again; only the
    // key text outlives it.
    Held<orvStore> store = NewRwfStore(File(), status);
    ASSERT_EQ(status, 0);
    Held<orvInstance> measurement(
        orvStoreCreateInstanceByEntityName(store, Text(u"measurement"), &status));
    ASSERT_EQ(status, 0);
    Held<orvMatrix> matrix(orvInstanceGetTypedMatrix(measurement, GetParam(), &status));
    ASSERT_EQ(status, 0);
    EXPECT_EQ(orvMatrixGetMatrixType(matrix, &status), GetParam());
    for (const TypedChannel& wanted : kEveryType) {
      Held<orvInstance> channel(
          orvMatrixCreateChannel(matrix, Text(wanted.name), wanted.type, &status));
      ASSERT_EQ(status, 0);
      // INT8 is the type of no row, yet the call must return the existing channel: the name
      // decides, and the requested type matters only when a channel has to be created.
      Held<orvInstance> found(
          orvMatrixGetOrCreateChannel(matrix, Text(wanted.name), ORV_TYPE_INT8, &status));
      EXPECT_EQ(found.Get(), channel.Get());
    }
    Held<orvBulk> bulk(orvMatrixGetBulkByName(matrix, Text(u"double"), &status));
    ASSERT_EQ(status, 0);
    Held<orvContainer> values(orvCreateContainer(&status));
    orvContainerSetArrayFloat64(values, kValues.data(), static_cast<uint32_t>(kValues.size()),
                                &status);
    orvBulkSetValues(bulk, values, &status);
    ASSERT_EQ(status, 0);
    // "text" already exists, so this refusal shows that channel names are compared without regard
    // to case.
    Held<orvInstance> twice(
        orvMatrixCreateChannel(matrix, Text(u"TEXT"), ORV_TYPE_STRING, &status));
    EXPECT_EQ(status, ORV_STATUS_INVALID_CHANNEL_NAME);
    // The expected refusal must not carry over into the key and commit calls, whose outcome the
    // next ASSERT checks together.
    status = 0;
    key = Text::Adopt(orvInstanceGetKey(measurement, &status)).Value();
    orvStoreCommitTransaction(store, &status);
    ASSERT_EQ(status, 0);
  }

  Held<orvStore> store = NewRwfStore(File(), status);
  ASSERT_EQ(status, 0);
  Held<orvInstance> measurement(orvStoreEvalInstKey(store, Text(key), &status));
  ASSERT_EQ(status, 0);
  Held<orvMatrix> matrix(orvInstanceGetMatrix(measurement, &status));
  ASSERT_EQ(status, 0);
  // A fresh measurement gets type 2 from orvInstanceGetMatrix, as MatrixTypesTest checks, so the
  // run with type 3 is the one that tells a stored kind from the default.
  EXPECT_EQ(orvMatrixGetMatrixType(matrix, &status), GetParam())
      << "the kind the store manager reads from the store";
  for (const TypedChannel& wanted : kEveryType) {
    EXPECT_EQ(orvMatrixDoesChannelExist(matrix, Text(wanted.name), &status), 1);
    Held<orvInstance> channel(orvMatrixGetChannel(matrix, Text(wanted.name), &status));
    ASSERT_EQ(status, 0);
    EXPECT_EQ(TextAt(channel, u"datatype"), wanted.datatype);
    // The path steps from the channel to its local column and reads the name there, so the column
    // must have been stored along with the channel.
    EXPECT_EQ(TextAt(channel, u"local_columns.name"), wanted.name);
  }

  Held<orvInstance> channel(orvMatrixGetChannel(matrix, Text(u"double"), &status));
  Held<orvBulk> bulk(orvMatrixGetBulk(matrix, channel, &status));
  ASSERT_EQ(status, 0);
  EXPECT_EQ(orvBulkGetType(bulk, &status), static_cast<uint32_t>(ORV_TYPE_FLOAT64));
  Held<orvContainer> values(orvBulkGetValues(bulk, &status));
  ASSERT_EQ(status, 0);
  // This has to be an ASSERT: the vector below is built from a bare pointer and kValues.size(),
  // and a shorter container would be read past its end.
  ASSERT_EQ(orvContainerSize(values, &status), kValues.size());
  const double* read = orvContainerGetArrayFloat64(values, &status);
  EXPECT_EQ(std::vector<double>(read, read + kValues.size()), kValues);

  Held<orvInstance> doomed(orvMatrixGetChannel(matrix, Text(u"float"), &status));
  orvMatrixDeleteChannel(matrix, doomed, &status);
  ASSERT_EQ(status, 0);
  // For a missing channel the existence query answers 0 and leaves status at 0, while fetching the
  // same channel below reports ORV_STATUS_NO_DATA.
  EXPECT_EQ(orvMatrixDoesChannelExist(matrix, Text(u"float"), &status), 0);
  EXPECT_EQ(status, 0);
  Held<orvInstance> gone(orvMatrixGetChannel(matrix, Text(u"float"), &status));
  EXPECT_EQ(status, ORV_STATUS_NO_DATA);
  status = 0;
  orvMatrixGetChannel(matrix, nullptr, &status);
  EXPECT_EQ(status, ORV_STATUS_INVALID_ARGUMENT);
}

TEST_P(MatrixExportsTest, ChannelOfAnotherStoreGetsNoBulk) {
  int32_t status = 0;
  // The measurement handle ends with the lambda, so the returned matrix has to work without it.
  // Status is captured by reference, and failures reach the ASSERT below.
  const auto matrixOf = [&](orvStore store) {
    Held<orvInstance> measurement(
        orvStoreCreateInstanceByEntityName(store, Text(u"measurement"), &status));
    return Held<orvMatrix>(orvInstanceGetTypedMatrix(measurement, GetParam(), &status));
  };
  Held<orvStore> store = NewRwfStore(File(), status);
  Held<orvMatrix> matrix = matrixOf(store);
  Held<orvStore> other = NewRwfStore("other-" + File(), status);
  Held<orvMatrix> otherMatrix = matrixOf(other);
  Held<orvInstance> foreign(
      orvMatrixCreateChannel(otherMatrix, Text(u"speed"), ORV_TYPE_FLOAT64, &status));
  ASSERT_EQ(status, 0);

  Held<orvBulk> refused(orvMatrixGetBulk(matrix, foreign, &status));
  EXPECT_EQ(status, ORV_STATUS_INVALID_CHANNEL);
  EXPECT_EQ(refused.Get(), nullptr);
  status = 0;

  // The local column is the other store's own: it keeps that store alive once every other
  // handle of it has gone.
  Held<orvInstance> column(orvNodeGetInstance(foreign, Text(u"local_columns"), &status));
  ASSERT_EQ(status, 0);
  refused = {};
  foreign = {};
  otherMatrix = {};
  other = {};
  EXPECT_EQ(TextAt(column, u"name"), u"speed");
}

// The generated names become the test suffixes, which must be unique and free of spaces; a further
// type needs its own name here, since everything but 3 is called CompressibleVectors.
INSTANTIATE_TEST_SUITE_P(BothKinds, MatrixExportsTest, testing::Values(3, 2),
                         [](const testing::TestParamInfo<uint16_t>& kind) {
                           return kind.param == 3 ? "Vectors" : "CompressibleVectors";
                         });

class MatrixTypesTest : public LibraryTest {};

TEST_F(MatrixTypesTest, AreCheckedAtTheMeasurement) {
  int32_t status = 0;
  Held<orvStore> store = NewRwfStore("matrix-types.rwf", status);
  Held<orvInstance> measurement(
      orvStoreCreateInstanceByEntityName(store, Text(u"measurement"), &status));
  ASSERT_EQ(status, 0);
  // 0 and 4 lie on either side of the accepted types 2 and 3. Both refusals leave the measurement
  // usable, as the untyped call below still gets a matrix from it.
  Held<orvMatrix> empty(orvInstanceGetTypedMatrix(measurement, 0, &status));
  EXPECT_EQ(status, ORV_STATUS_INVALID_MATRIX_TYPE);
  status = 0;
  Held<orvMatrix> unknown(orvInstanceGetTypedMatrix(measurement, 4, &status));
  EXPECT_EQ(status, ORV_STATUS_INVALID_MATRIX_TYPE);
  status = 0;
  Held<orvMatrix> matrix(orvInstanceGetMatrix(measurement, &status));
  EXPECT_EQ(orvMatrixGetMatrixType(matrix, &status), 2);
  orvMatrixSetProperty(matrix, 1, 1, &status);
  EXPECT_EQ(status, ORV_STATUS_NOT_IMPLEMENTED);
}

}  // namespace
}  // namespace hv::orv::test
