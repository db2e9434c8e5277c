#pragma once

#include <string_view>

// Registering a model's URI file with the installation, for the environment's `RegisterUri`,
// which forwards here.
namespace hv::orv {

/// Registers the file at the absolute `path` through the registration tool, waiting for the tool
/// to end: true when it registered the file; false when the registration was only recorded for
/// later, or not even that. Throws `Status::InvalidArgument` when the file does not exist
/// ("uri file does not exist") or the path is relative ("path is not an absolute path").
/// Takes no lock of the library.
bool RegisterUriFile(std::u16string_view path);

}  // namespace hv::orv
