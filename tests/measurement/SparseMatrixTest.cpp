// The channels of a sparse matrix: found by name ignoring case, never made.
#include "measurement/SparseMatrix.hpp"

#include <gtest/gtest.h>

#include <mutex>

#include "measurement/Matrix.hpp"
#include "measurement/SparseFixture.hpp"
#include "orv/IInstance.hpp"
#include "orv/IMatrix.hpp"
#include "orv/Status.hpp"
#include "orv/ValueType.hpp"

namespace hv::orv::test {
namespace {

constexpr uint16_t kSparse = 1;

// The name is stored as Signal and asked for in capitals and in small letters. A missing channel
// gives false from DoesChannelExist but a NoData failure from GetChannel.
TEST_F(SparseTest, ChannelsAreFoundByNameIgnoringCase) {
  ToInstDa* measurement = NewMeasurement();
  ToInstDa* signal = NewQuantity(measurement, u"Signal");
  NewQuantity(measurement, u"other");
  // The matrix is used directly from here on, so the test holds the store's lock itself; the
  // fixture helpers above take it on their own.
  const std::scoped_lock lock(Store().Store().GetLock());
  const auto matrix =
      tInterfacePtr<IMatrix>::Adopt(CreateMatrix(Store().Store(), Wrapper(measurement), kSparse));

  const auto found = tInterfacePtr<IInstance>::Adopt(matrix->GetChannel(u"SIGNAL"));
  ASSERT_NE(CInstance::From(found.Get()), nullptr);
  // Compares the data cache instance behind the wrapper, since the wrapper found need not be the
  // object made by the fixture.
  EXPECT_EQ(CInstance::From(found.Get())->CheckInstanceAlive(), signal);
  EXPECT_TRUE(matrix->DoesChannelExist(u"signal"));
  EXPECT_FALSE(matrix->DoesChannelExist(u"none"));

  const Failure missing = FailureOf([&] { matrix->GetChannel(u"none"); });
  EXPECT_EQ(missing.code, Code(Status::NoData));
  EXPECT_TRUE(EndsWith(missing.message, u"): channel not found")) << Narrow(missing.message);
  EXPECT_EQ(FailureOf([&] { matrix->CreateChannel(u"new", TypeCode(ValueType::Float64)); }).code,
            Code(Status::NotImplemented));
}

}  // namespace
}  // namespace hv::orv::test
