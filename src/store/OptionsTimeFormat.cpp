/*
 * Exchanges the few letters in which client and data cache time formats differ, leaving other
 * characters as they are. Both public functions run one lookup over the same table and differ only
 * in which column is searched.
 */
#include "store/OptionsTimeFormat.hpp"

namespace hv::orv {
namespace {

struct Letter {
  char16_t client;
  char16_t dataCache;
};

/// One table for both ways, so that the two translations stay each other's inverse.
constexpr Letter kLetters[] = {
    {u'D', u'd'},
    {u'M', u'm'},
    {u'Y', u'y'},
    {u'm', u'n'},
};

tfx::String Translate(std::u16string_view format, char16_t Letter::*from, char16_t Letter::*to) {
  tfx::String translated(format);
  for (char16_t& c : translated) {
    for (const Letter& letter : kLetters) {
      // Without the break, a client M just turned into m would match the last row too and end as
      // n.
      if (letter.*from == c) {
        c = letter.*to;
        break;
      }
    }
  }
  return translated;
}

}  // namespace

tfx::String TimeFormatFromClient(std::u16string_view clientFormat) {
  return Translate(clientFormat, &Letter::client, &Letter::dataCache);
}

tfx::String TimeFormatToClient(std::u16string_view dataCacheFormat) {
  return Translate(dataCacheFormat, &Letter::dataCache, &Letter::client);
}

}  // namespace hv::orv
