#include "store/RegistrationDeferred.hpp"

#include <string>
#include <variant>

#include "platform/Registry.hpp"

namespace hv::orv {
namespace {

platform::RegistryKey DeferredKey() {
  return {platform::RegistryRoot::Machine, kDeferredRegistrationKey};
}

std::string Utf8(std::u16string_view text) {
  const tfx::StringBase<char> narrow(text.data(), text.data() + text.size());
  return {narrow.c_str(), narrow.length()};
}

}  // namespace

RegistrationResult WriteDeferredRegistration(std::u16string_view name, std::u16string_view file) {
  return DeferredKey().SetValue(Utf8(name), Utf8(file)) ? RegistrationResult::Deferred
                                                        : RegistrationResult::Failed;
}

std::vector<tfx::String> ReadDeferredRegistrations() {
  std::vector<tfx::String> files;
  for (const platform::RegistryEntry& entry : DeferredKey().Values()) {
    const auto* file = std::get_if<std::string>(&entry.value);
    if (file != nullptr && !file->empty())
      files.emplace_back(file->data(), file->data() + file->size());
  }
  return files;
}

bool DeleteDeferredRegistrations() { return DeferredKey().Remove(); }

}  // namespace hv::orv
