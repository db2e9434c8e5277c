#pragma once

// The files of the stores open in this process: the files they read or will commit to. A
// serialisation looks here so that it never replaces a file under a store that holds it.
//
// Threads: safe from any thread; the list has a lock of its own, which is never held while a
// file is examined.

#include <list>
#include <string>
#include <string_view>

namespace vrk {

/// A store's hold on its file, for as long as the store lives.
class OpenFileClaim {
 public:
  /// `path` is a path of the library (UTF-8); an empty one claims nothing.
  explicit OpenFileClaim(std::string path);
  OpenFileClaim(const OpenFileClaim&) = delete;
  OpenFileClaim& operator=(const OpenFileClaim&) = delete;
  ~OpenFileClaim();

 private:
  bool claimed_ = false;
  std::list<std::string>::iterator entry_;
};

/// Whether the file that `path` names is the file of an open store, by whatever path that store
/// names it; false when nothing is there.
bool IsOpenStoreFile(std::string_view path);

}  // namespace vrk
