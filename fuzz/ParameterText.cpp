// Fuzz target: store parameter texts, as UTF-16 units, through the element table and the
// option readers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "xml/OptionReaders.hpp"
#include "xml/PasswordElement.hpp"
#include "xml/ToAttributeMap.hpp"
#include "xml/ToXMLScanner.hpp"
#include "xml/ToXMLStream.hpp"

using namespace hv::orv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text(size / sizeof(char16_t), u'\0');
  std::memcpy(text.data(), data, text.size() * sizeof(char16_t));

  ToXMLStream stream(text);
  for (hv::tfx::String name = stream.NextName(); !name.empty(); name = stream.NextName()) {
    stream.GetValue(name);
    stream.GetAttributes(name);
  }
  // What the table writes it must read again.
  const ToXMLStream written(stream.GetText());
  written.GetText();

  const ToXMLScanner holder(text, false, true);
  bool readOnly = false;
  ReadFilenameParameter(holder, readOnly);
  ReadOptionAttributes(holder, u"model");
  ReadOptionContent(holder, u"lockfile");
  ReadPasswordParameter(holder);
  HasOptionElement(text, u"targetmodels");
  HasMarkup(text);
  ParseAttributes(text);
  StripUnsavedPassword(text);
  IsPasswordMissing(text);
  return 0;
}
