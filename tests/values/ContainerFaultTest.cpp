// Exhausted memory and counts too large for one block: every operation either succeeds or fails
// with a status and leaves the container as it was.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <new>
#include <string>

#include "ContainerFixture.hpp"
#include "Failure.hpp"
#include "platform/TaskMemory.hpp"

namespace hv::orv::test {
namespace {

/// What a test can see of a container.
struct Content {
  uint32_t type;
  std::vector<int32_t> values;
  std::vector<uint16_t> flags;
  bool operator==(const Content&) const = default;
};

// Values and flags are read just for a non-empty Int32 container, because GetArrayFlag fails on an
// empty one. With another type, the type code alone already shows that the container changed.
Content ContentOf(IContainer& c) {
  Content content{c.GetType(), {}, {}};
  if (content.type == Code(ValueType::Int32) && c.Size() != 0) {
    content.values.assign(c.GetArrayInt32(), c.GetArrayInt32() + c.Size());
    content.flags.assign(c.GetArrayFlag(), c.GetArrayFlag() + c.Size());
  }
  return content;
}

// The status is the one expected when memory runs out. Resize reports InvalidContainer where the
// other operations report OutOfMemory.
struct Operation {
  const char* name;
  std::function<void(IContainer&)> call;
  Status failure;
};

TEST(ContainerFaults, EveryFailedAllocationIsReportedAndChangesNothing) {
  const std::array<int32_t, 4> four{4, 3, 2, 1};
  const std::array<uint16_t, 2> flags{0, 1};
  const Operation operations[] = {
      {"SetScalarInt32", [](IContainer& c) { c.SetScalarInt32(9); }, Status::OutOfMemory},
      {"SetArrayInt32", [&](IContainer& c) { c.SetArrayInt32(four.data(), 4); },
       Status::OutOfMemory},
      {"Resize", [](IContainer& c) { c.Resize(40); }, Status::InvalidContainer},
      {"ChangeType", [](IContainer& c) { c.ChangeType(Code(ValueType::String)); },
       Status::OutOfMemory},
      {"SetArrayFlag", [&](IContainer& c) { c.SetArrayFlag(flags.data(), 2); },
       Status::OutOfMemory},
  };
  for (const Operation& op : operations) {
    bool succeeded = false;
    // Lets the first allocation fail, then the second, and so on until the operation needs fewer
    // than n. An operation with two allocations fails in rounds 1 and 2 and succeeds in round 3.
    // The limit ends the loop if that never happens.
    for (uint64_t n = 1; !succeeded && n < 100; ++n) {
      auto container = tInterfacePtr<IContainer>::Adopt(CreateContainer());
      const std::array<int32_t, 3> three{1, 2, 3};
      container->SetArrayInt32(three.data(), 3);
      // Stores a flag too, so that flags lost in a failed operation show up as 15 in place of 0.
      container->SetScalarFlag(0);
      const Content before = ContentOf(*container);

      // Armed after the container is filled and its content recorded, so that the count begins
      // with the operation itself.
      platform::FailAllocation(n);
      try {
        op.call(*container);
      } catch (const Exception& e) {
        EXPECT_EQ(e.Code(), op.failure) << op.name << " " << n;
      } catch (const std::bad_alloc&) {
        // A foundation string or vector that could not grow; the container kept its content.
      }
      // A failure that is still pending was never reached, so the operation ran to its end. This
      // is read before disarming, and disarming comes before ContentOf, whose own allocations must
      // not meet the failure.
      succeeded = platform::AllocationFailurePending();
      platform::FailAllocation(0);
      if (!succeeded) {
        EXPECT_EQ(ContentOf(*container), before) << op.name << " " << n;
      }
    }
    EXPECT_TRUE(succeeded) << op.name;
  }
}

TEST(ContainerFaults, CountsBeyondOneBlockAreRefusedNotWrapped) {
  auto container = tInterfacePtr<IContainer>::Adopt(CreateContainer());
  IContainer& c = *container;
  const std::array<double, 1> one{1.5};
  // 2^29 doubles are 2^32 bytes, which a 32-bit size would wrap to 0.
  EXPECT_EQ(FailureOf([&] { c.SetArrayFloat64(one.data(), 0x20000000); }).code,
            Status::InvalidArgument);
  // The count is refused before the source is used: the pointer is null here, and the array above
  // has a single element.
  EXPECT_EQ(FailureOf([&] { c.SetArrayUInt8(nullptr, 0x80000000); }).code, Status::InvalidArgument);
  const uint16_t flag = 0;
  // 2^31 flags of two bytes are 2^32 bytes again.
  EXPECT_EQ(FailureOf([&] { c.SetArrayFlag(&flag, 0x80000000); }).code, Status::InvalidArgument);
  EXPECT_EQ(c.GetType(), 0U);

  // With a value in place, each refused Resize must keep both the size and the value.
  c.SetArrayFloat64(one.data(), 1);
  EXPECT_EQ(FailureOf([&] { c.Resize(0x20000000); }),
            (Failure{Status::InvalidContainer, u"resize did not work. Not enough memory?"}));
  EXPECT_EQ(FailureOf([&] { c.Resize(0xFFFFFFFF); }).code, Status::InvalidContainer);
  EXPECT_EQ(c.Size(), 1U);
  EXPECT_EQ(c.GetScalarFloat64(), 1.5);
  EXPECT_EQ(FailureOf([] { CreateTypedContainer(Code(ValueType::Time), 0x10000000); }).code,
            Status::InvalidContainer);
}

}  // namespace
}  // namespace hv::orv::test
