#pragma once

#include <string>

#include "vrk/StoreFormat.hpp"
#include "vrk/plugins/orv/XercesUse.hpp"

namespace vrk::orvdoc {

/// The store types kept as ORV documents.
enum class OrvFlavour {
  /// `ORV`: the document that the `filename` element names.
  Document,
  /// `orvConfig`, `orvConfig64`: a document in the user folder, unless the parameter names
  /// another; one that does not exist yet is an empty store of the configuration model.
  Configuration,
  /// `VuvaDozuzaz`: a document read with the model file of its `expfile` element, or, without
  /// one, an empty store of the model file that `filename` names.
  Navigator,
};

/// The model of the configuration stores.
inline constexpr std::u16string_view kConfigurationModelUri =
    u"http://orv.example/DataModels/ORV/Config/1_0";

class OrvFormat final : public StoreFormat {
 public:
  /// `configurationFile`: the name of a configuration store's document in the user folder.
  explicit OrvFormat(OrvFlavour flavour, std::u16string configurationFile = {});

  std::unique_ptr<StoreFile> Open(const StoreRequest& request, OpenMode mode,
                                  ToStructureDa& structure) override;
  std::unique_ptr<StoreFile> Create(const StoreRequest& request, ToStructureDa& structure) override;
  void Export(ToStructureDa& source, const StoreRequest& target) override;
  void Move(std::u16string_view source, std::u16string_view destination) override;
  void ListFiles(std::u16string_view path, std::vector<hv::tfx::String>& names) override;

 private:
  struct Target {
    std::u16string path;
    bool readOnly = false;
    bool inUserFolder = false;
    std::u16string schema;
  };
  Target TargetOf(const StoreRequest& request) const;

  OrvFlavour flavour_;
  std::u16string configurationFile_;
  /// Parses of the format's stores need not start the parser's platform each time.
  XercesUse parser_{XercesUse::OnFailure::Defer};
};

}  // namespace vrk::orvdoc
