/*
 * Gives out memory blocks and reads the process's memory figures from Linux's /proc/self. Both
 * ways of allocating give memory that std::free takes, so one deleter serves them.
 */
#include "Memory.hpp"

#include <sys/mman.h>

#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

namespace bench {
namespace {

constexpr std::size_t kLargeBlock = std::size_t{4} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Returns bytes: stoul skips the blanks after the colon and stops at the unit, so a field of 2048
// kB gives 2,097,152. A field that is not found gives 0.
std::size_t StatusKilobytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field + ":")) return std::stoul(line.substr(field.size() + 1)) * 1024;
  }
  return 0;
}

}  // namespace

void FreeBlock::operator()(void* block) const noexcept { std::free(block); }

// Zero bytes still ask for one, because malloc(0) may return null, which would read as a failure.
Block Allocate(std::size_t bytes) {
  void* block = nullptr;
  if (bytes >= kLargeBlock) {
    if (posix_memalign(&block, kHugePage, bytes) != 0) throw std::bad_alloc();
    // The advice covers whole huge pages: 80,000,000 bytes hold 38 of them, 79,691,776 bytes.
    madvise(block, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
  } else if ((block = std::malloc(bytes == 0 ? 1 : bytes)) == nullptr) {
    throw std::bad_alloc();
  }
  return Block(static_cast<std::byte*>(block));
}

void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

std::size_t PeakMemory() { return StatusKilobytes("VmHWM"); }

std::size_t ResidentMemory() { return StatusKilobytes("VmRSS"); }

}  // namespace bench
