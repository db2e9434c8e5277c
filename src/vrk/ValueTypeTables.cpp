#include "vrk/ValueTypeTables.hpp"

#include "orv/ValueType.hpp"

namespace vrk {
namespace {

using DataCache::cValTypDa;
using hv::orv::ValueType;

struct TypeRow {
  ValueType code;
  std::u16string_view sequence;
  cValTypDa stored;
};

// An enumeration's values are texts at the client, so they are kept as texts.
constexpr TypeRow kRows[] = {
    {ValueType::Int8, u"byte_sequence", cValTypDa::Int8},
    {ValueType::UInt8, u"byte_sequence", cValTypDa::UInt8},
    {ValueType::Int16, u"short_sequence", cValTypDa::Int16},
    {ValueType::UInt16, u"short_sequence", cValTypDa::UInt16},
    {ValueType::Int32, u"long_sequence", cValTypDa::Int32},
    {ValueType::UInt32, u"long_sequence", cValTypDa::UInt32},
    {ValueType::Int64, u"longlong_sequence", cValTypDa::Int64},
    {ValueType::UInt64, u"longlong_sequence", cValTypDa::UInt64},
    {ValueType::Float32, u"float_sequence", cValTypDa::Float32},
    {ValueType::Float64, u"double_sequence", cValTypDa::Float64},
    {ValueType::String, u"string_sequence", cValTypDa::Text},
    {ValueType::Enum, u"string_sequence", cValTypDa::Text},
    {ValueType::Time, u"time_sequence", cValTypDa::Time},
};

const TypeRow* Row(uint32_t valueType) {
  for (const TypeRow& row : kRows) {
    if (static_cast<uint32_t>(row.code) == valueType) return &row;
  }
  return nullptr;
}

}  // namespace

std::u16string_view ValueSequenceEntity(uint32_t valueType) {
  const TypeRow* row = Row(valueType);
  return row != nullptr ? row->sequence : std::u16string_view();
}

std::optional<cValTypDa> InstanceAttributeType(uint32_t valueType) {
  const TypeRow* row = Row(valueType);
  if (row == nullptr) return std::nullopt;
  return row->stored;
}

}  // namespace vrk
