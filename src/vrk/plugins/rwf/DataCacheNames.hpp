#pragma once

#include "util/conv/ValueTypeDa.hpp"

// The data cache's type and status codes, by their short names in this folder.
namespace vrk::rwf {

using DataCache::cErrCodeDa;
using DataCache::cValTypDa;

}  // namespace vrk::rwf
