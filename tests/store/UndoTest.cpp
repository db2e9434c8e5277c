#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "StoreFixture.hpp"
#include "orv/Query.hpp"

namespace hv::orv::test {
namespace {

class UndoTest : public StoreTest {
 protected:
  tInterfacePtr<IStore> store_ = NewStore();
  tInterfacePtr<IUndo> undo_ = Query<IUndo>(store_.Get());

  /// Puts the undo face into `state` by the operations a client would use.
  void Reach(uint32_t state) {
    if (state == IUndo::NotInitialized) return;
    undo_->Initialize(10, 0);
    if (state == IUndo::Initialized) return;
    undo_->Begin();
    if (state == IUndo::Paused) undo_->Pause();
  }
};

TEST_F(UndoTest, RefusesWhatTheStateDoesNotAllowAndChangesNothing) {
  struct Case {
    const char* operation;
    std::function<void(IUndo&)> call;
    std::vector<uint32_t> refusedIn;
    std::u16string_view message;
  };
  const std::vector<uint32_t> notInitialized{IUndo::NotInitialized};
  const std::vector<Case> cases{
      {"Deinitialize", [](IUndo& u) { u.Deinitialize(); }, notInitialized,
       u"cannot deinitialize: not initialized"},
      {"Begin", [](IUndo& u) { u.Begin(); }, notInitialized,
       u"cannot begin recording: not initialized"},
      {"Pause",
       [](IUndo& u) { u.Pause(); },
       {IUndo::NotInitialized, IUndo::Initialized, IUndo::Paused},
       u"cannot pause if not recording currently"},
      {"Continue",
       [](IUndo& u) { u.Continue(); },
       {IUndo::NotInitialized, IUndo::Initialized, IUndo::Recording},
       u"cannot continue if not currently paused"},
      {"Rollback", [](IUndo& u) { u.Rollback(); }, notInitialized,
       u"cannot rollback since not initialized"},
      {"RollbackTo", [](IUndo& u) { u.RollbackTo(1); }, notInitialized,
       u"cannot rollback since not initialized"},
      {"Clear", [](IUndo& u) { u.Clear(); }, notInitialized, u"cannot count if not initialized"},
      {"GetCount", [](IUndo& u) { u.GetCount(); }, notInitialized,
       u"cannot count if not initialized"},
  };
  for (const Case& c : cases) {
    for (const uint32_t state : c.refusedIn) {
      store_ = NewStore(std::string(c.operation) + std::to_string(state) + ".rwf");
      undo_ = Query<IUndo>(store_.Get());
      Reach(state);
      SCOPED_TRACE(std::string(c.operation) + " in state " + std::to_string(state));
      EXPECT_EQ(CodeOf([&] { c.call(*undo_); }), Code(Status::UndoWrongState));
      EXPECT_NE(MessageOf([&] { c.call(*undo_); }).find(c.message), std::u16string::npos);
      EXPECT_EQ(undo_->GetState(), state);
    }
  }
}

TEST_F(UndoTest, MovesThroughItsStates) {
  undo_->Initialize(10, 0);
  EXPECT_EQ(undo_->GetState(), IUndo::Initialized);
  const uint32_t first = undo_->Begin();
  const uint32_t second = undo_->Begin();
  EXPECT_NE(first, second);
  EXPECT_EQ(undo_->GetState(), IUndo::Recording);
  EXPECT_EQ(undo_->GetCount(), 2U);

  undo_->Pause();
  EXPECT_EQ(undo_->GetState(), IUndo::Paused);
  undo_->Continue();
  EXPECT_EQ(undo_->GetState(), IUndo::Recording);

  // Clear forgets the steps and keeps the state.
  undo_->Clear();
  EXPECT_EQ(undo_->GetCount(), 0U);
  EXPECT_EQ(undo_->GetState(), IUndo::Recording);

  undo_->Deinitialize();
  EXPECT_EQ(undo_->GetState(), IUndo::NotInitialized);
  // Initialize is allowed in any state, again and again.
  undo_->Initialize(10, 0);
  undo_->Begin();
  undo_->Initialize(10, 0);
  EXPECT_EQ(undo_->GetState(), IUndo::Initialized);
  EXPECT_EQ(undo_->GetCount(), 0U);
}

TEST_F(UndoTest, RollsBackRecordedChangesAlsoFromAPause) {
  undo_->Initialize(10, 0);
  undo_->Begin();
  const tInterfacePtr<IInstance> first = NewInstance(store_.Get());
  const std::u16string firstKey = KeyOf(store_.Get(), first.Get());
  const uint32_t step = undo_->Begin();
  const tInterfacePtr<IInstance> second = NewInstance(store_.Get());
  const std::u16string secondKey = KeyOf(store_.Get(), second.Get());
  undo_->Pause();
  // Made while paused: not recorded, so no rollback takes it.
  const tInterfacePtr<IInstance> unrecorded = NewInstance(store_.Get());
  const std::u16string unrecordedKey = KeyOf(store_.Get(), unrecorded.Get());

  undo_->RollbackTo(step);
  EXPECT_EQ(undo_->GetState(), IUndo::Initialized);
  EXPECT_TRUE(Finds(store_.Get(), firstKey));
  EXPECT_FALSE(Finds(store_.Get(), secondKey));
  EXPECT_TRUE(Finds(store_.Get(), unrecordedKey));

  undo_->Begin();
  undo_->Rollback();
  EXPECT_FALSE(Finds(store_.Get(), firstKey));
  EXPECT_TRUE(Finds(store_.Get(), unrecordedKey));
  EXPECT_EQ(undo_->GetCount(), 0U);
}

}  // namespace
}  // namespace hv::orv::test
