#pragma once

// Little-endian numbers and serialised strings in the blobs of a store file. The reader trusts
// nothing: every count is checked against the bytes that are left before it is used, and a
// failure is thrown as `Damaged` with its cause, for the caller to report with the file's name.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "tfx/StringBase.hpp"
#include "vrk/plugins/rwf/Damaged.hpp"

namespace vrk::rwf {

// The blobs hold numbers as the processor does: the file's bytes are read straight into values.
static_assert(std::endian::native == std::endian::little);

/// Appends to a byte vector.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::byte>& out) : out_(out) {}

  template <class T>
  requires std::is_trivially_copyable_v<T>
  void Put(const T& value) {
    const auto* bytes = reinterpret_cast<const std::byte*>(&value);
    out_.insert(out_.end(), bytes, bytes + sizeof(T));
  }
  void PutBytes(const void* data, std::size_t count) {
    const auto* bytes = static_cast<const std::byte*>(data);
    out_.insert(out_.end(), bytes, bytes + count);
  }
  /// The serialised form of the string: its byte count, then its text.
  void PutString(const hv::tfx::String& text) {
    const std::size_t at = out_.size();
    out_.resize(at + text.SerializedSize());
    auto* cursor = reinterpret_cast<uint8_t*>(out_.data() + at);
    text.Serialize(cursor, reinterpret_cast<const uint8_t*>(out_.data() + out_.size()));
  }

 private:
  std::vector<std::byte>& out_;
};

/// Reads from a blob that it does not own.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::byte> bytes)
      : p_(bytes.data()), end_(p_ + bytes.size()) {}

  std::size_t Left() const noexcept { return static_cast<std::size_t>(end_ - p_); }
  bool AtEnd() const noexcept { return p_ == end_; }

  template <class T>
  requires std::is_trivially_copyable_v<T> T Get() {
    if (Left() < sizeof(T)) ThrowDamaged(u"a record ends before its values");
    T value;
    std::memcpy(&value, p_, sizeof(T));
    p_ += sizeof(T);
    return value;
  }
  /// The next `count` elements of `size` bytes, after checking that they are there.
  std::span<const std::byte> Take(uint64_t count, std::size_t size) {
    if (size != 0 && count > Left() / size) ThrowDamaged(u"a record ends before its values");
    const std::span<const std::byte> taken(p_, static_cast<std::size_t>(count) * size);
    p_ += taken.size();
    return taken;
  }
  hv::tfx::String GetString();

 private:
  const std::byte* p_;
  const std::byte* end_;
};

}  // namespace vrk::rwf
