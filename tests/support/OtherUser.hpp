#pragma once

#include <sys/types.h>

namespace hv::test {

/// The user and group that stand for another, unprivileged user of the test's files.
inline constexpr uid_t kOtherUser = 65534;
inline constexpr gid_t kOtherGroup = 65534;

/// Makes this process the other user, for good: for a forked child of a test that runs as root,
/// who may read and write any file. False when the system refuses.
bool BecomeOtherUser();

}  // namespace hv::test
