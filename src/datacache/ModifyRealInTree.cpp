/*
 * Replaces one real value by another throughout an instance and the instances it owns, in Float64
 * columns and Float64 instance attributes. The whole walk is one journaled operation, so a failure
 * part-way puts back the replacements already made.
 */
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "datacache/InstanceTree.hpp"
#include "datacache/Operation.hpp"

namespace DataCache {
namespace {

/// Values read at a time: a bounded buffer, whatever the column's length.
constexpr int32_t kBlock = 4096;
constexpr uint64_t kMaxPosition = std::numeric_limits<int32_t>::max();

struct Replacement {
  double oldValue;
  double newValue;

  // Compares bits, so 0.0 does not match -0.0. A NaN, which equals nothing under ==, matches every
  // NaN whatever its bits.
  bool Matches(double v) const noexcept {
    return std::isnan(oldValue) ? std::isnan(v)
                                : std::bit_cast<uint64_t>(v) == std::bit_cast<uint64_t>(oldValue);
  }
};

cErrCodeDa ReplaceInColumn(ToInstDa& instance, uint32_t index, const Replacement& r) {
  uint64_t length = 0;
  cErrCodeDa status = instance.CountValues64(index, length);
  std::array<double, kBlock> block;
  // Positions are 1-based. A length of 5000 is read as 1 to 4096, then 904 values from 4097; a
  // length of 0 reads nothing.
  for (uint64_t first = 1; status == Err::Ok && first <= length; first += kBlock) {
    const auto n = static_cast<int32_t>(std::min<uint64_t>(kBlock, length - first + 1));
    status = instance.GetVal64(index, first, n, block.data(), cValTypDa::Float64);
    // Each run of matching set values is one write.
    for (int32_t i = 0; status == Err::Ok && i < n;) {
      auto matches = [&](int32_t k) {
        // The buffer alone cannot tell a set value from an unset one, so a match must also be set.
        return r.Matches(block[k]) && instance.IsValueSet64(index, first + k);
      };
      if (!matches(i)) {
        ++i;
        continue;
      }
      int32_t end = i + 1;
      while (end < n && matches(end)) ++end;
      // Writes take 32-bit positions; a longer column (left in its file) cannot be written there.
      if (first + static_cast<uint64_t>(i) > kMaxPosition) return Err::BadPosition;
      // With first 4097, i 2 and end 5, this writes 3 values from position 4099. A run that
      // crosses a block edge takes two writes.
      status = instance.InitChannelValues(index, static_cast<int32_t>(first) + i, end - i,
                                          &r.newValue, cValTypDa::Float64);
      i = end;
    }
  }
  return status;
}

cErrCodeDa ReplaceInInstanceAttributes(ToInstDa& instance, const Replacement& r) {
  uint32_t count = 0;
  // The first call only asks for the count, the second fills the names.
  cErrCodeDa status = instance.ListInstanceAttributes(nullptr, 0, count);
  std::vector<String> names(count);
  if (status == Err::Ok) status = instance.ListInstanceAttributes(names.data(), count, count);
  for (const String& name : names) {
    if (status != Err::Ok) break;
    double v = 0;
    if (instance.GetInstanceAttributeType(name.view()) != cValTypDa::Float64 ||
        instance.GetInstanceAttribute(name.view(), &v, cValTypDa::Float64) != Err::Ok ||
        !r.Matches(v)) {
      // An attribute of another type, or one that cannot be read, is passed over and does not end
      // the walk.
      continue;
    }
    status = instance.SetInstanceAttribute(name.view(), &r.newValue, cValTypDa::Float64);
  }
  return status;
}

}  // namespace

cErrCodeDa ModifyRealInTree(ToInstDa* root, double oldValue, double newValue) {
  if (root == nullptr) return Err::WrongEntity;
  if (root->IsDeleted()) return Err::InstanceDeleted;
  const Replacement r{oldValue, newValue};
  // Identical bits leave nothing to change.
  if (std::bit_cast<uint64_t>(oldValue) == std::bit_cast<uint64_t>(newValue)) return Err::Ok;
  return Guarded(*root->GetDastru(), true, [&] {
    for (ToInstDa* instance : OwnedTree(*root)) {
      const ToEntityDa& entity = *instance->GetMyEntity();
      for (uint32_t index = 1; index <= entity.CountAttributes(); ++index) {
        // Attribute indices start at 1, GetAttributeAt counts from 0.
        const IAttributeDa& attribute = *entity.GetAttributeAt(index - 1);
        if (attribute.StoredType() != cValTypDa::Float64) continue;
        const cErrCodeDa status = ReplaceInColumn(*instance, index, r);
        if (status != Err::Ok) return status;
      }
      const cErrCodeDa status = ReplaceInInstanceAttributes(*instance, r);
      if (status != Err::Ok) return status;
    }
    return Err::Ok;
  });
}

}  // namespace DataCache
