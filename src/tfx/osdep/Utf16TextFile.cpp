#include "tfx/osdep/Utf16TextFile.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/File.hpp"
#include "tfx/NumericCast.hpp"
#include "tfx/ThrowError.hpp"
#include "tfx/osdep/NarrowPath.hpp"

namespace hv::tfx::osdep {
namespace {

constexpr std::array<std::string_view, 6> kModes = {"rb", "rb+", "wb", "wb+", "ab", "ab+"};
constexpr std::array<unsigned char, 2> kByteOrderMark = {0xFF, 0xFE};
constexpr char16_t kNewline = u'\n';
constexpr std::size_t kChunk = 64 * 1024;
static_assert(kChunk % sizeof(char16_t) == 0, "a chunk holds whole units");

}  // namespace

Utf16TextFile::Utf16TextFile(const String& fileName, Mode mode)
    : stream_(platform::OpenStream(NarrowPath(fileName), kModes.at(static_cast<uint32_t>(mode)))) {
  if (!stream_) orv::ThrowError(u"cannot open file", orv::Status::FileError);
}

bool Utf16TextFile::Close() {
  if (!stream_) return true;
  return std::fclose(stream_.release()) == 0;
}

int32_t Utf16TextFile::Write(const String& text) {
  const int32_t units = NumericCast<int32_t>(text.length());
  if (!stream_) return -1;
  Turn(Direction::Writing);
  if (state_ == State::Unread) {
    std::fwrite(kByteOrderMark.data(), 1, kByteOrderMark.size(), stream_.get());
    state_ = State::Utf16;
  }
  std::size_t written = 0;
  if constexpr (std::endian::native == std::endian::little) {
    written = std::fwrite(text.c_str(), sizeof(char16_t), text.length(), stream_.get());
  } else {
    for (const char16_t unit : text) {
      const std::array<unsigned char, 2> bytes = {static_cast<unsigned char>(unit & 0xFF),
                                                  static_cast<unsigned char>(unit >> 8)};
      if (std::fwrite(bytes.data(), 1, bytes.size(), stream_.get()) != bytes.size()) break;
      ++written;
    }
  }
  return written == text.length() ? units : -1;
}

String Utf16TextFile::ReadLine() {
  if (AtEnd()) return String();
  String line;
  if (DetectByteOrderMark(line)) return line;
  char16_t unit = 0;
  while (ReadUnit(unit)) {
    line += unit;
    if (unit == kNewline) return line;
  }
  if (std::ferror(stream_.get())) return String();
  return line += kNewline;
}

String Utf16TextFile::ReadAll() {
  if (AtEnd()) return String();
  Turn(Direction::Reading);
  String text;
  DetectByteOrderMark(text);
  const std::size_t unitBytes = state_ == State::Utf16 ? 2 : 1;
  std::vector<unsigned char> bytes(kChunk);
  std::vector<char16_t> units(kChunk);
  // fread fills every chunk but the last, and a chunk holds whole units: none straddles two.
  for (;;) {
    const std::size_t count = std::fread(bytes.data(), 1, bytes.size(), stream_.get());
    const std::size_t made = count / unitBytes;  // a lone last byte is no unit
    for (std::size_t i = 0; i < made; ++i) {
      units[i] = unitBytes == 1 ? char16_t(bytes[i])
                                : static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
    text += String(units.data(), NumericCast<uint32_t>(made));  // keeps NUL units, unlike append
    if (count < bytes.size()) break;
  }
  return std::ferror(stream_.get()) ? String() : text;
}

bool Utf16TextFile::DetectByteOrderMark(String& text) {
  if (state_ != State::Unread || !stream_) return false;
  Turn(Direction::Reading);
  state_ = State::Bytes;
  const int first = std::getc(stream_.get());
  if (first == EOF) return false;
  if (first == kNewline) {
    text += kNewline;
    return true;
  }
  if (first != kByteOrderMark[0]) {
    text += char16_t(first);
    return false;
  }
  const int second = std::getc(stream_.get());
  if (second == kByteOrderMark[1]) {
    state_ = State::Utf16;
    return false;
  }
  text += char16_t(first);
  if (second == EOF) return false;
  text += char16_t(second);
  return second == kNewline;
}

bool Utf16TextFile::ReadUnit(char16_t& unit) {
  Turn(Direction::Reading);
  const int low = std::getc(stream_.get());
  if (low == EOF) return false;
  if (state_ != State::Utf16) {
    unit = char16_t(low);
    return true;
  }
  const int high = std::getc(stream_.get());
  if (high == EOF) return false;  // a lone last byte is no unit
  unit = static_cast<char16_t>(low | high << 8);
  return true;
}

bool Utf16TextFile::AtEnd() const { return !stream_ || std::feof(stream_.get()); }

void Utf16TextFile::Turn(Direction direction) {
  if (direction_ != Direction::None && direction_ != direction)
    std::fseek(stream_.get(), 0, SEEK_CUR);
  direction_ = direction;
}

}  // namespace hv::tfx::osdep
