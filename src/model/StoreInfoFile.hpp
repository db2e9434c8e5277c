#pragma once

#include "datacache/OrvInfo.hpp"
#include "tfx/StringBase.hpp"

// Store information files: the display names of one model namespace for one display-name set,
// kept as an ORV store beside the namespace's model file and named after it and the set
// ("ORV_RWF_1_0_de.oxf" for the set "de").
namespace hv::orv {

class IEntityMap;
class IInstance;

namespace lib {

/// Where the installation lies, for the resolver of namespace URIs: the directories recorded for
/// the machine. Lives on its caller's stack: it counts no references.
class COrvInfoDa final : public DataCache::IOrvInfoDa {
 public:
  uint32_t AddRef() noexcept override { return 0; }
  uint32_t Release() noexcept override { return 0; }
  bool QueryInterface(const DataCache::Guid& id, void** out) noexcept override;
  void GetBinDir(tfx::String& directory) override;
  void GetOrvDir(tfx::String& directory) override;
};

}  // namespace lib

/// Fills the empty `entities` from the information file of the namespace and set. Nothing
/// happens, and the file system is not asked, when either text is empty; a missing file is no
/// failure. A file that cannot be read as a store of type "ORV", or whose data lacks what the
/// reader needs, fails with the reader's status, and `entities` may hold pairs read before.
void LoadStoreInfoFile(IEntityMap& entities, const tfx::String& namespaceUri,
                       const tfx::String& setName);

/// Opens the file read-only as a store of the library's own environment and reads it; the store
/// is released before this returns.
void ReadStoreInfoFile(IEntityMap& entities, const tfx::String& path);

/// Adds the pairs of the root instance's "entity_mapping" children, with the alias in column
/// `column` of each "alias_names".
void ReadNameMappings(IEntityMap& entities, IInstance& root, uint32_t column);

}  // namespace hv::orv
