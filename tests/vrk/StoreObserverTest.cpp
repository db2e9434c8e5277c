/*
 * Registers an observer with a store and checks what it hears when instances are deleted, rolled
 * back or revived, and when it is let go. The observer counts its references and deletes itself,
 * so it writes into a record shared with the test, which can still be read once the observer is
 * gone. Tests clear that record between steps where they want the events of one step alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "CoreTestFormat.hpp"

namespace vrk::test {
namespace {

/// What an observer heard, and whether it was let go; outlives the observer.
struct Heard {
  std::vector<std::pair<ToInstDa*, uint32_t>> events;
  bool released = false;
};

class RecordingObserver final : public iInstanceChangeObserver {
 public:
  explicit RecordingObserver(std::shared_ptr<Heard> heard) : heard_(std::move(heard)) {}

  // Offers no further interface. The pointer is cleared first, so the caller is not left with an
  // undefined one.
  int32_t QueryInterface(const DataCache::Guid&, void** out) noexcept override {
    *out = nullptr;
    return kNoInterface;
  }
  uint32_t AddRef() noexcept override { return ++references_; }
  uint32_t Release() noexcept override {
    // The record is marked before `delete this`, because heard_ goes with the object. After that
    // no member may be read, hence the literal 0.
    if (--references_ != 0) return references_;
    heard_->released = true;
    delete this;
    return 0;
  }
  void OnInstanceChanged(ToInstDa* instance, uint32_t state) noexcept override {
    heard_->events.emplace_back(instance, state);
  }

 private:
  std::shared_ptr<Heard> heard_;
  // The count starts with the reference that `new` stands for. Register takes it over: the tests
  // never call Release themselves, and the count must reach 0 once the registry lets go.
  uint32_t references_ = 1;
};

class StoreObserverTest : public CoreStoreTest {
 protected:
  StoreObserverTest() : store_(NewStore()) {
    // heard_ already has its value from its default initialiser when this body runs, so the
    // observer shares it from the start.
    ServiceOf<iObserverRegistry>(*store_)->Register(new RecordingObserver(heard_));
  }

  std::shared_ptr<Heard> heard_ = std::make_shared<Heard>();
  StorePtr store_;
};

constexpr uint32_t kRemoved = static_cast<uint32_t>(InstanceState::Removed);
constexpr uint32_t kAlive = static_cast<uint32_t>(InstanceState::Alive);

TEST_F(StoreObserverTest, DeletionReportsWhatTheInstanceOwned) {
  ToInstDa* measurement = Make(*store_, u"measurement");
  ToInstDa* channel = store_->CreateChild(measurement, nullptr, u"measurement_quantities");
  ToInstDa* column = store_->CreateChild(channel, nullptr, u"local_columns");
  // Fourth link of the chain from measurement over channel and column to values; the one deletion
  // at the top has to report all four.
  ToInstDa* values = store_->GetValueInstance(column, 10);
  ToInstDa* unrelated = Make(*store_, u"measurement");
  store_->DeleteInstance(measurement, true, true, true);

  std::vector<std::pair<ToInstDa*, uint32_t>> heard = heard_->events;
  // The order of the reports is left open, so both lists are sorted before they are compared.
  std::sort(heard.begin(), heard.end());
  std::vector<std::pair<ToInstDa*, uint32_t>> expected = {
      {measurement, kRemoved}, {channel, kRemoved}, {column, kRemoved}, {values, kRemoved}};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(heard, expected);
  EXPECT_FALSE(unrelated->IsDeleted());
}

TEST_F(StoreObserverTest, RollbacksReportRemovalsAndRevivals) {
  ToStructureDa& s = *store_->GetDataCache();
  ASSERT_NE(s.InitUndo(0, 0), 0);
  ToInstDa* kept = Make(*store_, u"test");
  const uint32_t creation = s.BeginUndoStep();
  ToInstDa* created = Make(*store_, u"test");
  // Goes back to the step begun after `kept` was made, so only `created` disappears and is
  // reported.
  store_->Rollback(true, creation);
  EXPECT_EQ(heard_->events, (std::vector<std::pair<ToInstDa*, uint32_t>>{{created, kRemoved}}));

  heard_->events.clear();
  s.BeginUndoStep();
  store_->DeleteInstance(kept, true, true, true);
  store_->Rollback(false, 0);
  // The deletion is heard first and its undoing second, with the same instance coming back to life
  // rather than a new one.
  EXPECT_EQ(heard_->events,
            (std::vector<std::pair<ToInstDa*, uint32_t>>{{kept, kRemoved}, {kept, kAlive}}));
  EXPECT_FALSE(kept->IsDeleted());
  // No step 999 was ever begun, and such a rollback must fail instead of doing nothing.
  EXPECT_EQ(CodeOf([&] { store_->Rollback(true, 999); }),
            static_cast<int32_t>(hv::orv::Status::UndoStepFailed));
}

TEST_F(StoreObserverTest, TheRegistryOwnsItsObserver) {
  auto second = std::make_shared<Heard>();
  ServiceOf<iObserverRegistry>(*store_)->Register(new RecordingObserver(second));
  // The registry holds one observer: a second registration releases the first, which then hears
  // nothing more.
  EXPECT_TRUE(heard_->released);
  store_->DeleteInstance(Make(*store_, u"test"), true, true, true);
  EXPECT_TRUE(heard_->events.empty());
  // One event for making and deleting an instance, so creation is not reported.
  EXPECT_EQ(second->events.size(), 1u);

  ServiceOf<iObserverRegistry>(*store_)->Register(nullptr);
  EXPECT_TRUE(second->released);
  store_->DeleteInstance(Make(*store_, u"test"), true, true, true);
  EXPECT_EQ(second->events.size(), 1u);

  auto last = std::make_shared<Heard>();
  ServiceOf<iObserverRegistry>(*store_)->Register(new RecordingObserver(last));
  // Ending the store releases the observer without a last event.
  store_.reset();
  EXPECT_TRUE(last->released);
  EXPECT_TRUE(last->events.empty());
}

}  // namespace
}  // namespace vrk::test
