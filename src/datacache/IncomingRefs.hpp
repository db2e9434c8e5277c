#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

namespace DataCache {

class ToInstDa;

/// One attribute of one instance that references a target through a relation without an inverse.
struct IncomingRef {
  ToInstDa* referrer;
  uint32_t attribute;  ///< 1-based index in the referrer's entity

  friend bool operator==(const IncomingRef&, const IncomingRef&) = default;
};

struct IncomingRefHash {
  std::size_t operator()(const IncomingRef& ref) const noexcept {
    return std::hash<const void*>()(ref.referrer) * 31 + ref.attribute;
  }
};

/// A target's incoming references without an inverse, each with the number of times that
/// attribute names the target: what deleting the target must clear, found without a scan.
using IncomingRefs = std::unordered_map<IncomingRef, uint32_t, IncomingRefHash>;

}  // namespace DataCache
