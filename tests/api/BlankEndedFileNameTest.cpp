// A file name that ends in a blank or a tab names its own file on every road that hands it on in
// a parameter text, never the file whose name lacks the blank.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ApiFixture.hpp"
#include "orv/orv.h"
#include "support/TestHome.hpp"

namespace hv::orv::test {
namespace {

class BlankEndedFileNameTest : public LibraryTest {
 protected:
  Held<orvStore> Connect(const std::u16string& path, std::u16string_view type, uint32_t mode,
                         int32_t& status) {
    return Held<orvStore>(orvEnvironmentConnectFile(Environment(), Text(path), Text(type), mode,
                                                    Text(u""), nullptr, &status));
  }

  /// Adds a test of that name to the store and commits it.
  static void AddTest(orvStore store, std::u16string_view name) {
    int32_t status = 0;
    Held<orvInstance> test(orvStoreCreateInstanceByEntityName(store, Text(u"test"), &status));
    orvNodeSetScalarString(test, Text(u"name"), Text(name), &status);
    orvStoreCommitTransaction(store, &status);
    EXPECT_EQ(status, 0);
  }

  static std::vector<std::u16string> TestNames(orvStore store) {
    int32_t status = 0;
    Held<orvInstList> tests(orvNodeGetInstList(store, Text(u"/#test"), &status));
    std::vector<std::u16string> names;
    while (Held<orvInstance> test{orvInstListGetNext(tests, &status)}) {
      names.push_back(Text::Adopt(orvNodeGetScalarString(test, Text(u"name"), &status)).Value());
    }
    EXPECT_EQ(status, 0);
    return names;
  }

  /// The tests in the file at `path`, read by a store of its own.
  std::vector<std::u16string> TestsInFile(const std::u16string& path, std::u16string_view type) {
    int32_t status = 0;
    Held<orvStore> store = Connect(path, type, 0, status);
    EXPECT_EQ(status, 0) << "no store file at the name";
    return store.Get() == nullptr ? std::vector<std::u16string>() : TestNames(store);
  }

  /// A committed file of that type holding one test, "kept".
  void WriteKept(const std::u16string& path, std::u16string_view type) {
    int32_t status = 0;
    Held<orvStore> store = Connect(path, type, 2, status);
    ASSERT_EQ(status, 0);
    AddTest(store, u"kept");
  }

  static std::u16string FilenameElement(const std::u16string& path) {
    return u"<filename>" + path + u"</filename>";
  }

