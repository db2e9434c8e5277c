/*
 * Builds the store manager's exceptions, in which one text serves as both the message and the user
 * text.
 */
#include "vrk/StoreError.hpp"

#include <string>
#include <utility>

namespace vrk {
namespace {

/// "<file>: <cause>", or the cause alone without a file.
std::u16string UserText(std::u16string_view file, std::u16string_view cause) {
  std::u16string text;
  if (!file.empty()) {
    text.append(file);
    text.append(u": ");
  }
  text.append(cause);
  return text;
}

}  // namespace

void ThrowStoreError(hv::orv::Status code, std::u16string_view file, std::u16string_view cause) {
  std::u16string text = UserText(file, cause);
  // A second copy is needed because both strings are moved into the exception.
  std::u16string message = text;
  throw hv::orv::ExceptionUserMsg(std::move(message), code, std::move(text));
}

void ThrowCommitConflict(std::u16string_view file, std::u16string_view cause) {
  std::u16string text = UserText(file, cause);
  std::u16string message = text;
  // The code is fixed, so Store::Commit recognises a conflict by its type.
  throw CommitConflict(std::move(message), hv::orv::Status::FileError, std::move(text));
}

}  // namespace vrk
