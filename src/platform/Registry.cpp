/*
 * Maps a registry root to a file on disk and carries out the key operations on it. Reads go
 * through `ReadDocument`, which parses the text into a document that lives for one call, and take
 * no lock. Changes go through `Edit`: it takes the lock, reads the text, lets a callback alter the
 * document and hands the result to `WriteReplacing`. No parsed state is kept between calls, so two
 * reads in a row may see different contents.
 */
#include "platform/Registry.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "platform/File.hpp"
#include "platform/FileLock.hpp"
#include "platform/HostPath.hpp"
#include "platform/TempFile.hpp"

namespace hv::platform {
namespace {

constexpr mode_t kUserFileMode = 0600;
constexpr mode_t kMachineFileMode = 0644;  // other users read the machine's settings
constexpr mode_t kPermissionBits = 07777;
constexpr std::size_t kReadBlock = 16384;

struct Location {
  std::string folder;
  std::string name;
  bool inUserFolder;  // the user folder is made on the first change

  std::string File() const { return folder + '/' + name; }
};

Location LocationOf(RegistryRoot root) {
  if (root == RegistryRoot::User) return {UserFolder(), "user.ini", true};
  const char* home = std::getenv("ORV_HOME");
  // An empty `ORV_HOME` counts as unset; otherwise the path would become `/machine.ini`.
  if (home != nullptr && *home != '\0') return {home, "machine.ini", true};
  return {"/etc/orv", "machine.ini", false};
}

// A descriptor that closes when it goes.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  int Get() const { return descriptor_; }

 private:
  int descriptor_;
};

// The file's text; an empty text when there is no file; none when it exists and cannot be read.
std::optional<std::string> ReadText(const std::string& path, mode_t* mode = nullptr) {
  const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  // Only a missing file passes for an empty one. Any other failure yields none, so that `Edit`
  // does not take it for an empty file and write over it.
  if (file.Get() < 0) return errno == ENOENT ? std::optional<std::string>("") : std::nullopt;
  struct stat status {};
  // Opening a directory for reading succeeds, so the file type has to be checked separately.
  if (fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  // Set only for a file that exists; for a missing one the caller's default mode stands.
  if (mode != nullptr) *mode = status.st_mode & kPermissionBits;
  std::string text;
  char block[kReadBlock];
  for (;;) {
    const int64_t count = ReadFile(file.Get(), block, sizeof block);
    if (count < 0) return std::nullopt;
    if (count == 0) return text;
    text.append(block, static_cast<std::size_t>(count));
  }
}

RegistryDocument ReadDocument(RegistryRoot root) {
  // A file that cannot be read looks empty to readers; only `Edit` tells the two apart.
  return RegistryDocument(ReadText(LocationOf(root).File()).value_or(""));
}

bool WriteReplacing(const Location& where, const std::string& text, mode_t mode) {
  // The length is passed to `WriteFile` as 32 bits, and a longer text would be cut by the cast.
  if (text.size() > UINT32_MAX) return false;
  // Made in the target's own folder because a rename cannot cross file systems.
  std::optional<TempFile> file = TempFile::Create(where.folder, '.' + where.name + '.');
  if (!file) return false;
  // The order matters: contents and mode are set and synced before the rename makes them visible,
  // and the first step that fails skips the rest, so the old file keeps its name.
  const bool written =
      WriteFile(file->Descriptor(), text.data(), static_cast<uint32_t>(text.size())) ==
          static_cast<int64_t>(text.size()) &&
      fchmod(file->Descriptor(), mode) == 0 && SyncFile(file->Descriptor()) && file->Close() &&
      rename(file->Path().c_str(), where.File().c_str()) == 0;
  if (!written) {
    unlink(file->Path().c_str());
    return false;
  }
  // The rename itself becomes durable with the folder.
  const Descriptor folder(open(where.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The result is ignored because the new file is already in place by now.
  if (folder.Get() >= 0) SyncFile(folder.Get());
  return true;
}

// Applies `change` to the root's file. The lock is held from the reading to the rename, so no
// other change can slip in between and be lost.
bool Edit(RegistryRoot root, const std::function<bool(RegistryDocument&)>& change) {
  const Location where = LocationOf(root);
  if (where.inUserFolder && !MakeUserFolder()) return false;
  // The lock sits on a file of its own because each change puts a new file under the registry's
  // name: a lock on the old one would not stop a process that opens the new one. It ends when
  // `lock` closes on return, after the rename.
  const Descriptor lock(
      open((where.File() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kUserFileMode));
  if (lock.Get() < 0 || !LockExclusive(lock.Get())) return false;
  mode_t mode = root == RegistryRoot::User ? kUserFileMode : kMachineFileMode;
  const std::optional<std::string> text = ReadText(where.File(), &mode);
  if (!text) return false;
  RegistryDocument document(*text);
  // A refused change, such as removing a value that is not there, ends here without rewriting the
  // file.
  if (!change(document)) return false;
  return WriteReplacing(where, document.Text(), mode);
}

}  // namespace

std::string RegistryFile(RegistryRoot root) { return LocationOf(root).File(); }

bool RegistryKey::Exists() const { return ReadDocument(root_).HasKey(path_); }

std::optional<RegistryValue> RegistryKey::Value(std::string_view name) const {
  return ReadDocument(root_).Value(path_, name);
}

std::optional<std::string> RegistryKey::Text(std::string_view name) const {
  std::optional<RegistryValue> value = Value(name);
  if (auto* text = value ? std::get_if<std::string>(&*value) : nullptr) return std::move(*text);
  return std::nullopt;
}

std::optional<uint32_t> RegistryKey::Number(std::string_view name) const {
  const std::optional<RegistryValue> value = Value(name);
  if (const auto* number = value ? std::get_if<uint32_t>(&*value) : nullptr) return *number;
  return std::nullopt;
}

std::vector<RegistryEntry> RegistryKey::Values() const { return ReadDocument(root_).Values(path_); }

std::vector<std::string> RegistryKey::SubKeys() const { return ReadDocument(root_).SubKeys(path_); }

bool RegistryKey::SetValue(std::string_view name, const RegistryValue& value) {
  return Edit(root_, [&](RegistryDocument& d) { return d.SetValue(path_, name, value); });
}

bool RegistryKey::RemoveValue(std::string_view name) {
  return Edit(root_, [&](RegistryDocument& d) { return d.RemoveValue(path_, name); });
}

bool RegistryKey::Remove() {
  return Edit(root_, [&](RegistryDocument& d) { return d.RemoveKey(path_); });
}

}  // namespace hv::platform
