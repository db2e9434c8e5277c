#pragma once

#include <string>
#include <string_view>

#include "orv/IToolbox.hpp"
#include "orv/InterfacePtr.hpp"
#include "values/tObject.hpp"

namespace hv::orv {

/// Base64 coding of UInt8 containers. It holds no state, so any thread may use it.
class CToolbox final : public tObject<IToolbox> {
 public:
  /// -800 when there is no memory for it.
  static tInterfacePtr<IToolbox> Create();

  /// -1007 for a container of any type but UInt8.
  std::u16string EncodeBase64(IContainer* bytes) override;
  IContainer* DecodeBase64(std::u16string_view text) override;

 private:
  CToolbox() = default;
  ~CToolbox() override = default;
};

}  // namespace hv::orv
