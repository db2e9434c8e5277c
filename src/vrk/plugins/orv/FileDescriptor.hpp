#pragma once

#include "platform/File.hpp"

namespace vrk::orvdoc {

/// Owns an open file's descriptor; closing it also lets go of a lock held through it.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  /// -1 when the open failed or the file is closed.
  int get() const { return descriptor_; }
  void Close() {
    if (descriptor_ >= 0) hv::platform::CloseFile(descriptor_);
    descriptor_ = -1;
  }

 private:
  int descriptor_;
};

}  // namespace vrk::orvdoc
