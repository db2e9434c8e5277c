#include "store/Registration.hpp"

#include "platform/FileSystem.hpp"
#include "store/RegistrationTool.hpp"
#include "tfx/ThrowError.hpp"
#include "tfx/osdep/NarrowPath.hpp"
#include "tfx/osdep/Path.hpp"

namespace hv::orv {

bool RegisterUriFile(std::u16string_view path) {
  // Existence comes first: a missing file is reported as missing whatever form its path has.
  if (platform::KindOf(tfx::osdep::NarrowPath(path)) == platform::EntryKind::Missing)
    ThrowError(u"uri file does not exist", Status::InvalidArgument);
  if (!tfx::osdep::path::IsAbsolute(path))
    ThrowError(u"path is not an absolute path", Status::InvalidArgument);
  return RegisterWithTool(u"orv_internal", path) == RegistrationResult::Registered;
}

}  // namespace hv::orv
