// Fuzz target: persistent keys, evaluated on an environment whose home folder holds the stores
// that the seed keys name, one of each store type.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzHome.hpp"
#include "FuzzKeyStores.hpp"

namespace {

constexpr std::string_view kPathTag = "<path>";

/// ASCII letters compared ignoring case, as a key's element names are.
bool SameNoCase(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() &&
         std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

size_t FindNoCase(std::string_view text, std::string_view lower, size_t from) {
  for (size_t at = from; at + lower.size() <= text.size(); ++at) {
    if (SameNoCase(text.substr(at, lower.size()), lower)) return at;
  }
  return std::string_view::npos;
}

/// Whether every `param` holds text alone: its content runs to the next '<', its closing tag.
bool ParamsHoldText(std::string_view key) {
  constexpr std::string_view kOpen = "<param";
  constexpr std::string_view kClose = "</param";
  for (size_t at = FindNoCase(key, kOpen, 0); at != std::string_view::npos;
       at = FindNoCase(key, kOpen, at + 1)) {
    const size_t content = key.find('>', at);
    const size_t next = key.find('<', at + 1);
    if (content == std::string_view::npos || next == std::string_view::npos || next < content ||
        !SameNoCase(key.substr(next, kClose.size()), kClose)) {
      return false;
    }
  }
  return true;
}

// A key names the files of its stores, and connecting one may make it. A file name that does not
// begin with '/' lands in the working folder, the home folder; an input names other files only
// there, written @HOME@. So a '/' must follow a closing tag's '<', @HOME@ or a unit of a name, or
// begin a node path right after `<path>`; and a backslash, a character reference, "~", "$", "%"
// or ".." keeps the input out. The markup inside a `param` joins its parameter text, where a
// `<path>` could close the tag of a file name: with a node path, every parameter text is text.
bool Confined(std::string_view key) {
  for (const std::string_view refused : {"..", "\\", "&#", "~", "$", "%"}) {
    if (key.find(refused) != std::string_view::npos) return false;
  }
  bool nodePath = false;
  for (size_t at = key.find('/'); at != std::string_view::npos; at = key.find('/', at + 1)) {
    const std::string_view before = key.substr(0, at);
    const bool afterName =
        at > 0 && (std::isalnum(static_cast<unsigned char>(key[at - 1])) != 0 ||
                   std::string_view("._-:/").find(key[at - 1]) != std::string_view::npos);
    const bool startsPath = before.size() >= kPathTag.size() &&
                            SameNoCase(before.substr(before.size() - kPathTag.size()), kPathTag);
    nodePath = nodePath || startsPath;
    if (!afterName && !startsPath && !before.ends_with('<') && !before.ends_with("&lt;") &&
        !before.ends_with("@HOME@")) {
      return false;
    }
  }
  return !nodePath || ParamsHoldText(key);
}

std::string WithHome(std::string_view key) {
  constexpr std::string_view kHome = "@HOME@";
  std::string text(key);
  for (size_t at = text.find(kHome); at != std::string::npos;
       at = text.find(kHome, at + fuzz::Home().size())) {
    text.replace(at, kHome.size(), fuzz::Home());
  }
  return text;
}

}  // namespace

// The stores of the seed keys, one of each type. The home folder is the working folder too, so
// that a relative file name in a key lands inside it: give this program its corpus folders and
// -artifact_prefix as absolute paths.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (chdir(fuzz::Home().c_str()) != 0) std::abort();
  fuzz::MakeKeyStores();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view key(reinterpret_cast<const char*>(data), size);
  if (!Confined(key)) return 0;
  int32_t status = 0;
  const orvContainer found =
      orvEnvironmentEvalPersistentKey(fuzz::Environment(), fuzz::Text(WithHome(key)), &status);
  orvContainerSize(found, &status);
  orvRelease(found);
  return 0;
}
