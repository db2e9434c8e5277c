#pragma once

#include <cstdint>
#include <string_view>

#include "orv/Unknown.hpp"

namespace hv::orv {

class IContainer;

/// Moves and lists the files of stores through the format that knows them. Its operations are
/// serialised by a lock of its own.
class IFileControl : public IUnknown {
 public:
  static constexpr Guid kIid{
      0x729C8C03, 0x174D, 0x4150, {0x8C, 0xDF, 0xB8, 0x85, 0x90, 0x0E, 0x2B, 0x67}};

  /// Moves the files of the store at the absolute `source` to `destination`, never over an
  /// existing store. `progress` must be 0.
  virtual void Move(std::u16string_view source, std::u16string_view destination,
                    uint32_t progress) = 0;
  /// A new String container with the names of the files of the store at the absolute `path`;
  /// empty and untyped when there are none.
  virtual IContainer* ListFiles(std::u16string_view path) = 0;

 protected:
  ~IFileControl() = default;
};

}  // namespace hv::orv
