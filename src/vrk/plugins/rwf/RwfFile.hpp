#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/FileStamp.hpp"
#include "vrk/StoreFormat.hpp"
#include "vrk/plugins/rwf/EntityNumbers.hpp"
#include "vrk/plugins/rwf/FilePaths.hpp"
#include "vrk/plugins/rwf/ListSource.hpp"
#include "vrk/plugins/rwf/Schema.hpp"
#include "vrk/plugins/rwf/Sqlite.hpp"
#include "vrk/plugins/rwf/VersionHold.hpp"
#include "vrk/plugins/rwf/Writer.hpp"

namespace vrk::rwf {

/// One store's hold on its store file: the connection its values are read through, and the
/// version of the file it read (the file's identity and its generation), against which a commit
/// finds out whether another store or process has committed since. Used under the store's lock.
class RwfFile final : public StoreFile {
 public:
  /// Opens an existing file into `structure`, which has no model yet.
  static std::unique_ptr<RwfFile> Open(const FilePaths& file, StoreKind kind, bool readOnly,
                                       OpenMode mode, ToStructureDa& structure);
  /// A new store of the model `structure` has; its file is made at the first commit.
  static std::unique_ptr<RwfFile> Create(const FilePaths& file, StoreKind kind);

  hv::tfx::String FilePath() const override { return hv::tfx::String(file_.path.c_str()); }
  bool IsReadOnly() const override { return readOnly_; }
  bool CanWrite() const override;
  void Commit(ToStructureDa& structure) override;
  void Refresh(ToStructureDa& structure) override;

  /// What the last commit wrote.
  const WriteCounts& LastCommit() const noexcept { return lastCommit_; }

 private:
  RwfFile(const FilePaths& file, StoreKind kind, bool readOnly, bool import);

  /// A new connection to the file, and the file's stamp taken just before it was opened: the
  /// caller compares it with one taken after its reads to know that they were of that file.
  struct Opened {
    std::shared_ptr<Connection> connection;
    hv::platform::FileStamp stamp;
  };
  Opened Connect() const;
  void CommitNewFile(ToStructureDa& structure);
  void CommitChanges(ToStructureDa& structure);
  /// Throws -4200 unless the file is still the version this store read.
  void CheckUnchanged();
  /// Leaves the large lists a commit wrote in the file, so that they take no memory.
  void Release(const std::vector<WrittenList>& written);
  /// How the store's lists are read from the file now.
  ReadVersion Version() const { return {generation_, KeepsOlderChunks(format_), hold_}; }

  FilePaths file_;
  StoreKind kind_;
  bool readOnly_;
  bool import_;
  /// Null until the file exists (a new store), and for an import once it is read.
  std::shared_ptr<Connection> connection_;
  hv::platform::FileStamp stamp_;
  int64_t generation_ = 0;
  int64_t format_ = kFormatVersion;
  /// The store's hold on `generation_`, where the file keeps older chunks and the system the
  /// locks; list sources share it.
  std::shared_ptr<VersionHold> hold_;
  std::vector<std::byte> model_;
  EntityNumbers numbers_;
  WriteCounts lastCommit_;
};

}  // namespace vrk::rwf
