/*
 * Turns the exception being handled into a status code by rethrowing it and sorting it by type.
 */
#include "api/StatusWord.hpp"

#include <new>

#include "api/UserMessage.hpp"
#include "orv/Exception.hpp"

namespace hv::orv::api {

void FailWithCaught(int32_t* status, bool keepUserText) noexcept {
  try {
    throw;
  } catch (const ExceptionUserMsg& failure) {
    Fail(status, failure.Code());
    // Runs even when Fail kept an earlier error in the word.
    if (keepUserText) SetThreadUserMessage(failure.UserText());
  } catch (const Exception& failure) {
    Fail(status, failure.Code());
  } catch (const std::bad_alloc&) {
    Fail(status, Status::OutOfMemory);
  } catch (...) {
    Fail(status, Status::InternalError);
  }
}

}  // namespace hv::orv::api
