// What imports and deserialisations hand the store manager, where their stores go, the private
// file a deserialisation reads from, and version comparisons by a store type's plug-in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EnvironmentFixture.hpp"
#include "datacache/PluginRegistry.hpp"
#include "orv/IStoreList.hpp"
#include "store/VersionComparePlugin.hpp"
#include "xml/OptionReaders.hpp"

namespace hv::orv::test {
namespace {

// The value is 16384, so the third version number starts at bit 14. Tests pass it to
// NewEnvironment in place of kOrvVersion.
constexpr uint32_t kEarliestClient = 1U << 14;  // 0.0.1

/// The permission bits of a path, none when it does not exist.
std::optional<uint32_t> ModeOf(const std::string& path) {
  struct stat info {};
  // Any stat failure counts as absence, so a path inside a folder that cannot be searched yields
  // none too.
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  // The mask drops the file type bits, so a plain file that its owner alone may read and write
  // gives exactly 0600.
  return info.st_mode & 0777U;
}

/// The ORV format, noting what the file that a store is opened from looks like at that moment.
class InspectingFormat final : public vrk::StoreFormat {
 public:
  explicit InspectingFormat(std::shared_ptr<vrk::StoreFormat> inner) : inner_(std::move(inner)) {}

  // The look comes before the forwarding because the file and its folder are gone once the
  // deserialisation returns. Each call overwrites the fields, so they describe the latest open.
  std::unique_ptr<vrk::StoreFile> Open(const vrk::StoreRequest& request, vrk::OpenMode mode,
                                       ToStructureDa& structure) override {
    file = Narrow(ReadFilenameParameter(ToXMLScanner(request.parameter, false, true)).view());
    // Keeps what precedes the last slash: "/home/tmp/x/s.orv" gives "/home/tmp/x".
    folder = file.substr(0, file.rfind('/'));
    fileMode = ModeOf(file);
    folderMode = ModeOf(folder);
    return inner_->Open(request, mode, structure);
  }
  std::unique_ptr<vrk::StoreFile> Create(const vrk::StoreRequest& request,
                                         ToStructureDa& structure) override {
    return inner_->Create(request, structure);
  }
  void Export(ToStructureDa& source, const vrk::StoreRequest& target) override {
    inner_->Export(source, target);
  }
  void Move(std::u16string_view source, std::u16string_view destination) override {
    inner_->Move(source, destination);
  }
  void ListFiles(std::u16string_view path, std::vector<tfx::String>& names) override {
    inner_->ListFiles(path, names);
  }

  std::string file;
  std::string folder;
  // Empty until Open has run, so comparing it with 0600 also proves that the store was opened
  // through this wrapper.
  std::optional<uint32_t> fileMode;
  std::optional<uint32_t> folderMode;

 private:
  std::shared_ptr<vrk::StoreFormat> inner_;
};

/// A comparison that answers 17 and keeps what it was asked.
class Comparer final : public IVersionComparePlugin {
 public:
  uint32_t AddRef() noexcept override { return ++count_; }
  uint32_t Release() noexcept override { return --count_; }  // the test owns the object
  // Refuses whatever is asked for and clears the result, so that no stale pointer is left with the
  // caller.
  bool QueryInterface(const DataCache::Guid& /*id*/, void** out) noexcept override {
    *out = nullptr;
    return false;
  }
  uint32_t Compare(IEnvironment* environment, const tfx::String& storeType,
                   const tfx::String& text) override {
    // The texts are copied below because the references need not outlive the call, while the test
    // reads them afterwards.
    askedBy = environment;
    asked = {std::u16string(storeType.view()), std::u16string(text.view())};
    return 17;
  }

  uint32_t Count() const { return count_; }
  IEnvironment* askedBy = nullptr;
  std::pair<std::u16string, std::u16string> asked;

 private:
  // Starts at one for the test's own reference. A reference handed out takes it to 2, and its
  // release back to 1.
  std::atomic<uint32_t> count_{1};
};

/// RWF stores whose plug-in gives the comparison.
class ComparingFormat final : public vrk::StoreFormat {
 public:
  ComparingFormat(std::shared_ptr<vrk::StoreFormat> inner, Comparer& comparer)
      : inner_(std::move(inner)), comparer_(comparer) {}

