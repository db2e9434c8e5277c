/*
 * Carries element blocks between containers and the data cache, and holds the checks that come
 * before such a move. Reads and writes run a callback given by the caller: for text it works on a
 * temporary row of data-cache strings, otherwise directly on the container's block. The checks
 * throw before the callback or an allocation is reached, while the moves hand the callback's
 * status back and leave its meaning to the caller.
 */
#include "measurement/BulkElements.hpp"

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "orv/ValueType.hpp"
#include "orv/orv.h"
#include "tfx/StringBase.hpp"
#include "tfx/ThrowError.hpp"
#include "util/Timestamp.hpp"
#include "values/Container.hpp"
#include "values/ValueElements.hpp"

namespace hv::orv {

// A time element is the data cache's `Timestamp` word for word: the fraction, then the seconds.
static_assert(sizeof(orvTime) == 16 && offsetof(orvTime, fraction) == 0 &&
              offsetof(orvTime, seconds) == 8);

DataCache::cErrCodeDa ReadElements(void* elements, DataCache::cValTypDa type, uint32_t count,
                                   const DataCacheCall& read) {
  if (type != DataCache::cValTypDa::Text) return read(elements);
  std::vector<tfx::String> texts(count);
  const DataCache::cErrCodeDa status = read(texts.data());
  // After a failed text read the container's elements are still as they were, because only a
  // complete row is copied over.
  if (status != DataCache::cErrCodeDa::Ok) return status;
  // The strings are assigned, not constructed, so the block must already hold `count` live
  // `std::u16string` objects.
  auto* target = static_cast<std::u16string*>(elements);
  for (const tfx::String& text : texts) *target++ = std::u16string(text.view());
  return status;
}

DataCache::cErrCodeDa WriteElements(const void* elements, DataCache::cValTypDa type, uint32_t count,
                                    const DataCacheWrite& write) {
  if (type != DataCache::cValTypDa::Text) return write(elements);
  const std::span source(static_cast<const std::u16string*>(elements), count);
  std::vector<tfx::String> texts;
  texts.reserve(source.size());
  for (const std::u16string& text : source) texts.emplace_back(std::u16string_view(text));
  return write(texts.data());
}

CContainer& ContainerToWrite(IContainer* values) {
  // The cast gives null for a null pointer as well, so a missing container gets the same refusal
  // as a foreign one.
  auto* own = dynamic_cast<CContainer*>(values);
  if (own == nullptr) ThrowError(u"The container object is not valid", Status::InvalidContainer);
  return *own;
}

uint32_t TypeToWrite(uint32_t containerType) noexcept {
  return containerType == static_cast<uint32_t>(ValueType::Enum)
             ? static_cast<uint32_t>(ValueType::String)
             : containerType;
}

int32_t PositionToWrite(uint64_t index) {
  // Index 2147483646 is the last accepted one and gives position 2147483647; for the next index
  // the addition would leave the 32-bit range.
  if (index >= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
    ThrowError(u"Bulk::SetValues failed for attribute ", Status::BulkWriteFailed);
  }
  return static_cast<int32_t>(index + 1);
}

void CheckRangeToRead(uint64_t start, uint64_t count, uint64_t length) {
  // Testing `start` first keeps `length - start` from wrapping, and no sum is formed that could
  // overflow. With length 10, start 8 and count 3 are refused because 3 > 2, while start 10 and
  // count 0 pass.
  if (start > length || count > length - start) {
    ThrowError(u"Bulk::GetValues failed for attribute ", Status::BulkReadFailed);
  }
}

void CheckWindowFits(uint32_t type, uint64_t count) {
  if (!ElementsFit(type, count)) {
    ThrowError(u"Bulk::GetValues failed for attribute ", Status::BulkReadFailed);
  }
}

orvTime ToInterfaceTime(const util::Timestamp& time) noexcept {
  return {time.Fraction(), time.Seconds()};
}

}  // namespace hv::orv
