/*
 * Converts UInt8 containers to Base64 text and back. Having no bytes is not an error in either
 * direction: a null or empty container gives empty text, and text without bytes gives an empty
 * container.
 */
#include "store/Toolbox.hpp"

#include <algorithm>
#include <cstdint>
#include <new>
#include <span>
#include <vector>

#include "orv/IContainer.hpp"
#include "orv/ValueType.hpp"
#include "tfx/ThrowError.hpp"
#include "util/Base64.hpp"
#include "values/Container.hpp"

namespace hv::orv {

tInterfacePtr<IToolbox> CToolbox::Create() {
  CToolbox* toolbox = new (std::nothrow) CToolbox();
  // The non-throwing `new` reports failure as null, which becomes the library's own error here.
  if (toolbox == nullptr) {
    ThrowError(u"cannot create IToolbox object --> out of memory", Status::OutOfMemory);
  }
  return tInterfacePtr<IToolbox>::Adopt(toolbox);
}

std::u16string CToolbox::EncodeBase64(IContainer* bytes) {
  if (bytes == nullptr) return {};
  // Tested before the size, so an empty container of another type is refused too.
  if (bytes->GetType() != static_cast<uint32_t>(ValueType::UInt8)) {
    ThrowError(u"container not of correct datatype", Status::InvalidArgument);
  }
  const uint32_t size = bytes->Size();
  if (size == 0) return {};
  return util::EncodeBase64(std::span<const uint8_t>(bytes->GetArrayUInt8(), size));
}

IContainer* CToolbox::DecodeBase64(std::u16string_view text) {
  const std::vector<uint8_t> decoded = util::DecodeBase64(text);
  auto container = tInterfacePtr<IContainer>::Adopt(
      CreateTypedContainer(static_cast<uint32_t>(ValueType::UInt8), 0));
  if (!decoded.empty()) {
    // A container counts its values in 32 bits.
    const auto count = static_cast<uint32_t>(decoded.size());
    // A size of 4294967297 would be cut to 1 by the cast; the comparison catches that.
    if (count != decoded.size()) ThrowError(u"Out of memory", Status::OutOfMemory);
    // Must come before the copy, which writes into exactly `count` existing elements.
    container->Resize(count);
    std::copy(decoded.begin(), decoded.end(), container->GetWritableArrayUInt8());
  }
  return container.Detach();
}

}  // namespace hv::orv
