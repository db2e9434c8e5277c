#pragma once

#include <cstdint>

#include "datacache/Plugin.hpp"
#include "tfx/StringBase.hpp"
#include "tfx/Vector.hpp"
#include "util/Timestamp.hpp"

namespace hv::orv {

/// The server interface that the plug-in of a server store gives (`DataCache::ISharedDa::
/// QueryInterface` with `kIid`). The store reaches it through `IStoreSorvSupport`, holds one
/// reference for the length of one operation, and calls it under the store lock. What the
/// numbers and pointer-sized values mean is the plug-in's; the store passes them on unchanged.
class IServerStore : public DataCache::ISharedDa {
 public:
  static constexpr DataCache::Guid kIid = DataCache::kServerStoreInterface;

  virtual void GetText(tfx::String& text) = 0;
  virtual void PassArgument(intptr_t argument) = 0;
  virtual void GetTextList(intptr_t argument, tfx::Vector<tfx::String>& texts) = 0;
  virtual uint32_t GetNumber() = 0;
  virtual uint32_t MapNumber(uint32_t number) = 0;
  virtual uint32_t GetSecondNumber() = 0;
  /// Runs `query` (the store manager's form of a path's filter) for the entity and appends what
  /// it finds to the four vectors.
  virtual void Query(const tfx::String& entityName, intptr_t first, uint32_t second, intptr_t third,
                     const tfx::String& query, uint32_t fourth, tfx::Vector<tfx::String>& texts,
                     tfx::Vector<double>& numbers, tfx::Vector<int32_t>& integers,
                     tfx::Vector<util::Timestamp>& times) = 0;
  virtual void ExportInstanceTree(DataCache::IPluginInstanceDa* root) = 0;

 protected:
  ~IServerStore() = default;
};

}  // namespace hv::orv
