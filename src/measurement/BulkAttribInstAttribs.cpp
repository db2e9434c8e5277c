// The bulk of an instance's instance attributes, each delivered as a pseudo-instance.
#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#include "datacache/Instance.hpp"
#include "measurement/BulkInstAttrib.hpp"
#include "measurement/BulkWithoutUnit.hpp"
#include "model/Instance.hpp"
#include "model/InstanceInstAttrib.hpp"
#include "orv/Exception.hpp"
#include "orv/IContainer.hpp"
#include "orv/InterfacePtr.hpp"
#include "orv/ValueType.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "tfx/Vector.hpp"
#include "values/Container.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {

namespace {

// Offers an instance's instance attributes for reading alone. Both read operations take the store
// lock and meet in `List`, which fetches the names from the plugin store, wraps the chosen ones as
// instances and returns them in a new container. The length comes from the data cache's count
// while the entries come from the name list, so `List` trims the range to the names it received.
// Writing, initialising and the scalar operations overridden here end in this helper, before any
// lock is taken.
[[noreturn]] void Refuse() {
  ThrowError(u"not implemented for instance attributes", Status::NotImplemented);
}

constexpr auto kInstance = static_cast<uint32_t>(ValueType::Instance);

}  // namespace

/// Lists the instance attributes anew on every read; nothing but the retrieval type (guarded by
/// the store lock) changes after construction. Reads need the retrieval type
/// `ValueType::Instance`; any other code stored here turns them into a refusal.
class CBulkAttribInstAttribs final : public CBulkWithoutUnit {
 public:
  CBulkAttribInstAttribs(CStore& store, CInstance& instance)
      : CBulkWithoutUnit(store), instance_(&instance) {
    // Runs before the bulk is handed out, so a deleted instance makes the construction fail, and
    // later listings work on an instance that has been prepared.
    Store().GetPluginStore()->PrepareInstance(instance_->CheckInstanceAlive());
  }

  // A constant that needs neither the lock nor the instance, and that `SetRetrievalType` does not
  // change.
  uint32_t GetType() override { return kInstance; }
  void SetRetrievalType(uint32_t type) override {
    const std::scoped_lock lock(Lock());
    retrievalType_ = type;
  }
  IContainer* GetValues() override {
    const std::scoped_lock lock(Lock());
    uint64_t length = 0;
    try {
      length = GetLength();
    } catch (const Exception&) {
      // Covers the length alone: errors from `List` below are outside the `try` and keep their own
      // status.
      ThrowError(u"Bulk: No data available", Status::BulkNoData);
    }
    return List(0, length);
  }
  IContainer* GetValuesSubset(uint64_t start, uint64_t count) override {
    const std::scoped_lock lock(Lock());
    return List(start, count);
  }
  void SetValues(IContainer* /*values*/) override { Refuse(); }
  void SetValuesSubset(uint64_t /*start*/, IContainer* /*values*/) override { Refuse(); }
  void InitializeEx(uint64_t /*newBulkLength*/, uint64_t /*beginInitializingHere*/,
                    IContainer* /*initialValue*/) override {
    Refuse();
  }

  // These overrides differ from the base's refusals in the message; the status is still
  // `NotImplemented`. Types not listed here fall to the inherited versions.
  uint8_t GetScalarUInt8(uint64_t /*index*/) override { Refuse(); }
  int16_t GetScalarInt16(uint64_t /*index*/) override { Refuse(); }
  int32_t GetScalarInt32(uint64_t /*index*/) override { Refuse(); }
  int64_t GetScalarInt64(uint64_t /*index*/) override { Refuse(); }
  float GetScalarFloat32(uint64_t /*index*/) override { Refuse(); }
  double GetScalarFloat64(uint64_t /*index*/) override { Refuse(); }
  std::u16string GetScalarString(uint64_t /*index*/) override { Refuse(); }
  orvTime GetScalarTime(uint64_t /*index*/) override { Refuse(); }
  uint16_t GetScalarFlag(uint64_t /*index*/) override { Refuse(); }
  void SetScalarUInt8(uint64_t /*index*/, uint8_t /*value*/) override { Refuse(); }
  void SetScalarInt16(uint64_t /*index*/, int16_t /*value*/) override { Refuse(); }
  void SetScalarInt32(uint64_t /*index*/, int32_t /*value*/) override { Refuse(); }
  void SetScalarInt64(uint64_t /*index*/, int64_t /*value*/) override { Refuse(); }
  void SetScalarFloat32(uint64_t /*index*/, float /*value*/) override { Refuse(); }
  void SetScalarFloat64(uint64_t /*index*/, double /*value*/) override { Refuse(); }
  void SetScalarString(uint64_t /*index*/, std::u16string_view /*value*/) override { Refuse(); }
  void SetScalarTime(uint64_t /*index*/, const orvTime& /*value*/) override { Refuse(); }
  void SetScalarFlag(uint64_t /*index*/, uint16_t /*flag*/) override { Refuse(); }
  double GetScalarFloat64Unlocked(uint64_t /*index*/) override { Refuse(); }
  void SetScalarFloat64Unlocked(uint64_t /*index*/, double /*value*/) override { Refuse(); }

