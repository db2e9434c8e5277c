#pragma once

// What the fuzz targets share: one fresh home folder for the library in each process, an
// environment on it, and text handles that free themselves.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "orv/orv.h"

namespace fuzz {

/// The home folder, ORV_HOME, where the library writes whatever it writes. Removed when the
/// process exits.
inline const std::string& Home() {
  // Never destroyed: the removal at exit still reads it.
  static const std::string* const home = [] {
    std::string folder = (std::filesystem::temp_directory_path() / "orv-fuzz-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr || setenv("ORV_HOME", folder.c_str(), 1) != 0) {
      std::abort();
    }
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Home(), ignored);
    });
    return new std::string(folder);
  }();
  return *home;
}

/// A text handle, freed with the object; null when the text is not UTF-8.
class Text {
 public:
  explicit Text(std::string_view utf8) {
    int32_t status = 0;
    handle_ = orvStringCreateA(std::string(utf8).c_str(), &status);
  }
  /// Any UTF-16 units up to the first NUL, lone surrogates too.
  explicit Text(std::u16string_view units) {
    int32_t status = 0;
    handle_ = orvStringCreateW(std::u16string(units).c_str(), &status);
  }
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  ~Text() { orvStringFree(handle_); }

  operator orvString() const { return handle_; }

 private:
  orvString handle_ = nullptr;
};

/// An object handle that gives back its reference with the holder.
struct Released {
  void operator()(void* handle) const { orvRelease(handle); }
};
template <typename Handle>
using Held = std::unique_ptr<std::remove_pointer_t<Handle>, Released>;

/// The environment of the process, made once on the home folder and never released.
inline orvEnvironment Environment() {
  static const orvEnvironment environment = [] {
    Home();
    orvInit();
    constexpr uint32_t kClientVersion = (1U << 22) | (7U << 18) | (1U << 14);
    int32_t status = 0;
    const orvEnvironment made = orvGetEnvironment(1, Text("fuzz"), kClientVersion, &status);
    if (made == nullptr) std::abort();
    return made;
  }();
  return environment;
}

/// Stops the process when a call that the fixture needs failed.
inline void Require(int32_t status) {
  if (status < 0) std::abort();
}

}  // namespace fuzz
