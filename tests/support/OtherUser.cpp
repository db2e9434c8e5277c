#include "support/OtherUser.hpp"

#include <grp.h>
#include <unistd.h>

namespace hv::test {

bool BecomeOtherUser() {
  // The groups first: once the user is gone, so is the right to change them.
  return setgroups(0, nullptr) == 0 && setresgid(kOtherGroup, kOtherGroup, kOtherGroup) == 0 &&
         setresuid(kOtherUser, kOtherUser, kOtherUser) == 0;
}

}  // namespace hv::test
