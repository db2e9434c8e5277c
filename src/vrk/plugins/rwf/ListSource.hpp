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

/// The values of one list, left in the file until they are read: each read goes straight from
/// the chunks into the caller's buffer, in a read transaction that first makes sure that the list
/// is still the one of the store's version of the file. Used under the store's lock.
class ListSource final : public DataCache::IValueSource {
 public:
  /// `generation` is the store's version of the file: a list written by a later commit is
  /// another store's.
  ListSource(std::shared_ptr<Connection> connection, ListKey key, cValTypDa type, uint64_t length,
             int64_t generation);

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
  int64_t generation_;
};

}  // namespace vrk::rwf
