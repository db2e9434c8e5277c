#include "tfx/NotBuiltYet.hpp"

#include "tfx/ThrowError.hpp"

namespace hv::orv {

void NotBuiltYet(std::source_location where) {
  ThrowError(u"not built yet", Status::NotImplemented, where);
}

}  // namespace hv::orv
