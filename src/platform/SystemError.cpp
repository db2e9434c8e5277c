#include "platform/SystemError.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace hv::platform {
namespace {

// EACCES comes first: it is the errno that Win32 error 5 stands for.
constexpr std::array<std::pair<int, uint32_t>, 12> kTable = {{
    {ENOENT, 2},
    {ENOTDIR, 3},
    {EMFILE, 4},
    {EACCES, 5},
    {EPERM, 5},
    {EBADF, 6},
    {ENOMEM, 8},
    {EROFS, 19},
    {EBUSY, 32},
    {ENOSPC, 39},
    {EEXIST, 80},
    {EINVAL, 87},
}};

}  // namespace

int LastErrno() noexcept { return errno; }

uint32_t Win32ErrorOfErrno(int error) noexcept {
  if (error == 0) return 0;
  for (const auto& [number, win32] : kTable) {
    if (number == error) return win32;
  }
  return kForeignError + static_cast<uint32_t>(error);
}

int ErrnoOfWin32Error(uint32_t error) noexcept {
  if (error == 0) return 0;
  for (const auto& [number, win32] : kTable) {
    if (win32 == error) return number;
  }
  if (error > kForeignError && error < kForeignError * 2)
    return static_cast<int>(error - kForeignError);
  return -1;
}

std::string ErrnoText(int error) {
  // strerrordesc_np tells whether the number has a text at all; strerror_r gives it translated.
  if (error < 0 || strerrordesc_np(error) == nullptr) return {};
  std::array<char, 256> buffer{};
  return strerror_r(error, buffer.data(), buffer.size());
}

}  // namespace hv::platform
