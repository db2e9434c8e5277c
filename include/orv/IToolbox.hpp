#pragma once

#include <string>
#include <string_view>

#include "orv/Unknown.hpp"

namespace hv::orv {

class IContainer;

/// Base64 coding of bytes. It holds no state.
class IToolbox : public IUnknown {
 public:
  static constexpr Guid kIid{
      0x710FD819, 0xC43C, 0x45F2, {0x99, 0x2B, 0x29, 0xFC, 0x75, 0x31, 0xEB, 0x17}};

  /// The bytes of a UInt8 container in base64, without line breaks; null gives the empty text.
  virtual std::u16string EncodeBase64(IContainer* bytes) = 0;
  /// A new UInt8 container with the bytes of the text; what is not base64 is skipped.
  virtual IContainer* DecodeBase64(std::u16string_view text) = 0;

 protected:
  ~IToolbox() = default;
};

}  // namespace hv::orv
