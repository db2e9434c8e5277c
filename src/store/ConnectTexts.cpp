/*
 * Builds the parameter texts for opening a store by file, maps the reserved configuration names to
 * their store types, and decides when two file names count as one for the re-use search.
 */
#include "store/ConnectTexts.hpp"

#include "platform/PathForm.hpp"
#include "vrk/StoreFormat.hpp"
#include "xml/OptionWriters.hpp"

namespace hv::orv {
namespace {

// Must equal the opening tag that AppendFilenameElement writes: MakeFilenameParameter cuts off
// exactly its 10 characters to put the read-only tag there.
constexpr std::u16string_view kPlainTag = u"<filename>";
constexpr std::u16string_view kReadOnlyTag = u"<filename readonly='yes'>";

constexpr std::u16string_view kConfigStoreName = u"hv.orv.config.datastore";
constexpr std::u16string_view kConfigStoreName64 = u"hv.orv.config.datastore64";
constexpr std::u16string_view kConfigStoreName32 = u"hv.orv.config.datastore32";

bool EqualsNoCase(const tfx::String& a, std::u16string_view b) {
  return tfx::EqualsNoCase(a, tfx::String(b));
}

}  // namespace

tfx::String MakeFilenameParameter(std::u16string_view fileName, bool readOnly) {
  // The element writer owns the escaping; the read-only form differs only in its opening tag.
  tfx::String parameter;
  AppendFilenameElement(parameter, fileName);
  if (readOnly) {
    parameter.replace(0, static_cast<uint32_t>(kPlainTag.size()), tfx::String(kReadOnlyTag));
  }
  return parameter;
}

std::u16string_view DefaultModelElement() {
  // Static because the caller gets only a view, which must outlive the call.
  static const std::u16string element =
      u"<model>" + std::u16string(vrk::kBuiltInModelUri) + u"</model>";
  return element;
}

bool IsConfigStoreName(const tfx::String& storeName) {
  return EqualsNoCase(storeName, kConfigStoreName) || EqualsNoCase(storeName, kConfigStoreName64) ||
         EqualsNoCase(storeName, kConfigStoreName32);
}

tfx::String ConfigStoreType(const tfx::String& storeName) {
  // The name without a suffix counts as 64-bit.
  const bool is64 =
      EqualsNoCase(storeName, kConfigStoreName) || EqualsNoCase(storeName, kConfigStoreName64);
  return is64 ? tfx::String(u"orvConfig64") : tfx::String(u"orvConfig");
}

bool IsSameStoreFile(const tfx::String& a, const tfx::String& b) {
  // One host path is enough to demand an exact match: `/a/X` and `/a/x` differ, while `C:\X` and
  // `c:\x` fall through and match.
  if (platform::FormOf(a.view()) == platform::PathForm::Host ||
      platform::FormOf(b.view()) == platform::PathForm::Host) {
    return a == b;
  }
  return tfx::EqualsNoCase(a, b);
}

}  // namespace hv::orv
