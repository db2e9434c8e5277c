#include "store/OptionsTimeFormat.hpp"

namespace hv::orv {
namespace {

template <class Map>
tfx::String Translate(std::u16string_view format, Map map) {
  tfx::String translated(format);
  for (char16_t& c : translated) c = map(c);
  return translated;
}

}  // namespace

tfx::String TimeFormatFromClient(std::u16string_view clientFormat) {
  return Translate(clientFormat, [](char16_t c) -> char16_t {
    switch (c) {
      case u'D':
        return u'd';
      case u'M':
        return u'm';
      case u'Y':
        return u'y';
      case u'm':
        return u'n';
      default:
        return c;
    }
  });
}

tfx::String TimeFormatToClient(std::u16string_view dataCacheFormat) {
  return Translate(dataCacheFormat, [](char16_t c) -> char16_t {
    switch (c) {
      case u'd':
        return u'D';
      case u'm':
        return u'M';
      case u'n':
        return u'm';
      case u'y':
        return u'Y';
      default:
        return c;
    }
  });
}

}  // namespace hv::orv
