/*
 * Turns a store parameter text into a file name and read-only flag, and refuses an empty name
 * where one is required.
 */
#include "vrk/plugins/rwf/Parameter.hpp"

#include "orv/Status.hpp"
#include "vrk/StoreError.hpp"
#include "xml/OptionReaders.hpp"
#include "xml/ToXMLScanner.hpp"

namespace vrk::rwf {

// An empty name is not checked here; `RequireFileName` does that.
StoreParameter ReadParameter(std::u16string_view text) {
  const hv::orv::ToXMLScanner scanner(text, false, true);
  StoreParameter parameter;
  const hv::tfx::String name = hv::orv::ReadFilenameParameter(scanner, parameter.readOnly);
  parameter.fileName.assign(name.view());
  return parameter;
}

std::u16string RequireFileName(const StoreParameter& parameter) {
  if (parameter.fileName.empty()) {
    ThrowStoreError(hv::orv::Status::FileNotFound, {}, u"the store parameter names no file");
  }
  // Returned as a copy, since the overload below passes a temporary.
  return parameter.fileName;
}

std::u16string RequireFileName(std::u16string_view text) {
  return RequireFileName(ReadParameter(text));
}

}  // namespace vrk::rwf
