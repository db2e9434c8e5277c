#include <new>

#include "orv/InterfacePtr.hpp"
#include "values/Container.hpp"

namespace hv::orv {
namespace {

/// A new container for the caller; exhausted memory fails with `text`.
tInterfacePtr<CContainer> NewContainer(std::u16string_view text) {
  try {
    return tInterfacePtr<CContainer>::Adopt(new CContainer());
  } catch (const std::bad_alloc&) {
    ThrowError(text, Status::OutOfMemory);
  }
}

}  // namespace

IContainer* CreateContainer() { return NewContainer(u"Out of memory").Detach(); }

IContainer* CreateTypedContainer(uint32_t type, uint32_t count) {
  tInterfacePtr<CContainer> container = NewContainer(u"Out of memory");
  container->ChangeType(type);
  if (count != 0) container->Resize(count);
  return container.Detach();
}

IContainer* CreateContainerWithFlags(ValueArray& values, const ValueArray* flags) {
  tInterfacePtr<CContainer> container = NewContainer(u"");
  container->GetValueArray().Swap(values);
  if (flags != nullptr && !flags->IsEmpty()) {
    const uint32_t type = flags->GetType();
    if (type != static_cast<uint32_t>(ValueType::Int16) &&
        type != static_cast<uint32_t>(ValueType::UInt16)) {
      ThrowError(u"flags must be a 16 bit integer", Status::InternalError);
    }
    container->SetArrayFlag(flags->Elements<uint16_t>(), static_cast<uint32_t>(flags->GetCount()));
  }
  return container.Detach();
}

}  // namespace hv::orv
