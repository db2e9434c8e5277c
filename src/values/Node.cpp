/*
 * Typed reads and writes at a node path, each reduced to one GetValue or one SetValue call. A read
 * fetches a container, converts it where that applies and takes the value out; a write fills a
 * fresh container and hands it to the node. A smart pointer holds the container for the length of
 * the call, so it is let go on a normal return and on an exception alike.
 */
#include "values/Node.hpp"

#include "orv/IContainer.hpp"
#include "orv/InterfacePtr.hpp"
#include "tfx/ThrowError.hpp"
#include "values/Container.hpp"

namespace hv::orv {
namespace {

constexpr auto Code(ValueType type) { return static_cast<uint32_t>(type); }

/// The value at the path, held for this call.
tInterfacePtr<IContainer> ValueAt(INode& node, std::u16string_view path) {
  // Adopt takes over the reference that GetValue returned without adding another, so the pointer's
  // destructor balances it.
  auto container = tInterfacePtr<IContainer>::Adopt(node.GetValue(path));
  // Callers dereference the result without a check, so a null container has to stop here.
  if (!container) ThrowError(u"no value at this path", Status::InternalError);
  return container;
}

/// The value at the path converted to `type`, then read by `read`.
template <class Read>
auto ReadAs(INode& node, std::u16string_view path, ValueType type, Read read) {
  tInterfacePtr<IContainer> container = ValueAt(node, path);
  // The conversion comes before the read because the container's getter is asked for the converted
  // type: for GetScalarInt32 the container is turned into Int32, then read with its own
  // GetScalarInt32.
  container->ChangeType(Code(type));
  // The plain `auto` return type makes this a value, not a reference into the container, which is
  // released when the function ends.
  return read(*container);
}

/// A new container filled by `fill`, written to the path.
template <class Fill>
void WriteAt(INode& node, std::u16string_view path, Fill fill) {
  auto container = tInterfacePtr<IContainer>::Adopt(CreateContainer());
  // If filling throws, SetValue is never reached and nothing is written to the path.
  fill(*container);
  node.SetValue(path, container.Get());
}

}  // namespace

uint8_t CNode::GetScalarUInt8(std::u16string_view path) {
  return ReadAs(*this, path, ValueType::UInt8, [](IContainer& c) { return c.GetScalarUInt8(); });
}
// The container refuses these four types in any case; converting first could only hide that
// behind a failed conversion.
uint16_t CNode::GetScalarUInt16(std::u16string_view path) {
  // The temporary pointer lives to the end of the full expression, so the container is still held
  // while its getter runs. The same goes for the three getters below and for GetScalarFlag.
  return ValueAt(*this, path)->GetScalarUInt16();
}
uint32_t CNode::GetScalarUInt32(std::u16string_view path) {
  return ValueAt(*this, path)->GetScalarUInt32();
}
uint64_t CNode::GetScalarUInt64(std::u16string_view path) {
  return ValueAt(*this, path)->GetScalarUInt64();
}
int8_t CNode::GetScalarInt8(std::u16string_view path) {
  return ValueAt(*this, path)->GetScalarInt8();
}
int16_t CNode::GetScalarInt16(std::u16string_view path) {
  return ReadAs(*this, path, ValueType::Int16, [](IContainer& c) { return c.GetScalarInt16(); });
}
int32_t CNode::GetScalarInt32(std::u16string_view path) {
  return ReadAs(*this, path, ValueType::Int32, [](IContainer& c) { return c.GetScalarInt32(); });
}
int64_t CNode::GetScalarInt64(std::u16string_view path) {
  return ReadAs(*this, path, ValueType::Int64, [](IContainer& c) { return c.GetScalarInt64(); });
}
float CNode::GetScalarFloat32(std::u16string_view path) {
  return ReadAs(*this, path, ValueType::Float32,
                [](IContainer& c) { return c.GetScalarFloat32(); });
}
double CNode::GetScalarFloat64(std::u16string_view path) {
  return ReadAs(*this, path, ValueType::Float64,
                [](IContainer& c) { return c.GetScalarFloat64(); });
}
std::u16string CNode::GetScalarString(std::u16string_view path) {
  return ReadAs(*this, path, ValueType::String, [](IContainer& c) { return c.GetScalarString(); });
}
orvTime CNode::GetScalarTime(std::u16string_view path) {
  return ReadAs(*this, path, ValueType::Time, [](IContainer& c) { return c.GetScalarTime(); });
}
IInstance* CNode::GetInstance(std::u16string_view path) {
  return ReadAs(*this, path, ValueType::Instance, [](IContainer& c) { return c.GetInstance(); });
}
IInstList* CNode::GetInstList(std::u16string_view path) {
  // A list is converted to the Instance code as well; the single and the list getter differ only
  // in what they take from the container. Neither adds a reference to the pointer it returns.
  return ReadAs(*this, path, ValueType::Instance, [](IContainer& c) { return c.GetInstList(); });
}
uint16_t CNode::GetScalarFlag(std::u16string_view path) {
  // Read without a ChangeType, so the container answers from its content in the type it already
  // has.
  return ValueAt(*this, path)->GetScalarFlag();
}

void CNode::SetScalarUInt8(std::u16string_view path, uint8_t value) {
  WriteAt(*this, path, [value](IContainer& c) { c.SetScalarUInt8(value); });
}
void CNode::SetScalarUInt16(std::u16string_view path, uint16_t value) {
  WriteAt(*this, path, [value](IContainer& c) { c.SetScalarUInt16(value); });
}
void CNode::SetScalarUInt32(std::u16string_view path, uint32_t value) {
  WriteAt(*this, path, [value](IContainer& c) { c.SetScalarUInt32(value); });
}
void CNode::SetScalarUInt64(std::u16string_view path, uint64_t value) {
  WriteAt(*this, path, [value](IContainer& c) { c.SetScalarUInt64(value); });
}
void CNode::SetScalarInt8(std::u16string_view path, int8_t value) {
  WriteAt(*this, path, [value](IContainer& c) { c.SetScalarInt8(value); });
}
void CNode::SetScalarInt16(std::u16string_view path, int16_t value) {
  WriteAt(*this, path, [value](IContainer& c) { c.SetScalarInt16(value); });
}
void CNode::SetScalarInt32(std::u16string_view path, int32_t value) {
  WriteAt(*this, path, [value](IContainer& c) { c.SetScalarInt32(value); });
}
void CNode::SetScalarInt64(std::u16string_view path, int64_t value) {
  WriteAt(*this, path, [value](IContainer& c) { c.SetScalarInt64(value); });
}
void CNode::SetScalarFloat32(std::u16string_view path, float value) {
  WriteAt(*this, path, [value](IContainer& c) { c.SetScalarFloat32(value); });
}
void CNode::SetScalarFloat64(std::u16string_view path, double value) {
  WriteAt(*this, path, [value](IContainer& c) { c.SetScalarFloat64(value); });
}
void CNode::SetScalarString(std::u16string_view path, std::u16string_view value) {
  WriteAt(*this, path, [value](IContainer& c) { c.SetScalarString(value); });
}
void CNode::SetScalarTime(std::u16string_view path, const orvTime& value) {
  // The reference capture holds because WriteAt runs the lambda before it returns.
  WriteAt(*this, path, [&value](IContainer& c) { c.SetScalarTime(value); });
}
void CNode::SetInstance(std::u16string_view path, IInstance* instance) {
  // Without an instance, an empty instance container is written.
  WriteAt(*this, path, [instance](IContainer& c) {
    if (instance == nullptr) {
      // The type has to be set by hand, since SetInstance is not called for null.
      c.ChangeType(Code(ValueType::Instance));
    } else {
      c.SetInstance(instance);
    }
  });
}
void CNode::SetInstList(std::u16string_view path, IInstList* list) {
  WriteAt(*this, path, [list](IContainer& c) { c.SetInstList(list); });
}
void CNode::SetScalarFlag(std::u16string_view path, uint16_t flag) {
  WriteAt(*this, path, [flag](IContainer& c) { c.SetScalarFlag(flag); });
}

}  // namespace hv::orv
