/*
 * Splits a pattern into directory and wildcard, lets the platform layer match the names, and joins
 * each name to the directory text again.
 */
#include "tfx/osdep/DirectoryIterator.hpp"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileSystem.hpp"
#include "platform/PathForm.hpp"
#include "tfx/NumericCast.hpp"
#include "tfx/osdep/NarrowPath.hpp"

namespace hv::tfx::osdep {

Vector<String> DirectoryIterator::List(std::u16string_view pattern) {
  const platform::PathForm form = platform::FormOf(pattern);
  // The split falls just after the last separator: `/a/b*.txt` gives the directory `/a/` and the
  // wildcard `b*.txt`. Because the directory keeps its separator, names can be appended directly.
  // Without a separator the directory is empty.
  std::size_t split = pattern.size();
  while (split > 0 && !platform::IsSeparator(form, pattern[split - 1])) --split;
  const std::u16string_view directory = pattern.substr(0, split);

  const std::vector<std::string> names =
      platform::ListDirectory(NarrowPath(directory), NarrowPath(pattern.substr(split)));
  Vector<String> paths;
  paths.reserve(NumericCast<uint32_t>(names.size()));
  for (const std::string& name : names) {
    String path(directory);
    path += String(name.data(), name.data() + name.size());
    paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace hv::tfx::osdep
