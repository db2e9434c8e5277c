/*
 * Pins the rules by which ConnectFile opens a store for a file or hands back one that is already
 * open. The mode decides between reading, writing and making a file, and the store's parameter
 * text shows what the format was given. Reuse depends on path, store type and write access, so the
 * tests hold one store open and compare the pointer from the next connect. Reference counts and
 * the number of open stores show that refused calls leave nothing behind.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "EnvironmentFixture.hpp"
#include "orv/IStoreList.hpp"

namespace hv::orv::test {
namespace {

constexpr std::u16string_view kDefaultModel =
    u"<model>http://orv.example/DataModels/ORV/RWF/1_0</model>";

class ConnectFileTest : public EnvironmentTest {
 protected:
  uint32_t OpenCount() {
    // The list is adopted into a temporary, so it is released at the end of the statement and does
    // not distort later counts.
    return tInterfacePtr<IStoreList>::Adopt(environment_->ListStores())->Size();
  }
};

TEST_F(ConnectFileTest, ModeZeroReadsAnExistingFileReadOnly) {
  const std::u16string path = MakeRwfFile("a.rwf");
  const tInterfacePtr<IStore> store = ConnectFile(path, 0);
  EXPECT_EQ(store->GetParameter(), u"<filename readonly='yes'>" + path + u"</filename>");
  EXPECT_EQ(store->GetType(), u"RWF");
  EXPECT_EQ(store->GetName(), u"");
  EXPECT_NE(store->GetProperty(2), 0u);

  // Mode 0 does not make a missing file; it reports it.
  EXPECT_EQ(CodeOf([&] { ConnectFile(hv::test::HomePath("missing.rwf"), 0); }),
            Code(Status::FileNotFound));
  EXPECT_PRED2(EndsWithText, MessageOf([&] { ConnectFile(hv::test::HomePath("missing.rwf"), 0); }),
               u"file does not exist");
}

TEST_F(ConnectFileTest, AFileNameMustBeAbsolute) {
  // C:a.rwf names a drive but no root, so it is relative as well, and so is the empty name.
  for (const char16_t* relative : {u"data\\a.rwf", u"a.rwf", u"C:a.rwf", u""}) {
    EXPECT_PRED2(EndsWithText, MessageOf([&] { ConnectFile(relative, 1); }),
                 u"filename must be an absolute path");
    EXPECT_EQ(CodeOf([&] { ConnectFile(relative, 1); }), Code(Status::InvalidArgument));
  }
  EXPECT_EQ(OpenCount(), 0u);
}

TEST_F(ConnectFileTest, WritingModesReuseTheOpenStoreAndModeThreeNever) {
  const std::u16string path = MakeRwfFile("a.rwf");
  const tInterfacePtr<IStore> first = ConnectFile(path, 1);
  EXPECT_EQ(first->GetParameter(), u"<filename>" + path + u"</filename>");
  EXPECT_EQ(first->GetProperty(2), 0u);
  EXPECT_EQ(ConnectFile(path, 1), first);
  EXPECT_EQ(ConnectFile(path, 2), first);
  EXPECT_EQ(ConnectFile(path, 0), first);  // a writable store also serves a read
  EXPECT_EQ(ConnectFile(path, 7), first);  // any other mode is mode 1
  const tInterfacePtr<IStore> again = ConnectFile(path, 1);
  // The pointers compared above were temporaries and are gone, which leaves first and again. The
  // environment's own list of stores adds no counted reference.
  EXPECT_EQ(CountOf(first.Get()), 2u);

  const tInterfacePtr<IStore> fresh = ConnectFile(path, 3);
  EXPECT_NE(fresh, first);
  // Mode 3 hands over the default model even though the file exists, unlike mode 1 above.
  EXPECT_EQ(fresh->GetParameter(),
            u"<filename>" + path + u"</filename>" + std::u16string(kDefaultModel));
  EXPECT_EQ(OpenCount(), 2u);
}

TEST_F(ConnectFileTest, AReadOnlyStoreServesOnlyReadsAndTheFirstMatchWins) {
  const std::u16string path = MakeRwfFile("a.rwf");
  const tInterfacePtr<IStore> reading = ConnectFile(path, 0);
  const tInterfacePtr<IStore> writing = ConnectFile(path, 1);
  EXPECT_NE(writing, reading);
  EXPECT_EQ(writing->GetProperty(2), 0u);
  // Both open stores could serve this read; the one opened first is returned. The write below
  // passes over it because it is read-only.
  EXPECT_EQ(ConnectFile(path, 0), reading);
  EXPECT_EQ(ConnectFile(path, 1), writing);
}

TEST_F(ConnectFileTest, WithoutTheAlreadyOpenCheckEveryConnectOpensANewStore) {
  // The first store stays held throughout, so a match would be available and only this parameter
  // prevents its reuse.
  environment_->SetParameter(u"orvPerformAlreadyOpenCheckOnStoreConnect", Int32(0).Get());
  const std::u16string path = MakeRwfFile("a.rwf");
  const tInterfacePtr<IStore> first = ConnectFile(path, 1);
  EXPECT_NE(ConnectFile(path, 1), first);
  EXPECT_NE(ConnectFile(path, 0), first);
}

TEST_F(ConnectFileTest, TheModelIsHandedOverOnlyToMakeAFile) {
  const std::u16string existing = MakeRwfFile("a.rwf");
  const std::u16string missing = hv::test::HomePath("new.rwf");
  const std::u16string other = hv::test::HomePath("other.rwf");
  const std::u16string custom = u"<model>" + std::u16string(vrk::kBuiltInModelUri) + u"</model>";
  const std::u16string plain = u"<filename>";
  // The file exists, so the custom model is left out of the parameter text. For the missing files
  // below a model is added: the default when the caller gives none, otherwise the caller's own.
  EXPECT_EQ(ConnectFile(existing, 2, u"RWF", custom)->GetParameter(),
            plain + existing + u"</filename>");
  EXPECT_EQ(ConnectFile(missing, 2)->GetParameter(),
            plain + missing + u"</filename>" + std::u16string(kDefaultModel));
  const tInterfacePtr<IStore> made = ConnectFile(other, 2, u"RWF", custom);
  EXPECT_EQ(made->GetParameter(), plain + other + u"</filename>" + custom);

  // The file is made at the first commit, not before.
  EXPECT_FALSE(std::filesystem::exists(hv::test::Home() / "other.rwf"));
  made->CommitTransaction();
  EXPECT_TRUE(std::filesystem::exists(hv::test::Home() / "other.rwf"));
}

TEST_F(ConnectFileTest, AStoreThatCannotWriteItsFileIsRefusedForWriting) {
  Record(u"Unwritable", u"RWF", false);
  const std::u16string path = MakeRwfFile("a.rwf");
  const tInterfacePtr<IStore> reading = ConnectFile(path, 0, u"Unwritable");
  // The open read-only store cannot serve these modes, so each call opens a store of its own,
  // finds that it cannot write, and has to close it again before failing.
  for (uint32_t mode : {1u, 2u, 3u}) {
    EXPECT_PRED2(EndsWithText, MessageOf([&] { ConnectFile(path, mode, u"Unwritable"); }),
                 u"Cannot get write access to file")
        << mode;
  }
  // Only the stores of the refused calls are gone; the reading store stays.
  EXPECT_EQ(OpenCount(), 1u);
  EXPECT_EQ(CountOf(reading.Get()), 1u);
}

TEST_F(ConnectFileTest, ARefusedReuseReleasesOnlyItsOwnReference) {
  Record(u"Unwritable", u"RWF", false);
  const std::u16string path = MakeRwfFile("a.rwf");
  // Opened for writing by its parameter text, so the file road re-uses it, and then refuses it.
  const tInterfacePtr<IStore> held = tInterfacePtr<IStore>::Adopt(environment_->ConnectParameter(
      u"", u"Unwritable", u"<filename>" + path + u"</filename>", nullptr));
  // The held store was opened without the readonly mark, so it matches and gains a reference
  // before the write check refuses it. That one reference has to go back: releasing none would
  // leave a count of 2, and releasing too many would destroy the caller's store.
  EXPECT_EQ(CodeOf([&] { ConnectFile(path, 1, u"Unwritable"); }), Code(Status::StoreReadOnly));
  EXPECT_EQ(CountOf(held.Get()), 1u);
  EXPECT_EQ(OpenCount(), 1u);
  // The refusal does not spoil the store for reading.
  EXPECT_EQ(ConnectFile(path, 0, u"Unwritable"), held);
}

TEST_F(ConnectFileTest, EscapedFileNamesAreFoundAgain) {
  const std::u16string path = hv::test::HomePath("R&D <1>.rwf");
  // The parameter text is markup, so &, < and > are escaped in it. The search for an open store
  // has to compare like with like, or the plain path would never match its escaped form.
  const std::u16string escaped = hv::test::HomePath("R&amp;D &lt;1&gt;.rwf");
  MakeFile(path, u"RWF");
  const tInterfacePtr<IStore> reading = ConnectFile(path, 0);
  EXPECT_EQ(reading->GetParameter(), u"<filename readonly='yes'>" + escaped + u"</filename>");
  const tInterfacePtr<IStore> writing = ConnectFile(path, 1);
  EXPECT_EQ(writing->GetParameter(), u"<filename>" + escaped + u"</filename>");
  EXPECT_EQ(ConnectFile(path, 1), writing);
  EXPECT_EQ(ConnectFile(path, 0), reading);
}

TEST_F(ConnectFileTest, HostPathsThatDifferInCaseAreTwoFiles) {
  const std::u16string lower = MakeRwfFile("run.rwf");
  const std::u16string upper = MakeRwfFile("RUN.rwf");
  for (uint32_t mode : {0u, 1u}) {
    const tInterfacePtr<IStore> a = ConnectFile(lower, mode);
    const tInterfacePtr<IStore> b = ConnectFile(upper, mode);
    EXPECT_NE(a, b);
    // The leading > fits both the plain opening tag of mode 1 and the one with the readonly
    // attribute of mode 0.
    EXPECT_PRED2(EndsWithText, a->GetParameter(), u">" + lower + u"</filename>");
    EXPECT_PRED2(EndsWithText, b->GetParameter(), u">" + upper + u"</filename>");
  }
}

TEST_F(ConnectFileTest, DrivePathsMatchIgnoringCaseAsTheyAreLookedUp) {
  MakeFile(u"C:\\a.rwf", u"RWF");
  const tInterfacePtr<IStore> store = ConnectFile(u"C:\\a.rwf", 1);
  // Unlike the host paths in the test above, drive paths are compared without regard to case.
  EXPECT_EQ(ConnectFile(u"c:\\A.RWF", 1), store);
  EXPECT_EQ(CodeOf([&] { ConnectFile(u"C:\\b.rwf", 0); }), Code(Status::FileNotFound));
}

TEST_F(ConnectFileTest, TheStoreTypeMustMatchForReuse) {
  const std::u16string path = hv::test::HomePath("a.orv");
  MakeFile(path, u"ORV");
  const tInterfacePtr<IStore> orv = ConnectFile(path, 1, u"ORV");
  EXPECT_EQ(orv->GetType(), u"ORV");
  // Type names ignore case too, so orv finds the store opened as ORV.
  EXPECT_EQ(ConnectFile(path, 1, u"orv"), orv);
  Record(u"RecordedOrv", u"ORV");
  // Path and mode are the same and only the type asked for differs, which is enough to rule out
  // reuse.
  EXPECT_NE(ConnectFile(path, 1, u"RecordedOrv"), orv);
}

TEST_F(ConnectFileTest, TheFileRoadHandsOnNoCredentials) {
  const std::shared_ptr<RecordingFormat> format = Record(u"Recorded", u"RWF");
  const std::u16string path = MakeRwfFile("a.rwf");
  const tInterfacePtr<IAuthentication> login =
      tInterfacePtr<IAuthentication>::Adopt(environment_->CreateAuthentication());
  login->SetUsernameAndPassword(u"anna", u"secret");
  const tInterfacePtr<IStore> store = tInterfacePtr<IStore>::Adopt(
      environment_->ConnectFile(path, u"Recorded", 1, u"", login.Get()));
  // Exactly one open reached the format, so the entry examined below belongs to this connect. The
  // login was passed in, yet the format sees empty credentials.
  ASSERT_EQ(format->Opens().size(), 1u);
  EXPECT_EQ(format->Opens()[0].credentials, u"");
  EXPECT_EQ(format->Opens()[0].parameter, u"<filename>" + path + u"</filename>");
}

}  // namespace
}  // namespace hv::orv::test
