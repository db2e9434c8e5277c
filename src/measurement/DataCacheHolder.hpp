#pragma once

#include <string_view>

namespace DataCache {
class ToStructureDa;
}

namespace hv::orv {

/// Owns one data-cache structure, and the store plug-in attached to it through the holder. The
/// structure goes with the holder, whoever made it.
class DataCacheHolder {
 public:
  /// A new structure; `Status::OutOfMemory` when the data cache cannot make one.
  DataCacheHolder();
  /// Takes over `structure`, which must not be null.
  explicit DataCacheHolder(DataCache::ToStructureDa* structure) noexcept;
  DataCacheHolder(const DataCacheHolder&) = delete;
  DataCacheHolder& operator=(const DataCacheHolder&) = delete;
  ~DataCacheHolder();

  /// Detaches the plug-in attached before, then attaches the one of that name;
  /// `Status::PluginNotAvailable` when it cannot, and the holder has none attached.
  void AttachPlugin(std::u16string_view name);

  DataCache::ToStructureDa* Get() const noexcept { return structure_; }
  DataCache::ToStructureDa* operator->() const noexcept { return structure_; }
  bool IsAttached() const noexcept { return attached_; }

 private:
  DataCache::ToStructureDa* structure_;
  bool attached_ = false;
};

}  // namespace hv::orv
