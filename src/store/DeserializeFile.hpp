#pragma once

#include <string>

#include "tfx/StringBase.hpp"

namespace hv::orv {

/// The file through which a serialized store reaches the store manager, which reads stores by
/// path. It lies in a folder of its own that only the user may enter, so that nobody else can
/// read the store's data or swap the file before it is read, and it is made for the user alone.
/// File and folder are removed when the object goes, on every path out of a deserialisation.
class DeserializeFile {
 public:
  /// A new, empty file. -4200 "cannot open file" when the folder or the file cannot be made.
  DeserializeFile();
  DeserializeFile(const DeserializeFile&) = delete;
  DeserializeFile& operator=(const DeserializeFile&) = delete;
  ~DeserializeFile();

  /// Writes the text as UTF-16 behind a byte-order mark, replacing what was there. -4200 "cannot
  /// open file" when it cannot be opened; -4200 "cannot write file", with the cause in the user
  /// text, when not all of the text reached the file (a full disk, a file-size limit).
  void Write(const tfx::String& text) const;

  /// The library's path of the file.
  const tfx::String& Path() const noexcept { return path_; }

 private:
  std::string folder_;
  std::string file_;
  tfx::String path_;
};

}  // namespace hv::orv
