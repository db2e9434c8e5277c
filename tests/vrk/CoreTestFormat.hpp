/*
 * Supplies an in-memory storage format and the fixture that plugs it into the store manager, so
 * tests can open, commit, export and move "files" without touching a disk. The fixture owns the
 * map of files, and the format and every open file refer to it, which lets a test prepare or
 * inspect file content directly. Opening turns records into instances of a freshly built model;
 * committing turns the instances back into records. Generation numbers on both sides detect that
 * another store has committed in between.
 */
#pragma once

// A format of the tests' own, "CoreTest", that keeps its "files" in memory, and the fixture that
// registers it: enough of a format to drive every road of the store manager.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CoreTestModel.hpp"
#include "orv/Exception.hpp"
#include "support/TestHome.hpp"
#include "util/ToIntMsgDa.hpp"
#include "vrk/StoreError.hpp"
#include "vrk/StoreFormat.hpp"
#include "vrk/StoreManager.hpp"
#include "xml/OptionReaders.hpp"

namespace vrk::test {

inline constexpr std::u16string_view kTestType = u"CoreTest";
inline constexpr std::u16string_view kTestPlugin = u"CoreTestPlugin";

/// One instance as a test file keeps it.
struct TestRecord {
  std::u16string entity;
  int64_t id;
  std::u16string name;
};

// Generations start at 1 because 0 means that there is no file yet. A test sets damaged to make
// opening fail, or clears writable to make CanWrite answer no.
struct TestImage {
  std::vector<TestRecord> records;
  int64_t nextId = 1;
  uint64_t generation = 1;
  bool damaged = false;
  bool writable = true;
};

/// The test format's files, by path.
struct TestDisk {
  std::map<std::u16string, TestImage> files;
  // These counters let a test see that the store manager reached the format, even where the files
  // look the same afterwards.
  uint32_t commits = 0;
  uint32_t refreshes = 0;
  std::vector<std::u16string> exports;  ///< the parameter texts of `Export`, in order
};

// The reader's result is a temporary, so the text is copied out before the expression ends.
inline std::u16string FileOf(std::u16string_view parameter) {
  return std::u16string(
      hv::orv::ReadFilenameParameter(hv::orv::ToXMLScanner(parameter, false, true)).view());
}

inline bool ReadOnlyOf(std::u16string_view parameter) {
  // Starts as false for the reader to overwrite; the file name it returns is of no use here.
  bool readOnly = false;
  hv::orv::ReadFilenameParameter(hv::orv::ToXMLScanner(parameter, false, true), readOnly);
  return readOnly;
}

// Positions count from 1: the arguments ask for one value, starting at the first.
inline std::u16string TextOf(ToInstDa& instance, std::u16string_view attribute) {
  DataCache::String text;
  instance.GetVal(attribute, 1, 1, &text, DataCache::cValTypDa::Text);
  return std::u16string(text.view());
}

// Keeps entity, id and name of each instance and nothing else, so relations and other attributes
// don't survive a commit in this format.
inline TestImage Snapshot(const ToStructureDa& structure) {
  TestImage image;
  // Entities are numbered from 1, so the last valid index equals the count.
  for (uint32_t e = 1; e <= structure.CountEntities(); ++e) {
    const ToEntityDa& entity = *structure.GetEntity(e);
    for (ToInstDa* instance : structure.CollectInstances(entity, false)) {
      image.records.push_back(
          {std::u16string(entity.GetName().view()), instance->GetId(), TextOf(*instance, u"name")});
    }
  }
  image.nextId = structure.GetNextInstanceId();
  return image;
}

class TestFile final : public StoreFile {
 public:
  TestFile(TestDisk& disk, std::u16string path, bool readOnly, uint64_t generation)
      : disk_(disk), path_(std::move(path)), readOnly_(readOnly), generation_(generation) {}

  hv::tfx::String FilePath() const override { return hv::tfx::String(std::u16string_view(path_)); }
  bool IsReadOnly() const override { return readOnly_; }
  bool CanWrite() const override {
    // Asks the disk on each call, so a test can change the flag while the store is open. A file
    // that doesn't exist yet counts as writable.
    const auto found = disk_.files.find(path_);
    return found == disk_.files.end() || found->second.writable;
  }
  void Commit(ToStructureDa& structure) override {
    const auto found = disk_.files.find(path_);
    // Say two stores read generation 3. The first commit makes it 4, so the second store, still
    // holding 3, is turned away. A file that is not there counts as 0, which suits a new store but
    // stops one whose file has been removed.
    const uint64_t current = found == disk_.files.end() ? 0 : found->second.generation;
    if (current != generation_) {
      ThrowStoreError(hv::orv::Status::FileError, path_,
                      u"another store has committed to the file since this store read it");
    }
    TestImage image = Snapshot(structure);
    // The store's own number moves along with the file's, so the same store can commit again. A
    // first commit goes from 0 to 1.
    image.generation = generation_ = current + 1;
    disk_.files[path_] = std::move(image);
    ++disk_.commits;
  }
  // Only counts the call and leaves the structure as it is.
  void Refresh(ToStructureDa&) override { ++disk_.refreshes; }

