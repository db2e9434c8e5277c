#include "measurement/BulkElements.hpp"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "orv/orv.h"
#include "tfx/StringBase.hpp"

namespace hv::orv {

// A time element is the data cache's `Timestamp` word for word: the fraction, then the seconds.
static_assert(sizeof(orvTime) == 16 && offsetof(orvTime, fraction) == 0 &&
              offsetof(orvTime, seconds) == 8);

DataCache::cErrCodeDa ReadElements(void* elements, DataCache::cValTypDa type, uint32_t count,
                                   const DataCacheCall& read) {
  if (type != DataCache::cValTypDa::Text) return read(elements);
  std::vector<tfx::String> texts(count);
  const DataCache::cErrCodeDa status = read(texts.data());
  if (status != DataCache::cErrCodeDa::Ok) return status;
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

}  // namespace hv::orv
