#pragma once

#include <cstdint>

#include "orv/IBulk.hpp"

namespace hv::orv {

/// The generic `IBulkFct` of a channel bulk, built on the object's own `IBulkScalar` and `IBulk`,
/// which it reaches through `QueryInterface` on its own face (released before each operation
/// returns). It has no fields; a class joins it with `tChannelBulk` and replaces what it does
/// better, above all the two computations below.
///
/// Locking: none of its own. Every value is read through the bulk's locked scalar operations, so
/// one scan runs under many short lock periods and may see another thread's write in between.
class CBulkFct : public IBulkFct {
 public:
  /// Context: the object's `IBulkScalar`, with no reference held for the caller; functions: the
  /// four `Scalar*` below, which never throw.
  void GetGetFloat64Function(void*& context, BulkGetFloat64Function& function) override;
  void GetPutFloat64Function(void*& context, BulkPutFloat64Function& function) override;
  void GetGetInt16Function(void*& context, BulkGetInt16Function& function) override;
  void GetPutInt16Function(void*& context, BulkPutInt16Function& function) override;
  /// The object's `Size64`.
  uint64_t GetNumberOfValues() override;
  /// `CalcPartChannelCharacteristics` with mode 0x30000 for a plain scan, 0x30001 otherwise.
  bool GetPartMinMax(uint64_t start, uint64_t end, bool plainScan, double& minimum,
                     double& maximum) override;
  /// Refuses a `sizeToCheck` beyond the length with `Status::InvalidArgument`, then runs
  /// `CalcChannelCharacteristics` over the first `sizeToCheck` values (all for 0).
  void GetChannelCharacteristics(uint64_t sizeToCheck, int32_t reserved, double x, double& minimum,
                                 double& maximum, uint32_t& monotony, uint32_t& invalid) override;
  bool GetPartChannelCharacteristics(uint64_t start, uint64_t end, uint32_t mode, double x,
                                     double& minimum, double& maximum, double& mean) override;

  /// Minimum, maximum and running mean of [start, end); NaN for each when nothing is counted.
  /// `mode & 6` 0: every value counts, NaN included. Otherwise NaN, infinite values and values
  /// `AlmostEqual` to `x` are skipped, and with `mode & 6` 2 also values whose flag & 15 is not
  /// 15. True when computed.
  virtual bool CalcPartChannelCharacteristics(uint64_t start, uint64_t end, uint32_t mode, double x,
                                              double& minimum, double& maximum, double& mean);
  /// Minimum, maximum and monotony of the first `count` values (`kMonotony*`), skipping values
  /// whose flag & 15 is not 15, NaN, infinite values and values `AlmostEqual` to `x`; `invalid`
  /// is 1 when one was skipped. `reserved` is ignored.
  virtual void CalcChannelCharacteristics(uint64_t count, int32_t reserved, double x,
                                          double& minimum, double& maximum, uint32_t& monotony,
                                          uint32_t& invalid);

  /// The accessors handed out by the base: the context is an `IBulkScalar`, the position counts
  /// from 1. A failed read gives NaN (or a value whose flag & 15 is not 15) and flag 0; a failed
  /// write is dropped.
  static double ScalarGetFloat64(uint32_t position, void* context) noexcept;
  static void ScalarPutFloat64(uint32_t position, void* context, double value) noexcept;
  static int16_t ScalarGetInt16(uint32_t position, void* context) noexcept;
  static void ScalarPutInt16(uint32_t position, void* context, int16_t value) noexcept;

  static constexpr uint32_t kMonotonyNeither = 0;
  static constexpr uint32_t kMonotonyRising = 1;
  static constexpr uint32_t kMonotonyFalling = 2;
  static constexpr uint32_t kMonotonyConstant = 3;

 protected:
  CBulkFct() = default;
  ~CBulkFct() = default;
  CBulkFct(const CBulkFct&) = delete;
  CBulkFct& operator=(const CBulkFct&) = delete;
};

}  // namespace hv::orv
