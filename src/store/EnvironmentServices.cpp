// The file-control and toolbox objects. Neither takes the environment's lock: they share nothing
// with it.
#include "store/Environment.hpp"
#include "store/FileControl.hpp"
#include "store/Toolbox.hpp"

namespace hv::orv {

IFileControl* CEnvironment::GetFileControl(std::u16string_view storeType) {
  return CFileControl::Create(storeType).Detach();
}

IToolbox* CEnvironment::GetToolbox() { return CToolbox::Create().Detach(); }

}  // namespace hv::orv