 private:
  // The disk is borrowed and must outlive each file and format that refers to it.
  TestDisk& disk_;
  std::u16string path_;
  bool readOnly_;
  uint64_t generation_;  ///< of the file as this store read it; 0: no file yet
};

class TestFormat final : public StoreFormat {
 public:
  explicit TestFormat(TestDisk& disk) : disk_(disk) {}

  std::unique_ptr<StoreFile> Open(const StoreRequest& request, OpenMode mode,
                                  ToStructureDa& structure) override {
    const std::u16string path = FileOf(request.parameter);
    const auto found = disk_.files.find(path);
    if (found == disk_.files.end()) {
      ThrowStoreError(hv::orv::Status::FileNotFound, path, u"the file does not exist");
    }
    if (found->second.damaged) {
      ThrowStoreError(hv::orv::Status::FileError, path, u"the file is damaged");
    }
    // The model has to exist before the records are loaded, since each record looks up its entity
    // by name.
    BuildCoreTestModel(structure);
    // Stays open until the function returns and so covers each instance loaded below.
    const ToStructureDa::LoadScope loading(structure);
    // Instances are marked as coming from the file only in plain Open mode; any other mode loads
    // them without that tie.
    const auto kind = mode == OpenMode::Open ? DataCache::InstanceKind::FromFile
                                             : DataCache::InstanceKind::Loaded;
    for (const TestRecord& record : found->second.records) {
      ToInstDa* loaded = nullptr;
      EXPECT_EQ(
          structure.LoadInstance(*structure.GetEntity(record.entity), record.id, kind, loaded),
          DataCache::Err::Ok);
      const DataCache::String name(std::u16string_view(record.name));
      loaded->SetVal(u"name", 1, 1, &name, DataCache::cValTypDa::Text);
    }
    // Continues the file's own numbering, so instances created later don't reuse the id of a
    // loaded one.
    structure.SetNextInstanceId(found->second.nextId);
    return std::make_unique<TestFile>(disk_, path, ReadOnlyOf(request.parameter),
                                      found->second.generation);
  }

  std::unique_ptr<StoreFile> Create(const StoreRequest& request, ToStructureDa&) override {
    const std::u16string path = FileOf(request.parameter);
    const auto found = disk_.files.find(path);
    // Writes nothing: the file appears or changes only at the first commit. Taking over the
    // generation of an existing file lets that commit replace it, provided no other store commits
    // first.
    return std::make_unique<TestFile>(disk_, path, ReadOnlyOf(request.parameter),
                                      found == disk_.files.end() ? 0 : found->second.generation);
  }

  void Export(ToStructureDa& source, const StoreRequest& target) override {
    // Keeps the whole parameter text, not just the path, so a test can check what the store
    // manager passed on.
    disk_.exports.emplace_back(target.parameter);
    disk_.files[FileOf(target.parameter)] = Snapshot(source);
  }

  void Move(std::u16string_view source, std::u16string_view destination) override {
    const auto found = disk_.files.find(std::u16string(source));
    // An existing destination is never overwritten, which also rules out moving a file onto
    // itself.
    if (found == disk_.files.end() || disk_.files.contains(std::u16string(destination))) {
      throw DataCache::ToIntMsgDa(1, u"cannot move");
    }
    // The image is copied before the source entry is erased, because found points into that entry.
    // The generation moves along with it.
    disk_.files[std::u16string(destination)] = found->second;
    disk_.files.erase(std::u16string(source));
  }

  void ListFiles(std::u16string_view path, std::vector<hv::tfx::String>& names) override {
    // Matches the exact path only, so the result is one name or none.
    if (disk_.files.contains(std::u16string(path))) names.emplace_back(path);
  }

