#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RegistryDocument.hpp"

// The registry: settings of the user and of the machine, in two files of the form that
// `RegistryDocument` reads. Nothing needs either file to exist; a missing file, key or value is
// simply absent, and no operation raises.
//
// Each read reads the file afresh. Each change reads, edits and replaces the whole file under an
// exclusive lock on a lock file beside it, so changes made at the same time, from any thread or
// process, all survive. The new file is written beside the old one, made durable and renamed over
// it: a reader sees the old file or the new one, never a part, and a failed change leaves the old
// file as it was. A file that exists but cannot be read is never replaced.
namespace hv::platform {

enum class RegistryRoot {
  User,     // `user.ini` in the user folder, which the first change makes
  Machine,  // `machine.ini` in `$ORV_HOME` when that is set, else in `/etc/orv`
};

/// The host path of a root's file.
std::string RegistryFile(RegistryRoot root);

/// A key of the registry, by its path (`Software\Group\Key`). The object holds only the name: the
/// key need not exist, and changes to the file show in every object that names the key.
class RegistryKey {
 public:
  RegistryKey(RegistryRoot root, std::string_view path) : root_(root), path_(path) {}

  bool Exists() const;
  std::optional<RegistryValue> Value(std::string_view name) const;
  /// The value when it is a text; none when it is missing or a number.
  std::optional<std::string> Text(std::string_view name) const;
  /// The value when it is a number; none when it is missing or a text.
  std::optional<uint32_t> Number(std::string_view name) const;
  /// The key's values in file order.
  std::vector<RegistryEntry> Values() const;
  /// The names of the keys directly below this one.
  std::vector<std::string> SubKeys() const;

  /// Sets the value, making the key when it is missing. False when the file cannot be replaced,
  /// or the name or text cannot be written (see `RegistryDocument::SetValue`): a text with a line
  /// break is refused, never split into lines of its own.
  bool SetValue(std::string_view name, const RegistryValue& value);
  /// False when there was no such value or the file cannot be replaced.
  bool RemoveValue(std::string_view name);
  /// Removes the key, which must have no sub-keys.
  bool Remove();

 private:
  RegistryRoot root_;
  std::string path_;
};

}  // namespace hv::platform
