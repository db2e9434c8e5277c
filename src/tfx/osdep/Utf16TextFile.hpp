#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "tfx/StringBase.hpp"

namespace hv::tfx::osdep {

/// A text file written as little-endian UTF-16 behind a byte-order mark, and read back as UTF-16
/// when it starts with that mark, else byte by byte, each byte one unit of the same value.
///
/// Written texts follow one another with nothing between them. The first write of an object that
/// has not read puts the mark first, also at the end of a file opened for appending.
class Utf16TextFile {
 public:
  enum class Mode : uint32_t {
    Read,          // "rb"
    ReadUpdate,    // "rb+"
    Write,         // "wb"
    WriteUpdate,   // "wb+"
    Append,        // "ab"
    AppendUpdate,  // "ab+"
  };

  /// -4200 "cannot open file" when it cannot be opened.
  Utf16TextFile(const String& fileName, Mode mode);
  Utf16TextFile(const Utf16TextFile&) = delete;
  Utf16TextFile& operator=(const Utf16TextFile&) = delete;
  ~Utf16TextFile() = default;  // closes a stream that is still open, without asking how it went

  /// Closes the file; false when what was written could not all reach it.
  bool Close();

  /// The number of units written, or -1 when not all of them were.
  int32_t Write(const String& text);

  /// The next line with its newline; a last line without one gets one. Once the end of the file
  /// has been met, and after a failure, the empty text.
  String ReadLine();
  /// All from here to the end; the empty text after a failure.
  String ReadAll();

  /// Reads the start of the file, only on the first read: consumes a byte-order mark and chooses
  /// UTF-16, else chooses bytes and appends the units read to `text`. True when they end a line.
  bool DetectByteOrderMark(String& text);

 private:
  enum class State : uint32_t { Unread, Utf16, Bytes };
  enum class Direction { None, Reading, Writing };

  struct Closer {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
  };

  bool ReadUnit(char16_t& unit);
  bool AtEnd() const;
  void Turn(Direction direction);

  std::unique_ptr<std::FILE, Closer> stream_;
  State state_ = State::Unread;
  Direction direction_ = Direction::None;  // a C stream must seek between reading and writing
};

}  // namespace hv::tfx::osdep
