#pragma once

#include <string>
#include <string_view>

namespace vrk::orvdoc {

/// What a store parameter text tells the ORV formats.
struct StoreParameters {
  /// The `filename` element, its references decoded; empty when there is none.
  std::u16string file;
  /// Its `readonly` attribute is "yes".
  bool readOnly = false;
  /// The `expfile` element, decoded alike: the model file a document is read with.
  std::u16string schema;
};

StoreParameters ReadStoreParameters(std::u16string_view parameter);

}  // namespace vrk::orvdoc
