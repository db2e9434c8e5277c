// The file-control and toolbox objects.
#include "store/Environment.hpp"
#include "tfx/NotBuiltYet.hpp"

namespace hv::orv {

IFileControl* CEnvironment::GetFileControl(std::u16string_view /*storeType*/) { NotBuiltYet(); }

IToolbox* CEnvironment::GetToolbox() { NotBuiltYet(); }

}  // namespace hv::orv
