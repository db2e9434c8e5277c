#include "vrk/StoreError.hpp"

#include <string>

#include "orv/Exception.hpp"

namespace vrk {

void ThrowStoreError(hv::orv::Status code, std::u16string_view file, std::u16string_view cause) {
  std::u16string text;
  if (!file.empty()) {
    text.append(file);
    text.append(u": ");
  }
  text.append(cause);
  std::u16string message = text;
  throw hv::orv::ExceptionUserMsg(std::move(message), code, std::move(text));
}

}  // namespace vrk
