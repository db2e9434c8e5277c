/*
 * Translates between the type numbers of a store file and the data cache's value types by scanning
 * one table of pairs in either direction, so that the two lookups cannot disagree.
 */
#include "vrk/plugins/rwf/TypeNumbers.hpp"

#include <array>
#include <utility>

#include "orv/ValueType.hpp"

namespace vrk::rwf {
namespace {

using hv::orv::ValueType;

// Each code and each type stands in one pair only, which keeps the mapping reversible. `Instance`
// has no pair, so a reference gets no number.
constexpr std::array<std::pair<ValueType, cValTypDa>, 12> kTypes{{
    {ValueType::Int8, cValTypDa::Int8},
    {ValueType::Int16, cValTypDa::Int16},
    {ValueType::Int32, cValTypDa::Int32},
    {ValueType::Int64, cValTypDa::Int64},
    {ValueType::UInt8, cValTypDa::UInt8},
    {ValueType::UInt16, cValTypDa::UInt16},
    {ValueType::UInt32, cValTypDa::UInt32},
    {ValueType::UInt64, cValTypDa::UInt64},
    {ValueType::Float32, cValTypDa::Float32},
    {ValueType::Float64, cValTypDa::Float64},
    {ValueType::String, cValTypDa::Text},
    {ValueType::Time, cValTypDa::Time},
}};

}  // namespace

std::optional<cValTypDa> TypeOfNumber(uint32_t number) noexcept {
  for (const auto& [code, type] : kTypes) {
    if (static_cast<uint32_t>(code) == number) return type;
  }
  return std::nullopt;
}

uint32_t NumberOfType(cValTypDa type) noexcept {
  for (const auto& [code, stored] : kTypes) {
    if (stored == type) return static_cast<uint32_t>(code);
  }
  return 0;
}

}  // namespace vrk::rwf
