#include "platform/TempFile.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace hv::platform {

std::optional<TempFile> TempFile::Create(std::string_view directory, std::string_view prefix) {
  // mkostemp draws the name at random and creates it with O_EXCL and mode 0600.
  std::string path = std::string(directory) + '/' + std::string(prefix) + "XXXXXX";
  const int descriptor = mkostemp(path.data(), O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  return TempFile(std::move(path), descriptor);
}

TempFile::TempFile(TempFile&& other) noexcept
    : path_(std::move(other.path_)), descriptor_(std::exchange(other.descriptor_, -1)) {}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
  if (this != &other) {
    Close();
    path_ = std::move(other.path_);
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

TempFile::~TempFile() { Close(); }

bool TempFile::Close() noexcept {
  if (descriptor_ < 0) return true;
  // After close fails the descriptor is gone all the same (even on EINTR, on Linux).
  return close(std::exchange(descriptor_, -1)) == 0;
}

std::string TempDirectory() {
  const char* chosen = std::getenv("TMPDIR");
  const std::string_view folder = chosen == nullptr ? std::string_view() : chosen;
  if (folder.starts_with('/') && folder.find('\\') == std::string_view::npos)
    return std::string(folder);
  return "/tmp";
}

std::string MakeTempFile() {
  std::optional<TempFile> file = TempFile::Create(TempDirectory(), "orv-");
  if (!file) return {};
  if (!file->Close()) {
    unlink(file->Path().c_str());
    return {};
  }
  return file->Path();
}

std::string MakePrivateTempDirectory() {
  // mkdtemp draws the name at random and creates the folder with mode 0700.
  std::string path = TempDirectory() + "/orv-XXXXXX";
  if (mkdtemp(path.data()) == nullptr) return {};
  return path;
}

}  // namespace hv::platform
