#pragma once

#include "datacache/Instance.hpp"
#include "tfx/Vector.hpp"

namespace hv::orv {

/// A list of data-cache instances, as queries fill it.
using InstDaVector = tfx::Vector<ToInstDa*>;

}  // namespace hv::orv
