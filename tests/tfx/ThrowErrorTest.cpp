/*
 * Checks that ThrowError throws an orv::Exception carrying the given status and a message made of
 * the source line in brackets and the text, as in "(12): text". The line comes from a passed
 * location or, by default, from the call itself.
 */
#include "tfx/ThrowError.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <source_location>
#include <string>

namespace hv::orv {
namespace {

std::u16string Prefix(uint32_t line) {
  const std::string digits = std::to_string(line);
  return u"(" + std::u16string(digits.begin(), digits.end()) + u"): ";
}

TEST(ThrowError, ThrowsTheCodeAndTheTextAfterTheLine) {
  const auto where = std::source_location::current();
  try {
    ThrowError(u"store is readonly", Status::StoreReadOnly, where);
    FAIL() << "ThrowError returned";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Code(), Status::StoreReadOnly);
    EXPECT_EQ(e.Message(), Prefix(where.line()) + u"store is readonly");
  }
}

TEST(ThrowError, TakesTheLineOfItsCaller) {
  // The call must stay exactly two lines below this one.
  const uint32_t line = __LINE__ + 2;
  try {
    ThrowError(u"", Status::InternalError);
    FAIL() << "ThrowError returned";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Code(), Status::InternalError);
    EXPECT_EQ(e.Message(), Prefix(line));
  }
}

}  // namespace
}  // namespace hv::orv
