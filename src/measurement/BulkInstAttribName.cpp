// The bulk of an instance attribute's name: one text that cannot be written.
#include <mutex>
#include <new>
#include <string>
#include <string_view>

#include "measurement/BulkInstAttrib.hpp"
#include "measurement/BulkOneValue.hpp"
#include "orv/IContainer.hpp"
#include "orv/InterfacePtr.hpp"
#include "orv/ValueType.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "values/Container.hpp"

namespace hv::orv {

/// Holds its own copy of the name: it follows no later renaming or deletion. Its constant
/// answers take the store lock all the same, as every bulk's answers do.
class CBulkInstAttribName final : public CBulkOneValue {
 public:
  CBulkInstAttribName(CStore& store, std::u16string_view name)
      : CBulkOneValue(store), name_(name) {}

  uint32_t GetType() override {
    const std::scoped_lock lock(Lock());
    return static_cast<uint32_t>(ValueType::String);
  }
  void SetRetrievalType(uint32_t type) override {
    const std::scoped_lock lock(Lock());
    if (type != static_cast<uint32_t>(ValueType::String)) {
      ThrowError(u"cannot set this retrieval type ", Status::TypeNotAllowed);
    }
  }
  IContainer* GetValues() override {
    const std::scoped_lock lock(Lock());
    auto container = tInterfacePtr<IContainer>::Adopt(CreateContainer());
    container->SetScalarString(name_);
    return container.Detach();
  }
  void SetValues(IContainer* /*values*/) override { RefuseWrite(); }
  void SetValuesSubset(uint64_t /*start*/, IContainer* /*values*/) override { RefuseWrite(); }

  std::u16string GetScalarString(uint64_t index) override {
    if (index != 0) ThrowError(u"invalid index", Status::BulkReadFailed);
    const std::scoped_lock lock(Lock());
    return name_;
  }
  uint16_t GetScalarFlag(uint64_t /*index*/) override {
    const std::scoped_lock lock(Lock());
    return kFlagValid;
  }

 private:
  ~CBulkInstAttribName() override = default;

  uint64_t GetLength() override { return 1; }

  [[noreturn]] void RefuseWrite() {
    const std::scoped_lock lock(Lock());
    ThrowError(u"instance attribute name does not support write", Status::NotImplemented);
  }

  const std::u16string name_;
};

IBulk* CreateBulkInstAttribName(CStore& store, std::u16string_view name) {
  auto* bulk = new (std::nothrow) CBulkInstAttribName(store, name);
  if (bulk == nullptr) ThrowError(u"Out of memory", Status::OutOfMemory);
  return bulk;
}

}  // namespace hv::orv
