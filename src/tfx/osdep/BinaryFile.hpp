#pragma once

#include <cstddef>
#include <cstdint>

#include "tfx/StringBase.hpp"

namespace hv::tfx::osdep {

/// A file read and written in bytes through a descriptor, which it owns.
class BinaryFile {
 public:
  // Open modes, combinable. A file made by `CreateMode` is readable and writable by its owner.
  enum Mode : uint32_t {
    ReadMode = 1,
    WriteMode = 2,
    ReadWriteMode = 4,
    TruncateMode = 8,
    CreateMode = 16,
  };

  BinaryFile() = default;
  /// Opens at once, as `Open`.
  BinaryFile(const String& path, uint32_t mode);
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;
  ~BinaryFile() { Close(); }

  /// `PosixError` when the file cannot be opened, or this one is open already.
  void Open(const String& path, uint32_t mode);

  // The bytes moved, 0 at the end of the file, -1 on failure or when the file is closed. A count
  // above 0xFFFFFFFF is `OutOfRange`.
  int64_t Read(void* buffer, std::size_t count);
  int64_t Write(const void* buffer, std::size_t count);

  // Nothing when the file is closed; `PosixError` when the system fails.
  /// Makes what was written durable.
  void Commit();
  void SetSize(int32_t size);

  void Close() noexcept;
  bool IsOpen() const noexcept { return descriptor_ != kClosed; }

 private:
  static constexpr int kClosed = -1;

  int descriptor_ = kClosed;
};

}  // namespace hv::tfx::osdep
