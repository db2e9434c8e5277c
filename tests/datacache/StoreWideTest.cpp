/*
 * Exercises operations that concern a whole store: deleting all instances of an entity,
 * refreshing, finding a model namespace and dumping instances that carry a user parameter. The
 * fixture records observer events, and Events picks those of one kind so that removals can be
 * compared with the later revivals. The deletion test also compares a Picture of the store from
 * before the step with one taken after the rollback. The dump test works on a file in the test
 * home folder.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "Picture.hpp"
#include "TestModel.hpp"
#include "support/TestHome.hpp"

namespace DataCache::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class StoreWideTest : public DataCacheTest {
 protected:
  StoreWideTest() {
    s_->SetInstanceObserver([this](ToInstDa& i, InstanceEvent e) { events_.emplace_back(&i, e); });
  }
  std::vector<ToInstDa*> Events(InstanceEvent which) const {
    std::vector<ToInstDa*> found;
    for (const auto& [i, e] : events_) {
      if (e == which) found.push_back(i);
    }
    return found;
  }

  std::vector<std::pair<ToInstDa*, InstanceEvent>> events_;
};

TEST_F(StoreWideTest, DeleteAllInstancesOfAnEntityIsADeletionLikeAnyOther) {
  // Undo must be on before BeginUndoStep, which otherwise gives 0 and records nothing.
  ASSERT_NE(s_->InitUndo(0, 0), 0);
  ToInstDa* made = Make(m_.channel);
  ToInstDa* owned = Make(m_.localColumn);
  Link(made, m_.chLocalColumns, {owned});
  ToInstDa* read = nullptr;
  {
    // Within this scope the instance is loaded with its own id, 100, and marked as read from a
    // file. The block ends the scope before the next instance is made.
    ToStructureDa::LoadScope loading(*s_);
    ASSERT_EQ(s_->LoadInstance(*m_.channel, 100, InstanceKind::FromFile, read), Err::Ok);
  }
  ToInstDa* derived = Make(m_.subChannel);  // of another entity: stays
  // The picture is taken after all four instances exist and before the step begins, so it is the
  // state the rollback has to restore.
  const std::string before = Picture(*s_);
  const uint32_t step = s_->BeginUndoStep();

  // The New selection takes made but not read, which came from a file. The owned local column goes
  // too, although it is of another entity.
  ASSERT_EQ(m_.channel->DeleteAllInstances(static_cast<int32_t>(InstanceSelection::New)), Err::Ok);
  EXPECT_THAT(Events(InstanceEvent::Removed), UnorderedElementsAre(made, owned));
  EXPECT_THAT(s_->CollectInstances(*m_.channel, true), ElementsAre(read, derived));
  ASSERT_EQ(m_.channel->RemoveAllInstances(), Err::Ok);
  EXPECT_THAT(s_->CollectInstances(*m_.channel, true), ElementsAre(derived));
  EXPECT_TRUE(read->IsDeleted());
  EXPECT_EQ(m_.channel->DeleteAllInstances(4), Err::BadMode);

  // After a store-wide clear nothing is left to commit.
  EXPECT_FALSE(s_->GetModifiedInstances().empty());
  // Resetting empties the list of modified instances but leaves the undo step in place, so the
  // rollback below still works.
  s_->ResetModified();
  EXPECT_THAT(s_->GetModifiedInstances(), IsEmpty());

  ASSERT_EQ(s_->RollbackToStep(step), Err::Ok);
  EXPECT_EQ(Picture(*s_), before);
  // Both deletions fell into the one step, so all three instances come back.
  EXPECT_THAT(Events(InstanceEvent::Revived), UnorderedElementsAre(made, owned, read));
}

TEST_F(StoreWideTest, RefreshGoesToTheStoreManagersHook) {
  EXPECT_EQ(s_->Refresh(), Err::Ok);
  ToStructureDa* refreshed = nullptr;
  s_->SetRefreshHook([&](ToStructureDa& s) {
    refreshed = &s;
    return Err::PluginTimeout;
  });
  // Refresh returns the status of the hook unchanged; without a hook it returned Ok.
  EXPECT_EQ(s_->Refresh(), Err::PluginTimeout);
  EXPECT_EQ(refreshed, s_.get());
}

TEST_F(StoreWideTest, TheModelTestKnowsTheNamespacesOfItsEntities) {
  // The model was built with this address in lower case, so the search ignores case.
  const ModelNamespace* found = s_->FindDatamodel(u"HTTP://orv.example/DataModels/Test");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found, m_.channel->GetNamespace());
  EXPECT_EQ(s_->FindDatamodel(u"http://orv.example/DataModels/ORV/RWF/1_0"), nullptr);
  StructurePtr bare(ToStructureDa::CreateDastru());
  EXPECT_EQ(bare->FindDatamodel(u"http://orv.example/DataModels/test"), nullptr);
}

TEST_F(StoreWideTest, DumpListsInstancesThatKeepAUserParameter) {
  ToInstDa* kept = Make(m_.channel);
  ToInstDa* gone = Make(m_.measurement);
  Make(m_.channel);  // no user parameter: not listed
  const String name = u"Gr\u00f6\u00dfe";
  ASSERT_EQ(kept->SetVal(m_.name, 1, 1, &name, cValTypDa::Text), Err::Ok);
  kept->SetUserPar(&events_);
  gone->SetUserPar(this);
  ASSERT_EQ(s_->DeleteInstances(std::vector<ToInstDa*>{gone}), Err::Ok);

  hv::test::WriteFile("leaks.txt", "before\n");
  ASSERT_EQ(s_->DumpInstancesWithUserpar(String(hv::test::HomePath("leaks.txt"))), Err::Ok);
  char keptLine[128], goneLine[128];
  // The literal is split before the e because a hex escape takes in every hex digit that follows:
  // \x9fe would be read as one character. The bytes c3 b6 and c3 9f are the name's two non-ASCII
  // letters in UTF-8.
  std::snprintf(keptLine, sizeof keptLine,
                "channel\t%lld\tGr\xc3\xb6\xc3\x9f"
                "e\t%p\n",
                static_cast<long long>(kept->GetId()), static_cast<void*>(&events_));
  // The deleted instance never got a name, hence the two tabs in a row, and its line ends with the
  // word deleted.
  std::snprintf(goneLine, sizeof goneLine, "measurement\t%lld\t\t%p\tdeleted\n",
                static_cast<long long>(gone->GetId()), static_cast<void*>(this));
  // The text from before is still there, so the dump appends. The count of 2 includes the deleted
  // instance.
  EXPECT_EQ(
      hv::test::ReadFile("leaks.txt"),
      std::string("before\nData-cache instances with a user parameter: 2\n") + keptLine + goneLine);

  EXPECT_EQ(s_->DumpInstancesWithUserpar(String(hv::test::HomePath("no/such/folder/leaks.txt"))),
            Err::FileNotWritten);
}

}  // namespace
}  // namespace DataCache::test
