#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orv/Unknown.hpp"
#include "orv/orv.h"

namespace hv::orv {

class IContainer;

/// One sequence of values read and written as a whole or in ranges, in a value type of the
/// caller's choosing. Positions are 0-based; every operation that delivers values creates a new
/// container owned by the caller, and a container handed in for writing is the library's own.
class IBulk : public IUnknown {
 public:
  static constexpr Guid kIid{
      0xCD3C0A3D, 0x8735, 0x4932, {0xBE, 0x74, 0xD3, 0x99, 0x2D, 0xC8, 0x5B, 0x4C}};

  virtual uint64_t Size64() = 0;
  /// Refuses a length that does not fit 32 bits rather than cutting it.
  virtual uint32_t Size() = 0;
  /// The value type code of the values as the store keeps them.
  virtual uint32_t GetType() = 0;
  /// The value type code of the containers that later reads deliver; the stored data stay.
  virtual void SetRetrievalType(uint32_t type) = 0;
  virtual std::u16string GetUnitString() = 0;
  virtual void SetUnitString(std::u16string_view unit) = 0;
  virtual IContainer* GetValues() = 0;
  virtual void SetValues(IContainer* values) = 0;
  /// A count of 0 means from `start` to the end.
  virtual IContainer* GetValuesSubset(uint64_t start, uint64_t count) = 0;
  virtual void SetValuesSubset(uint64_t start, IContainer* values) = 0;
  virtual void Initialize(uint64_t newBulkLength, IContainer* initialValue) = 0;
  virtual void SetProperty(uint32_t property, uint32_t value) = 0;
  /// Gives the sequence `newBulkLength` values and initialises those from
  /// `beginInitializingHere` on from the container; the values before it stay as they are.
  virtual void InitializeEx(uint64_t newBulkLength, uint64_t beginInitializingHere,
                            IContainer* initialValue) = 0;

 protected:
  ~IBulk() = default;
};

/// One value of a bulk at a 0-based index, in the type that each operation names.
class IBulkScalar : public IUnknown {
 public:
  static constexpr Guid kIid{
      0x35087E98, 0xE9B8, 0x4F48, {0xAA, 0x60, 0xFE, 0xAE, 0x48, 0x5B, 0xCF, 0x14}};

  virtual uint8_t GetScalarUInt8(uint64_t index) = 0;
  virtual uint16_t GetScalarUInt16(uint64_t index) = 0;
  virtual uint32_t GetScalarUInt32(uint64_t index) = 0;
  virtual uint64_t GetScalarUInt64(uint64_t index) = 0;
  virtual int8_t GetScalarInt8(uint64_t index) = 0;
  virtual int16_t GetScalarInt16(uint64_t index) = 0;
  virtual int32_t GetScalarInt32(uint64_t index) = 0;
  virtual int64_t GetScalarInt64(uint64_t index) = 0;
  virtual float GetScalarFloat32(uint64_t index) = 0;
  virtual double GetScalarFloat64(uint64_t index) = 0;
  virtual std::u16string GetScalarString(uint64_t index) = 0;
  virtual orvTime GetScalarTime(uint64_t index) = 0;
  /// 15 for a valid value.
  virtual uint16_t GetScalarFlag(uint64_t index) = 0;
  virtual void SetScalarUInt8(uint64_t index, uint8_t value) = 0;
  virtual void SetScalarUInt16(uint64_t index, uint16_t value) = 0;
  virtual void SetScalarUInt32(uint64_t index, uint32_t value) = 0;
  virtual void SetScalarUInt64(uint64_t index, uint64_t value) = 0;
  virtual void SetScalarInt8(uint64_t index, int8_t value) = 0;
  virtual void SetScalarInt16(uint64_t index, int16_t value) = 0;
  virtual void SetScalarInt32(uint64_t index, int32_t value) = 0;
  virtual void SetScalarInt64(uint64_t index, int64_t value) = 0;
  virtual void SetScalarFloat32(uint64_t index, float value) = 0;
  virtual void SetScalarFloat64(uint64_t index, double value) = 0;
  virtual void SetScalarString(uint64_t index, std::u16string_view value) = 0;
  virtual void SetScalarTime(uint64_t index, const orvTime& value) = 0;
  virtual void SetScalarFlag(uint64_t index, uint16_t flag) = 0;
  /// For callers that already hold the store's lock: these two take none.
  virtual double GetScalarFloat64Unlocked(uint64_t index) = 0;
  virtual void SetScalarFloat64Unlocked(uint64_t index, double value) = 0;

 protected:
  ~IBulkScalar() = default;
};

/// Accessor functions of a channel bulk: they read or write one value at a position counted from
/// 1, with the context handed out beside them, passed back unchanged on every call. The context
/// holds no reference of its own: the functions may be called while the caller keeps the bulk.
using BulkGetFloat64Function = double (*)(uint32_t position, void* context);
using BulkPutFloat64Function = void (*)(uint32_t position, void* context, double value);
using BulkGetInt16Function = int16_t (*)(uint32_t position, void* context);
using BulkPutInt16Function = void (*)(uint32_t position, void* context, int16_t value);

/// Accessor functions and characteristics (minimum, maximum, mean, monotony) of a channel bulk.
/// Ranges are 0-based and half open.
class IBulkFct : public IUnknown {
 public:
  static constexpr Guid kIid{
      0xBA8F7AB2, 0x1564, 0x4435, {0x9C, 0x5D, 0xAF, 0x63, 0x42, 0x7A, 0xB8, 0x88}};

  virtual void GetGetFloat64Function(void*& context, BulkGetFloat64Function& function) = 0;
  virtual void GetPutFloat64Function(void*& context, BulkPutFloat64Function& function) = 0;
  virtual void GetGetInt16Function(void*& context, BulkGetInt16Function& function) = 0;
  virtual void GetPutInt16Function(void*& context, BulkPutInt16Function& function) = 0;
  virtual uint64_t GetNumberOfValues() = 0;
  /// True when the computation succeeded; no caller inside the library depends on it.
  virtual bool GetPartMinMax(uint64_t start, uint64_t end, bool plainScan, double& minimum,
                             double& maximum) = 0;
  /// `sizeToCheck` 0 examines every value; `x` marks values that count as missing.
  virtual void GetChannelCharacteristics(uint64_t sizeToCheck, int32_t reserved, double x,
                                         double& minimum, double& maximum, uint32_t& monotony,
                                         uint32_t& invalid) = 0;
  virtual bool GetPartChannelCharacteristics(uint64_t start, uint64_t end, uint32_t mode, double x,
                                             double& minimum, double& maximum, double& mean) = 0;

 protected:
  ~IBulkFct() = default;
};

/// The sequence representation of a channel bulk (explicit, implicit, raw linear, ...).
class IBulkConfig : public IUnknown {
 public:
  static constexpr Guid kIid{
      0xACD1893F, 0xBA13, 0x499E, {0x9E, 0xDB, 0xD7, 0xF6, 0x22, 0x7D, 0x30, 0xD2}};

  /// A new container of the generation parameters, or null where there are none.
  virtual IContainer* GetSequenceRepresentation(uint32_t& representation) = 0;
  virtual void SetSequenceRepresentation(IContainer* parameters, uint32_t representation) = 0;
  virtual void SetNumberOfRows(uint64_t numberOfRows) = 0;
  /// The value type code of the values as stored before any scaling.
  virtual uint32_t GetRawDataType() = 0;

 protected:
  ~IBulkConfig() = default;
};

}  // namespace hv::orv
