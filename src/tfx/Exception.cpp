#include "tfx/Exception.hpp"

namespace hv::tfx::exception {
namespace {

StringBase<char> Prefixed(const char* prefix, const StringBase<char>& detail) {
  StringBase<char> message(prefix);
  message += detail;
  return message;
}

}  // namespace

OutOfRange2::OutOfRange2(const char* detail)
    : message_(Prefixed("Out of range: ", StringBase<char>(detail))) {}

BoundExceeded2::BoundExceeded2(const char* detail)
    : message_(Prefixed("A request was made that would exceed the bounds: ",
                        StringBase<char>(detail))) {}

AccessDenied::AccessDenied(const String& path)
    : message_(Prefixed("Access denied: ", StringBase<char>(path))) {}

}  // namespace hv::tfx::exception
