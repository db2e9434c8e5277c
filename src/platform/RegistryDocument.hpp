#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hv::platform {

/// A value of the registry: a text or a 32-bit number.
using RegistryValue = std::variant<std::string, uint32_t>;

struct RegistryEntry {
  std::string name;
  RegistryValue value;

  bool operator==(const RegistryEntry&) const = default;
};

/// The text of one registry file, read and edited in memory. Texts are UTF-8.
///
/// The file is lines. `[Key\Path]` opens a key, and the lines that follow give its values:
/// `Name="text"` or `Name=123` (decimal, up to 4294967295). A text runs from the first quote to
/// the last one of its line and knows no escapes, so it may hold any character but a line break
/// or a NUL. Blanks around the name and the value are ignored. Key paths and value names are
/// matched ignoring case, and empty components of a path are ignored. A key that appears in
/// several sections is one key, and where a value appears twice the first counts. The keys on the
/// way to a key exist because it does.
///
/// Any other line (blank, a comment, or one that means nothing) is kept as it stands, and so is
/// every line that an edit does not touch: rewriting a file loses nothing that a person wrote in
/// it, nor any key the library cannot read.
class RegistryDocument {
 public:
  RegistryDocument() = default;
  explicit RegistryDocument(std::string_view text);

  /// The file's text, each line ended by a line feed.
  std::string Text() const;

  bool HasKey(std::string_view path) const;
  std::optional<RegistryValue> Value(std::string_view path, std::string_view name) const;
  /// The key's values in file order.
  std::vector<RegistryEntry> Values(std::string_view path) const;
  /// The names of the keys directly below, in the order they first appear.
  std::vector<std::string> SubKeys(std::string_view path) const;

  /// Sets a value, and makes its key when that is missing. False, changing nothing, when the line
  /// could not be read back as written: a path without components, a name that is empty, starts
  /// a comment, has blanks at its ends or holds '=', or any of them holding a line break or a NUL.
  bool SetValue(std::string_view path, std::string_view name, const RegistryValue& value);
  /// False when there was no such value.
  bool RemoveValue(std::string_view path, std::string_view name);
  /// Removes a key without sub-keys, with every line of its sections; false when the key is
  /// missing or has sub-keys.
  bool RemoveKey(std::string_view path);

 private:
  enum class Kind { Other, Section, Value };
  struct Line {
    std::string raw;  // as in the file, without its line feed
    Kind kind = Kind::Other;
    std::vector<std::string> key;  // a section's path, in components
    std::string name;              // a value's name
    RegistryValue value;
  };

  static Line Read(std::string raw);
  // Calls `visit` (line index) for each value line in a section of `key`.
  template <class Visit>
  void ForEachValueOf(const std::vector<std::string>& key, Visit visit) const;
  // The indices of the lines of value `name` in the sections of `key`, ascending.
  std::vector<std::size_t> LinesOfValue(const std::vector<std::string>& key,
                                        std::string_view name) const;

  std::vector<Line> lines_;
  bool byteOrderMark_ = false;  // an editor's mark before the first line, written back as found
};

}  // namespace hv::platform
