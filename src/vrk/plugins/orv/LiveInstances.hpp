#pragma once

#include <vector>

#include "datacache/Structure.hpp"

namespace vrk::orvdoc {

/// Every instance of the structure that is not deleted, in the order of their ids.
std::vector<ToInstDa*> LiveInstances(const ToStructureDa& structure);

}  // namespace vrk::orvdoc
