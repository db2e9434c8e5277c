#pragma once

// What the writer processes of the tests share: every handle and string they make, given back
// before they exit, so that the sanitizers' leak check finds nothing in a writer that ends by
// itself.

#include <cstdint>
#include <ranges>
#include <string>
#include <vector>

#include "orv/orv.h"

namespace child {

inline constexpr uint32_t kClientVersion = (1U << 22) | (7U << 18) | (1U << 14);

inline std::vector<void*> handles;
inline std::vector<orvString> texts;

inline orvString Text(const std::string& text) {
  int32_t status = 0;
  texts.push_back(orvStringCreateA(text.c_str(), &status));
  return texts.back();
}

template <class H>
H Keep(H handle) {
  handles.push_back(handle);
  return handle;
}

/// Gives everything back, ends the library's use, and returns `result`.
inline int Finish(int result) {
  for (void* handle : std::views::reverse(handles)) orvRelease(handle);
  for (orvString text : texts) orvStringFree(text);
  orvCleanup();
  return result;
}

}  // namespace child
