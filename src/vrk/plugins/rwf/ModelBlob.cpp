#include "vrk/plugins/rwf/ModelBlob.hpp"

#include <algorithm>
#include <string>

#include "orv/Status.hpp"
#include "platform/CodePage.hpp"
#include "vrk/StoreError.hpp"
#include "vrk/plugins/orv/DocumentReader.hpp"
#include "vrk/plugins/orv/DocumentWriter.hpp"
#include "vrk/plugins/orv/ModelSources.hpp"
#include "vrk/plugins/orv/Vocabulary.hpp"

namespace vrk::rwf {
namespace {

/// A model document is small; one larger than this is no model of ours.
constexpr std::size_t kMaxModelBytes = std::size_t{16} << 20;

/// Whether the document has an element of that name. A "<" in a document opens a tag always:
/// texts and attribute values escape it.
bool HasElement(std::span<const std::byte> document, std::u16string_view name) {
  const std::string_view text(reinterpret_cast<const char*>(document.data()), document.size());
  const std::string tag = "<" + std::string(name.begin(), name.end());
  for (std::size_t at = text.find(tag); at != std::string_view::npos; at = text.find(tag, at + 1)) {
    const std::size_t after = at + tag.size();
    if (after >= text.size() ||
        std::string_view(" \t\r\n/>").find(text[after]) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::byte> EncodeModel(const ToStructureDa& structure) {
  const std::u16string text = orvdoc::ModelsDocument(structure);
  // The writer escapes every unit that standard UTF-8 cannot carry.
  const hv::platform::Converted size =
      hv::platform::EncodeText(hv::platform::Charset::Utf8, text, nullptr, 0);
  std::vector<std::byte> bytes(size.length);
  hv::platform::EncodeText(hv::platform::Charset::Utf8, text, reinterpret_cast<char*>(bytes.data()),
                           bytes.size());
  return bytes;
}

void DecodeModel(std::span<const std::byte> document, std::u16string_view file,
                 ToStructureDa& structure) {
  if (document.size() > kMaxModelBytes) {
    ThrowStoreError(hv::orv::Status::FileError, file, u"the file's model is too large to be one");
  }
  // A `use` would read another document; the file's model is all in the file, and alone.
  if (HasElement(document, orvdoc::element::kUse) ||
      HasElement(document, orvdoc::element::kInstances)) {
    ThrowStoreError(hv::orv::Status::FileError, file,
                    u"the file's model document holds more than models");
  }
  orvdoc::ModelDocument source;
  source.path = std::u16string(file);
  source.bytes = document;
  orvdoc::ReadStoreDocument(source, orvdoc::StoreReadOptions{}, structure);
  if (structure.GetModel().IsEmpty() || !structure.GetModel().IsFinished()) {
    ThrowStoreError(hv::orv::Status::FileError, file, u"the file holds no model");
  }
}

}  // namespace vrk::rwf
