/*
 * Turns the text of a registry file into a list of lines and answers queries and edits by walking
 * that list. `Read` sorts each line into section, value or other and keeps its raw text beside the
 * parsed parts; `Text` joins the raw text alone. A value line does not record its key: it belongs
 * to the nearest section line above it, so the order of the lines is what lookups and edits rely
 * on. Line indices from `LinesOfValue` hold only until a line is inserted or erased.
 */
#include "platform/RegistryDocument.hpp"

#include <algorithm>
#include <charconv>
#include <ranges>
#include <span>

#include "platform/Collation.hpp"

namespace hv::platform {
namespace {

using Path = std::vector<std::string>;

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// `A\\B\` gives `A` and `B`: a component of length zero is skipped, wherever it stands.
Path Split(std::string_view path) {
  Path components;
  while (!path.empty()) {
    const std::size_t end = std::min(path.find('\\'), path.size());
    if (end != 0) components.emplace_back(path.substr(0, end));
    // The last component has no separator after it, so `end + 1` would pass the end of the view
    // without the bound.
    path.remove_prefix(std::min(end + 1, path.size()));
  }
  return components;
}

// Whether `key` is `path` or lies below it.
bool IsWithin(const Path& key, const Path& path) {
  // The size test comes first because `std::equal` reads as many components of `key` as `path`
  // has. Whole components are compared, so `AB` is not within `A`.
  return key.size() >= path.size() &&
         std::equal(path.begin(), path.end(), key.begin(),
                    [](const std::string& a, const std::string& b) {
                      return EqualIgnoringCase(std::string_view(a), std::string_view(b));
                    });
}

bool IsSame(const Path& key, const Path& path) {
  return key.size() == path.size() && IsWithin(key, path);
}

bool HoldsLineBreakOrNul(std::string_view text) {
  // The explicit length keeps the NUL in the set; a view made from the bare literal would stop
  // before it.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool IsCommentStart(char c) { return c == ';' || c == '#'; }

// Accepts just the names that `Read` gets back unchanged: it trims blanks, splits at the first `=`
// and skips lines that start as a comment.
bool IsWritableName(std::string_view name) {
  return !name.empty() && Trimmed(name) == name && !IsCommentStart(name.front()) &&
         name.find('=') == std::string_view::npos && !HoldsLineBreakOrNul(name);
}

std::optional<RegistryValue> ParseValue(std::string_view text) {
  // The length test keeps a lone quote, which is both first and last character, from passing as a
  // quoted text.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    const std::string_view inner = text.substr(1, text.size() - 2);
    return RegistryValue(std::string(inner.substr(0, inner.find('\0'))));
  }
  uint32_t number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // `12a` stops before the `a`, and 4294967296 is out of range; both are refused, as is an empty
  // text.
  if (error != std::errc() || stop != end) return std::nullopt;  // not all digits, or too large
  return RegistryValue(number);
}

std::string ValueLine(std::string_view name, const RegistryValue& value) {
  std::string line(name);
  line += '=';
  if (const auto* text = std::get_if<std::string>(&value)) {
    line += '"';
    // Quotes inside go out as they are: `a"b` becomes `"a"b"`, and `ParseValue` strips only the
    // outermost pair.
    line += *text;
    line += '"';
  } else {
    line += std::to_string(std::get<uint32_t>(value));
  }
  return line;
}

// Erases the lines at `indices`, which ascend.
template <class Line>
void EraseLines(std::vector<Line>& lines, std::span<const std::size_t> indices) {
  // Going from the highest index down keeps the remaining, lower indices valid after each erase.
  for (const std::size_t i : std::views::reverse(indices))
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

RegistryDocument::Line RegistryDocument::Read(std::string raw) {
  Line line;
  line.raw = std::move(raw);
  std::string_view text = line.raw;
  // Only the view loses the carriage return; `raw` keeps it, so a line with a CR LF ending is
  // written back with it.
  if (text.ends_with('\r')) text.remove_suffix(1);
  text = Trimmed(text);
  if (text.empty() || IsCommentStart(text.front())) return line;
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
    line.kind = Kind::Section;
    line.key = Split(text.substr(1, text.size() - 2));
    return line;
  }
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return line;
  const std::string_view name = Trimmed(text.substr(0, equals));
  std::optional<RegistryValue> value = ParseValue(Trimmed(text.substr(equals + 1)));
  // A line with an unreadable value stays `Other`: lookups pass over it, and setting that name
  // adds a new line and leaves this one alone.
  if (name.empty() || !value) return line;
  line.kind = Kind::Value;
  line.name = std::string(name);
  line.value = std::move(*value);
  return line;
}

RegistryDocument::RegistryDocument(std::string_view text) {
  byteOrderMark_ = text.starts_with(kByteOrderMark);
  if (byteOrderMark_) text.remove_prefix(kByteOrderMark.size());
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    lines_.push_back(Read(std::string(text.substr(0, end))));
    // A line feed at the very end adds no empty line, so `a\n` is one line and `Text` gives `a\n`
    // again.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

std::string RegistryDocument::Text() const {
  std::string text(byteOrderMark_ ? kByteOrderMark : std::string_view());
  for (const Line& line : lines_) {
    text += line.raw;
    text += '\n';
  }
  return text;
}

template <class Visit>
void RegistryDocument::ForEachValueOf(const Path& key, Visit visit) const {
  bool inKey = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    // Each section line decides anew, so the values of several sections of one key are visited,
    // and values before the first section belong to no key.
    if (line.kind == Kind::Section) inKey = IsSame(line.key, key);
    if (inKey && line.kind == Kind::Value) visit(i);
  }
}

std::vector<std::size_t> RegistryDocument::LinesOfValue(const Path& key,
                                                        std::string_view name) const {
  std::vector<std::size_t> lines;
  ForEachValueOf(key, [&](std::size_t i) {
    if (EqualIgnoringCase(std::string_view(lines_[i].name), name)) lines.push_back(i);
  });
  return lines;
}

bool RegistryDocument::HasKey(std::string_view path) const {
  const Path key = Split(path);
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
    // A section below the key is enough: `[A\B]` makes `A` exist. An empty path matches any
    // section.
    return line.kind == Kind::Section && IsWithin(line.key, key);
  });
}

