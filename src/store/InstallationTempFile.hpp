#pragma once

#include "tfx/StringBase.hpp"

namespace hv::orv {

/// The path of a new, empty file in the temporary folder, made for the caller alone (see
/// `platform::MakeTempFile`); the caller removes it. Empty when none could be made.
tfx::String MakeTempFileName();

}  // namespace hv::orv
