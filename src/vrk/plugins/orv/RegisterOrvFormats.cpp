/*
 * Registers four store type names, all served by one format class and told apart by flavour and,
 * for the two configuration types, by a file name, and then the loader that reads models.
 */
#include <memory>

#include "vrk/BuiltInFormats.hpp"
#include "vrk/StoreFormat.hpp"
#include "vrk/plugins/orv/DocumentReader.hpp"
#include "vrk/plugins/orv/OrvFormat.hpp"

namespace vrk {

void RegisterOrvFormats() {
  using orvdoc::OrvFlavour;
  using orvdoc::OrvFormat;
  RegisterStoreType({u"ORV", u"", u"", std::make_shared<OrvFormat>(OrvFlavour::Document)});
  RegisterStoreType({u"orvConfig", u"", u"",
                     std::make_shared<OrvFormat>(OrvFlavour::Configuration, u"orvConfig.orv")});
  RegisterStoreType({u"orvConfig64", u"", u"",
                     std::make_shared<OrvFormat>(OrvFlavour::Configuration, u"orvConfig64.orv")});
  RegisterStoreType({u"VuvaDozuzaz", u"", u"", std::make_shared<OrvFormat>(OrvFlavour::Navigator)});
  // Captures nothing, so it may be called long after this function has returned.
  RegisterModelLoader([](std::u16string_view uriOrPath, ToStructureDa& structure) {
    orvdoc::ReadModel(uriOrPath, structure);
  });
}

}  // namespace vrk
