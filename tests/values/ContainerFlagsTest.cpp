// Flags beside a container's values: a missing flag counts as 15, and bit 0 says a value exists.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "ContainerFixture.hpp"
#include "Failure.hpp"

namespace hv::orv::test {
namespace {

using FlagsTest = ContainerTest;

TEST_F(FlagsTest, AFlagWithoutBitZeroMakesTheValueMissing) {
  // A flag set on an untyped container creates an Int32 value of 0 to go with it. GetArrayInt32
  // still shows that value, while GetScalarInt32 refuses it.
  c.SetScalarFlag(0);
  EXPECT_EQ(c.GetType(), Code(ValueType::Int32));
  EXPECT_EQ(Int32s(), std::vector<int32_t>{0});
  EXPECT_EQ(FailureOf([&] { c.GetScalarInt32(); }),
            (Failure{Status::NoValue, u"GetScalar: This is a novalue"}));
  // Setting a value leaves its flag alone.
  c.SetScalarInt32(7);
  EXPECT_EQ(FailureOf([&] { c.GetScalarInt32(); }).code, Status::NoValue);
  c.SetScalarFlag(15);
  EXPECT_EQ(c.GetScalarInt32(), 7);
  EXPECT_TRUE(Own().HasFlags());
}

TEST_F(FlagsTest, AllValidFlagsMarkTheContainerButReadAsFifteen) {
  const std::array<int32_t, 5> values{1, 2, 3, 4, 5};
  c.SetArrayInt32(values.data(), 5);
  // HasFlags tells whether flags were stored, not whether a value is missing: setting values
  // leaves it false, and storing five times 15 makes it true.
  EXPECT_FALSE(Own().HasFlags());
  const std::array<uint16_t, 5> valid{15, 15, 15, 15, 15};
  c.SetArrayFlag(valid.data(), 5);
  EXPECT_TRUE(Own().HasFlags());
  EXPECT_EQ(c.GetScalarFlag(), 15);
  EXPECT_EQ(Flags(), (std::vector<uint16_t>(5, 15)));

  // Nothing to store: neither a change nor the marker.
  c.Clear();
  c.SetArrayFlag(nullptr, 3);
  c.SetArrayFlag(valid.data(), 0);
  EXPECT_FALSE(Own().HasFlags());
  EXPECT_EQ(c.GetType(), 0U);
}

TEST_F(FlagsTest, FlagsAreFittedToTheValuesWhenRead) {
  const std::array<int32_t, 3> values{1, 2, 3};
  c.SetArrayInt32(values.data(), 3);
  // There are two flags for three values, so the third reads as 15. After Resize(2) just the first
  // two are returned.
  const std::array<uint16_t, 2> two{15, 0};
  c.SetArrayFlag(two.data(), 2);
  EXPECT_EQ(Flags(), (std::vector<uint16_t>{15, 0, 15}));
  std::array<uint16_t, 3> copied{};
  c.CopyToArrayFlag(copied.data());
  EXPECT_EQ(copied, (std::array<uint16_t, 3>{15, 0, 15}));
  c.Resize(2);
  EXPECT_EQ(Flags(), (std::vector<uint16_t>{15, 0}));
  // Written in place through the array, a flag stays.
  c.GetArrayFlag()[1] = 9;
  EXPECT_EQ(Flags(), (std::vector<uint16_t>{15, 9}));
}

TEST_F(FlagsTest, SettingValuesKeepsEveryStoredFlag) {
  const std::array<int32_t, 5> values{1, 2, 3, 4, 5};
  c.SetArrayInt32(values.data(), 5);
  const std::array<uint16_t, 5> flags{1, 3, 0, 15, 7};
  c.SetArrayFlag(flags.data(), 5);
  // Cuts the values to one but leaves all five flags stored, and Resize(5) brings them back into
  // view. Dropping the surplus flags here would make the last four read as 15.
  c.SetScalarInt32(7);
  EXPECT_EQ(c.Size(), 1U);
  c.Resize(5);
  EXPECT_EQ(Flags(), std::vector<uint16_t>(flags.begin(), flags.end()));
}

TEST_F(FlagsTest, FlagsAloneGiveAnUntypedContainerZeros) {
  // The number of flags decides the size: three flags create three Int32 zeros.
  const std::array<uint16_t, 3> flags{0, 15, 1};
  c.SetArrayFlag(flags.data(), 3);
  EXPECT_EQ(Int32s(), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(Flags(), (std::vector<uint16_t>{0, 15, 1}));
}

TEST_F(FlagsTest, ChangingToNoTypeClearsFlagsAndMarker) {
  c.SetScalarFlag(0);
  // Type 0 empties the container. The flag 0 must go as well, or the value set next would count as
  // missing.
  EXPECT_EQ(c.ChangeType(0), Code(ValueType::Int32));
  EXPECT_EQ(c.Size(), 0U);
  EXPECT_FALSE(Own().HasFlags());
  c.SetScalarInt32(1);
  EXPECT_EQ(c.GetScalarFlag(), 15);
}

TEST_F(FlagsTest, EmptyOrInterfaceContainersHaveNoFlags) {
  c.SetArrayFloat64(nullptr, 0);
  EXPECT_EQ(FailureOf([&] { c.GetScalarFlag(); }),
            (Failure{Status::NoData, u"Container is empty"}));
  EXPECT_EQ(FailureOf([&] { c.GetArrayFlag(); }).code, Status::NoData);
  // There are no flags to copy, so the null target is accepted, whereas the two getters above fail
  // with NoData.
  c.CopyToArrayFlag(nullptr);

  for (const ValueType type : {ValueType::Instance, ValueType::Store}) {
    // An untyped container is needed here, because one that already has a type may refuse the
    // change even when it is empty.
    c.Clear();
    c.ChangeType(Code(type));
    const uint16_t flag = 15;
    // These containers are empty too, yet they report NoFlags and not NoData, so the type has to
    // be checked before the size. That includes the copy to a null target, which the empty Float64
    // container accepted.
    const std::vector<std::function<void()>> refused = {
        [&] { c.GetScalarFlag(); },          [&] { c.GetArrayFlag(); },
        [&] { c.CopyToArrayFlag(nullptr); }, [&] { c.SetScalarFlag(flag); },
        [&] { c.SetArrayFlag(&flag, 1); },
    };
    for (const auto& call : refused) {
      EXPECT_EQ(FailureOf(call), (Failure{Status::NoFlags, u"no flags"}));
    }
    EXPECT_FALSE(Own().HasFlags());
  }
}

}  // namespace
}  // namespace hv::orv::test