  std::unique_ptr<vrk::StoreFile> Open(const vrk::StoreRequest& request, vrk::OpenMode mode,
                                       ToStructureDa& structure) override {
    return inner_->Open(request, mode, structure);
  }
  std::unique_ptr<vrk::StoreFile> Create(const vrk::StoreRequest& request,
                                         ToStructureDa& structure) override {
    return inner_->Create(request, structure);
  }
  void Export(ToStructureDa& source, const vrk::StoreRequest& target) override {
    inner_->Export(source, target);
  }
  void Move(std::u16string_view source, std::u16string_view destination) override {
    inner_->Move(source, destination);
  }
  void ListFiles(std::u16string_view path, std::vector<tfx::String>& names) override {
    inner_->ListFiles(path, names);
  }
  // Answers for the comparison interface alone; for another id it returns false and leaves the
  // result pointer untouched.
  bool QueryInterface(ToStructureDa& /*structure*/, const DataCache::Guid& id,
                      void** out) override {
    if (id != IVersionComparePlugin::kIid) return false;
    // The caller gets a reference of its own to release, so the count rises before the pointer is
    // handed out. The cast matters because a void pointer must hold the address of exactly the
    // interface that was asked for.
    comparer_.AddRef();
    *out = static_cast<IVersionComparePlugin*>(&comparer_);
    return true;
  }

 private:
  std::shared_ptr<vrk::StoreFormat> inner_;
  // Not owned: the Comparer must still be alive whenever a plug-in is requested through this
  // format.
  Comparer& comparer_;
};

class EnvironmentTransferTest : public EnvironmentTest {
 protected:
  // Deserialisations make their temporary files in the test's own folder.
  void SetUp() override {
    std::filesystem::create_directories(hv::test::Home() / "tmp");
    // The last argument replaces a TMPDIR that is already set. The folder is created first, since
    // temporary files cannot be made in a missing one.
    setenv("TMPDIR", (hv::test::Home() / "tmp").c_str(), 1);
  }
  // The variable belongs to the whole process, so later tests would otherwise inherit this folder.
  void TearDown() override { unsetenv("TMPDIR"); }

  // The name comes last here so that it can be left out, although ImportParameter takes it first.
  tInterfacePtr<IStore> Import(std::u16string_view type, std::u16string_view parameter,
                               uint32_t mode, std::u16string_view name = u"") {
    return tInterfacePtr<IStore>::Adopt(
        environment_->ImportParameter(name, type, parameter, nullptr, mode));
  }

