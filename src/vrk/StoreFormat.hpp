#pragma once

// What a file format gives the store manager. A format is registered once under each of its
// store types (`RegisterStoreType`); the store manager then opens, creates, commits, exports and
// moves stores of those types through it, and attaches its data-cache plug-in to each store's
// structure.
//
// Threads and locks: a format object is shared by every store of its types and by every thread,
// so its own members must be safe from any thread. A `StoreFile` belongs to one store and is
// called under that store's lock only. The store manager holds no lock of its own while it calls
// a format.
//
// Failures reach the client unchanged: throw `hv::orv::ExceptionUserMsg` with a user text that
// names the file and the cause (see StoreError.hpp): -1900 a missing file; -4200 a damaged or
// foreign file, a failed write, a commit conflict; -1302 a change refused.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datacache/Guid.hpp"
#include "datacache/Structure.hpp"
#include "tfx/StringBase.hpp"
#include "vrk/BuiltInFiles.hpp"

namespace vrk {

/// A store as the client names it: the texts exactly as given.
struct StoreRequest {
  std::u16string_view name;
  std::u16string_view type;
  std::u16string_view parameter;
  std::u16string_view credentials;
};

/// How an existing store's file is taken up.
enum class OpenMode {
  /// The store keeps reading the file and commits to it; list values may stay in the file
  /// (`ToInstDa::AttachExternalValues`) until they are needed.
  Open,
  /// Everything is read during the call (instances of kind `Loaded`); the file is never read
  /// again nor written, and the store is writable in memory whatever the parameter says.
  ImportWhole,
};

/// A format's hold on one store's file, owned by the store object and called under the store's
/// lock. It outlives the store's structure, which goes first.
class StoreFile {
 public:
  virtual ~StoreFile() = default;

  /// The path of the store's file as the parameter names it; empty when there is none.
  virtual hv::tfx::String FilePath() const = 0;
  /// Whether the parameter asks for a read-only store.
  virtual bool IsReadOnly() const = 0;
  /// Whether a commit could write the file: it, or its folder when it does not exist yet, is
  /// writable.
  virtual bool CanWrite() const = 0;

  /// Writes what changed in `structure` since its last commit (`GetModifiedInstances`), atomically
  /// and durably; a store made with a model makes or replaces its file here. Fails with -4200
  /// when another store or process has committed since this store read the file, leaving the
  /// file and the structure as they were: thrown as `CommitConflict` (StoreError.hpp), so that
  /// the store manager tells it from a write that failed. The store manager calls
  /// `ResetModified` once it returns, and never calls it for a read-only store or an import.
  virtual void Commit(ToStructureDa& structure) = 0;
  /// Takes up the file's newer version, if any; called only when the structure has no changes,
  /// nor marks left by changes taken back.
  /// Instances the file no longer holds are deleted (and so reported to the observer).
  virtual void Refresh(ToStructureDa& structure) = 0;
  /// Before reads of `instance`: loads what the data cache cannot fetch by itself.
  virtual void PrepareInstance(ToInstDa& instance) { (void)instance; }
};

/// A file format: the stores of one or more store types.
class StoreFormat {
 public:
  virtual ~StoreFormat() = default;

  /// Opens an existing store. `structure` has the store's settings and no model: build the
  /// file's model into it (`DataCache::ModelBuilder`), then load the instances inside a
  /// `ToStructureDa::LoadScope` with their ids (`LoadInstance`, `SetNextInstanceId`).
  virtual std::unique_ptr<StoreFile> Open(const StoreRequest& request, OpenMode mode,
                                          ToStructureDa& structure) = 0;
  /// A new, empty store of the model that `structure` already has. Nothing is written before the
  /// first commit, which makes the file or replaces an existing one.
  virtual std::unique_ptr<StoreFile> Create(const StoreRequest& request,
                                            ToStructureDa& structure) = 0;
  /// Writes the whole of `source`, model, instances and values, as a new store of this format
  /// named by `target`, making or replacing its file. `source` stays as it is.
  virtual void Export(ToStructureDa& source, const StoreRequest& target) = 0;

  // The file interface. Paths are absolute; failures throw `DataCache::ToIntMsgDa`.

  /// Moves the files of the store at `source` to `destination`, never over an existing file.
  virtual void Move(std::u16string_view source, std::u16string_view destination) = 0;
  /// Appends the names of the store's files at `path`, the store's own file first.
  virtual void ListFiles(std::u16string_view path, std::vector<hv::tfx::String>& names) = 0;

  /// A further interface of the format's data-cache plug-in on `structure` (the file interface is
  /// the store manager's): `*out` with one reference and true, or false when there is none.
  virtual bool QueryInterface(ToStructureDa& structure, const DataCache::Guid& id, void** out) {
    (void)structure, (void)id, (void)out;
    return false;
  }
};

/// One store type as the source manager knows it.
struct StoreTypeDefinition {
  /// The store type, matched ignoring case ("RWF").
  std::u16string type;
  /// The name of its data-cache plug-in (`ToStructureDa::AttachPlugin`); empty: the type.
  std::u16string pluginName;
  /// The navigator configuration file of the type's stores; empty when none is named.
  std::u16string navigatorConfig;
  std::shared_ptr<StoreFormat> format;
};

/// Registers a store type, in place of one of the same name, and its plug-in with the data
/// cache's registry. The built-in formats register at `vrkInit`; tests register their own.
void RegisterStoreType(StoreTypeDefinition definition);
/// False when no type of that name was registered.
bool UnregisterStoreType(std::u16string_view type);
/// The format of a registered type, null when there is none.
std::shared_ptr<StoreFormat> FindStoreFormat(std::u16string_view type);

/// Builds into `structure`, whose model is empty, the model that a `model` element names: a
/// namespace URI or the path of a model file. Failures throw as a format's do.
using ModelLoader = std::function<void(std::u16string_view uriOrPath, ToStructureDa& structure)>;
/// The one loader of the process; the format that reads model files registers it.
void RegisterModelLoader(ModelLoader loader);
/// Throws -4125 when no loader is registered.
void LoadModel(std::u16string_view uriOrPath, ToStructureDa& structure);

/// The installation's data folder, below which installed model files lie in "DataModels", with
/// a trailing separator; empty when none is recorded. Asked at each lookup, as the setting may
/// change while the process runs.
using DataFolder = std::function<std::u16string()>;
/// The one source of the folder; the library registers it at start.
void RegisterDataFolder(DataFolder folder);
/// The folder, empty while no source is registered.
std::u16string InstalledDataFolder();

/// The namespace of the built-in model, which a store gets when nothing names another.
inline constexpr std::u16string_view kBuiltInModelUri = kBuiltInModelNamespace;

}  // namespace vrk
