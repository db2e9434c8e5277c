/*
 * Ties the life of a data-cache structure to one object, with `attached_` recording whether a
 * plug-in has to be detached before the structure is deleted.
 */
#include "measurement/DataCacheHolder.hpp"

#include "datacache/Structure.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {

DataCacheHolder::DataCacheHolder() : structure_(ToStructureDa::CreateDastru()) {
  if (structure_ == nullptr) ThrowError(u"cannot alloc datacache", Status::OutOfMemory);
}

DataCacheHolder::DataCacheHolder(ToStructureDa* structure) noexcept : structure_(structure) {}

DataCacheHolder::~DataCacheHolder() {
  if (attached_) structure_->DetachPlugin();
  ToStructureDa::DeleteDastru(structure_);
}

void DataCacheHolder::AttachPlugin(std::u16string_view name) {
  if (attached_) {
    structure_->DetachPlugin();
    // Cleared before the next attach is tried, so if that throws, the destructor does not detach a
    // second time.
    attached_ = false;
  }
  if (structure_->AttachPlugin(name) != DataCache::Err::Ok) {
    ThrowError(u"Error while loading interface ", Status::PluginNotAvailable);
  }
  attached_ = true;
}

}  // namespace hv::orv
