#include "vrk/plugins/rwf/VersionHold.hpp"

#include <algorithm>
#include <utility>

namespace vrk::rwf {
namespace {

// Generation G is the byte kVersionBytes + G, beyond every byte a database file uses: SQLite
// locks bytes near 1 GiB, and a file is smaller than 2^62 bytes. The byte of kLastGeneration
// stands for every later generation too.
constexpr int64_t kVersionBytes = int64_t{1} << 62;
constexpr int64_t kLastGeneration = int64_t{1} << 61;

int64_t ByteOf(int64_t generation) {
  return kVersionBytes + std::clamp<int64_t>(generation, 0, kLastGeneration);
}

}  // namespace

std::shared_ptr<VersionHold> VersionHold::Take(std::string_view path,
                                               const hv::platform::FileStamp& stamp,
                                               int64_t generation) {
  std::unique_ptr<hv::platform::SharedBytes> bytes = hv::platform::SharedBytes::Open(path);
  if (!bytes || !bytes->Names(stamp.device, stamp.inode)) return nullptr;
  std::shared_ptr<VersionHold> hold(new VersionHold(std::move(bytes)));
  if (!hold->Add(generation)) return nullptr;
  return hold;
}

bool VersionHold::Add(int64_t generation) {
  if (!bytes_->Share(ByteOf(generation))) return false;
  ++held_;
  return true;
}

void VersionHold::Release(int64_t generation) {
  bytes_->Unshare(ByteOf(generation));
  held_ = std::max(held_ - 1, 0);
}

std::optional<int64_t> VersionHold::NewestHeldByOthers(int64_t newest) const {
  const std::optional<int64_t> byte = bytes_->HighestSharedByOthers(ByteOf(1), ByteOf(newest));
  if (!byte) return std::nullopt;
  const int64_t held = *byte - kVersionBytes;
  return held >= kLastGeneration ? std::max(held, newest) : held;
}

bool VersionHold::HeldByOthers(int64_t first, int64_t last) const {
  return bytes_->HighestSharedByOthers(ByteOf(first), ByteOf(last)).has_value();
}

}  // namespace vrk::rwf
