// Where an instance is kept: the file of its store, and the store types that the configuration
// datastore reserves for the library.
#include <array>
#include <mutex>

#include "model/Instance.hpp"
#include "orv/IEntity.hpp"
#include "orv/IModel.hpp"
#include "orv/INode.hpp"
#include "platform/Collation.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {

namespace {

constexpr std::u16string_view kConfigDatastore = u"hv.orv.config.datastore";
constexpr std::u16string_view kStoreTypeEntity = u"store_type";
/// Store types that come with the library: its navigator configurations and its configuration
/// stores (with and without their width).
constexpr std::array<std::u16string_view, 2> kReservedPrefixes = {u"VuvaDozuza", u"orvConfig"};

[[noreturn]] void NotAStoreTypeEntry() {
  ThrowError(u"method not implemented", Status::NotImplemented);
}

bool HasReservedPrefix(std::u16string_view name) {
  for (const std::u16string_view prefix : kReservedPrefixes) {
    if (name.size() >= prefix.size() &&
        platform::EqualIgnoringCase(name.substr(0, prefix.size()), prefix)) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::u16string CInstance::GetFilePath() {
  const std::scoped_lock lock(store_->GetLock());
  return std::u16string(PluginStore().GetInstanceFilePath(CheckInstanceAlive()));
}

std::u16string CInstance::GetFileName() {
  const std::scoped_lock lock(store_->GetLock());
  return std::u16string(PluginStore().GetInstanceFileName(CheckInstanceAlive()));
}

uint32_t CInstance::IsReservedStoreTypeEntry() {
  const std::scoped_lock lock(store_->GetLock());
  if (!platform::EqualIgnoringCase(store_->GetName(), kConfigDatastore)) NotAStoreTypeEntry();
  const tInterfacePtr<IEntity> storeType =
      tInterfacePtr<IEntity>::Adopt(store_->GetEntity(kStoreTypeEntity));
  if (IsKindOf(storeType.Get()) == 0) NotAStoreTypeEntry();
  return HasReservedPrefix(static_cast<INode*>(this)->GetScalarString(u"name")) ? 1 : 0;
}

}  // namespace hv::orv
