// Fuzz target: persistent keys, evaluated on an environment whose home folder holds the store
// that the seed keys name.
#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzHome.hpp"

namespace {

// A key names the files of its stores, and connecting one may make it. A file name that does not
// begin with '/' lands in the working folder, the home folder; an input names other files only
// there, written @HOME@. So a '/' must follow a closing tag's '<', @HOME@ or a unit of a name, and
// a backslash, a character reference, "~", "$", "%" or ".." keeps the input out.
bool Confined(std::string_view key) {
  for (const std::string_view refused : {"..", "\\", "&#", "~", "$", "%"}) {
    if (key.find(refused) != std::string_view::npos) return false;
  }
  for (size_t at = key.find('/'); at != std::string_view::npos; at = key.find('/', at + 1)) {
    const std::string_view before = key.substr(0, at);
    const bool afterName =
        at > 0 && (std::isalnum(static_cast<unsigned char>(key[at - 1])) != 0 ||
                   std::string_view("._-:/").find(key[at - 1]) != std::string_view::npos);
    if (!afterName && !before.ends_with('<') && !before.ends_with("&lt;") &&
        !before.ends_with("@HOME@")) {
      return false;
    }
  }
  return true;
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

// The store of the seed keys: two tests in a committed file. The home folder is the working
// folder too, so that a relative file name in a key lands inside it: give this program its
// corpus folders and -artifact_prefix as absolute paths.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (chdir(fuzz::Home().c_str()) != 0) std::abort();
  int32_t status = 0;
  const orvStore store =
      orvEnvironmentConnectFile(fuzz::Environment(), fuzz::Text(fuzz::Home() + "/key.rwf"),
                                fuzz::Text("RWF"), 2, fuzz::Text(""), nullptr, &status);
  fuzz::Require(status);
  for (const char* name : {"run 1", "run 2"}) {
    const orvInstance test = orvStoreCreateInstanceByEntityName(store, fuzz::Text("test"), &status);
    orvNodeSetScalarString(test, fuzz::Text("name"), fuzz::Text(name), &status);
    fuzz::Require(status);
    orvRelease(test);
  }
  orvStoreCommitTransaction(store, &status);
  fuzz::Require(status);
  orvRelease(store);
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
