#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orv/Unknown.hpp"
#include "orv/orv.h"

namespace hv::orv {

class IInstance;
class IInstList;
class IStore;

/// Typed values on their way into and out of the library: one value type code and any number of
/// values of that type (or instances, or stores), with one optional 16-bit flag per value.
///
/// The type is fixed by the first typed setter or by `ChangeType`; a typed container takes values
/// of its own type only. The typed operations of UInt16, UInt32, UInt64 and Int8 are refused with
/// `Status::NotImplemented`. Pointers that `GetArray...`, `GetWritableArray...` and `GetArrayFlag`
/// return point into the container and stay valid until its value changes or it goes.
///
/// A container has no lock: one thread at a time.
class IContainer : public IUnknown {
 public:
  static constexpr Guid kIid{
      0xE4C54EB5, 0xDDC8, 0x414E, {0x9F, 0xE9, 0x29, 0x17, 0xC9, 0x09, 0xBA, 0x0A}};

  virtual uint32_t Size() = 0;
  virtual void Clear() = 0;
  virtual uint32_t GetType() = 0;
  /// Converts the values in place; returns the type they had.
  virtual uint32_t ChangeType(uint32_t type) = 0;

  virtual uint8_t GetScalarUInt8() = 0;
  virtual const uint8_t* GetArrayUInt8() = 0;
  virtual void CopyToArrayUInt8(uint8_t* target) = 0;
  virtual void SetScalarUInt8(uint8_t value) = 0;
  virtual void SetArrayUInt8(const uint8_t* source, uint32_t count) = 0;

  virtual uint16_t GetScalarUInt16() = 0;
  virtual const uint16_t* GetArrayUInt16() = 0;
  virtual void CopyToArrayUInt16(uint16_t* target) = 0;
  virtual void SetScalarUInt16(uint16_t value) = 0;
  virtual void SetArrayUInt16(const uint16_t* source, uint32_t count) = 0;

  virtual uint32_t GetScalarUInt32() = 0;
  virtual const uint32_t* GetArrayUInt32() = 0;
  virtual void CopyToArrayUInt32(uint32_t* target) = 0;
  virtual void SetScalarUInt32(uint32_t value) = 0;
  virtual void SetArrayUInt32(const uint32_t* source, uint32_t count) = 0;

  virtual uint64_t GetScalarUInt64() = 0;
  virtual const uint64_t* GetArrayUInt64() = 0;
  virtual void CopyToArrayUInt64(uint64_t* target) = 0;
  virtual void SetScalarUInt64(uint64_t value) = 0;
  virtual void SetArrayUInt64(const uint64_t* source, uint32_t count) = 0;

  virtual int8_t GetScalarInt8() = 0;
  virtual const int8_t* GetArrayInt8() = 0;
  virtual void CopyToArrayInt8(int8_t* target) = 0;
  virtual void SetScalarInt8(int8_t value) = 0;
  virtual void SetArrayInt8(const int8_t* source, uint32_t count) = 0;

  virtual int16_t GetScalarInt16() = 0;
  virtual const int16_t* GetArrayInt16() = 0;
  virtual void CopyToArrayInt16(int16_t* target) = 0;
  virtual void SetScalarInt16(int16_t value) = 0;
  virtual void SetArrayInt16(const int16_t* source, uint32_t count) = 0;

  virtual int32_t GetScalarInt32() = 0;
  virtual const int32_t* GetArrayInt32() = 0;
  virtual void CopyToArrayInt32(int32_t* target) = 0;
  virtual void SetScalarInt32(int32_t value) = 0;
  virtual void SetArrayInt32(const int32_t* source, uint32_t count) = 0;

  virtual int64_t GetScalarInt64() = 0;
  virtual const int64_t* GetArrayInt64() = 0;
  virtual void CopyToArrayInt64(int64_t* target) = 0;
  virtual void SetScalarInt64(int64_t value) = 0;
  virtual void SetArrayInt64(const int64_t* source, uint32_t count) = 0;

  virtual float GetScalarFloat32() = 0;
  virtual const float* GetArrayFloat32() = 0;
  virtual void CopyToArrayFloat32(float* target) = 0;
  virtual void SetScalarFloat32(float value) = 0;
  virtual void SetArrayFloat32(const float* source, uint32_t count) = 0;

  virtual double GetScalarFloat64() = 0;
  virtual const double* GetArrayFloat64() = 0;
  virtual void CopyToArrayFloat64(double* target) = 0;
  virtual void SetScalarFloat64(double value) = 0;
  virtual void SetArrayFloat64(const double* source, uint32_t count) = 0;

  /// Texts read from an enumeration container (type 24) too; it refuses to be set as String.
  virtual std::u16string GetScalarString() = 0;
  virtual const std::u16string* GetArrayString() = 0;
  /// Assigns into the caller's `Size()` strings.
  virtual void CopyToArrayString(std::u16string* target) = 0;
  virtual void SetScalarString(std::u16string_view value) = 0;
  virtual void SetArrayString(const std::u16string* source, uint32_t count) = 0;

  virtual orvTime GetScalarTime() = 0;
  virtual const orvTime* GetArrayTime() = 0;
  virtual void CopyToArrayTime(orvTime* target) = 0;
  virtual void SetScalarTime(const orvTime& value) = 0;
  virtual void SetArrayTime(const orvTime* source, uint32_t count) = 0;

  /// Takes the first instance out: its reference passes to the caller and the element is left
  /// null, so a second call returns null.
  virtual IInstance* GetInstance() = 0;
  /// The container then holds this one instance, with a reference of its own.
  virtual void SetInstance(IInstance* instance) = 0;
  /// A new list of the instances held, in order.
  virtual IInstList* GetInstList() = 0;
  virtual void SetInstList(IInstList* list) = 0;

  /// The first flag; 15 when no flags are stored.
  virtual uint16_t GetScalarFlag() = 0;
  /// One flag per value, those never set filled in as 15; writable in place.
  virtual uint16_t* GetArrayFlag() = 0;
  virtual void CopyToArrayFlag(uint16_t* target) = 0;
  virtual void SetScalarFlag(uint16_t flag) = 0;
  virtual void SetArrayFlag(const uint16_t* flags, uint32_t count) = 0;

  /// Takes the first store out, as `GetInstance` does.
  virtual IStore* GetStore() = 0;
  virtual void SetStore(IStore* store) = 0;

  /// Keeps the first values and adds default ones (0, empty texts, the zero time); returns the new
  /// count. Flags are not resized.
  virtual uint32_t Resize(uint32_t count) = 0;

  // The values, to be written in place.
  virtual uint8_t* GetWritableArrayUInt8() = 0;
  virtual uint16_t* GetWritableArrayUInt16() = 0;
  virtual uint32_t* GetWritableArrayUInt32() = 0;
  virtual uint64_t* GetWritableArrayUInt64() = 0;
  virtual int8_t* GetWritableArrayInt8() = 0;
  virtual int16_t* GetWritableArrayInt16() = 0;
  virtual int32_t* GetWritableArrayInt32() = 0;
  virtual int64_t* GetWritableArrayInt64() = 0;
  virtual float* GetWritableArrayFloat32() = 0;
  virtual double* GetWritableArrayFloat64() = 0;
  virtual std::u16string* GetWritableArrayString() = 0;
  virtual orvTime* GetWritableArrayTime() = 0;

 protected:
  ~IContainer() = default;
};

}  // namespace hv::orv
