#pragma once

namespace hv::platform {

/// Waits for, and then holds, an exclusive lock on an open file or directory, until `Unlock` or
/// until the descriptor is closed. The lock belongs to the open descriptor, not to the process:
/// two descriptors opened separately exclude each other also within one process. Advisory:
/// only those who lock are held back. False, with errno set, when the system refuses.
bool LockExclusive(int descriptor);
void Unlock(int descriptor);

}  // namespace hv::platform
