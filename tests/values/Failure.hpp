#pragma once

#include <gtest/gtest.h>

#include <string>

#include "orv/Exception.hpp"

namespace hv::orv::test {

/// The code and text (without its line) of the `Exception` that `call` throws.
struct Failure {
  Status code{};
  std::u16string text;
};

template <class F>
Failure FailureOf(F&& call) {
  try {
    call();
  } catch (const Exception& e) {
    const std::u16string& message = e.Message();
    const auto end = message.find(u"): ");
    return {e.Code(), end == std::u16string::npos ? message : message.substr(end + 3)};
  }
  ADD_FAILURE() << "no failure";
  return {};
}

inline bool operator==(const Failure& a, const Failure& b) {
  return a.code == b.code && a.text == b.text;
}

inline void PrintTo(const Failure& f, std::ostream* os) {
  *os << static_cast<int>(f.code) << " \"";
  for (const char16_t c : f.text) *os << (c < 128 ? static_cast<char>(c) : '?');
  *os << '"';
}

}  // namespace hv::orv::test
