#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "orv/IContainer.hpp"
#include "tfx/ThrowError.hpp"
#include "tfx/Vector.hpp"
#include "values/Node.hpp"
#include "values/ValueArray.hpp"
#include "values/tObject.hpp"

namespace hv::orv {

/// The library's container: one value buffer and, beside it, one 16-bit flag per value, where a
/// missing flag counts as 15 (fully valid). An empty flag vector stands for all-valid: a vector
/// of nothing but 15 is never stored. Refusals throw before anything changes.
///
/// As a node it has no path: `GetValue`, `SetValue` and `EvalPath` are refused, and so are the
/// node base's typed operations that go through them.
class CContainer final : public tObject<IContainer, CNode> {
 public:
  CContainer() = default;
  /// A copy of the values, the flags and the flags-set marker.
  explicit CContainer(const CContainer& other);
  /// A String container of these texts, in order (an empty list gives an empty String container).
  explicit CContainer(std::span<const std::u16string> strings);

  // The node face's operations of the same names, which take a path.
  using CNode::GetInstance;
  using CNode::GetInstList;
  using CNode::GetScalarFlag;
  using CNode::GetScalarFloat32;
  using CNode::GetScalarFloat64;
  using CNode::GetScalarInt16;
  using CNode::GetScalarInt32;
  using CNode::GetScalarInt64;
  using CNode::GetScalarInt8;
  using CNode::GetScalarString;
  using CNode::GetScalarTime;
  using CNode::GetScalarUInt16;
  using CNode::GetScalarUInt32;
  using CNode::GetScalarUInt64;
  using CNode::GetScalarUInt8;
  using CNode::SetInstance;
  using CNode::SetInstList;
  using CNode::SetScalarFlag;
  using CNode::SetScalarFloat32;
  using CNode::SetScalarFloat64;
  using CNode::SetScalarInt16;
  using CNode::SetScalarInt32;
  using CNode::SetScalarInt64;
  using CNode::SetScalarInt8;
  using CNode::SetScalarString;
  using CNode::SetScalarTime;
  using CNode::SetScalarUInt16;
  using CNode::SetScalarUInt32;
  using CNode::SetScalarUInt64;
  using CNode::SetScalarUInt8;

  uint32_t Size() override;
  void Clear() override;
  uint32_t GetType() override;
  uint32_t ChangeType(uint32_t type) override;

  uint8_t GetScalarUInt8() override;
  const uint8_t* GetArrayUInt8() override;
  void CopyToArrayUInt8(uint8_t* target) override;
  void SetScalarUInt8(uint8_t value) override;
  void SetArrayUInt8(const uint8_t* source, uint32_t count) override;

  uint16_t GetScalarUInt16() override;
  const uint16_t* GetArrayUInt16() override;
  void CopyToArrayUInt16(uint16_t* target) override;
  void SetScalarUInt16(uint16_t value) override;
  void SetArrayUInt16(const uint16_t* source, uint32_t count) override;

  uint32_t GetScalarUInt32() override;
  const uint32_t* GetArrayUInt32() override;
  void CopyToArrayUInt32(uint32_t* target) override;
  void SetScalarUInt32(uint32_t value) override;
  void SetArrayUInt32(const uint32_t* source, uint32_t count) override;

  uint64_t GetScalarUInt64() override;
  const uint64_t* GetArrayUInt64() override;
  void CopyToArrayUInt64(uint64_t* target) override;
  void SetScalarUInt64(uint64_t value) override;
  void SetArrayUInt64(const uint64_t* source, uint32_t count) override;

  int8_t GetScalarInt8() override;
  const int8_t* GetArrayInt8() override;
  void CopyToArrayInt8(int8_t* target) override;
  void SetScalarInt8(int8_t value) override;
  void SetArrayInt8(const int8_t* source, uint32_t count) override;

  int16_t GetScalarInt16() override;
  const int16_t* GetArrayInt16() override;
  void CopyToArrayInt16(int16_t* target) override;
  void SetScalarInt16(int16_t value) override;
  void SetArrayInt16(const int16_t* source, uint32_t count) override;

  int32_t GetScalarInt32() override;
  const int32_t* GetArrayInt32() override;
  void CopyToArrayInt32(int32_t* target) override;
  void SetScalarInt32(int32_t value) override;
  void SetArrayInt32(const int32_t* source, uint32_t count) override;

  int64_t GetScalarInt64() override;
  const int64_t* GetArrayInt64() override;
  void CopyToArrayInt64(int64_t* target) override;
  void SetScalarInt64(int64_t value) override;
  void SetArrayInt64(const int64_t* source, uint32_t count) override;

  float GetScalarFloat32() override;
  const float* GetArrayFloat32() override;
  void CopyToArrayFloat32(float* target) override;
  void SetScalarFloat32(float value) override;
  void SetArrayFloat32(const float* source, uint32_t count) override;

