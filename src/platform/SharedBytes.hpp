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
/// Closing any descriptor of a file drops every record lock of the process on it, SQLite's among
/// them. So a holder that goes keeps its descriptor open, for the next holder of the file, while a
/// `LockingUse` of the file lives; the last of those to go closes what is kept.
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

/// Marks the file at `path` as used, for its life, by a descriptor of this process that may hold
/// record locks on it (a database connection), before that descriptor is opened. Descriptors of
/// `SharedBytes` are closed only while the file has no such use.
class LockingUse {
 public:
  explicit LockingUse(std::string_view path);
  LockingUse(const LockingUse&) = delete;
  LockingUse& operator=(const LockingUse&) = delete;
  ~LockingUse();

 private:
  bool counted_ = false;
  uint64_t device_ = 0;
  uint64_t inode_ = 0;
};

}  // namespace hv::platform
