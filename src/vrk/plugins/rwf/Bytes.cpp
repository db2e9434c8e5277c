#include "vrk/plugins/rwf/Bytes.hpp"

#include "tfx/Exception.hpp"

namespace vrk::rwf {

hv::tfx::String ByteReader::GetString() {
  hv::tfx::String text;
  const auto* cursor = reinterpret_cast<const uint8_t*>(p_);
  try {
    // The string checks its byte count against the bytes left before it allocates.
    text.Deserialize(cursor, reinterpret_cast<const uint8_t*>(end_));
  } catch (const hv::tfx::exception::Exception&) {
    ThrowDamaged(u"a text is cut short or not in the library's UTF-8 form");
  }
  p_ = reinterpret_cast<const std::byte*>(cursor);
  return text;
}

}  // namespace vrk::rwf
