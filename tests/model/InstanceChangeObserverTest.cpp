#include "model/InstanceChangeObserver.hpp"

#include <gtest/gtest.h>

#include <mutex>

#include "datacache/Entity.hpp"
#include "datacache/Guid.hpp"
#include "datacache/Instance.hpp"
#include "model/Instance.hpp"
#include "model/ModelFixture.hpp"

namespace hv::orv::test {
namespace {

/// A store's instance with its wrapper, and an observer of the test's own.
class InstanceChangeObserverTest : public ModelTest {
 protected:
  ToInstDa* data_ = Main().NewInstDa(u"test", u"t");
  tInterfacePtr<CInstanceChangeObserver> observer_ = CInstanceChangeObserver::Create();

  void Notify(ToInstDa* instance, uint32_t state) {
    std::scoped_lock lock(Main().Store().GetLock());
    observer_->OnInstanceChanged(instance, state);
  }
};

TEST_F(InstanceChangeObserverTest, AnswersNoInterface) {
  ASSERT_TRUE(observer_);
  void* out = this;
  EXPECT_EQ(observer_->QueryInterface(DataCache::Guid{}, &out),
            vrk::iInstanceChangeObserver::kNoInterface);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(observer_->AddRef(), 2U);
  EXPECT_EQ(observer_->Release(), 1U);
}

TEST_F(InstanceChangeObserverTest, WithoutAWrapperNothingHappens) {
  Notify(data_, CInstance::kRemoved);
  EXPECT_EQ(data_->GetUserPar(), nullptr);
  tInterfacePtr<IInstance> later = Main().Wrap(data_);
  EXPECT_EQ(CInstance::From(later.Get())->CheckInstanceAlive(), data_);
}

// Any state but 0 marks the wrapper gone; only 0 and 1 let its last release clear the user
// parameter.
TEST_F(InstanceChangeObserverTest, StateMarksTheWrapperAndDecidesItsLastRelease) {
  for (const uint32_t state : {1U, 2U, 7U}) {
    tInterfacePtr<IInstance> wrapper = Main().Wrap(data_);
    IInstance* raw = wrapper.Get();
    Notify(data_, state);
    const Failure failure = FailureOf([&] { CInstance::From(raw)->CheckInstanceAlive(); });
    EXPECT_EQ(failure.code, Code(Status::InstanceDeleted)) << state;
    EXPECT_TRUE(EndsWith(failure.message, u"the instance does no longer exist"));
    EXPECT_EQ(CountOf(raw), 1U) << "reference counting goes on";

    wrapper.Reset();
    if (state == CInstance::kRemoved) {
      EXPECT_EQ(data_->GetUserPar(), nullptr);
    } else {
      EXPECT_EQ(data_->GetUserPar(), static_cast<void*>(raw)) << "left untouched, " << state;
      data_->SetUserPar(nullptr);  // the wrapper is gone; let the store make a new one
    }
  }
}

TEST_F(InstanceChangeObserverTest, StateZeroRevives) {
  tInterfacePtr<IInstance> wrapper = Main().Wrap(data_);
  Notify(data_, CInstance::kRemoved);
  Notify(data_, CInstance::kAlive);
  EXPECT_EQ(CInstance::From(wrapper.Get())->CheckInstanceAlive(), data_);
}

// The store registers its own observer: a deletion in the data cache reaches the wrapper, and
// the store's destruction afterwards finds nothing left to tell.
TEST_F(InstanceChangeObserverTest, TheStoresObserverHearsDeletions) {
  const OpenStore& store = Main();
  tInterfacePtr<IInstance> wrapper = store.Wrap(data_);
  {
    std::scoped_lock lock(store.Store().GetLock());
    ASSERT_EQ(data_->GetMyEntity()->DeleteInstance(data_), DataCache::Err::Ok);
  }
  const Failure failure = FailureOf([&] { CInstance::From(wrapper.Get())->CheckInstanceAlive(); });
  EXPECT_EQ(failure.code, Code(Status::InstanceDeleted));
  wrapper.Reset();
  EXPECT_EQ(data_->GetUserPar(), nullptr);
}

}  // namespace
}  // namespace hv::orv::test