 private:
  ~CBulkAttribInstAttribs() override = default;

  // The data cache's count; the listing never reads past the store object's names.
  uint64_t GetLength() override {
    // Starts at 0 because the status of the call is not looked at: a call that writes no count
    // leaves the bulk empty. The null buffer with capacity 0 asks for the count without any
    // entries.
    uint32_t count = 0;
    (void)instance_->CheckInstanceAlive()->ListInstanceAttributes(nullptr, 0, count);
    return count;
  }

  IContainer* List(uint64_t start, uint64_t count) {
    // A count of 0 means everything from `start` on. With 5 attributes, start 3 gives 2 and start
    // 5 gives an empty result, while start 6 throws before the subtraction could wrap.
    if (count == 0) {
      const uint64_t length = GetLength();
      if (start > length) ThrowError(u"illegal index, not enough data", Status::BulkReadFailed);
      count = length - start;
    }
    if (retrievalType_ != kInstance) {
      ThrowError(u"Conversion: instance attributes are instances", Status::BulkReadFailed);
    }
    // `Adopt` takes over the creator's reference, so a throw further down releases the container.
    auto container = tInterfacePtr<IContainer>::Adopt(CreateContainer());
    tfx::Vector<tfx::String> names;
    Store().GetPluginStore()->ListInstanceAttributeNames(instance_->CheckInstanceAlive(), names);

    // `taken` owns the pseudo-instances while `faces` holds plain pointers to the same objects in
    // the same order, so `taken` has to live until `SetInstances` has returned.
    std::vector<tInterfacePtr<IInstance>> taken;
    std::vector<IInstance*> faces;
    // An explicit range past the end is shortened, not refused: with 5 names, start 3 and count 10
    // deliver 2 entries, and start 7 delivers none. Limiting the count before adding it to `start`
    // keeps a huge count from wrapping `end`.
    if (start < names.size()) {
      const uint64_t available = names.size() - start;
      const uint64_t end = start + std::min(count, available);
      for (uint64_t i = start; i < end; ++i) {
        taken.push_back(CInstanceInstAttrib::Create(*instance_, names[static_cast<uint32_t>(i)]));
        faces.push_back(taken.back().Get());
      }
    }
    // An empty result still gets the instance type, so the caller receives a typed container
    // without elements.
    if (faces.empty()) {
      container->ChangeType(kInstance);
    } else if (!static_cast<CContainer&>(*container)
                    .GetValueArray()
                    .SetInstances(static_cast<int32_t>(faces.size()), faces.data())) {
      ThrowError(u"Out of memory", Status::OutOfMemory);
    }
    return container.Detach();
  }

  tInterfacePtr<CInstance> instance_;  // never null
  // Starts with the one code that `List` accepts, so reads work without a call to
  // `SetRetrievalType`.
  uint32_t retrievalType_ = kInstance;
};

// Has the same parameters as `CreateBulkAttrib`, but the index is ignored: the bulk covers the
// instance attributes as a whole and not one attribute of the entity.
IBulk* CreateBulkAttribInstAttribs(CStore& store, CInstance& instance,
                                   uint32_t /*attributeIndex*/) {
  auto* bulk = new (std::nothrow) CBulkAttribInstAttribs(store, instance);
  if (bulk == nullptr) ThrowError(u"Out of memory", Status::OutOfMemory);
  return bulk;
}

}  // namespace hv::orv
