#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orv/Unknown.hpp"
#include "orv/orv.h"

namespace hv::orv {

class IContainer;
class IInstance;
class IInstList;

/// An object that values can be read from and written to by node path: environments, stores,
/// instance lists, instances, instance attributes and containers.
///
/// `GetValue` and `SetValue` carry the work; the typed operations read the value at a path in
/// the asked type, or write one value there, through them. An interface result carries a new
/// reference for the caller; interface parameters are not taken over.
class INode : public IUnknown {
 public:
  static constexpr Guid kIid{
      0x9B03E039, 0x20FD, 0x4B12, {0xAB, 0x62, 0x23, 0xB3, 0x67, 0xC5, 0xCF, 0x7E}};

  /// What the path addresses, in its own type.
  virtual IContainer* GetValue(std::u16string_view path) = 0;
  virtual void SetValue(std::u16string_view path, IContainer* value) = 0;

  virtual uint8_t GetScalarUInt8(std::u16string_view path) = 0;
  virtual uint16_t GetScalarUInt16(std::u16string_view path) = 0;
  virtual uint32_t GetScalarUInt32(std::u16string_view path) = 0;
  virtual uint64_t GetScalarUInt64(std::u16string_view path) = 0;
  virtual int8_t GetScalarInt8(std::u16string_view path) = 0;
  virtual int16_t GetScalarInt16(std::u16string_view path) = 0;
  virtual int32_t GetScalarInt32(std::u16string_view path) = 0;
  virtual int64_t GetScalarInt64(std::u16string_view path) = 0;
  virtual float GetScalarFloat32(std::u16string_view path) = 0;
  virtual double GetScalarFloat64(std::u16string_view path) = 0;
  virtual std::u16string GetScalarString(std::u16string_view path) = 0;
  virtual orvTime GetScalarTime(std::u16string_view path) = 0;
  virtual IInstance* GetInstance(std::u16string_view path) = 0;
  virtual IInstList* GetInstList(std::u16string_view path) = 0;
  virtual uint16_t GetScalarFlag(std::u16string_view path) = 0;

  virtual void SetScalarUInt8(std::u16string_view path, uint8_t value) = 0;
  virtual void SetScalarUInt16(std::u16string_view path, uint16_t value) = 0;
  virtual void SetScalarUInt32(std::u16string_view path, uint32_t value) = 0;
  virtual void SetScalarUInt64(std::u16string_view path, uint64_t value) = 0;
  virtual void SetScalarInt8(std::u16string_view path, int8_t value) = 0;
  virtual void SetScalarInt16(std::u16string_view path, int16_t value) = 0;
  virtual void SetScalarInt32(std::u16string_view path, int32_t value) = 0;
  virtual void SetScalarInt64(std::u16string_view path, int64_t value) = 0;
  virtual void SetScalarFloat32(std::u16string_view path, float value) = 0;
  virtual void SetScalarFloat64(std::u16string_view path, double value) = 0;
  virtual void SetScalarString(std::u16string_view path, std::u16string_view value) = 0;
  virtual void SetScalarTime(std::u16string_view path, const orvTime& value) = 0;
  /// A null instance writes an empty instance container.
  virtual void SetInstance(std::u16string_view path, IInstance* instance) = 0;
  virtual void SetInstList(std::u16string_view path, IInstList* list) = 0;
  virtual void SetScalarFlag(std::u16string_view path, uint16_t flag) = 0;

  /// The text that finds this object again in a later run of the client.
  virtual void GetPersistentKey(std::u16string& key) = 0;
  /// Refused by every node of the library (`Status::NotImplemented`).
  virtual IUnknown* EvalPath(std::u16string_view path) = 0;

 protected:
  ~INode() = default;
};

}  // namespace hv::orv
