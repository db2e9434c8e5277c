#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileStamp.hpp"

namespace vrk::orvdoc {

/// Documents larger than this are refused rather than read: a store of that size belongs in
/// another format.
inline constexpr int64_t kMaxDocumentBytes = int64_t{1} << 30;

/// A document's bytes as one read took them, and the stamp of the file they came from.
struct DocumentBytes {
  std::vector<std::byte> bytes;
  hv::platform::FileStamp stamp;
};

/// Reads the whole file. -1900 when it does not exist; -4200 for a folder, a file that cannot
/// be read, or one larger than `kMaxDocumentBytes`. The user text names the file.
DocumentBytes ReadDocumentFile(std::u16string_view path);

/// The path as the system services of the platform take it.
std::string PlatformPath(std::u16string_view path);

/// `cause`, then ": " and the system's text for the error number `error` when it has one.
std::u16string WithSystemReason(std::u16string cause, int error);

}  // namespace vrk::orvdoc
