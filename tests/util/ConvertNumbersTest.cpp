/*
 * Runs ToConvertDa over arrays of numbers and timestamps and checks three things: the elements
 * written, the elements left alone and the status of the whole run. CodeOf derives the type code
 * from the C++ element type, and Converted fills a destination with a known value, converts over
 * it and returns it for comparison. Some tests change the marker fields of the fixture's
 * converter; gtest builds a new fixture for each test, so such a change ends with its test.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <vector>

#include "util/conv/ToConvertDa.hpp"

namespace DataCache {
namespace {

using hv::util::Timestamp;
using enum cValTypDa;

template <class T>
constexpr cValTypDa CodeOf() {
  if constexpr (std::is_same_v<T, uint8_t>) return UInt8;
  if constexpr (std::is_same_v<T, int8_t>) return Int8;
  if constexpr (std::is_same_v<T, int16_t>) return Int16;
  if constexpr (std::is_same_v<T, uint16_t>) return UInt16;
  if constexpr (std::is_same_v<T, int32_t>) return Int32;
  if constexpr (std::is_same_v<T, uint32_t>) return UInt32;
  if constexpr (std::is_same_v<T, int64_t>) return Int64;
  if constexpr (std::is_same_v<T, uint64_t>) return UInt64;
  if constexpr (std::is_same_v<T, float>) return Float32;
  if constexpr (std::is_same_v<T, double>) return Float64;
  if constexpr (std::is_same_v<T, Timestamp>) return Time;
}

Timestamp At(int16_t year, int16_t month, int16_t day, int16_t hour = 0, int16_t minute = 0,
             int16_t second = 0) {
  Timestamp t;
  t.Set(year, month, day, hour, minute, second);
  return t;
}

class ConvertNumbers : public testing::Test {
 protected:
  // Converts `in` over `out`, whose earlier contents show which elements were left alone.
  template <class D, class S>
  cErrCodeDa Convert(std::vector<D>& out, const std::vector<S>& in) {
    // The count comes from `in`, so `out` must hold at least as many elements. The codes follow
    // from D and S and so match the pointers.
    return converter.Convert(out.data(), CodeOf<D>(), in.data(), CodeOf<S>(),
                             static_cast<int32_t>(in.size()));
  }

  // Choose `before` so that no correct result equals it, or an element left alone cannot be told
  // from one written. The status is checked with EXPECT_EQ because gtest's fatal assertions do not
  // compile in a function that returns a value.
  template <class D, class S>
  std::vector<D> Converted(const std::vector<S>& in, D before, cErrCodeDa status) {
    std::vector<D> out(in.size(), before);
    EXPECT_EQ(Convert(out, in), status);
    return out;
  }

  ToConvertDa converter;
};

TEST_F(ConvertNumbers, RefusesPairsItDoesNotKnowWhateverTheCount) {
  int64_t dst = 5;
  const int64_t src = 7;
  const std::pair<int32_t, int32_t> pairs[] = {{9, 4},  {10, 4}, {12, 4}, {13, 4}, {14, 4},
                                               {1, 12}, {4, 14}, {3, 9},  {0, 4},  {15, 4},
                                               {4, -1}, {-7, 4}, {11, 13}};
  // The pair is judged before the count: an unknown pair is refused even with a count of 0 or -1,
  // while Int64 to Int64 with a count of 0 gives Ok and leaves 5 in place.
  for (const auto& [d, s] : pairs) {
    for (const int32_t count : {1, 0, -1}) {
      EXPECT_EQ(converter.Convert(&dst, cValTypDa(d), &src, cValTypDa(s), count),
                cErrCodeDa::PairNotSupported)
          << d << " " << s;
    }
  }
  EXPECT_EQ(dst, 5);
  EXPECT_EQ(converter.Convert(&dst, Int64, &src, Int64, 0), cErrCodeDa::Ok);
  EXPECT_EQ(dst, 5);
}

TEST_F(ConvertNumbers, TestsIntegerRangesAndReportsTheFailure) {
  // 1234567890 marks a missing value in int32_t and becomes 0, the marker of uint8_t. 300 and -1
  // do not fit, so their places keep 9.
  EXPECT_EQ(
      Converted<uint8_t>(std::vector<int32_t>{1234567890, 7, 300, -1}, 9, cErrCodeDa::OutOfRange),
      (std::vector<uint8_t>{0, 7, 9, 9}));
  // A failure does not end the run: -32767 is refused, yet 255 after it is written. In this pair
  // and the next, -32767 is read as a plain number, although it is what a missing value becomes
  // when written to int16_t.
  EXPECT_EQ(Converted<uint8_t>(std::vector<int16_t>{-32767, 255}, 9, cErrCodeDa::OutOfRange),
            (std::vector<uint8_t>{9, 255}));
  EXPECT_EQ(Converted<int32_t>(std::vector<int16_t>{-32767}, 9, cErrCodeDa::Ok),
            (std::vector<int32_t>{-32767}));
  EXPECT_EQ(Converted<int16_t>(std::vector<int64_t>{32767, -32768, 32768, -32769}, 9,
                               cErrCodeDa::OutOfRange),
            (std::vector<int16_t>{32767, -32768, 9, 9}));
  EXPECT_EQ(Converted<int16_t>(std::vector<int8_t>{-128}, 9, cErrCodeDa::Ok),
            (std::vector<int16_t>{-128}));
  EXPECT_EQ(Converted<int32_t>(std::vector<uint16_t>{65535}, 9, cErrCodeDa::Ok),
            (std::vector<int32_t>{65535}));
}

TEST_F(ConvertNumbers, ReadsU64AsSignedExceptIntoU8) {
  const std::vector<uint64_t> all = {UINT64_MAX};
  // All 64 bits set read as -1, so the value fits int32_t and becomes -1.0 as a double. uint32_t
  // keeps its unsigned reading: 4294967295 stays positive.
  EXPECT_EQ(Converted<int32_t>(all, 9, cErrCodeDa::Ok), (std::vector<int32_t>{-1}));
  EXPECT_EQ(Converted<uint8_t>(all, 9, cErrCodeDa::OutOfRange), (std::vector<uint8_t>{9}));
  EXPECT_EQ(Converted<double>(all, 9, cErrCodeDa::Ok), (std::vector<double>{-1.0}));
  EXPECT_EQ(Converted<int64_t>(all, 9, cErrCodeDa::Ok), (std::vector<int64_t>{-1}));
  EXPECT_EQ(Converted<uint64_t>(std::vector<int16_t>{-1}, 9, cErrCodeDa::Ok), all);
  EXPECT_EQ(Converted<double>(std::vector<uint32_t>{4294967295u}, 9, cErrCodeDa::Ok),
            (std::vector<double>{4294967295.0}));
}

TEST_F(ConvertNumbers, TestsFloatingValuesBeforeTruncatingThem) {
  const std::vector<double> values = {70000.0, 32767.0, -32768.9, -32768.0, 32767.9, -1.5};
  // Truncation alone would bring 32767.9 and -32768.9 into range; both are refused because the
  // value before truncation is outside. -1.5 is inside and is cut toward zero to -1.
  EXPECT_EQ(Converted<int16_t>(values, 9, cErrCodeDa::OutOfRange),
            (std::vector<int16_t>{9, 32767, 9, -32768, 9, -1}));
  EXPECT_EQ(
      Converted<uint8_t>(std::vector<double>{255.5, -0.5, 255.0, 0.9}, 9, cErrCodeDa::OutOfRange),
      (std::vector<uint8_t>{9, 9, 255, 0}));
  // INT32_MAX has no exact float; the nearest is 2147483648.0f, one too many. A test for <=
  // against the bound as a float would let it in. The same holds for INT64_MAX and 2^63 as a
  // double.
  EXPECT_EQ(Converted<int32_t>(std::vector<float>{2147483648.0f, -2147483648.0f}, 9,
                               cErrCodeDa::OutOfRange),
            (std::vector<int32_t>{9, INT32_MIN}));
  const double twoTo63 = 0x1p63;
  EXPECT_EQ(Converted<int64_t>(std::vector<double>{twoTo63, -twoTo63}, 9, cErrCodeDa::OutOfRange),
            (std::vector<int64_t>{9, INT64_MIN}));
  EXPECT_EQ(
      Converted<uint64_t>(std::vector<double>{twoTo63, 0x1p64, -1.0}, 9, cErrCodeDa::OutOfRange),
      (std::vector<uint64_t>{uint64_t{1} << 63, 9, 9}));
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(Converted<int32_t>(std::vector<double>{inf, -inf}, 9, cErrCodeDa::OutOfRange),
            (std::vector<int32_t>{9, 9}));
}

TEST_F(ConvertNumbers, CarriesMarkersOverToTheDestinationsMarkers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(Converted<uint8_t>(std::vector<double>{nan}, 9, cErrCodeDa::Ok),
            (std::vector<uint8_t>{0}));
  EXPECT_EQ(Converted<Timestamp>(std::vector<double>{nan}, Timestamp(), cErrCodeDa::Ok),
            (std::vector<Timestamp>{At(9999, 9, 9, 9, 9, 9)}));
  EXPECT_EQ(Converted<int64_t>(std::vector<Timestamp>{At(9999, 9, 9, 9, 9, 9)}, 9, cErrCodeDa::Ok),
            (std::vector<int64_t>{1234567890}));
  EXPECT_EQ(Converted<int16_t>(std::vector<int64_t>{1234567890}, 9, cErrCodeDa::Ok),
            (std::vector<int16_t>{-32767}));
  // A NaN that is not the marker carries no value either.
  const double signalling = std::bit_cast<double>(uint64_t{0x7FF0000000000001});
  EXPECT_EQ(Converted<int32_t>(std::vector<double>{signalling}, 9, cErrCodeDa::Ok),
            (std::vector<int32_t>{1234567890}));

  // The marker can be replaced at run time, and the comparison with it allows a small distance:
  // the two literals are different floats, yet the second counts as the marker.
  converter.noValueFloat = 1.111111e30f;
  EXPECT_TRUE(converter.IsNoValue(1.1111111e30f));
  EXPECT_EQ(Converted<int32_t>(std::vector<float>{1.1111111e30f}, 9, cErrCodeDa::Ok),
            (std::vector<int32_t>{1234567890}));
}

TEST_F(ConvertNumbers, ConvertsFloatAndDoubleIntoEachOtherAsValues) {
  // With 9.9e34 as the marker, NaN is an ordinary value. The marker itself passes through as the
  // number 9.9e34f, and 1e300, beyond float, becomes infinity with Ok instead of a range failure.
  converter.noValueDouble = 9.9e34;
  EXPECT_EQ(Converted<float>(std::vector<double>{9.9e34, 1e300, -1e300}, 0.0f, cErrCodeDa::Ok),
            (std::vector<float>{9.9e34f, INFINITY, -INFINITY}));
  const std::vector<float> nan = Converted<float>(std::vector<double>{NAN}, 0.0f, cErrCodeDa::Ok);
  // NaN equals nothing, itself included, so the bits are compared. The sign of the -NAN below is
  // dropped.
  EXPECT_EQ(std::bit_cast<uint32_t>(nan[0]), 0x7FE00000u);
  const std::vector<double> back =
      Converted<double>(std::vector<float>{-NAN, 0.1f}, 0.0, cErrCodeDa::Ok);
  EXPECT_EQ(std::bit_cast<uint64_t>(back[0]), 0x7FFC000000000000u);
  EXPECT_EQ(back[1], double{0.1f});
}

TEST_F(ConvertNumbers, CountsSecondsFromTheCalendarOrigin) {
  EXPECT_EQ(Converted<Timestamp>(std::vector<uint8_t>{5}, Timestamp(), cErrCodeDa::Ok),
            (std::vector<Timestamp>{At(0, 1, 1, 0, 0, 5)}));
  EXPECT_EQ(Converted<Timestamp>(std::vector<float>{INFINITY}, Timestamp(), cErrCodeDa::Ok),
            (std::vector<Timestamp>{converter.noValueTime}));
  // 2001-01-01 is day 730850, and times 86400 seconds that is 63145440000. It exceeds INT32_MAX,
  // so the int32_t conversion is refused.
  const std::vector<Timestamp> y2001 = {At(2001, 1, 1)};
  EXPECT_EQ(Converted<int64_t>(y2001, 9, cErrCodeDa::Ok), (std::vector<int64_t>{63145440000}));
  EXPECT_EQ(Converted<int32_t>(y2001, 9, cErrCodeDa::OutOfRange), (std::vector<int32_t>{9}));
  EXPECT_EQ(Converted<double>(y2001, 0.0, cErrCodeDa::Ok), (std::vector<double>{63145440000.0}));
  EXPECT_EQ(Converted<float>(y2001, 0.0f, cErrCodeDa::Ok), (std::vector<float>{63145440000.0f}));

  // Timestamps are range-tested one by one even when source and destination type are the same:
  // 2e15 and -1.5e15 are refused, -1e15 is copied.
  const std::vector<Timestamp> times = {Timestamp(2e15), Timestamp(-1e15), Timestamp(-1.5e15)};
  EXPECT_EQ(Converted<Timestamp>(times, Timestamp(), cErrCodeDa::OutOfRange),
            (std::vector<Timestamp>{Timestamp(), Timestamp(-1e15), Timestamp()}));
}

TEST_F(ConvertNumbers, CopiesASameTypeRunWhole) {
  std::vector<double> in(1000);
  std::iota(in.begin(), in.end(), -0.5);
  in[3] = -0.0;
  const std::vector<double> out = Converted<double>(in, 7.0, cErrCodeDa::Ok);
  // Bytes are compared because -0.0 == 0.0 would hide a lost sign at index 3.
  EXPECT_EQ(0, std::memcmp(out.data(), in.data(), in.size() * sizeof(double)));
}

TEST_F(ConvertNumbers, SingleValueMembersWriteOnlyOnSuccess) {
  double d = 1.0;
  EXPECT_EQ(converter.DoubleToDouble(d, -2.5), cErrCodeDa::Ok);
  EXPECT_EQ(d, -2.5);
  float f = 1.0f;
  EXPECT_EQ(converter.DoubleToFloat(f, 0.5), cErrCodeDa::Ok);
  EXPECT_EQ(f, 0.5f);
  Timestamp t;
  EXPECT_EQ(converter.DoubleToTime(t, 5.0), cErrCodeDa::Ok);
  EXPECT_EQ(t, At(0, 1, 1, 0, 0, 5));
}

}  // namespace
}  // namespace DataCache
