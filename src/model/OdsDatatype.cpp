/*
 * Translates between value type codes and ODS data type names through one table, which both
 * functions search from the top, so the first matching row decides.
 */
#include "model/OdsDatatype.hpp"

#include <array>
#include <utility>

#include "orv/ValueType.hpp"
#include "platform/Collation.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {

namespace {

using Entry = std::pair<std::u16string_view, ValueType>;

// In the order names are looked up; the byte-string and blob types have no value type.
constexpr std::array<Entry, 10> kDatatypes{{
    {u"DT_STRING", ValueType::String},
    {u"DT_SHORT", ValueType::Int16},
    {u"DT_FLOAT", ValueType::Float32},
    {u"DT_BYTE", ValueType::UInt8},
    {u"DT_LONG", ValueType::Int32},
    {u"DT_DOUBLE", ValueType::Float64},
    {u"DT_LONGLONG", ValueType::Int64},
    {u"DT_DATE", ValueType::Time},
    {u"DT_BYTESTR", ValueType::None},
    {u"DT_BLOB", ValueType::None},
}};

}  // namespace

std::u16string_view OdsDatatypeFromValueType(uint32_t type) {
  // `None` has to be refused before the search: two rows carry it, and the loop would answer
  // "DT_BYTESTR" for it.
  if (type != static_cast<uint32_t>(ValueType::None)) {
    for (const auto& [name, valueType] : kDatatypes) {
      if (static_cast<uint32_t>(valueType) == type) return name;
    }
  }
  ThrowError(u"illegal type conversion", Status::IllegalConversion);
}

uint32_t ValueTypeFromOdsDatatype(std::u16string_view name) {
  for (const auto& [datatype, valueType] : kDatatypes) {
    // "dt_long" matches and gives the code of `Int32`; "DT_BLOB" also matches, but its row gives
    // the same `None` as a name not found.
    if (platform::EqualIgnoringCase(name, datatype)) return static_cast<uint32_t>(valueType);
  }
  return static_cast<uint32_t>(ValueType::None);
}

}  // namespace hv::orv
