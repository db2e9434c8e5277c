#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "api/Handles.hpp"
#include "api/StatusWord.hpp"
#include "api/StringHandle.hpp"
#include "api/UserMessage.hpp"
#include "orv/Query.hpp"
#include "orv/Unknown.hpp"
#include "tfx/ThrowError.hpp"

// The one guard of every export with a status word, so that an export is its signature and one
// expression:
//
//   orvString orvStoreGetName(orvStore store, int32_t* status) {
//     return Call(store, status, [](IStore& s) { return s.GetName(); });
//   }
//
// In this order: a missing status word or one that holds an error returns the empty result and
// touches nothing; a null handle writes -1010; then the operation runs, and every exception it
// throws becomes a code in the word (see `FailWithCaught`) and the empty result. Results cross
// as C values: a text becomes a new string handle, an interface pointer (which carries the
// caller's reference) its handle, a bool 1 or 0. The empty result is the value-initialised C
// result: null, 0, 0.0, an all-zero `orvTime`.
namespace hv::orv::api {

/// The C form of an operation's result.
template <class R>
auto ToC(R value, int32_t* status) {
  using T = std::remove_cv_t<R>;
  if constexpr (std::is_same_v<T, bool>) {
    return int32_t{value ? 1 : 0};
  } else if constexpr (std::is_same_v<T, std::u16string>) {
    return WrapString(std::move(value), status);
  } else if constexpr (requires { HandleType(value); }) {
    return Handle(value);
  } else {
    return T{value};
  }
}

template <class Op>
auto RunAndConvert(Op& op, int32_t* status) {
  if constexpr (std::is_void_v<decltype(op())>) {
    op();
  } else {
    return ToC(op(), status);
  }
}

enum class UserText : bool { Untouched, Kept };

/// The pattern itself. `hasHandle` is false for a null handle (no export without a handle passes
/// false). With `UserText::Kept` the thread's user message is cleared once the tests pass, and
/// a caught `ExceptionUserMsg` leaves its user text there.
template <class Op>
auto Guarded(int32_t* status, bool hasHandle, UserText userText, Op&& op) {
  using Result = decltype(RunAndConvert(op, status));
  if (!Runs(status)) return Result();
  if (!hasHandle) {
    Fail(status, Status::InvalidHandle);
    return Result();
  }
  if (userText == UserText::Kept) ClearThreadUserMessage();
  try {
    return RunAndConvert(op, status);
  } catch (...) {
    FailWithCaught(status, userText == UserText::Kept);
    return Result();
  }
}

/// An operation of the handle's own interface: `op(IStore&)` for an `orvStore`.
template <class Handle, class Op>
auto Call(Handle* handle, int32_t* status, Op&& op) {
  return Guarded(status, handle != nullptr, UserText::Untouched, [&] { return op(*Face(handle)); });
}

/// As `Call`, for the environment functions that leave a user message.
template <class Handle, class Op>
auto CallKeepingUserText(Handle* handle, int32_t* status, Op&& op) {
  return Guarded(status, handle != nullptr, UserText::Kept, [&] { return op(*Face(handle)); });
}

/// `op` on the face `I` of the handle's object, held for the run; -1010 for an object without it.
template <class I, class Op>
auto RunOnQueriedFace(void* handle, Op& op) {
  const tInterfacePtr<I> face = Query<I>(Face(handle));
  if (!face) ThrowError(u"invalid object handle", Status::InvalidHandle);
  return op(*face);
}

/// An operation of a further interface `I` of the object behind any of its handles. The face is
/// queried inside the guard and released before the result is converted; an object without it
/// gives -1010.
template <class I, class Op>
auto CallFace(void* handle, int32_t* status, Op&& op) {
  return Guarded(status, handle != nullptr, UserText::Untouched,
                 [&] { return RunOnQueriedFace<I>(handle, op); });
}

/// As `CallFace`, where `known(IUnknown&)` may find the face without a query (null where it
/// cannot): a face found so takes no reference, since the caller's handle holds the object for
/// the call. For the exports where a reference taken and given back would cost as much as the
/// operation.
template <class I, class Known, class Op>
auto CallKnownFace(void* handle, int32_t* status, Known&& known, Op&& op) {
  return Guarded(status, handle != nullptr, UserText::Untouched, [&] {
    if (I* face = known(*Face(handle)); face != nullptr) return op(*face);
    return RunOnQueriedFace<I>(handle, op);
  });
}

/// A plain function of the library, with no handle to test.
template <class Op>
auto CallFree(int32_t* status, Op&& op) {
  return Guarded(status, true, UserText::Untouched, op);
}

}  // namespace hv::orv::api
