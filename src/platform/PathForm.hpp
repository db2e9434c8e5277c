#pragma once

#include <cstddef>
#include <string_view>

// The forms a path of the library can take, which decide what separates its components. The path
// rules of the foundation and the mapping to host paths both read a path through these.
namespace hv::platform {

enum class PathForm {
  Relative,  // anything else; only '\' separates
  Drive,     // one or two letters, ':' and '\'; only '\' separates
  Unc,       // "\\" and a server name; only '\' separates
  Host,      // starts with '/'; both '/' and '\' separate
};

template <class Unit>
constexpr bool IsDriveLetter(Unit c) {
  return (c >= Unit('a') && c <= Unit('z')) || (c >= Unit('A') && c <= Unit('Z'));
}

/// The length of a leading drive, "C:" or "AB:", whatever follows it; else 0.
template <class Unit>
constexpr std::size_t DriveLength(std::basic_string_view<Unit> path) {
  for (std::size_t letters = 1; letters <= 2 && letters < path.size(); ++letters) {
    if (!IsDriveLetter(path[letters - 1])) return 0;
    if (path[letters] == Unit(':')) return letters + 1;
  }
  return 0;
}

template <class Unit>
constexpr PathForm FormOf(std::basic_string_view<Unit> path) {
  if (path.starts_with(Unit('/'))) return PathForm::Host;
  if (path.size() >= 2 && path[0] == Unit('\\') && path[1] == Unit('\\')) return PathForm::Unc;
  const std::size_t drive = DriveLength(path);
  if (drive != 0 && drive < path.size() && path[drive] == Unit('\\')) return PathForm::Drive;
  return PathForm::Relative;
}

template <class Unit>
constexpr bool IsSeparator(PathForm form, Unit c) {
  return c == Unit('\\') || (form == PathForm::Host && c == Unit('/'));
}

/// The separator that joins components in a path of this form.
template <class Unit>
constexpr Unit SeparatorOf(PathForm form) {
  return form == PathForm::Host ? Unit('/') : Unit('\\');
}

}  // namespace hv::platform