  double GetScalarFloat64() override;
  const double* GetArrayFloat64() override;
  void CopyToArrayFloat64(double* target) override;
  void SetScalarFloat64(double value) override;
  void SetArrayFloat64(const double* source, uint32_t count) override;

  std::u16string GetScalarString() override;
  const std::u16string* GetArrayString() override;
  void CopyToArrayString(std::u16string* target) override;
  void SetScalarString(std::u16string_view value) override;
  void SetArrayString(const std::u16string* source, uint32_t count) override;

  orvTime GetScalarTime() override;
  const orvTime* GetArrayTime() override;
  void CopyToArrayTime(orvTime* target) override;
  void SetScalarTime(const orvTime& value) override;
  void SetArrayTime(const orvTime* source, uint32_t count) override;

  IInstance* GetInstance() override;
  void SetInstance(IInstance* instance) override;
  IInstList* GetInstList() override;
  void SetInstList(IInstList* list) override;

  uint16_t GetScalarFlag() override;
  uint16_t* GetArrayFlag() override;
  void CopyToArrayFlag(uint16_t* target) override;
  void SetScalarFlag(uint16_t flag) override;
  void SetArrayFlag(const uint16_t* flags, uint32_t count) override;

  IStore* GetStore() override;
  void SetStore(IStore* store) override;

  uint32_t Resize(uint32_t count) override;

  uint8_t* GetWritableArrayUInt8() override;
  uint16_t* GetWritableArrayUInt16() override;
  uint32_t* GetWritableArrayUInt32() override;
  uint64_t* GetWritableArrayUInt64() override;
  int8_t* GetWritableArrayInt8() override;
  int16_t* GetWritableArrayInt16() override;
  int32_t* GetWritableArrayInt32() override;
  int64_t* GetWritableArrayInt64() override;
  float* GetWritableArrayFloat32() override;
  double* GetWritableArrayFloat64() override;
  std::u16string* GetWritableArrayString() override;
  orvTime* GetWritableArrayTime() override;

  // The node face.
  IContainer* GetValue(std::u16string_view path) override;
  void SetValue(std::u16string_view path, IContainer* value) override;
  void GetPersistentKey(std::u16string& key) override;
  IUnknown* EvalPath(std::u16string_view path) override;

  /// The value itself, to read or swap in place.
  ValueArray& GetValueArray() noexcept { return value_; }
  /// Whether flags were ever set (bulks then write flags to the store), even if none is kept.
  bool HasFlags() const noexcept { return flagsSet_; }
  /// The values, for a container of the expected type (String also takes enumeration texts).
  void* GetCheckedData(uint32_t type);
  /// The elements of an instance container: each is an `IInstance` face, perhaps null.
  IUnknown** InstancesBegin();
  IUnknown** InstancesEnd();

 private:
  ~CContainer() override = default;

  template <class T>
  T GetScalarOf(ValueType type);
  template <class T>
  T* GetArrayOf(ValueType type);
  template <class T>
  void CopyToArrayOf(ValueType type, T* target);
  template <class T>
  void SetScalarOf(ValueType type, const T& value);
  template <class T>
  void SetArrayOf(ValueType type, const T* source, uint32_t count);

  /// Whether the values may be read as `type` (String also accepts enumeration texts).
  bool Holds(ValueType type) const noexcept;
  /// Refuses flags on instance and store containers.
  void CheckFlagsAllowed() const;
  /// Brings the flag vector to one flag per value, the missing ones 15.
  void FitFlags();
  /// Stores `flags`, or none when all are 15, and marks the flags as set.
  void StoreFlags(std::span<const uint16_t> flags);
  /// Takes the first interface out of an instance or store container.
  IUnknown* TakeFirstInterface(ValueType type, std::u16string_view wrongType);
  /// The content becomes this one interface (a container of `type` or untyped).
  void SetOneInterface(ValueType type, IUnknown* face, std::u16string_view wrongType);

  ValueArray value_;
  bool flagsSet_ = false;
  tfx::Vector<uint16_t> flags_;
};

/// A new empty container, for the caller. Exhausted memory: `Status::OutOfMemory`.
IContainer* CreateContainer();
/// A new container of `type` with `count` default values (none for count 0); the resize rules
/// of the container apply.
IContainer* CreateTypedContainer(uint32_t type, uint32_t count);
/// A new container that takes the values over (`values` is left empty) and, when `flags` holds
/// any, the flags, which must be Int16 or UInt16 (`Status::InternalError` otherwise).
IContainer* CreateContainerWithFlags(ValueArray& values, const ValueArray* flags);
/// A new container holding one value of `type`, whose element type `T` must be (a container of
/// any type, also those whose typed setters are refused).
template <class T>
IContainer* CreateScalarContainer(uint32_t type, const T& value) {
  ValueArray values;
  if (!IsElementOf<T>(type)) ThrowError(u"value does not match its type", Status::InternalError);
  if (!values.SetScalar(type, value)) ThrowError(u"Out of memory", Status::OutOfMemory);
  return CreateContainerWithFlags(values, nullptr);
}

}  // namespace hv::orv
