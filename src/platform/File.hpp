#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

// Files by descriptor, and as C streams, for paths of the library in UTF-8 (see `HostPath`).
// A call that fails leaves the cause in errno.
namespace hv::platform {

enum class FileAccess { Read, Write, ReadWrite };

struct FileOpenMode {
  FileAccess access = FileAccess::Read;
  bool create = false;    // a missing file is made, readable and writable by its owner alone
  bool truncate = false;  // an existing file is emptied
  bool fresh = false;     // with create: fails when anything, a symbolic link too, has the name
};

/// A descriptor that the processes this one starts do not inherit; -1 on failure.
int OpenFile(std::string_view path, FileOpenMode mode);

/// The bytes read, 0 at the end of the file, -1 on failure.
int64_t ReadFile(int descriptor, void* buffer, uint32_t count);

/// Writes all `count` bytes unless the system fails first: the bytes written, or -1 when none.
int64_t WriteFile(int descriptor, const void* buffer, uint32_t count);

/// Makes what was written durable.
bool SyncFile(int descriptor);
bool ResizeFile(int descriptor, int64_t size);
void CloseFile(int descriptor);

/// A C stream, with `mode` as fopen takes it ("rb", "wb+", "ab" ...); null on failure.
std::FILE* OpenStream(std::string_view path, std::string_view mode);

}  // namespace hv::platform
