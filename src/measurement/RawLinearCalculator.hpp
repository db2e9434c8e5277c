#pragma once

#include <cstdint>
#include <memory>

#include "util/conv/ValueTypeDa.hpp"

namespace DataCache {
class ToInstDa;
class ToStructureDa;
}  // namespace DataCache

namespace hv::orv {

/// The common base of the objects that compute a channel's values (raw-linear calculators,
/// implicit workers): only a virtual destructor, so that an owner deletes them without knowing
/// the value type they were made for.
class tVirtualBase {
 public:
  tVirtualBase() = default;
  tVirtualBase(const tVirtualBase&) = delete;
  tVirtualBase& operator=(const tVirtualBase&) = delete;
  virtual ~tVirtualBase() = default;
};

/// The scaling of a raw-linear channel: value = raw * factor + offset, the product first.
///
/// The calculator keeps only the two parameters. The instance that holds the raw values is
/// handed in on every read by the bulk, which has just checked that it still exists, so no
/// pointer into the data cache outlives a deletion or a rollback.
class tRawLinearCalculatorBase : public tVirtualBase {
 public:
  tRawLinearCalculatorBase() = default;

  double Offset() const noexcept { return offset_; }
  double Factor() const noexcept { return factor_; }
  void SetParameters(double offset, double factor) noexcept {
    offset_ = offset;
    factor_ = factor;
  }

  double Scale(double raw) const noexcept { return raw * factor_ + offset_; }
  /// Scales `count` values in place.
  void Scale(double* values, uint64_t count) const noexcept;

  /// Reads `count` raw values from the 0-based `start` as Float64 and scales them. False when
  /// the data cache refuses the read. The caller holds the store lock.
  bool ReadScaled(DataCache::ToInstDa& valueInstance, uint32_t valuesIndex, uint64_t start,
                  int32_t count, double* out) const;

  /// Scales the minimum, maximum and mean of raw values; a negative factor swaps the first two.
  void ScaleRange(double& minimum, double& maximum, double& mean) const noexcept;
  /// Scales minimum and maximum, and turns the raw monotony into the scaled one: a negative
  /// factor swaps ascending (1) and descending (2), a factor of 0 makes every channel
  /// constant (3).
  void ScaleCharacteristics(double& minimum, double& maximum, uint32_t& monotony) const noexcept;

 private:
  double offset_ = 0.0;
  double factor_ = 0.0;
};

/// One class per raw value type. The raw values are always read as Float64, so the type gives
/// each raw type a class of its own and changes nothing else.
template <class T>
class tRawLinearCalculator final : public tRawLinearCalculatorBase {};

/// What a raw-linear bulk owns for its scaling: the structure that converts the scaled values to
/// other types, the raw value type and the calculator made for it.
struct RawLinearCalculatorHolder {
  DataCache::ToStructureDa* structure = nullptr;  // the store's; the bulk holds the store
  uint32_t rawType = 0;
  std::unique_ptr<tRawLinearCalculatorBase> calculator;

  /// Reads `count` scaled values from `start` into `buffer`, an array of the value type code
  /// `type`. False when the data cache refuses the raw values. A scaled value that does not fit
  /// `type` is `Status::BulkReadFailed`.
  bool ReadConverted(DataCache::ToInstDa& valueInstance, uint32_t valuesIndex, uint64_t start,
                     int32_t count, uint32_t type, void* buffer) const;
};

/// Fills the holder for the local column's raw values of `rawType`: reads the two
/// "generation_parameters" (`Status::BulkReadFailed` when they cannot be read) and makes the
/// calculator of the raw type (`Status::BulkReadFailed` for a type that cannot be scaled).
void CreateRawLinearCalculator(RawLinearCalculatorHolder& holder, DataCache::ToInstDa& localColumn,
                               uint32_t rawType);

/// Converts `count` computed values of the data-cache type `from` into `buffer`, an array of the
/// value type code `type` as a container holds it (texts as `std::u16string`), with the
/// structure's converter. A value that does not fit `type` is `Status::BulkReadFailed`: a
/// computed channel never hands out a 0 in its place.
void ConvertComputedValues(const DataCache::ToStructureDa& structure, const void* values,
                           DataCache::cValTypDa from, int32_t count, uint32_t type, void* buffer);

}  // namespace hv::orv