 private:
  TestDisk& disk_;
};

// Stores are given back through Release instead of being deleted, and the unique_ptr does this
// even when an assertion leaves the test early.
struct StoreReleaser {
  void operator()(iVrk* store) const { store->Release(); }
};
using StorePtr = std::unique_ptr<iVrk, StoreReleaser>;

/// The code of the `hv::orv::Exception` that `f` throws; 0 when it throws none.
inline int32_t CodeOf(const std::function<void()>& f) {
  // Exceptions of other types pass through to the test.
  try {
    f();
  } catch (const hv::orv::Exception& e) {
    return static_cast<int32_t>(e.Code());
  }
  return 0;
}

/// The user text of the `hv::orv::ExceptionUserMsg` that `f` throws; empty when none.
inline std::u16string UserTextOf(const std::function<void()>& f) {
  // Catches only the kind that carries a user text; any other exception passes through.
  try {
    f();
  } catch (const hv::orv::ExceptionUserMsg& e) {
    return e.UserText();
  }
  return {};
}

/// Registers the test format and a model loader for the built-in and the test model, and
/// forgets both at the end.
class CoreStoreTest : public ::testing::Test {
 protected:
  CoreStoreTest() : format_(std::make_shared<TestFormat>(disk_)) {
    // Registration is global, so the type remains known to the store manager until the destructor
    // takes it back.
    RegisterStoreType(
        {std::u16string(kTestType), std::u16string(kTestPlugin), u"nav.cfg", format_});
    // Both accepted namespaces build the same test model; any other one fails like a missing model
    // file.
    RegisterModelLoader([](std::u16string_view uri, ToStructureDa& structure) {
      if (uri != kBuiltInModelUri && uri != kTestModelUri) {
        ThrowStoreError(hv::orv::Status::FileError, uri, u"no such model");
      }
      BuildCoreTestModel(structure);
    });
  }
  ~CoreStoreTest() override {
    // The registered format refers to disk_, which dies with this fixture, so a later test must
    // not find it.
    UnregisterStoreType(kTestType);
    RegisterModelLoader(nullptr);
  }

  static std::u16string Parameter(std::u16string_view path, bool readOnly = false) {
    return (readOnly ? u"<filename readonly='yes'>" : u"<filename>") + std::u16string(path) +
           u"</filename>";
  }
  static std::u16string PathOf(std::string_view name) { return hv::test::HomePath(name); }

  /// A file of the test format with one instance of each listed entity, named after it.
  void Seed(const std::u16string& path, std::vector<std::u16string> entities) {
    TestImage image;
    for (std::u16string& entity : entities) {
      // Ids run from 1: two entities get 1 and 2, and nextId ends at 3, the first free one.
      image.records.push_back({entity, image.nextId++, entity});
    }
    disk_.files[path] = std::move(image);
  }

  StorePtr Open(const std::u16string& path, bool readOnly = false) {
    return StorePtr(
        OpenStoreU(u"", String(kTestType), String(Parameter(path, readOnly)), u"", nullptr, 0, 0));
  }
  /// A new store of the test model, made in memory.
  StorePtr NewStore() {
    // The model element in the parameter is what asks for a new store rather than the opening of
    // an existing file. Nothing reaches disk_ until a commit.
    return StorePtr(OpenStoreU(u"", String(kTestType),
                               String(Parameter(PathOf("new.test")) + u"<model>" +
                                      std::u16string(kTestModelUri) + u"</model>"),
                               u"", nullptr, 0, 0));
  }

  static ToEntityDa* Entity(iVrk& store, std::u16string_view name) {
    ToEntityDa* entity = store.GetDataCache()->GetEntity(name);
    // Reports an unknown name but doesn't stop the test; the null goes on to the caller.
    EXPECT_NE(entity, nullptr);
    return entity;
  }
  static ToInstDa* Make(iVrk& store, std::u16string_view entity) {
    return store.CreateInstance(Entity(store, entity));
  }
  static std::vector<ToInstDa*> Children(ToInstDa* parent, std::u16string_view relation) {
    const uint32_t index = parent->GetChannelIndex(relation);
    // The buffer is sized from the count first, because GetVal fills memory of the caller. Without
    // targets the call is skipped, as there is no first position to read.
    std::vector<ToInstDa*> targets(static_cast<std::size_t>(parent->CountValues(index)));
    if (!targets.empty()) {
      parent->GetVal(index, 1, static_cast<int32_t>(targets.size()), targets.data(),
                     DataCache::cValTypDa::Instance);
    }
    return targets;
  }

  // Must stay ahead of format_: members are built in this order, and the format takes a reference
  // to the disk in the constructor.
  TestDisk disk_;
  std::shared_ptr<TestFormat> format_;
};

}  // namespace vrk::test
