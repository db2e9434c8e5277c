/*
 * Translates between the type codes of values and the data cache's value types through one table
 * that is searched from either side. A code or type covered by neither the table nor the checks
 * for no type ends in an exception, so a caller gets a real answer or none.
 */
#include "values/ConversionType.hpp"

#include "orv/ValueType.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {
namespace {

using DataCache::cValTypDa;

/// The pairs both ways; 0 (no type) maps to 0 and the enumeration is a String of the data
/// cache's only by its texts, so neither is here.
struct Pair {
  ValueType code;
  cValTypDa type;
};
constexpr Pair kPairs[] = {
    {ValueType::Int8, cValTypDa::Int8},         {ValueType::Int16, cValTypDa::Int16},
    {ValueType::Int32, cValTypDa::Int32},       {ValueType::Int64, cValTypDa::Int64},
    {ValueType::UInt8, cValTypDa::UInt8},       {ValueType::UInt16, cValTypDa::UInt16},
    {ValueType::UInt32, cValTypDa::UInt32},     {ValueType::UInt64, cValTypDa::UInt64},
    {ValueType::Float32, cValTypDa::Float32},   {ValueType::Float64, cValTypDa::Float64},
    {ValueType::String, cValTypDa::Text},       {ValueType::Time, cValTypDa::Time},
    {ValueType::Instance, cValTypDa::Instance},
};

// [[noreturn]] lets both functions end on this call without a return value behind it.
[[noreturn]] void Illegal() { ThrowError(u"illegal type conversion", Status::IllegalConversion); }

}  // namespace

cValTypDa ToConversionType(uint32_t type) {
  // Enum must be caught before the search, which would reject it. The way back is lossy: Enum
  // gives 0, and 0 gives None.
  if (type == static_cast<uint32_t>(ValueType::None) ||
      type == static_cast<uint32_t>(ValueType::Enum)) {
    return cValTypDa{0};
  }
  for (const Pair& pair : kPairs) {
    if (static_cast<uint32_t>(pair.code) == type) return pair.type;
  }
  Illegal();
}

uint32_t AttributeTypeToContainerType(cValTypDa type) {
  if (type == cValTypDa{0}) return static_cast<uint32_t>(ValueType::None);
  for (const Pair& pair : kPairs) {
    if (pair.type == type) return static_cast<uint32_t>(pair.code);
  }
  Illegal();
}

}  // namespace hv::orv
