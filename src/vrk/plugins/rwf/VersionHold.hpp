#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/FileStamp.hpp"
#include "platform/SharedBytes.hpp"

namespace vrk::rwf {

/// A store's announcement of the version of its file that it reads: a shared lock on the byte of
/// that generation, far beyond the file's data and SQLite's own lock bytes. While a store holds
/// generation G, no commit of another store or process removes or overwrites a chunk that G
/// reads. A store takes it inside the read transaction in which it read G, and a commit takes the
/// new one before its write transaction ends, so that no commit in between can miss it. Used
/// under the store's lock.
class VersionHold {
 public:
  /// Holds `generation` of the file at `path`, which must be the file of `stamp`; null when the
  /// system keeps no such locks for it, and the store then reads as it would without.
  static std::shared_ptr<VersionHold> Take(std::string_view path,
                                           const hv::platform::FileStamp& stamp,
                                           int64_t generation);

  /// Holds `generation` as well, until `Release`; false when the system refuses.
  bool Add(int64_t generation);
  void Release(int64_t generation);
  /// Whether it holds a version at all: a store whose hold failed reads as it would without.
  bool Holds() const noexcept { return held_ > 0; }

  /// The newest generation up to `newest` that another store or process holds.
  std::optional<int64_t> NewestHeldByOthers(int64_t newest) const;
  /// Whether another store or process holds a generation from `first` to `last`.
  bool HeldByOthers(int64_t first, int64_t last) const;

 private:
  explicit VersionHold(std::unique_ptr<hv::platform::SharedBytes> bytes) noexcept
      : bytes_(std::move(bytes)) {}

  std::unique_ptr<hv::platform::SharedBytes> bytes_;
  /// How many generations it holds: one, and two while a commit or refresh moves it.
  int held_ = 0;
};

}  // namespace vrk::rwf
