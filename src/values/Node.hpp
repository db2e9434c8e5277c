#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orv/INode.hpp"

namespace hv::orv {

/// The typed node operations, built on the two that carry the work, `GetValue` and `SetValue`,
/// and on the container: a getter reads the value at the path, converts it to its type with
/// `ChangeType` and takes the container's scalar; a setter puts the one value into a new container
/// and writes that. A node class lists `CNode` among its bases and overrides only what it does
/// better. No lock of its own: `GetValue` and `SetValue` take the node's.
class CNode : public INode {
 public:
  using Interface = INode;

  uint8_t GetScalarUInt8(std::u16string_view path) override;
  uint16_t GetScalarUInt16(std::u16string_view path) override;
  uint32_t GetScalarUInt32(std::u16string_view path) override;
  uint64_t GetScalarUInt64(std::u16string_view path) override;
  int8_t GetScalarInt8(std::u16string_view path) override;
  int16_t GetScalarInt16(std::u16string_view path) override;
  int32_t GetScalarInt32(std::u16string_view path) override;
  int64_t GetScalarInt64(std::u16string_view path) override;
  float GetScalarFloat32(std::u16string_view path) override;
  double GetScalarFloat64(std::u16string_view path) override;
  std::u16string GetScalarString(std::u16string_view path) override;
  orvTime GetScalarTime(std::u16string_view path) override;
  IInstance* GetInstance(std::u16string_view path) override;
  IInstList* GetInstList(std::u16string_view path) override;
  uint16_t GetScalarFlag(std::u16string_view path) override;

  void SetScalarUInt8(std::u16string_view path, uint8_t value) override;
  void SetScalarUInt16(std::u16string_view path, uint16_t value) override;
  void SetScalarUInt32(std::u16string_view path, uint32_t value) override;
  void SetScalarUInt64(std::u16string_view path, uint64_t value) override;
  void SetScalarInt8(std::u16string_view path, int8_t value) override;
  void SetScalarInt16(std::u16string_view path, int16_t value) override;
  void SetScalarInt32(std::u16string_view path, int32_t value) override;
  void SetScalarInt64(std::u16string_view path, int64_t value) override;
  void SetScalarFloat32(std::u16string_view path, float value) override;
  void SetScalarFloat64(std::u16string_view path, double value) override;
  void SetScalarString(std::u16string_view path, std::u16string_view value) override;
  void SetScalarTime(std::u16string_view path, const orvTime& value) override;
  void SetInstance(std::u16string_view path, IInstance* instance) override;
  void SetInstList(std::u16string_view path, IInstList* list) override;
  void SetScalarFlag(std::u16string_view path, uint16_t flag) override;

 protected:
  CNode() = default;
  CNode(const CNode&) = default;
  CNode& operator=(const CNode&) = default;
  ~CNode() = default;
};

}  // namespace hv::orv
