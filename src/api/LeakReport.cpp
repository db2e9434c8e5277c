#include "api/LeakReport.hpp"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <span>
#include <string_view>

#include "datacache/Structure.hpp"
#include "platform/File.hpp"
#include "platform/LocalTime.hpp"
#include "platform/ProcessEnvironment.hpp"
#include "platform/Registry.hpp"
#include "store/Environment.hpp"
#include "store/Store.hpp"
#include "tfx/StringBase.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv::api {
namespace {

// Literals only: the notice is written while the library unloads, when other statics may be gone.
constexpr std::string_view kSeparator =
    "=========================================================\n";
static_assert(kSeparator.size() == 57 + 1);
constexpr std::string_view kStartMarker = "\n=orvLog=\n";
constexpr std::string_view kEndMarker =
    "=========================================================\n\n";
constexpr std::string_view kDefaultFile = "C:\\orvdump.txt";
constexpr std::string_view kSettingsKey = "Software\\Halvarn\\Common\\ORV\\ConfigItems";

/// Standard error stands for the debugger's output.
void DebugOutput(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

/// Appends the whole text; a file that cannot be opened is skipped.
void AppendToFile(const std::string& path, std::string_view text) {
  std::FILE* file = platform::OpenStream(path, "a");
  if (file == nullptr) return;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

/// The local time as the C library's asctime writes it: "Tue Dec  1 09:05:00 2026\n". Its English
/// names do not follow the locale.
std::string LocalTimeText() {
  static constexpr std::string_view kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::optional<std::tm> now = platform::LocalTimeAt(std::time(nullptr));
  if (!now || now->tm_wday < 0 || now->tm_wday > 6 || now->tm_mon < 0 || now->tm_mon > 11) {
    return "\n";
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", kDays[now->tm_wday].data(),
                kMonths[now->tm_mon].data(), now->tm_mday, now->tm_hour, now->tm_min, now->tm_sec,
                now->tm_year + 1900);
  return text;
}

std::string FileHeader() { return std::string(kSeparator) + LocalTimeText(); }

std::string Utf8(std::u16string_view text) {
  const tfx::AnsiString narrow(text.data(), text.data() + text.size());
  return {narrow.c_str(), narrow.length()};
}

bool EndsTagName(char16_t c) {
  return c == u'>' || c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

/// The parameter text with the content of every `pwd` element emptied, wherever it lies, also
/// inside another element. What follows a `pwd` tag that is never closed is dropped, since it
/// may hold a password too.
std::u16string WithoutPasswords(std::u16string text) {
  constexpr std::u16string_view kOpen = u"<pwd";
  constexpr std::u16string_view kClose = u"</pwd>";
  std::size_t from = 0;
  while ((from = text.find(kOpen, from)) != std::u16string::npos) {
    const std::size_t nameEnd = from + kOpen.size();
    if (nameEnd < text.size() && !EndsTagName(text[nameEnd])) {
      from = nameEnd;
      continue;
    }
    const std::size_t tagEnd = text.find(u'>', nameEnd);
    if (tagEnd == std::u16string::npos) {
      text.erase(nameEnd);
      break;
    }
    const std::size_t contentBegin = tagEnd + 1;
    const std::size_t close = text.find(kClose, contentBegin);
    if (close == std::u16string::npos) {
      text.erase(contentBegin);
      break;
    }
    text.erase(contentBegin, close - contentBegin);
    from = contentBegin + kClose.size();
  }
  return text;
}

std::string StoreBlock(uint32_t environmentId, CStore& store) {
  std::string block(kSeparator);
  block += "Environment: " + std::to_string(static_cast<int32_t>(environmentId));
  block += "\nName:        " + Utf8(store.GetName());
  block += "\nType:        " + Utf8(store.GetType());
  block += "\nParameter:   " + Utf8(WithoutPasswords(store.GetParameter()));
  block += "\n\n";
  return block;
}

void DumpStore(uint32_t environmentId, CStore& store, const std::string& path) {
  const std::string block = StoreBlock(environmentId, store);
  DebugOutput(kStartMarker);
  DebugOutput(block);
  AppendToFile(path, block);
  {
    const std::scoped_lock lock(store.GetLock());
    vrk::iVrk* storeObject = store.GetPluginStore();
    DataCache::ToStructureDa* structure =
        storeObject == nullptr ? nullptr : storeObject->GetDataCache();
    // Its own failure to write loses only its listing.
    if (structure != nullptr) (void)structure->DumpInstancesWithUserpar(tfx::String(path.c_str()));
  }
  DebugOutput(kEndMarker);
}

/// The header once, then each store; a store that cannot be reported is left out.
void DumpStores(uint32_t environmentId, std::span<CStore* const> stores, const std::string& path) {
  if (stores.empty()) return;
  AppendToFile(path, FileHeader());
  for (CStore* store : stores) {
    try {
      DumpStore(environmentId, *store, path);
    } catch (...) {  // NOLINT(bugprone-empty-catch): the report goes on with the next store
    }
  }
}

}  // namespace

std::optional<std::string> LeakReportPath() {
  const platform::RegistryKey settings(platform::RegistryRoot::User, kSettingsKey);
  std::string path = settings.Text("DumpInterfaceLeaksPath").value_or(std::string());
  if (path.find('%') != std::string::npos) path = platform::ExpandEnvironment(path);
  if (!path.empty()) return path;
  if (settings.Number("DumpInterfaceLeaks").value_or(0) != 0) return std::string(kDefaultFile);
  return std::nullopt;
}

void ReportUnbalancedStartUp(uint32_t count) noexcept {
  try {
    const std::optional<std::string> path = LeakReportPath();
    if (!path) return;
    const std::string notice = std::string(kSeparator) + "orvInit without orvCleanup(" +
                               std::to_string(static_cast<int32_t>(count)) + ")\n";
    DebugOutput(kStartMarker);
    DebugOutput(notice);
    DebugOutput(kEndMarker);
    AppendToFile(*path, FileHeader() + notice);
  } catch (...) {  // NOLINT(bugprone-empty-catch): a diagnostic; the unload goes on
  }
}

void DumpEnvironment(CEnvironment& environment) noexcept {
  try {
    const std::optional<std::string> path = LeakReportPath();
    if (!path) return;
    // Held throughout, so that no store leaves the lists while they are read.
    const std::scoped_lock lock(environment.GetLock());
    const uint32_t id = environment.GetEnvironmentId();
    DumpStores(id, environment.OpenStores(), *path);
    DumpStores(id, environment.ImportedStores(), *path);
  } catch (...) {  // NOLINT(bugprone-empty-catch): the shut-down must go on without the report
  }
}

}  // namespace hv::orv::api
