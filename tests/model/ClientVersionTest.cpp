/*
 * Checks the two version predicates on both sides of their limits, IsVersionAtMost around 1.1.1
 * and IsClient13OrNewer around 1.3.0.
 */
#include "model/ClientVersion.hpp"

#include <gtest/gtest.h>

namespace hv::orv::test {
namespace {

TEST(ClientVersionTest, VersionAtMostIgnoresTheBuild) {
  constexpr uint32_t k111 = MakeVersion(1, 1, 1);
  struct Case {
    uint32_t version;
    bool atMost;
  };
  // With all fourteen low bits set, 1.1.1 must still count as at most 1.1.1. 0.15.15 stays below
  // it because the first part outranks the other two.
  for (const Case c : {Case{k111, true}, Case{k111 | 0x3FFF, true},
                       Case{MakeVersion(1, 1, 0), true}, Case{MakeVersion(1, 0, 9), true},
                       Case{MakeVersion(0, 15, 15), true}, Case{MakeVersion(1, 1, 2), false},
                       Case{MakeVersion(1, 2, 0), false}, Case{MakeVersion(2, 0, 0), false}}) {
    EXPECT_EQ(IsVersionAtMost(c.version, k111), c.atMost) << std::hex << c.version;
  }
}

TEST(ClientVersionTest, ClientOf13OrNewer) {
  EXPECT_FALSE(IsClient13OrNewer(MakeVersion(0, 9, 9)));
  // The set low bits must not lift 1.2.15 over the 1.3.0 limit.
  EXPECT_FALSE(IsClient13OrNewer(MakeVersion(1, 2, 15) | 0x3FFF));
  EXPECT_TRUE(IsClient13OrNewer(MakeVersion(1, 3, 0)));
  EXPECT_TRUE(IsClient13OrNewer(MakeVersion(2, 0, 0)));
  EXPECT_TRUE(IsClient13OrNewer(kOrvVersion));
}

}  // namespace
}  // namespace hv::orv::test
