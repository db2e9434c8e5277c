#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "measurement/GenerationParameters.hpp"
#include "measurement/RawLinearCalculator.hpp"

namespace DataCache {
class ToInstDa;
class ToStructureDa;
}  // namespace DataCache

namespace hv::orv {

class ValueArray;

/// The values of an implicit channel in the type its parameters are stored in: first + p *
/// increment at the 0-based position p. Integers wrap around in the width of `T`; floating-point
/// types compute with the position converted to `T`, the product first.
template <class T>
class tImplicitWorker final : public tVirtualBase {
 public:
  tImplicitWorker(T first, T increment) noexcept : first_(first), increment_(increment) {}

  T First() const noexcept { return first_; }
  T Increment() const noexcept { return increment_; }

  T At(uint64_t position) const noexcept {
    if constexpr (std::is_integral_v<T>) {
      using U = std::make_unsigned_t<T>;
      return static_cast<T>(static_cast<U>(static_cast<U>(first_) +
                                           static_cast<U>(position) * static_cast<U>(increment_)));
    } else {
      return static_cast<T>(position) * increment_ + first_;
    }
  }

  /// `count` values from `start` into `out`.
  void Compute(uint64_t start, uint64_t count, T* out) const noexcept {
    for (uint64_t i = 0; i < count; ++i) out[i] = At(start + i);
  }

 private:
  T first_;
  T increment_;
};

/// Where an implicit channel's parameters lie. Used at once and never kept.
using ImplicitParameterSource = GenerationParameterSource;

/// As `FindGenerationParameterSource`; `Status::BulkReadFailed` where there is no value sequence
/// to fall back on.
ImplicitParameterSource FindGenerationParameters(DataCache::ToInstDa& localColumn);

/// What an implicit bulk owns: the structure that converts to other types, the type the
/// parameters are stored in and the worker made for it.
class ImplicitWorkerHolder {
 public:
  /// Finds the parameters of the local column and makes the worker of their type.
  /// `Status::BulkReadFailed` when there are none, they cannot be read or their type cannot
  /// compute.
  void Create(DataCache::ToInstDa& localColumn);

  uint32_t StoredType() const noexcept { return storedType_; }

  /// `count` values from `start` into `buffer`, an array of the value type code `type` (1 .. 10,
  /// String or Time). A value that does not fit `type` is `Status::BulkReadFailed`.
  void Read(uint64_t start, uint64_t count, uint32_t type, void* buffer) const;
  double ReadFloat64(uint64_t position) const;

  /// The parameters in the stored type: first and increment, or first alone (`count` 1).
  void GetParameters(ValueArray& parameters, int32_t count) const;

 private:
  template <class F>
  void Visit(F&& action) const;

  DataCache::ToStructureDa* structure_ = nullptr;  // the store's; the bulk holds the store
  uint32_t storedType_ = 0;
  std::unique_ptr<tVirtualBase> worker_;
};

/// Whether an implicit worker could be made for parameters of the value type code `type`.
bool IsImplicitStoredType(uint32_t type) noexcept;

}  // namespace hv::orv
