// The typed value operations of the container: each forwards to one template per operation.
#include <algorithm>

#include "values/Container.hpp"
#include "values/ValueElements.hpp"

namespace hv::orv {
namespace {

/// The typed operations of UInt16, UInt32, UInt64 and Int8, which containers do not serve.
[[noreturn]] void Refused() { ThrowError(u"", Status::NotImplemented); }

/// Whether a setter of `type` may fill a container that holds `held`: one of its own type or an
/// untyped one (so an enumeration container refuses texts).
bool MaySet(uint32_t held, ValueType type) {
  return held == static_cast<uint32_t>(type) || held == static_cast<uint32_t>(ValueType::None);
}

}  // namespace

template <class T>
T CContainer::GetScalarOf(ValueType type) {
  if (!Holds(type)) {
    ThrowError(u"GetScalar: Container does not contain the correct datatype",
               Status::ContainerTypeMismatch);
  }
  if (!flags_.empty() && (flags_[0] & kFlagHasValue) == 0) {
    ThrowError(u"GetScalar: This is a novalue", Status::NoValue);
  }
  if (value_.GetCount() == 0) ThrowError(u"GetScalar: Container is empty", Status::NoData);
  return value_.Elements<T>()[0];
}

template <class T>
T* CContainer::GetArrayOf(ValueType type) {
  if (!Holds(type)) {
    ThrowError(u"GetArray: Container does not contain the correct datatype",
               Status::ContainerTypeMismatch);
  }
  return value_.GetCount() == 0 ? nullptr : value_.Elements<T>();
}

template <class T>
void CContainer::CopyToArrayOf(ValueType type, T* target) {
  if (value_.GetCount() == 0) return;
  if (target == nullptr) ThrowError(u"targetArray pointer is NULL", Status::InvalidArgument);
  const T* values = GetArrayOf<T>(type);
  std::copy_n(values, value_.GetCount(), target);
}

template <class T>
void CContainer::SetScalarOf(ValueType type, const T& value) {
  if (!MaySet(value_.GetType(), type)) {
    ThrowError(u"SetScalar: Container does not contain correct data type",
               Status::ContainerTypeMismatch);
  }
  if (!value_.SetScalar(static_cast<uint32_t>(type), value)) {
    ThrowError(u"Out of memory", Status::OutOfMemory);
  }
}

template <class T>
void CContainer::SetArrayOf(ValueType type, const T* source, uint32_t count) {
  if (!MaySet(value_.GetType(), type)) {
    ThrowError(u"SetArray: Container does not contain correct data type",
               Status::ContainerTypeMismatch);
  }
  const auto code = static_cast<uint32_t>(type);
  if (!ElementsFit(code, count)) {
    ThrowError(u"SetArray: too many values for one container", Status::InvalidArgument);
  }
  if (!value_.Assign(code, source, static_cast<int32_t>(count))) {
    ThrowError(u"Out of memory", Status::OutOfMemory);
  }
}

uint8_t CContainer::GetScalarUInt8() { return GetScalarOf<uint8_t>(ValueType::UInt8); }
const uint8_t* CContainer::GetArrayUInt8() { return GetArrayOf<uint8_t>(ValueType::UInt8); }
void CContainer::CopyToArrayUInt8(uint8_t* target) { CopyToArrayOf(ValueType::UInt8, target); }
void CContainer::SetScalarUInt8(uint8_t value) { SetScalarOf(ValueType::UInt8, value); }
void CContainer::SetArrayUInt8(const uint8_t* source, uint32_t count) {
  SetArrayOf(ValueType::UInt8, source, count);
}

uint16_t CContainer::GetScalarUInt16() { Refused(); }
const uint16_t* CContainer::GetArrayUInt16() { Refused(); }
void CContainer::CopyToArrayUInt16(uint16_t* /*target*/) { Refused(); }
void CContainer::SetScalarUInt16(uint16_t /*value*/) { Refused(); }
void CContainer::SetArrayUInt16(const uint16_t* /*source*/, uint32_t /*count*/) { Refused(); }

uint32_t CContainer::GetScalarUInt32() { Refused(); }
const uint32_t* CContainer::GetArrayUInt32() { Refused(); }
void CContainer::CopyToArrayUInt32(uint32_t* /*target*/) { Refused(); }
void CContainer::SetScalarUInt32(uint32_t /*value*/) { Refused(); }
void CContainer::SetArrayUInt32(const uint32_t* /*source*/, uint32_t /*count*/) { Refused(); }

uint64_t CContainer::GetScalarUInt64() { Refused(); }
const uint64_t* CContainer::GetArrayUInt64() { Refused(); }
void CContainer::CopyToArrayUInt64(uint64_t* /*target*/) { Refused(); }
void CContainer::SetScalarUInt64(uint64_t /*value*/) { Refused(); }
void CContainer::SetArrayUInt64(const uint64_t* /*source*/, uint32_t /*count*/) { Refused(); }

int8_t CContainer::GetScalarInt8() { Refused(); }
const int8_t* CContainer::GetArrayInt8() { Refused(); }
void CContainer::CopyToArrayInt8(int8_t* /*target*/) { Refused(); }
void CContainer::SetScalarInt8(int8_t /*value*/) { Refused(); }
void CContainer::SetArrayInt8(const int8_t* /*source*/, uint32_t /*count*/) { Refused(); }

int16_t CContainer::GetScalarInt16() { return GetScalarOf<int16_t>(ValueType::Int16); }
const int16_t* CContainer::GetArrayInt16() { return GetArrayOf<int16_t>(ValueType::Int16); }
void CContainer::CopyToArrayInt16(int16_t* target) { CopyToArrayOf(ValueType::Int16, target); }
void CContainer::SetScalarInt16(int16_t value) { SetScalarOf(ValueType::Int16, value); }
void CContainer::SetArrayInt16(const int16_t* source, uint32_t count) {
  SetArrayOf(ValueType::Int16, source, count);
}

int32_t CContainer::GetScalarInt32() { return GetScalarOf<int32_t>(ValueType::Int32); }
const int32_t* CContainer::GetArrayInt32() { return GetArrayOf<int32_t>(ValueType::Int32); }
void CContainer::CopyToArrayInt32(int32_t* target) { CopyToArrayOf(ValueType::Int32, target); }
void CContainer::SetScalarInt32(int32_t value) { SetScalarOf(ValueType::Int32, value); }
void CContainer::SetArrayInt32(const int32_t* source, uint32_t count) {
  SetArrayOf(ValueType::Int32, source, count);
}

int64_t CContainer::GetScalarInt64() { return GetScalarOf<int64_t>(ValueType::Int64); }
const int64_t* CContainer::GetArrayInt64() { return GetArrayOf<int64_t>(ValueType::Int64); }
void CContainer::CopyToArrayInt64(int64_t* target) { CopyToArrayOf(ValueType::Int64, target); }
void CContainer::SetScalarInt64(int64_t value) { SetScalarOf(ValueType::Int64, value); }
void CContainer::SetArrayInt64(const int64_t* source, uint32_t count) {
  SetArrayOf(ValueType::Int64, source, count);
}

float CContainer::GetScalarFloat32() { return GetScalarOf<float>(ValueType::Float32); }
const float* CContainer::GetArrayFloat32() { return GetArrayOf<float>(ValueType::Float32); }
void CContainer::CopyToArrayFloat32(float* target) { CopyToArrayOf(ValueType::Float32, target); }
void CContainer::SetScalarFloat32(float value) { SetScalarOf(ValueType::Float32, value); }
void CContainer::SetArrayFloat32(const float* source, uint32_t count) {
  SetArrayOf(ValueType::Float32, source, count);
}

double CContainer::GetScalarFloat64() { return GetScalarOf<double>(ValueType::Float64); }
const double* CContainer::GetArrayFloat64() { return GetArrayOf<double>(ValueType::Float64); }
void CContainer::CopyToArrayFloat64(double* target) { CopyToArrayOf(ValueType::Float64, target); }
void CContainer::SetScalarFloat64(double value) { SetScalarOf(ValueType::Float64, value); }
void CContainer::SetArrayFloat64(const double* source, uint32_t count) {
  SetArrayOf(ValueType::Float64, source, count);
}

std::u16string CContainer::GetScalarString() {
  return GetScalarOf<std::u16string>(ValueType::String);
}
const std::u16string* CContainer::GetArrayString() {
  return GetArrayOf<std::u16string>(ValueType::String);
}
void CContainer::CopyToArrayString(std::u16string* target) {
  CopyToArrayOf(ValueType::String, target);
}
void CContainer::SetScalarString(std::u16string_view value) {
  SetScalarOf(ValueType::String, std::u16string(value));
}
void CContainer::SetArrayString(const std::u16string* source, uint32_t count) {
  SetArrayOf(ValueType::String, source, count);
}

orvTime CContainer::GetScalarTime() { return GetScalarOf<orvTime>(ValueType::Time); }
const orvTime* CContainer::GetArrayTime() { return GetArrayOf<orvTime>(ValueType::Time); }
void CContainer::CopyToArrayTime(orvTime* target) { CopyToArrayOf(ValueType::Time, target); }
void CContainer::SetScalarTime(const orvTime& value) { SetScalarOf(ValueType::Time, value); }
void CContainer::SetArrayTime(const orvTime* source, uint32_t count) {
  SetArrayOf(ValueType::Time, source, count);
}

uint8_t* CContainer::GetWritableArrayUInt8() { return GetArrayOf<uint8_t>(ValueType::UInt8); }
uint16_t* CContainer::GetWritableArrayUInt16() { Refused(); }
uint32_t* CContainer::GetWritableArrayUInt32() { Refused(); }
uint64_t* CContainer::GetWritableArrayUInt64() { Refused(); }
int8_t* CContainer::GetWritableArrayInt8() { Refused(); }
int16_t* CContainer::GetWritableArrayInt16() { return GetArrayOf<int16_t>(ValueType::Int16); }
int32_t* CContainer::GetWritableArrayInt32() { return GetArrayOf<int32_t>(ValueType::Int32); }
int64_t* CContainer::GetWritableArrayInt64() { return GetArrayOf<int64_t>(ValueType::Int64); }
float* CContainer::GetWritableArrayFloat32() { return GetArrayOf<float>(ValueType::Float32); }
double* CContainer::GetWritableArrayFloat64() { return GetArrayOf<double>(ValueType::Float64); }
std::u16string* CContainer::GetWritableArrayString() {
  return GetArrayOf<std::u16string>(ValueType::String);
}
orvTime* CContainer::GetWritableArrayTime() { return GetArrayOf<orvTime>(ValueType::Time); }

}  // namespace hv::orv
