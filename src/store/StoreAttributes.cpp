// The store's texts, properties and refresh: the store object's answers, under the store lock.
#include <mutex>
#include <string>

#include "datacache/Structure.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {
namespace {

/// Environment 102 asks the store manager for its older handling of changed parameter texts.
constexpr uint32_t kLegacyParameterEnvironment = 102;

std::u16string Copy(const tfx::String& text) { return std::u16string(std::u16string_view(text)); }

vrk::iPropertyService& Properties(vrk::iVrk& store) {
  auto* service = vrk::ServiceOf<vrk::iPropertyService>(store);
  if (service == nullptr) ThrowError(u"store has no properties", Status::InternalError);
  return *service;
}

struct StoreDescriptions {
  tfx::String shortText;
  tfx::String longText;
};

/// The store object gives both descriptions at once.
StoreDescriptions Descriptions(vrk::iVrk& store) {
  StoreDescriptions descriptions;
  store.GetDescriptions(descriptions.shortText, descriptions.longText);
  return descriptions;
}

}  // namespace

// The name never changes, so it is read without the lock.
std::u16string CStore::GetName() { return Copy(store_->GetName()); }

std::u16string CStore::GetType() {
  const std::scoped_lock lock(lock_);
  return Copy(store_->GetType());
}

std::u16string CStore::GetParameter() {
  const std::scoped_lock lock(lock_);
  return Copy(store_->GetParameter());
}

void CStore::ChangeParameter(std::u16string_view parameter) {
  const std::scoped_lock lock(lock_);
  store_->ChangeParameter(tfx::String(parameter),
                          GetEnvironmentId() == kLegacyParameterEnvironment);
}

std::u16string CStore::GetShortDescription() {
  const std::scoped_lock lock(lock_);
  return Copy(Descriptions(*store_).shortText);
}

std::u16string CStore::GetLongDescription() {
  const std::scoped_lock lock(lock_);
  return Copy(Descriptions(*store_).longText);
}

uint32_t CStore::GetProperty(uint32_t id) {
  const std::scoped_lock lock(lock_);
  return Properties(*store_).Get(id);
}

void CStore::SetProperty(uint32_t id, uint32_t value) {
  const std::scoped_lock lock(lock_);
  Properties(*store_).Set(id, value);
}

void CStore::Refresh() {
  const std::scoped_lock lock(lock_);
  // The store manager's hook reports its own failures as exceptions; any other status of the
  // data cache is its answer and is not a failure of the store.
  (void)GetDataCache()->Refresh();
}

}  // namespace hv::orv