std::optional<RegistryValue> RegistryDocument::Value(std::string_view path,
                                                     std::string_view name) const {
  const std::vector<std::size_t> lines = LinesOfValue(Split(path), name);
  if (lines.empty()) return std::nullopt;
  return lines_[lines.front()].value;
}

std::vector<RegistryEntry> RegistryDocument::Values(std::string_view path) const {
  std::vector<RegistryEntry> entries;
  ForEachValueOf(Split(path), [&](std::size_t i) {
    const Line& line = lines_[i];
    const bool seen = std::any_of(entries.begin(), entries.end(), [&](const RegistryEntry& e) {
      return EqualIgnoringCase(std::string_view(e.name), std::string_view(line.name));
    });
    if (!seen) entries.push_back({line.name, line.value});
  });
  return entries;
}

std::vector<std::string> RegistryDocument::SubKeys(std::string_view path) const {
  const Path key = Split(path);
  std::vector<std::string> names;
  for (const Line& line : lines_) {
    // What passes is strictly longer than `key`, which makes the index `key.size()` below valid.
    // For the path `A`, the section `[A\B\C]` yields `B`, even without a section `[A\B]`.
    if (line.kind != Kind::Section || line.key.size() == key.size() || !IsWithin(line.key, key))
      continue;
    const std::string& name = line.key[key.size()];
    const bool seen = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
      return EqualIgnoringCase(std::string_view(n), std::string_view(name));
    });
    if (!seen) names.push_back(name);
  }
  return names;
}

bool RegistryDocument::SetValue(std::string_view path, std::string_view name,
                                const RegistryValue& value) {
  const Path key = Split(path);
  const auto* text = std::get_if<std::string>(&value);
  // All checks come before the first edit, so a refusal leaves the document untouched.
  if (key.empty() || HoldsLineBreakOrNul(path) || !IsWritableName(name) ||
      (text != nullptr && HoldsLineBreakOrNul(*text))) {
    return false;
  }
  // Passing the new line through `Read` gives it the same kind, name and value as it will have
  // when the file is loaded again.
  Line line = Read(ValueLine(name, value));

  const std::vector<std::size_t> same = LinesOfValue(key, name);
  if (!same.empty()) {
    // The first stays in its place; later ones would only hide behind it.
    lines_[same.front()] = std::move(line);
    // Replacing the first line moved nothing, so the other indices still fit.
    EraseLines(lines_, std::span(same).subspan(1));
    return true;
  }

  // A new value goes after the last value of the key's first section.
  const auto header = std::find_if(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.kind == Kind::Section && IsSame(l.key, key);
  });
  if (header == lines_.end()) {
    std::string joined;
    // Joined from the components, so the new header has no empty ones: `\A\\B` becomes `[A\B]`.
    for (const std::string& component : key) joined += (joined.empty() ? "" : "\\") + component;
    lines_.push_back(Read('[' + joined + ']'));
    lines_.push_back(std::move(line));
    return true;
  }
  // Starts right below the header, which is the place when the section has no values. Blank lines
  // and comments after the last value stay behind the new line, so a gap before the next section
  // is preserved.
  auto after = std::next(header);
  for (auto i = after; i != lines_.end() && i->kind != Kind::Section; ++i) {
    if (i->kind == Kind::Value) after = std::next(i);
  }
  lines_.insert(after, std::move(line));
  return true;
}

bool RegistryDocument::RemoveValue(std::string_view path, std::string_view name) {
  const std::vector<std::size_t> same = LinesOfValue(Split(path), name);
  EraseLines(lines_, same);
  return !same.empty();
}

bool RegistryDocument::RemoveKey(std::string_view path) {
  const Path key = Split(path);
  // `HasKey` is also true for a key that exists only through those below it; with no sub-keys
  // left, the key must have a section of its own.
  if (key.empty() || !HasKey(path) || !SubKeys(path).empty()) return false;
  std::vector<Line> kept;
  // False at the start, so that lines above the first section are kept.
  bool inKey = false;
  for (Line& line : lines_) {
    if (line.kind == Kind::Section) inKey = IsSame(line.key, key);
    if (!inKey) kept.push_back(std::move(line));
  }
  lines_ = std::move(kept);
  return true;
}

}  // namespace hv::platform
