#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "vrk/StoreFormat.hpp"
#include "vrk/plugins/rwf/Schema.hpp"

namespace vrk::rwf {

/// The store files of one of the two types, `RWF` or `RWFS`. It keeps no state of its own, so it
/// is safe from any thread; each store's file is an `RwfFile`.
class RwfFormat final : public StoreFormat {
 public:
  explicit RwfFormat(StoreKind kind) : kind_(kind) {}

  std::unique_ptr<StoreFile> Open(const StoreRequest& request, OpenMode mode,
                                  ToStructureDa& structure) override;
  std::unique_ptr<StoreFile> Create(const StoreRequest& request, ToStructureDa& structure) override;
  void Export(ToStructureDa& source, const StoreRequest& target) override;

  void Move(std::u16string_view source, std::u16string_view destination) override;
  void ListFiles(std::u16string_view path, std::vector<hv::tfx::String>& names) override;

 private:
  StoreKind kind_;
};

}  // namespace vrk::rwf
