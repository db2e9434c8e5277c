#pragma once

#include <string>
#include <vector>

#include "platform/FileStamp.hpp"
#include "vrk/StoreFormat.hpp"

namespace vrk::orvdoc {

/// How a store stands to its document.
struct OrvFileState {
  /// Empty: the store lives in memory only.
  std::u16string path;
  bool readOnly = false;
  /// The file as this store last read or wrote it; one that does not exist for a store whose
  /// file is still to be made.
  hv::platform::FileStamp stamp;
  /// Made with a model: its first commit writes the file, changed or not.
  bool unwritten = false;
  /// The file lies in the user folder, which the first commit makes.
  bool inUserFolder = false;
  /// The model files the document is read with.
  std::vector<std::u16string> schemaFiles;
};

/// A store's ORV document. Every commit writes the whole document anew, replacing the file
/// atomically; it refuses when the file is no longer the one this store read or wrote.
class OrvStoreFile final : public StoreFile {
 public:
  explicit OrvStoreFile(OrvFileState state) : state_(std::move(state)) {}

  hv::tfx::String FilePath() const override;
  bool IsReadOnly() const override { return state_.readOnly; }
  bool CanWrite() const override;
  void Commit(ToStructureDa& structure) override;
  void Refresh(ToStructureDa& structure) override;

 private:
  OrvFileState state_;
};

}  // namespace vrk::orvdoc