  // Counts what ListStores reports, which the tests set against ImportedStores to tell the two
  // kinds of store apart.
  uint32_t Listed() const {
    return tInterfacePtr<IStoreList>::Adopt(environment_->ListStores())->Size();
  }
};

// Mode 0 appends the lockfile text for RWF, whatever the case of the type's name; another type or
// mode 1 leaves the parameter as given. With no file name, a current client also gets a dummy one,
// an early client does not.
TEST_F(EnvironmentTransferTest, ImportOfModeZeroGetsItsTextsForFileTypesOnly) {
  const std::u16string file = MakeRwfFile("import.rwf");
  // The text is copied out within this statement because the view refers to a temporary.
  const std::u16string named(MakeFilenameParameter(file, false).view());
  struct Case {
    const char* what;
    uint32_t client;
    std::u16string_view type;
    std::u16string parameter;
    uint32_t mode;
    std::u16string handed;
  };
  const std::vector<Case> cases = {
      {"a file", kOrvVersion, u"rwf", named, 0, named + u"<lockfile>no</lockfile>"},
      {"no file", kOrvVersion, u"RWF", u"", 0,
       u"<filename>dummy.orv</filename><lockfile>no</lockfile>"},
      {"an early client's file", kEarliestClient, u"rwf", named, 0,
       named + u"<lockfile>no</lockfile>"},
      {"another type", kOrvVersion, u"QMF", named, 0, named},
      {"a copy", kOrvVersion, u"RWF", named, 1, named},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The client version is fixed when an environment is made, so each case needs a new one.
    environment_ = NewEnvironment(1, c.client);
    // Lets the RWF file be imported under a second type name, so that case differs from the first
    // in its type alone.
    Record(u"QMF", u"RWF");
    const tInterfacePtr<IStore> store = Import(c.type, c.parameter, c.mode);
    EXPECT_EQ(store->GetParameter(), c.handed);
  }

  // Without a file name an early client's import opens what the text names: nothing.
  environment_ = NewEnvironment(1, kEarliestClient);
  const std::shared_ptr<RecordingFormat> recorded = Record(u"RWF", u"RWF");
  EXPECT_NE(CodeOf([&] { Import(u"RWF", u"", 0); }), 0);
  // Must hold before the first element is read below. The import failed, yet the attempt to open
  // was recorded.
  ASSERT_EQ(recorded->Opens().size(), 1U);
  EXPECT_EQ(recorded->Opens()[0].parameter, u"<lockfile>no</lockfile>");
}

// Mode 0 yields a listed store, while modes 1 and 7 yield stores found among the imports. All
// three draw their ids from one sequence.
TEST_F(EnvironmentTransferTest, ImportsOfOtherModesAreNotListed) {
  const std::u16string named(MakeFilenameParameter(MakeRwfFile("listed.rwf"), false).view());
  const tInterfacePtr<IStore> opened = Import(u"RWF", named, 0);
  const tInterfacePtr<IStore> copy = Import(u"RWF", named, 1);
  const tInterfacePtr<IStore> namedCopy = Import(u"RWF", named, 7, u"mine");
  EXPECT_EQ(
      (std::vector{StoreIdOf(opened.Get()), StoreIdOf(copy.Get()), StoreIdOf(namedCopy.Get())}),
      (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(Listed(), 1U);
  // The copies of modes 1 and 7; the store of mode 0 is not among them.
  EXPECT_EQ(environment_->ImportedStores().size(), 2U);
  EXPECT_EQ(CodeOf([&] { Import(u"RWF", named, 4); }), Code(Status::ModeNotSupported));
  // The first store is still held here, so a different address really means a different object.
  EXPECT_NE(opened.Get(), Import(u"RWF", named, 0).Get()) << "no re-use";
}

// Serialises a store to a file, turns its bytes back into text and deserialises that through the
// inspecting format, which records the temporary file while it still exists.
TEST_F(EnvironmentTransferTest, DeserialisationReadsAPrivateFileThatGoesAfterwards) {
  const std::u16string file = MakeRwfFile("serial.rwf");
  const tInterfacePtr<IStore> source = ConnectFile(file, 0);
  source->Serialize(hv::test::HomePath("serial.orv"));
  const std::string bytes = hv::test::ReadFile("serial.orv");
  std::u16string text;
  // Starts at 2 to skip the byte order mark. The bound needs a full pair, so an odd last byte is
  // ignored and an empty file gives no text.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    // The low byte comes first: 0x3C 0x00 becomes "<". Without the unsigned casts a byte from 0x80
    // upwards could be sign-extended and spoil the other half.
    text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                  static_cast<unsigned char>(bytes[i + 1]) << 8);
  }

  // The real format has to be fetched before the wrapper is registered under the same name, or the
  // wrapper could find itself.
  auto inspecting = std::make_shared<InspectingFormat>(vrk::FindStoreFormat(u"ORV"));
  vrk::RegisterStoreType({u"ORV", u"", u"", inspecting});
  const tInterfacePtr<IStore> store =
      tInterfacePtr<IStore>::Adopt(environment_->DeserializeStoreWithTargetModels(text, u"A&B"));
  EXPECT_EQ(inspecting->fileMode, 0600U);
  EXPECT_EQ(inspecting->folderMode, 0700U);
  // Absence proves something only together with the two modes above, since an empty path would
  // have no mode either.
  EXPECT_FALSE(ModeOf(inspecting->file).has_value());
  EXPECT_FALSE(ModeOf(inspecting->folder).has_value());
  // The parameter goes on naming the removed file, and the target models appear as passed in, with
  // the ampersand unescaped.
  EXPECT_EQ(store->GetParameter(),
            u"<filename readonly='yes'>" +
                std::u16string(tfx::String(inspecting->file.c_str()).view()) +
                u"</filename><targetmodels>A&B</targetmodels>");
  EXPECT_EQ(Listed(), 1U) << "the source alone";
  // A deserialised store is kept with the imports, which is why the list above still shows one.
  EXPECT_EQ(environment_->ImportedStores().size(), 1U);

  const tInterfacePtr<IStore> plain =
      tInterfacePtr<IStore>::Adopt(environment_->DeserializeStore(text));
  EXPECT_FALSE(plain->GetParameter().ends_with(u"</targetmodels>"));
}

// Follows a comparison from the environment through the format's QueryInterface to the plug-in,
// then makes attaching fail.
TEST_F(EnvironmentTransferTest, PluginComparesVersions) {
  Comparer comparer;
  vrk::RegisterStoreType(
      {u"Compared", u"", u"",
       std::make_shared<ComparingFormat>(vrk::FindStoreFormat(u"RWF"), comparer)});
  // The type is registered as "Compared", so the lookup ignores case, and the plug-in receives the
  // caller's spelling.
  EXPECT_EQ(environment_->CompareVersion(u"COMPARED", u"2.1 beta"), 17U);
  EXPECT_EQ(comparer.askedBy, static_cast<IEnvironment*>(environment_.Get()));
  EXPECT_EQ(comparer.asked, (std::pair<std::u16string, std::u16string>(u"COMPARED", u"2.1 beta")));
  EXPECT_EQ(comparer.Count(), 1U) << "its reference released";

  vrk::RegisterStoreType(
      {u"Unattachable", u"unattachable-plugin", u"", vrk::FindStoreFormat(u"RWF")});
  // The type itself stays registered, so it is still found and the failure comes from attaching
  // its plug-in.
  DataCache::UnregisterPlugin(u"unattachable-plugin");
  EXPECT_TRUE(EndsWithText(MessageOf([&] { environment_->CompareVersion(u"Unattachable", u""); }),
                           u"error while attaching plugin"));
  EXPECT_EQ(CodeOf([&] { environment_->CompareVersion(u"Unattachable", u""); }),
            Code(Status::PluginNotAvailable));
}

}  // namespace
}  // namespace hv::orv::test
