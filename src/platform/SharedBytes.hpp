#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace hv::platform {

/// Shared locks on single bytes of a file, by which processes tell one another what they still
/// read: a byte stands for whatever the caller makes it stand for, and may lie far beyond the
/// file's end. The locks belong to this holder's own open description of the file, so that two
/// holders in one process see each other as they see other processes; a process that ends drops
/// its locks. Advisory: only those who look see them.
///
/// The descriptors are never closed while their file has a name: closing any descriptor of a
/// file drops every record lock of the process on it, SQLite's among them. A holder that goes
/// hands its descriptor on to the next holder of the same file.
class SharedBytes {
 public:
  /// A holder of no byte yet of the file at `path`; null when the file cannot be opened or the
  /// system keeps no such locks for it.
  static std::unique_ptr<SharedBytes> Open(std::string_view path);

  SharedBytes(const SharedBytes&) = delete;
  SharedBytes& operator=(const SharedBytes&) = delete;
  /// Gives up every byte it holds.
  ~SharedBytes();

  /// Holds the byte at `offset` shared, in addition to those it holds; false when the system
  /// refuses.
  bool Share(int64_t offset);
  void Unshare(int64_t offset);

  /// Whether its descriptor is of the file with this device and inode.
  bool Names(uint64_t device, uint64_t inode) const noexcept {
    return device_ == device && inode_ == inode;
  }

  /// The highest byte of `first` to `last` (inclusive) that another holder shares, of this
  /// process or another; none when none does. When the system cannot tell, `last`.
  std::optional<int64_t> HighestSharedByOthers(int64_t first, int64_t last) const;

 private:
  SharedBytes(int descriptor, uint64_t device, uint64_t inode) noexcept
      : descriptor_(descriptor), device_(device), inode_(inode) {}

  int descriptor_;
  uint64_t device_;
  uint64_t inode_;
};

}  // namespace hv::platform
