// Moving and listing the files of stores through the file control's exports, on real files.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ApiFixture.hpp"
#include "orv/orv.h"
#include "support/TestHome.hpp"

namespace hv::orv::test {
namespace {

namespace fs = std::filesystem;
using hv::test::Home;
using hv::test::HomePath;

class FileControlTest : public LibraryTest {
 protected:
  // An empty store type is allowed: the control then picks the format from the path in a later
  // call. The status is the caller's, as one test expects this call to fail.
  Held<orvFileControl> FileControl(std::u16string_view storeType, int32_t& status) {
    return Held<orvFileControl>(
        orvEnvironmentGetFileControl(Environment(), Text(storeType), &status));
  }

  /// A committed store with one instance, in a file of that type at `name` in the home folder.
  void MakeStoreFile(std::string_view name, std::u16string_view storeType) {
    int32_t status = 0;
    const Held<orvStore> store(orvEnvironmentConnectFile(
        Environment(), Text(HomePath(name)), Text(storeType), 2, Text(u""), nullptr, &status));
    // The instance's handle is released at once, yet the commit still writes the instance: the
    // move test finds it again after reopening.
    orvRelease(orvStoreCreateInstanceByEntityName(store, Text(u"test"), &status));
    orvStoreCommitTransaction(store, &status);
    // A failed ASSERT leaves only this helper, so the calling test records the failure but runs
    // on. The store handle is local and is gone before the caller touches the file.
    ASSERT_EQ(status, 0);
  }

  /// The names that `ListFiles` gives for `name` in the home folder; empty when it fails.
  std::vector<std::u16string> List(orvFileControl control, std::string_view name, int32_t& status) {
    const Held<orvContainer> names(orvFileControlListFiles(control, Text(HomePath(name)), &status));
    std::vector<std::u16string> listed;
    const uint32_t size = orvContainerSize(names, &status);
    // Testing the status here keeps a failed listing from reaching the index call, and ends the
    // loop at the first name that cannot be read.
    for (uint32_t i = 0; i < size && status == 0; ++i) {
      // emplace_back copies the characters into a string of its own, so the result stays usable
      // after the container's handle has gone.
      listed.emplace_back(orvStringCStrW(orvContainerGetStringByIndex(names, i, &status), &status));
    }
    return listed;
  }

