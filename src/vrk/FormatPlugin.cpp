/*
 * Bridges a `StoreFormat` to the data cache's plug-in interfaces. The factory makes a new plug-in
 * for each structure it is called with; the plug-in hands out file interfaces and passes every
 * other identifier to the format together with the structure. The format is shared by the factory,
 * the plug-ins and the file interfaces, so a file interface may outlive the plug-in that made it.
 * The structure is only borrowed, and detaching clears the pointer.
 */
#include "vrk/FormatPlugin.hpp"

#include <atomic>
#include <utility>
#include <vector>

#include "vrk/FilePlugin.hpp"
#include "vrk/Shared.hpp"

namespace vrk {
namespace {

class FileInterface final : public Shared<IFilePlugin> {
 public:
  explicit FileInterface(std::shared_ptr<StoreFormat> format) : format_(std::move(format)) {}

  bool QueryInterface(const DataCache::Guid& id, void** out) noexcept override {
    *out = nullptr;
    if (id != DataCache::kFilePluginInterface) return false;
    AddRef();
    *out = static_cast<IFilePlugin*>(this);
    return true;
  }

  void Move(const hv::tfx::String& source, const hv::tfx::String& destination) override {
    format_->Move(source.view(), destination.view());
  }

  void ListFiles(const hv::tfx::String& path, hv::tfx::Vector<hv::tfx::String>& names) override {
    // Collected apart first, so that a format that throws midway leaves `names` as it was.
    std::vector<hv::tfx::String> found;
    format_->ListFiles(path.view(), found);
    names.reserve(names.size() + static_cast<uint32_t>(found.size()));
    for (hv::tfx::String& name : found) names.push_back(std::move(name));
  }

 private:
  std::shared_ptr<StoreFormat> format_;
};

class FormatPluginDa final : public Shared<DataCache::IPluginDa> {
 public:
  FormatPluginDa(std::shared_ptr<StoreFormat> format, ToStructureDa& structure)
      : format_(std::move(format)), structure_(&structure) {}

  bool QueryInterface(const DataCache::Guid& id, void** out) noexcept override {
    *out = nullptr;
    try {
      // Answered without the structure, so it also works after a detach. The new object's count
      // starts at 1 and that reference is the caller's, hence no `AddRef`.
      if (id == DataCache::kFilePluginInterface) {
        *out = static_cast<IFilePlugin*>(new FileInterface(format_));
        return true;
      }
      // The structure goes away before a detached plug-in does.
      ToStructureDa* structure = structure_.load();
      return structure != nullptr && format_->QueryInterface(*structure, id, out);
    } catch (...) {
      *out = nullptr;
      return false;
    }
  }

  void OnDetach() noexcept override { structure_.store(nullptr); }

 private:
  std::shared_ptr<StoreFormat> format_;
  std::atomic<ToStructureDa*> structure_;
};

}  // namespace

DataCache::PluginFactory MakePluginFactory(std::shared_ptr<StoreFormat> format) {
  return [format = std::move(format)](ToStructureDa& structure) -> DataCache::IPluginDa* {
    return new FormatPluginDa(format, structure);
  };
}

}  // namespace vrk
