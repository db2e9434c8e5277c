#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace hv::test {

/// The running test's own folder. It starts empty, `ORV_HOME` names it, and it is removed when
/// the test ends.
const std::filesystem::path& Home();

/// The absolute path of `name` in `Home()`, as the library takes it.
std::u16string HomePath(std::string_view name);

/// Writes a file, and the folders that lead to it. A relative path lies in `Home()`.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

/// The bytes of a file, which must exist. A relative path lies in `Home()`.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace hv::test
