#pragma once

#include <string_view>

#include "tfx/StringBase.hpp"

// The texts that the connect roads build and compare.
namespace hv::orv {

/// "<filename readonly='yes'>" or "<filename>", the file name with "&", "<" and ">" escaped,
/// then "</filename>".
tfx::String MakeFilenameParameter(std::u16string_view fileName, bool readOnly);

/// The `model` element of a new file that names no model of its own: the built-in model.
std::u16string_view DefaultModelElement();

/// Whether the name (ignoring case) is one of the three reserved names of the configuration
/// stores, which are opened with the environment's own credentials.
bool IsConfigStoreName(const tfx::String& storeName);
/// The store type behind a reserved name: `orvConfig` for the 32-bit one, else `orvConfig64`.
tfx::String ConfigStoreType(const tfx::String& storeName);

/// Whether two file names name one file for the re-use search. A host path (one that starts with
/// "/") is case-sensitive, so it must match exactly; drive and UNC paths are looked up ignoring
/// case, and so they match ignoring case.
bool IsSameStoreFile(const tfx::String& a, const tfx::String& b);

}  // namespace hv::orv