  // Passes 0 for progress, as a 1 there is refused with ORV_STATUS_INVALID_ARGUMENT. The status is
  // not reset first, so callers that expect a particular code set it to 0 themselves.
  void Move(orvFileControl control, std::string_view from, std::string_view to, int32_t& status) {
    orvFileControlMove(control, Text(HomePath(from)), Text(HomePath(to)), 0, &status);
  }
};

TEST_F(FileControlTest, MovesAStoreToAFreePathOfEachFormat) {
  const struct {
    std::u16string_view type;
    std::string_view from;
    std::string_view to;
  } kFormats[] = {{u"RWF", "a.rwf", "moved.rwf"}, {u"ORV", "a.xml", "moved.xml"}};
  for (const auto& format : kFormats) {
    SCOPED_TRACE(std::string(format.from));
    MakeStoreFile(format.from, format.type);
    // The bytes are read before the move, so the comparison below shows that the file arrives
    // unaltered and was not written anew with other content.
    const std::string bytes = hv::test::ReadFile(format.from);
    int32_t status = 0;
    const Held<orvFileControl> control = FileControl(format.type, status);
    Move(control, format.from, format.to, status);
    ASSERT_EQ(status, 0);
    EXPECT_FALSE(fs::exists(Home() / format.from));
    EXPECT_EQ(hv::test::ReadFile(format.to), bytes);
    // The control lists the store under its new path and gives exactly one name, the full path and
    // not just the file name.
    EXPECT_EQ(List(control, format.to, status), std::vector{HomePath(format.to)});
    EXPECT_EQ(status, 0);

    const Held<orvStore> reopened(
        orvEnvironmentConnectFile(Environment(), Text(HomePath(format.to)), Text(format.type), 0,
                                  Text(u""), nullptr, &status));
    const Held<orvContainer> tests(orvNodeGetValue(reopened, Text(u"/#test"), &status));
    // The one instance is the one that MakeStoreFile committed. Equal bytes do not show that the
    // store can still be opened and searched at its new path.
    EXPECT_EQ(orvContainerSize(tests, &status), 1u) << "the moved file holds the store";
    EXPECT_EQ(status, 0);
  }
}

TEST_F(FileControlTest, NeverMovesOverAFileNorAMissingStore) {
  MakeStoreFile("a.rwf", u"RWF");
  MakeStoreFile("b.rwf", u"RWF");
  // Both contents are kept because a refused move must change neither the source nor the file that
  // stands in its way.
  const std::string a = hv::test::ReadFile("a.rwf");
  const std::string b = hv::test::ReadFile("b.rwf");
  int32_t status = 0;
  const Held<orvFileControl> control = FileControl(u"RWF", status);
  ASSERT_EQ(status, 0);
  Move(control, "a.rwf", "b.rwf", status);
  EXPECT_EQ(status, ORV_STATUS_FILE_ERROR);
  // Both moves are expected to fail with the same code. Without the reset the second check would
  // pass on the status left by the first.
  status = 0;
  Move(control, "missing.rwf", "c.rwf", status);
  EXPECT_EQ(status, ORV_STATUS_FILE_ERROR);
  EXPECT_EQ(hv::test::ReadFile("a.rwf"), a);
  EXPECT_EQ(hv::test::ReadFile("b.rwf"), b);
  EXPECT_FALSE(fs::exists(Home() / "c.rwf"));
}

TEST_F(FileControlTest, RefusesRelativePathsAndProgressBeforeTouchingAFile) {
  MakeStoreFile("a.rwf", u"RWF");
  const std::u16string a = HomePath("a.rwf");
  const std::u16string b = HomePath("b.rwf");
  int32_t status = 0;
  const Held<orvFileControl> control = FileControl(u"RWF", status);
  ASSERT_EQ(status, 0);
  // A row breaks one rule and keeps the others, so a refusal can be put down to that rule:
  // progress in the first, a relative source in the second, a relative destination in the third.
  const struct {
    std::u16string_view source;
    std::u16string_view destination;
    uint32_t progress;
  } kRefused[] = {{a, b, 1}, {u"a.rwf", b, 0}, {a, u"b.rwf", 0}};
  for (const auto& move : kRefused) {
    status = 0;
    orvFileControlMove(control, Text(move.source), Text(move.destination), move.progress, &status);
    EXPECT_EQ(status, ORV_STATUS_INVALID_ARGUMENT);
  }
  status = 0;
  orvFileControlMove(control, Text(a), nullptr, 0, &status);
  EXPECT_EQ(status, ORV_STATUS_INVALID_ARGUMENT);
  status = 0;
  EXPECT_EQ(orvFileControlListFiles(control, Text(u"a.rwf"), &status), nullptr);
  EXPECT_EQ(status, ORV_STATUS_INVALID_ARGUMENT);
  // Looked at after the refused calls have run, so a move that reported an error but still renamed
  // the file would show here.
  EXPECT_TRUE(fs::exists(Home() / "a.rwf"));
  EXPECT_FALSE(fs::exists(Home() / "b.rwf"));
}

// A missing store is no error for a listing: the status stays 0 and a container comes back, with
// size 0 and type ORV_TYPE_NONE. A move from a missing store, by contrast, ends with
// ORV_STATUS_FILE_ERROR.
TEST_F(FileControlTest, ListingAMissingStoreGivesAnEmptyUntypedContainer) {
  int32_t status = 0;
  const Held<orvFileControl> control = FileControl(u"RWF", status);
  const Held<orvContainer> names(
      orvFileControlListFiles(control, Text(HomePath("missing.rwf")), &status));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(orvContainerSize(names, &status), 0u);
  EXPECT_EQ(orvContainerGetType(names, &status), uint32_t{ORV_TYPE_NONE});
}

// A named type is looked up when the control is requested, so an unknown one fails here. With an
// empty type the request succeeds and the lookup fails in the later calls.
TEST_F(FileControlTest, AnUnknownStoreTypeHasNoFileControl) {
  int32_t status = 0;
  EXPECT_EQ(FileControl(u"NoSuchType", status).Get(), nullptr);
  EXPECT_EQ(status, ORV_STATUS_PLUGIN_NOT_AVAILABLE);
}

// Without a store type the plug-in is found by the path's extension, ignoring case. A path
// without one matched the empty extension that nothing was cached under, and reached a null
// interface.
TEST_F(FileControlTest, WithoutAStoreTypeTheExtensionChoosesTheFormat) {
  MakeStoreFile("a.rwf", u"RWF");
  MakeStoreFile("b.rwf", u"RWF");
  // The rename gives an upper-case extension to a file that is known to be a good RWF store.
  fs::rename(Home() / "a.rwf", Home() / "A.RWF");
  int32_t status = 0;
  const Held<orvFileControl> control = FileControl(u"", status);
  ASSERT_EQ(status, 0);
  // The order of the rows matters. "noextension" comes before any format has been found and again
  // after two successes, so an earlier lookup must not answer for it. In "folder.rwf/file" the
  // extension belongs to the folder and does not count. "a.xml" is refused although the ORV format
  // moves such a file when its type is named.
  const struct {
    std::string_view name;
    int32_t status;
  } kCalls[] = {
      {"noextension", ORV_STATUS_PLUGIN_NOT_AVAILABLE},
      {"A.RWF", 0},
      {"b.rwf", 0},
      {"a.xml", ORV_STATUS_PLUGIN_NOT_AVAILABLE},
      {"noextension", ORV_STATUS_PLUGIN_NOT_AVAILABLE},
      {"folder.rwf/file", ORV_STATUS_PLUGIN_NOT_AVAILABLE},
      {"b.rwf", 0},
  };
  for (const auto& call : kCalls) {
    status = 0;
    const std::vector<std::u16string> listed = List(control, call.name, status);
    EXPECT_EQ(status, call.status) << call.name;
    if (call.status == 0) {
      EXPECT_EQ(listed, std::vector{HomePath(call.name)}) << call.name;
    }
  }
  status = 0;
  // Moves choose the format in the same way as listings, so a path without an extension is refused
  // here too.
  Move(control, "noextension", "other", status);
  EXPECT_EQ(status, ORV_STATUS_PLUGIN_NOT_AVAILABLE);
  status = 0;
  // The destination's extension is in mixed case, which must neither stop the move nor be altered
  // in the new file's name.
  Move(control, "b.rwf", "c.RwF", status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(fs::exists(Home() / "c.RwF"));
}

}  // namespace
}  // namespace hv::orv::test
