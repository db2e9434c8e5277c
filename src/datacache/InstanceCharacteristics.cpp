/*
 * Computes minimum, maximum, mean and monotony over a range of a numeric attribute, and tells
 * whether values were skipped. The range is walked in blocks: values come either straight from the
 * column or through Read, flags from an attribute that may belong to another instance, and both go
 * into one CharacteristicsScan that carries the state from block to block. The results are copied
 * out after the last block, so a call that returns an error leaves the caller's variables as they
 * were.
 */
#include <algorithm>
#include <array>

#include "datacache/ChannelCharacteristics.hpp"
#include "datacache/Structure.hpp"
#include "orv/ValueType.hpp"

namespace DataCache {
namespace {

/// Values and flags examined at a time: the scan's memory is bounded, whatever the range.
constexpr uint64_t kBlock = 4096;

// Goes by the declared type. The default branch refuses everything else, so a type added to the
// enum stays refused until it is listed here.
bool IsNumeric(const IAttributeDa& attribute) {
  using enum cValTypDa;
  switch (attribute.GetType()) {
    case UInt8:
    case Int8:
    case Int16:
    case UInt16:
    case Int32:
    case UInt32:
    case Int64:
    case UInt64:
    case Float32:
    case Float64:
      return true;
    default:
      return false;
  }
}

}  // namespace

cErrCodeDa ToInstDa::GetPartChannelCharacteristics(uint32_t index, uint64_t first, uint64_t last,
                                                   int32_t mode, double noValue,
                                                   ToInstDa* flagSource, uint32_t flagIndex,
                                                   double& minimum, double& maximum, double& mean,
                                                   uint32_t& monotony, uint32_t& invalid) {
  const IAttributeDa* attribute = Attribute(index);
  if (attribute == nullptr) return Err::NoSuchAttribute;
  if (!IsNumeric(*attribute)) return Err::PairNotSupported;
  // The mode arrives as a plain integer and is checked before the cast, so the scan is built with
  // one of these two modes.
  if (mode != static_cast<int32_t>(EvaluationMode::Plain) &&
      mode != static_cast<int32_t>(EvaluationMode::Filtered)) {
    return Err::BadMode;
  }
  // Positions count from 1; refusing 0 here keeps the first - 1 below from wrapping around.
  if (first == 0) return Err::BadPosition;
  const auto evaluation = static_cast<EvaluationMode>(mode);
  // Without a flags attribute every flag is valid, as positions beyond the stored flags are.
  const IAttributeDa* flags = nullptr;
  if (evaluation == EvaluationMode::Filtered && flagSource != nullptr && flagIndex != 0) {
    flags = flagSource->Attribute(flagIndex);
    if (flags == nullptr) return Err::NoSuchAttribute;
    if (!IsNumeric(*flags)) return Err::PairNotSupported;
  }
  // An empty range (first beyond last) reads nothing, wherever it lies.
  const bool empty = first > last;
  if (!empty && last > Length(*attribute)) return Err::NoData;
  // A 0-based exclusive end: first 3 and last 5 give a loop from 2 to 5, three values. For an
  // empty range it equals the start, so the loop body does not run.
  const uint64_t end = empty ? first - 1 : last;

  CharacteristicsScan scan(evaluation, noValue);
  try {
    const uint64_t storedFlags = flags ? flagSource->Length(*flags) : 0;
    const ValueColumn* column = FindColumn(index);
    std::array<double, kBlock> values;
    std::array<int16_t, kBlock> flagBlock;
    uint64_t n = 0;
    // `n` lives outside the loop because the step uses it: 10000 values are taken as 4096, 4096
    // and 1808.
    for (uint64_t at = first - 1; at < end; at += n) {
      n = std::min(kBlock, end - at);
      std::span<const double> block;
      // Decided anew for each block: one unset position sends its block through Read, while other
      // blocks of the same column can still be used in place.
      if (column != nullptr && !column->IsExternal() && column->Type() == cValTypDa::Float64 &&
          !column->Mask().AnyUnset(at, n)) {
        // Stored as they are read: no conversion, so no copy either.
        block = std::span(std::get<Run<double>>(column->Data())).subspan(at, n);
      } else {
        const cErrCodeDa read =
            Read(*attribute, at, static_cast<int32_t>(n), values.data(), cValTypDa::Float64);
        if (read != Err::Ok) return read;
        block = std::span(values).first(n);
      }
      std::span<const int16_t> flagSpan;
      if (flags != nullptr) {
        // With 5000 stored flags, a full block at 4096 reads 904 of them. The comparison comes
        // first because storedFlags - at would wrap for a block beyond the last flag.
        const uint64_t stored = at < storedFlags ? std::min(n, storedFlags - at) : 0;
        if (stored > 0) {
          const cErrCodeDa read = flagSource->Read(*flags, at, static_cast<int32_t>(stored),
                                                   flagBlock.data(), cValTypDa::Int16);
          if (read != Err::Ok) return read;
        }
        // The buffer is reused, so without this the tail would still hold flags of the block
        // before.
        std::fill(flagBlock.begin() + static_cast<std::ptrdiff_t>(stored),
                  flagBlock.begin() + static_cast<std::ptrdiff_t>(n),
                  static_cast<int16_t>(hv::orv::kFlagValid));
        flagSpan = std::span(flagBlock).first(n);
      }
      scan.Add(block, flagSpan);
    }
  } catch (const std::bad_alloc&) {
    return Err::OutOfMemory;
  }
  minimum = scan.Minimum();
  maximum = scan.Maximum();
  mean = scan.Mean();
  monotony = static_cast<uint32_t>(scan.GetMonotony());
  invalid = scan.SkippedAny() ? 1 : 0;
  return Err::Ok;
}

}  // namespace DataCache
