#pragma once

#include <string>
#include <vector>

namespace hv::orv {

class IContainer;

/// A new container of String holding the texts in order, without flags, for the caller.
IContainer* CreateStringContainer(const std::vector<std::u16string>& texts);

}  // namespace hv::orv
