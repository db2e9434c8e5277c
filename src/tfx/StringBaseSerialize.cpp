// The serialised form of the strings in a caller's byte buffer.
//
// Wide: a u32 byte count, then the text in the library's UTF-8 form (tfx/Utf8.hpp), no NUL.
// Narrow: a u32 holding length + 1, then the bytes and a NUL.
#include "tfx/ByteBuffer.hpp"
#include "tfx/StringBase.hpp"
#include "tfx/StringBlock.hpp"
#include "tfx/Utf8.hpp"

namespace hv::tfx {
namespace {

// The largest byte count of a wide string's text, so that the whole form fits 32 bits.
constexpr uint32_t kMaxTextBytes = 0xFFFFFFFB;

}  // namespace

template <class Unit, class CodePage>
uint32_t StringBase<Unit, CodePage>::SerializedSize() const {
  if constexpr (kWide) {
    return 4 + static_cast<uint32_t>(Utf8Length(begin_, end_, kMaxTextBytes));
  } else {
    const uint64_t size = uint64_t{length()} + 5;
    return size > 0xFFFFFFFF ? 0xFFFFFFFF : static_cast<uint32_t>(size);
  }
}

// A text too long for the form is refused like a buffer too small, before anything is written.
template <class Unit, class CodePage>
void StringBase<Unit, CodePage>::Serialize(uint8_t*& cursor, const uint8_t* end) const {
  const auto room = static_cast<uint64_t>(end - cursor);
  if constexpr (kWide) {
    const uint64_t bytes = Utf8Length(begin_, end_);
    if (bytes > kMaxTextBytes || room < 4 + bytes) throw exception::BufferOverflow();
    uint8_t* p = cursor;
    WriteBytes(p, end, static_cast<uint32_t>(bytes));
    cursor = EncodeUtf8(begin_, end_, p);
  } else {
    if (room < uint64_t{length()} + 5) throw exception::BufferOverflow();
    uint8_t* p = cursor;
    WriteBytes(p, end, length() + 1);
    WriteBytes(p, end, begin_, length() + 1);  // the NUL too
    cursor = p;
  }
}

template <class Unit, class CodePage>
void StringBase<Unit, CodePage>::Deserialize(const uint8_t*& cursor, const uint8_t* end) {
  const uint8_t* p = cursor;
  uint32_t bytes = 0;
  ReadBytes(p, end, bytes);
  if (static_cast<uint64_t>(end - p) < bytes) throw exception::DeserializationError();
  if constexpr (kWide) {
    const uint32_t units = Utf8CharCount(p, bytes);  // validates all before anything changes
    if (Keeps(units)) {
      end_ = DecodeUtf8(p, bytes, begin_);
      *end_ = 0;
    } else {
      Unit* block = detail::AllocateUnits<Unit>(units);
      DecodeUtf8(p, bytes, block);
      Free(begin_);
      Install(block, units);
    }
  } else {
    if (bytes == 0 || p[bytes - 1] != 0) throw exception::DeserializationError();
    AssignUnits(reinterpret_cast<const Unit*>(p), bytes - 1);
  }
  cursor = p + bytes;
}

#define HV_INSTANTIATE(U, C)                                                  \
  template uint32_t StringBase<U, C>::SerializedSize() const;                 \
  template void StringBase<U, C>::Serialize(uint8_t*&, const uint8_t*) const; \
  template void StringBase<U, C>::Deserialize(const uint8_t*&, const uint8_t*);

// An explicit instantiation names the class by its template-id, not by an alias.
HV_INSTANTIATE(char16_t, AnsiCodePage)
HV_INSTANTIATE(char, AnsiCodePage)
HV_INSTANTIATE(char, AsciiCodePage)
#undef HV_INSTANTIATE

}  // namespace hv::tfx
