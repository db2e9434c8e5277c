// The container's flags: one 16-bit flag per value, a missing one counting as 15. The empty
// vector stands for all-valid, so a vector of nothing but 15 is never stored by the setters.
#include <algorithm>

#include "values/Container.hpp"
#include "values/ValueElements.hpp"

namespace hv::orv {
namespace {

constexpr auto kInt32 = static_cast<uint32_t>(ValueType::Int32);

}  // namespace

void CContainer::CheckFlagsAllowed() const {
  const uint32_t type = value_.GetType();
  if (type == static_cast<uint32_t>(ValueType::Instance) ||
      type == static_cast<uint32_t>(ValueType::Store)) {
    ThrowError(u"no flags", Status::NoFlags);
  }
}

void CContainer::FitFlags() {
  const uint32_t size = Size();
  if (flags_.size() == size) return;
  if (flags_.size() > size) {
    while (flags_.size() > size) flags_.pop_back();
    return;
  }
  tfx::Vector<uint16_t> fitted(flags_);
  fitted.reserve(size);
  while (fitted.size() < size) fitted.push_back(kFlagValid);
  flags_.swap(fitted);
}

void CContainer::StoreFlags(std::span<const uint16_t> flags) {
  tfx::Vector<uint16_t> kept;
  if (!std::all_of(flags.begin(), flags.end(), [](uint16_t f) { return f == kFlagValid; })) {
    kept.reserve(static_cast<uint32_t>(flags.size()));
    for (const uint16_t flag : flags) kept.push_back(flag);
  }
  flags_.swap(kept);
  flagsSet_ = true;
}

uint16_t CContainer::GetScalarFlag() {
  CheckFlagsAllowed();
  if (Size() == 0) ThrowError(u"Container is empty", Status::NoData);
  return flags_.empty() ? kFlagValid : flags_[0];
}

uint16_t* CContainer::GetArrayFlag() {
  CheckFlagsAllowed();
  if (Size() == 0) ThrowError(u"Container is empty", Status::NoData);
  FitFlags();
  return flags_.data();
}

void CContainer::CopyToArrayFlag(uint16_t* target) {
  CheckFlagsAllowed();
  if (Size() != 0 && target == nullptr) {
    ThrowError(u"targetArray pointer is NULL", Status::InvalidArgument);
  }
  FitFlags();
  std::copy(flags_.begin(), flags_.end(), target);
}

void CContainer::SetScalarFlag(uint16_t flag) { SetArrayFlag(&flag, 1); }

void CContainer::SetArrayFlag(const uint16_t* flags, uint32_t count) {
  CheckFlagsAllowed();
  if (flags == nullptr || count == 0) return;
  const bool needsValues = value_.GetType() == 0;
  if (!ElementsFit(static_cast<uint32_t>(ValueType::UInt16), count) ||
      (needsValues && !ElementsFit(kInt32, count))) {
    ThrowError(u"SetArrayFlag: too many flags for one container", Status::InvalidArgument);
  }
  const std::span<const uint16_t> given(flags, count);
  // Flags need values to belong to: an untyped container gets Int32 zeros.
  if (needsValues) {
    ValueArray zeros;
    ValueArray::WriteGuard guard(zeros);
    if (guard.Begin(kInt32, static_cast<int32_t>(count)) == nullptr) {
      ThrowError(u"Out of memory", Status::OutOfMemory);
    }
    guard.Commit(static_cast<int32_t>(count));
    StoreFlags(given);
    value_.Swap(zeros);
    return;
  }
  StoreFlags(given);
}

}  // namespace hv::orv
