#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orv/Unknown.hpp"

namespace hv::orv {

class IContainer;
class IInstance;
class IServerStore;

/// What a store of the server store type passes to and from the server interface of its plug-in.
/// Every store answers this face; on a store of any other type each operation fails with
/// `Status::InvalidStore`. The pointer-sized and 32-bit arguments mean what the plug-in says; the
/// store hands them on unchanged.
class IStoreSorvSupport : public IUnknown {
 public:
  static constexpr Guid kIid{
      0xAE4C008A, 0xB572, 0x4036, {0x81, 0x42, 0xF2, 0xD6, 0x83, 0x6B, 0xCF, 0x1B}};

  virtual std::u16string GetServerText() = 0;
  virtual void PassServerArgument(intptr_t argument) = 0;
  /// A String container (empty when the plug-in gives no text).
  virtual IContainer* GetServerTextList(intptr_t argument) = 0;
  virtual uint32_t GetServerNumber() = 0;
  virtual uint32_t MapServerNumber(uint32_t number) = 0;
  virtual uint32_t GetSecondServerNumber() = 0;
  /// Runs the query of a path "/#entity(filter)" on the server. Each out pointer that is not null
  /// receives a new container of what came back of its kind (texts, Float64 values, Int32 values,
  /// times), or null when nothing of that kind came back.
  virtual void QueryByPath(std::u16string_view entityName, intptr_t first, uint32_t second,
                           intptr_t third, std::u16string_view path, uint32_t fourth,
                           IContainer** texts, IContainer** numbers, IContainer** integers,
                           IContainer** times) = 0;
  /// The plug-in's server interface itself, with a reference for the caller.
  virtual IServerStore* GetSorvInterface() = 0;
  /// Hands the instance's tree to the server.
  virtual void ExportInstanceTree(IInstance* root) = 0;

 protected:
  ~IStoreSorvSupport() = default;
};

}  // namespace hv::orv
