#include "model/Instance.hpp"

#include <mutex>
#include <new>

#include "datacache/Instance.hpp"
#include "orv/Exception.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {

CInstance::CInstance(CStore& store, ToInstDa* instance) : store_(&store), instance_(instance) {}

CInstance::~CInstance() = default;

tInterfacePtr<CInstance> CInstance::Create(CStore& store, ToInstDa* instance) {
  auto* created = new (std::nothrow) CInstance(store, instance);
  if (created == nullptr) ThrowError(u"Out of memory", Status::OutOfMemory);
  return tInterfacePtr<CInstance>::Adopt(created);
}

CInstance* CInstance::From(IInstance* instance) noexcept {
  return dynamic_cast<CInstance*>(instance);
}

CInstance* CInstance::RecordedIn(const ToInstDa& instance) noexcept {
  return From(static_cast<IInstance*>(instance.GetUserPar()));
}

void CInstance::Record() noexcept { instance_->SetUserPar(static_cast<IInstance*>(this)); }

tInterfacePtr<CStore> CInstance::GetStorePtr() const noexcept { return store_; }

ToInstDa* CInstance::CheckInstanceAlive() const {
  if (GetState() != kAlive) {
    ThrowError(u"the instance does no longer exist", Status::InstanceDeleted);
  }
  return instance_;
}

uint32_t CInstance::Release() {
  uint32_t count = 0;
  {
    std::scoped_lock lock(store_->GetLock());
    count = Count().fetch_sub(1, std::memory_order_acq_rel) - 1;
    // Any other state is the store manager's to say the data-cache object is not to be touched.
    const uint32_t state = GetState();
    if (count == 0 && (state == kAlive || state == kRemoved) && RecordedIn(*instance_) == this) {
      instance_->SetUserPar(nullptr);
    }
  }
  // Destroying the wrapper drops its store reference, which may be the store's last: only now
  // that the store's lock is left.
  if (count == 0) FinalRelease();
  return count;
}

// No node of the library evaluates paths to objects.
IUnknown* CInstance::EvalPath(std::u16string_view /*path*/) {
  throw Exception(std::u16string(), Status::NotImplemented);
}

}  // namespace hv::orv
