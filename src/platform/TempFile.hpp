#pragma once

#include <optional>
#include <string>
#include <string_view>

// Files that the library makes for itself under names nobody can foresee. Each is created
// exclusively (never an existing file, nor one that a link at that name points to) and is
// readable and writable by its owner alone, so another user can neither plant it beforehand nor
// read it afterwards. Paths here are host paths.
namespace hv::platform {

/// A new, empty file, open for writing. The object owns the descriptor, not the file: the file
/// stays when the object goes.
class TempFile {
 public:
  /// A file in `directory` whose name begins with `prefix`; none when the system refuses, with
  /// the cause in errno.
  static std::optional<TempFile> Create(std::string_view directory, std::string_view prefix);

  TempFile(TempFile&& other) noexcept;
  TempFile& operator=(TempFile&& other) noexcept;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile();

  const std::string& Path() const noexcept { return path_; }
  /// -1 once closed.
  int Descriptor() const noexcept { return descriptor_; }
  /// Closes the descriptor now: false, with errno set, when the system reports that written data
  /// was lost.
  bool Close() noexcept;

 private:
  TempFile(std::string path, int descriptor) : path_(std::move(path)), descriptor_(descriptor) {}

  std::string path_;
  int descriptor_;
};

/// The folder for temporary files: `$TMPDIR` when it is an absolute path the library reads as the
/// same folder (no backslash, which the library takes for a separator), else `/tmp`.
std::string TempDirectory();

/// Makes a new empty file in `TempDirectory()` and answers its path, which is also the library's
/// path of it; empty when none could be made.
std::string MakeTempFile();

/// Makes a new folder in `TempDirectory()` that its owner alone may enter, list or change (mode
/// 0700), for files that others must neither read nor swap while they are reached by path, and
/// answers its path, which is also the library's path of it; empty when none could be made, with
/// the cause in errno.
std::string MakePrivateTempDirectory();

}  // namespace hv::platform
