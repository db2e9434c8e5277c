#pragma once

#include <string_view>

#include "orv/Exception.hpp"
#include "orv/Status.hpp"

namespace vrk {

/// A commit refused, before it wrote anything, because another store or process has committed
/// to the file since this store read it: the file can still be written. Always -4200.
class CommitConflict final : public hv::orv::ExceptionUserMsg {
 public:
  using ExceptionUserMsg::ExceptionUserMsg;
};

/// Throws `hv::orv::ExceptionUserMsg` with `code`, whose user text names the file (when there is
/// one) and the cause: "<file>: <cause>"; the message is the same text.
[[noreturn]] void ThrowStoreError(hv::orv::Status code, std::u16string_view file,
                                  std::u16string_view cause);

/// Throws `CommitConflict` with a user text as `ThrowStoreError` makes it.
[[noreturn]] void ThrowCommitConflict(std::u16string_view file, std::u16string_view cause);

}  // namespace vrk
