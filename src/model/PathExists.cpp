/*
 * Converts the UTF-16 path to a narrow one and counts every entry kind except `Missing` as
 * existing.
 */
#include "model/PathExists.hpp"

#include "platform/FileSystem.hpp"
#include "tfx/osdep/NarrowPath.hpp"

namespace hv::orv {

bool PathExists(std::u16string_view path) {
  const tfx::StringBase<char> narrow = tfx::osdep::NarrowPath(path);
  return platform::KindOf(std::string_view(narrow.c_str(), narrow.length())) !=
         platform::EntryKind::Missing;
}

}  // namespace hv::orv
