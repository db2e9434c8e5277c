#pragma once

#include <source_location>

namespace hv::orv {

/// Marks an operation whose work comes with a later part of the library: throws `Exception` with
/// `Status::NotImplemented`. Every call of it goes when that part is built.
[[noreturn]] void NotBuiltYet(std::source_location where = std::source_location::current());

}  // namespace hv::orv
