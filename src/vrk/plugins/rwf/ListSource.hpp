#pragma once

#include <cstdint>
#include <memory>

#include "datacache/ExternalValues.hpp"
#include "tfx/StringBase.hpp"
#include "vrk/plugins/rwf/DataCacheNames.hpp"
#include "vrk/plugins/rwf/Sqlite.hpp"

namespace vrk::rwf {

/// Where a list attribute of an instance is kept in a store file.
struct ListKey {
  int64_t instance;  ///< the instance's id
  uint32_t attribute;
};

class VersionHold;

/// The version of a file that a store reads.
struct ReadVersion {
  int64_t generation = 0;
  /// The file keeps the chunks of older versions that a store holds.
  bool versioned = false;
  /// The store's hold on its version, or null.
  std::shared_ptr<const VersionHold> hold;
};

/// The values of one list, left in the file until they are read: each read goes straight from
/// the chunks into the caller's buffer, in a read transaction. While the store holds its version
/// in a file that keeps older chunks, the read gives that version's chunks, whatever was
/// committed since; otherwise it first makes sure that the list is still the one of the store's
/// version. Used under the store's lock.
class ListSource final : public DataCache::IValueSource {
 public:
  /// A list written by a commit after `version` is another store's.
  ListSource(std::shared_ptr<Connection> connection, ListKey key, cValTypDa type, uint64_t length,
             ReadVersion version);

  cErrCodeDa ReadValues(uint64_t first, uint64_t count, void* destination,
                        cValTypDa storedType) override;

 private:
  /// Throws: the caller turns every failure into a status.
  void Read(uint64_t first, uint64_t count, void* destination);
  void ReadFixed(uint64_t first, uint64_t count, std::byte* destination);
  void ReadTexts(uint64_t first, uint64_t count, hv::tfx::String* destination);

  std::shared_ptr<Connection> connection_;
  ListKey key_;
  cValTypDa type_;
  uint64_t length_;
  ReadVersion version_;
};

}  // namespace vrk::rwf