  const std::vector<std::u16string> kept_{u"kept"};
  const std::vector<std::u16string> added_{u"added"};
};

TEST_F(BlankEndedFileNameTest, ConnectAndCommitWriteTheNamedFile) {
  struct Case {
    std::u16string_view type;
    uint32_t mode;
    std::u16string_view blank;
  };
  const Case cases[] = {
      {u"RWF", 2, u" "}, {u"ORV", 3, u"\t"}, {u"RWF", 3, u"\t"}, {u"ORV", 2, u" "}};
  for (const Case& c : cases) {
    const std::u16string plain =
        hv::test::HomePath("u" + std::to_string(&c - cases)) + std::u16string(c.type);
    const std::u16string blankEnded = plain + std::u16string(c.blank);
    SCOPED_TRACE(std::string(plain.begin(), plain.end()) + " mode " + std::to_string(c.mode));
    WriteKept(plain, c.type);
    {
      int32_t status = 0;
      Held<orvStore> store = Connect(blankEnded, c.type, c.mode, status);
      ASSERT_EQ(status, 0);
      EXPECT_TRUE(TestNames(store).empty()) << "a new store, not the plain file's";
      AddTest(store, u"added");
    }
    EXPECT_EQ(TestsInFile(plain, c.type), kept_);
    EXPECT_EQ(TestsInFile(blankEnded, c.type), added_);
  }
}

TEST_F(BlankEndedFileNameTest, ReuseSearchTellsTheNamesApart) {
  const std::u16string plain = hv::test::HomePath("r.rwf");
  WriteKept(plain, u"RWF");
  int32_t status = 0;
  Held<orvStore> blankEnded = Connect(plain + u" ", u"RWF", 2, status);
  Held<orvStore> again = Connect(plain + u" ", u"RWF", 1, status);
  Held<orvStore> plainStore = Connect(plain, u"RWF", 1, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(again.Get(), blankEnded.Get());
  EXPECT_NE(plainStore.Get(), blankEnded.Get());
  EXPECT_EQ(TestNames(plainStore), kept_);

  // A store's parameter text may change only to one that names the same file.
  orvStoreChangeParameter(blankEnded, Text(FilenameElement(plain)), &status);
  EXPECT_EQ(status, ORV_STATUS_INVALID_ARGUMENT);
}

TEST_F(BlankEndedFileNameTest, LeadingOrOnlyBlanksNameNoFile) {
  for (const std::u16string& name :
       {std::u16string(u"  "), std::u16string(u"\t"), u" " + hv::test::HomePath("lead.rwf")}) {
    int32_t status = 0;
    Held<orvStore> store = Connect(name, u"RWF", 2, status);
    EXPECT_EQ(status, ORV_STATUS_INVALID_ARGUMENT);
    EXPECT_EQ(store.Get(), nullptr);
  }
  // In a parameter text, blanks alone are no file name at all, not a relative one.
  for (const std::u16string& name : {std::u16string(u"  "), std::u16string(u"\t")}) {
    int32_t status = 0;
    Held<orvStore> imported(orvEnvironmentImportParameter(
        Environment(), Text(u""), Text(u"RWF"), Text(FilenameElement(name)), nullptr, 0, &status));
    EXPECT_EQ(status, ORV_STATUS_FILE_NOT_FOUND);
    EXPECT_EQ(imported.Get(), nullptr);
  }
}

TEST_F(BlankEndedFileNameTest, ExportCreateImportAndKeysKeepTheBlank) {
  const std::u16string plain = hv::test::HomePath("t.orv");
  WriteKept(plain, u"ORV");
  int32_t status = 0;
  Held<orvStore> source = Connect(hv::test::HomePath("source.rwf"), u"RWF", 2, status);
  AddTest(source, u"added");
  ASSERT_EQ(status, 0);

  // Export.
  orvEnvironmentExportParameter(Environment(), source, Text(u"ORV"),
                                Text(FilenameElement(plain + u" ")), nullptr, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(TestsInFile(plain + u" ", u"ORV"), added_);

  // Creation with another store's model.
  {
    Held<orvStore> created(orvEnvironmentCreateNew(Environment(), Text(u""), Text(u"ORV"),
                                                   Text(FilenameElement(plain + u"\t")), source,
                                                   &status));
    ASSERT_EQ(status, 0);
    AddTest(created, u"added");
  }
  EXPECT_EQ(TestsInFile(plain + u"\t", u"ORV"), added_);
  EXPECT_EQ(TestsInFile(plain, u"ORV"), kept_);

  // Import: it reads the file named, blank and all.
  {
    Held<orvStore> imported(orvEnvironmentImportParameter(Environment(), Text(u""), Text(u"ORV"),
                                                          Text(FilenameElement(plain + u" ")),
                                                          nullptr, 0, &status));
    ASSERT_EQ(status, 0);
    EXPECT_EQ(TestNames(imported), added_);
  }

  // A persistent key reopens the file named, once its store is gone.
  std::u16string key;
  {
    Held<orvStore> store = Connect(plain + u"\t", u"ORV", 0, status);
    key = Text::Adopt(orvNodeGetPersistentKey(store, &status)).Value();
  }
  Held<orvContainer> found(orvEnvironmentEvalPersistentKey(Environment(), Text(key), &status));
  Held<orvStore> reopened(orvContainerGetStore(found, &status));
  ASSERT_EQ(status, 0);
  EXPECT_EQ(TestNames(reopened), added_);
}

}  // namespace
}  // namespace hv::orv::test
