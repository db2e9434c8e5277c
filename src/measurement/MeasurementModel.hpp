#pragma once

#include <cstdint>
#include <string_view>

namespace DataCache {
class ToInstDa;
}

// What the library knows of the measurement model as the data cache holds it: the base types
// that mark measurements, measurement quantities and local columns, and the names that lead from
// one to the other. Callers hold the store lock of the instances' store.
namespace hv::orv {

namespace names {
/// On a local column: the channel's values, or one reference to a value sequence; on a value
/// sequence: its values.
inline constexpr std::u16string_view kValues = u"values";
/// On a local column: the parameters of implicit and raw-linear channels (Float64).
inline constexpr std::u16string_view kGenerationParameters = u"generation_parameters";
/// On a measurement quantity: its measurement.
inline constexpr std::u16string_view kMeasurement = u"measurement";
/// On a measurement: its submatrices.
inline constexpr std::u16string_view kSubmatrices = u"submatrices";
/// On a submatrix: its local columns.
inline constexpr std::u16string_view kLocalColumns = u"local_columns";
/// On any instance: its name.
inline constexpr std::u16string_view kName = u"name";
}  // namespace names

bool IsLocalColumn(const DataCache::ToInstDa* instance) noexcept;
bool IsMeasurementQuantity(const DataCache::ToInstDa* instance) noexcept;
bool IsMeasurement(const DataCache::ToInstDa* instance) noexcept;
/// A local column's "values", the name compared ignoring case.
bool IsLocalColumnValues(const DataCache::ToInstDa* instance, std::u16string_view name);

/// True when `quantity` is a measurement quantity whose "measurement" is `measurement`, a
/// measurement.
bool IsQuantityOfMeasurement(DataCache::ToInstDa* quantity, DataCache::ToInstDa* measurement);

/// True when each of the first `n` submatrices of the measurement has exactly one local column;
/// true for n = 0. `n` must not exceed the number of submatrices.
bool HasOneLocalColumnPerSubmatrix(DataCache::ToInstDa* measurement, uint32_t n);

}  // namespace hv::orv
