/*
 * Appends a readable list of the instances that carry a user parameter to a file. The whole text
 * is built in memory before the file is opened, so running out of memory while collecting leaves
 * the file untouched.
 */
#include <cinttypes>
#include <cstdio>
#include <string>

#include "datacache/Structure.hpp"
#include "platform/File.hpp"
#include "tfx/osdep/NarrowPath.hpp"

namespace DataCache {
namespace {

void AppendText(std::string& line, const String& text) {
  const hv::tfx::AnsiString utf8(text.c_str(), text.c_str() + text.length());
  line.append(utf8.c_str(), utf8.length());
}

/// One line: entity, id, name and user parameter, tab-separated; a tombstone says so at the end.
void AppendInstance(std::string& text, ToInstDa& instance) {
  AppendText(text, instance.GetMyEntity()->GetName());
  String name;
  // A name that cannot be read gives an empty field instead of ending the dump.
  if (instance.GetVal(std::u16string_view(u"name"), 1, 1, &name, cValTypDa::Text) != Err::Ok) {
    name = String();
  }
  // A 64-bit id takes at most 20 characters, so both tabs and the terminator fit as well.
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, "\t%" PRId64 "\t", instance.GetId());
  text += numbers;
  AppendText(text, name);
  std::snprintf(numbers, sizeof numbers, "\t%p", instance.GetUserPar());
  text += numbers;
  if (instance.IsDeleted()) text += "\tdeleted";
  text += '\n';
}

}  // namespace

cErrCodeDa ToStructureDa::DumpInstancesWithUserpar(const String& fileName) noexcept {
  try {
    std::string lines;
    uint64_t count = 0;
    for (const auto& instance : instances_) {
      if (instance->GetUserPar() == nullptr) continue;
      ++count;
      AppendInstance(lines, *instance);
    }
    char header[96];
    std::snprintf(header, sizeof header,
                  "Data-cache instances with a user parameter: %" PRIu64 "\n", count);
    // The count is known only after the loop, so the header goes in front last.
    lines.insert(0, header);
    // Append mode keeps earlier dumps; each starts with its own header.
    std::FILE* file = hv::platform::OpenStream(hv::tfx::osdep::NarrowPath(fileName).view(), "ab");
    if (file == nullptr) return Err::FileNotWritten;
    const bool written = std::fwrite(lines.data(), 1, lines.size(), file) == lines.size();
    // Closing flushes the buffer, so a full disk may show only here; the file is closed even after
    // a short write.
    const bool closed = std::fclose(file) == 0;
    return written && closed ? Err::Ok : Err::FileNotWritten;
  } catch (const std::bad_alloc&) {
    return Err::OutOfMemory;
  } catch (...) {
    // A name or path the code page cannot hold.
    return Err::FileNotWritten;
  }
}

}  // namespace DataCache
