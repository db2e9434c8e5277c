/*
 * Reads one version of a store file into a `Snapshot` and brings a structure to it. `ReadStoreRow`
 * and `ReadSnapshot` check the rows and change no instance; then `LoadSnapshot` fills a structure
 * or `RefreshToSnapshot` updates a live one. They must share one read transaction, since records
 * and chunks are read again while the snapshot is applied. Instances go by position:
 * `FileList::instance` and the `made` vectors use the index into `snapshot.instances`. Applying
 * moves unset masks out and sets `inMemory`, so a snapshot serves for one load.
 */
#include "vrk/plugins/rwf/Snapshot.hpp"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>

#include "datacache/CErrCodeDa.hpp"
#include "orv/Status.hpp"
#include "vrk/StoreError.hpp"
#include "vrk/plugins/InstanceAttributeNames.hpp"
#include "vrk/plugins/rwf/Bytes.hpp"
#include "vrk/plugins/rwf/Chunks.hpp"
#include "vrk/plugins/rwf/Damaged.hpp"
#include "vrk/plugins/rwf/ListSource.hpp"
#include "vrk/plugins/rwf/Schema.hpp"
#include "vrk/plugins/rwf/ValueBytes.hpp"

namespace vrk::rwf {
namespace {

namespace Err = DataCache::Err;
using DataCache::IAttributeDa;
using DataCache::InstanceKind;

constexpr const char* kStoreRow = "SELECT generation, next_id, model FROM store";
// The order matters: `FindInstance` does a binary search on these rows, and `ForEachRecord`
// compares a second read with the first, row by row.
constexpr const char* kInstances = "SELECT id, entity, record FROM instance ORDER BY id";
constexpr const char* kLists =
    "SELECT instance, attribute, length, unset, generation FROM list ORDER BY instance, attribute";
/// The chunks that may hold a small list whole, in the order they lie in the file. A chunk's
/// length is known from its row without reading its bytes.
constexpr const char* kSmallChunks =
    "SELECT instance, attribute, data FROM chunk WHERE start = 0 AND length(data) <= ?1";
/// The same in a file that keeps older chunks: read at the file's newest version, whose chunks
/// are those that no commit has superseded.
constexpr const char* kSmallCurrentChunks =
    "SELECT instance, attribute, data FROM chunk "
    "WHERE start = 0 AND length(data) <= ?1 AND until IS NULL";
/// A whole read of a text list takes this many texts at a time.
constexpr uint64_t kTextsPerStep = 4096;

[[noreturn]] void RefuseFile(const Connection& connection, std::u16string_view cause) {
  ThrowStoreError(hv::orv::Status::FileError, connection.FileName(),
                  u"the file is damaged: " + std::u16string(cause));
}

/// Runs `f`, reporting what it finds damaged as the file's damage.
template <class F>
decltype(auto) Checked(const Connection& connection, F&& f) {
  // Only `Damaged` becomes a file error with the file's name; other exceptions pass through
  // unchanged.
  try {
    return f();
  } catch (const Damaged& damaged) {
    RefuseFile(connection, damaged.cause);
  }
}

/// The position of the instance of `id` in the snapshot, or none.
std::optional<std::size_t> FindInstance(const Snapshot& snapshot, int64_t id) {
  // Relies on the rising ids of `kInstances`. With ids 2, 5 and 9, a search for 6 lands on 9,
  // whose id differs, so the answer is none.
  auto found = std::lower_bound(
      snapshot.instances.begin(), snapshot.instances.end(), id,
      [](const FileInstance& instance, int64_t wanted) { return instance.id < wanted; });
  if (found == snapshot.instances.end() || found->id != id) return std::nullopt;
  return static_cast<std::size_t>(found - snapshot.instances.begin());
}

/// The list of an instance id and attribute, null when the snapshot has none.
FileList* FindList(Snapshot& snapshot, int64_t id, int64_t attribute) {
  const std::optional<std::size_t> instance = FindInstance(snapshot, id);
  if (!instance) return nullptr;
  // The lists were read by instance id and attribute, and positions rise with ids, so they are in
  // order of position and attribute too. With instances 4 and 9, the list of id 9 and attribute 2
  // is found as the pair (1, 2).
  auto found = std::lower_bound(
      snapshot.lists.begin(), snapshot.lists.end(), std::pair{*instance, attribute},
      [](const FileList& list, const std::pair<std::size_t, int64_t>& key) {
        return std::pair{list.instance, int64_t{list.attribute}} < key;
      });
  if (found == snapshot.lists.end() || found->instance != *instance ||
      found->attribute != attribute) {
    return nullptr;
  }
  return &*found;
}

/// Whether a chunk holds exactly the `length` values of a list of `type`: then it is the whole
/// list. Any other chunk is left for the read, which checks it against the rest.
bool HoldsWholeList(std::span<const std::byte> bytes, cValTypDa type, uint64_t length) {
  const std::size_t size = FixedSize(type);
  // Three values of 8 bytes need exactly 24 bytes. `ReadSnapshot` has bounded `length` by the
  // file's size, so the product does not overflow.
  if (size != 0) return bytes.size() == length * size;
  try {
    ByteReader in(bytes);
    // A text is a four-byte count and then that many bytes, so a text of 2 bytes and an empty one
    // fill 10. A chunk that ends too early, or has bytes left over, is not the whole list.
    for (uint64_t i = 0; i < length; ++i) in.Take(in.Get<uint32_t>(), 1);
    return in.AtEnd();
  } catch (const Damaged&) {
    return false;
  }
}

/// The values of a list of `type` that its one chunk holds whole, none when it holds others.
std::optional<DataCache::Values> WholeList(std::span<const std::byte> bytes, cValTypDa type,
                                           uint64_t length) {
  if (!HoldsWholeList(bytes, type, length)) return std::nullopt;
  DataCache::Values run = DataCache::MakeValues(type);
  // The variant picks the vector that fits `type`. It is given its full size first, because
  // `GetValues` writes through a bare pointer.
  void* data = std::visit(
      [&](auto& values) -> void* {
        values.resize(static_cast<std::size_t>(length));
        return values.data();
      },
      run);
  ByteReader in(bytes);
  GetValues(in, type, length, data);
  return run;
}

/// Gives the small lists to their instances, straight from their chunks.
void LoadSmallLists(Connection& connection, Snapshot& snapshot,
                    const std::vector<ToInstDa*>& made) {
  // Takes the chunks in one pass instead of looking each list up by its key. A list that finds no
  // fitting chunk here is left unchanged for `AttachLists`.
  Statement chunks =
      connection.Prepare(snapshot.version.versioned ? kSmallCurrentChunks : kSmallChunks);
  chunks.Bind(1, static_cast<int64_t>(kSmallListBytes));
  while (chunks.Step()) {
    FileList* list = FindList(snapshot, chunks.Int(0), chunks.Int(1));
    // Passes over a chunk whose list the snapshot lacks, an empty list, and a list already given,
    // whose unset mask has been moved away.
    if (list == nullptr || list->length == 0 || list->inMemory) continue;
    ToInstDa& instance = *made[list->instance];
    const cValTypDa type = instance.GetAttributeInfo(list->attribute)->StoredType();
    std::optional<DataCache::Values> values = WholeList(chunks.Blob(2), type, list->length);
    if (!values) continue;
    ExpectOk(instance.AssignFileValues(list->attribute, std::move(*values), std::move(list->unset)),
             u"a list holds a value that its attribute does not take");
    // Set only after the instance took the values: from here on `AttachLists` must leave the list
    // alone.
    list->inMemory = true;
  }
}

/// Gives a list's unset values to the instance, whose column holds the list's values.
void ApplyUnset(const FileList& list, ToInstDa& instance) {
  // The mask counts positions from 0 and `UnSetValue` from 1. The cast holds because `LoadWhole`,
  // the only caller, refuses longer lists.
  list.unset.ForEachUnset(0, list.length, [&](uint64_t position) {
    ExpectOk(instance.UnSetValue(list.attribute, static_cast<int32_t>(position + 1)),
             u"a list cannot be read");
  });
}

std::shared_ptr<ListSource> SourceOf(const std::shared_ptr<Connection>& connection,
                                     const Snapshot& snapshot, const FileList& list,
                                     cValTypDa type) {
  // Chunks are keyed by the instance's id in the file, so the list's position is turned back into
  // that id. The snapshot's version goes along, so that the source knows which generation to read.
  return std::make_shared<ListSource>(connection,
                                      ListKey{snapshot.instances[list.instance].id, list.attribute},
                                      type, list.length, snapshot.version);
}

/// Reads a list whole into the instance, a chunk's worth at a time.
void LoadWhole(ListSource& source, const FileList& list, cValTypDa type, ToInstDa& instance) {
  // `SetVal` is given 32-bit positions and counts, so 2147483647 values are the most that can be
  // set.
  if (list.length > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
    ThrowDamaged(u"a list is too long to be read into memory whole");
  }
  const std::size_t size = FixedSize(type);
  const uint64_t step = size == 0 ? kTextsPerStep : ValuesPerChunk(size);
  DataCache::VisitStoredType(
      type,
      [&](auto t) {
        std::vector<typename decltype(t)::type> buffer;
        // 10000 texts are read in steps of 4096, 4096 and 1808 and set at positions 1, 4097 and
        // 8193. An empty list takes no step.
        for (uint64_t first = 0; first < list.length; first += step) {
          const uint64_t n = std::min(step, list.length - first);
          buffer.resize(static_cast<std::size_t>(n));
          const cErrCodeDa read = source.ReadValues(first, n, buffer.data(), type);
          if (read != Err::Ok) ThrowDamaged(u"a list's chunks cannot be read");
          ExpectOk(instance.SetVal(list.attribute, static_cast<int32_t>(first + 1),
                                   static_cast<int32_t>(n), buffer.data(), type),
                   u"a list holds a value that its attribute does not take");
        }
      },
      [] { ThrowDamaged(u"a list has a type that a file cannot hold"); });
  // Comes after the loop, once each position has the value that may be marked unset.
  ApplyUnset(list, instance);
}

void AttachLists(Snapshot& snapshot, const std::shared_ptr<Connection>& connection,
                 ListLoading loading, const std::vector<ToInstDa*>& made) {
  // Small lists go into memory first, whichever loading is asked for. Of the rest, a whole load
  // copies the values and drops the source, while an external one hands the source and the unset
  // mask to the instance. An empty list is not taken by the first pass and is handled below with
  // length 0.
  LoadSmallLists(*connection, snapshot, made);
  for (FileList& list : snapshot.lists) {
    ToInstDa& instance = *made[list.instance];
    if (list.inMemory) continue;
    const cValTypDa type = instance.GetAttributeInfo(list.attribute)->StoredType();
    std::shared_ptr<ListSource> source = SourceOf(connection, snapshot, list, type);
    if (loading == ListLoading::Whole) {
      LoadWhole(*source, list, type, instance);
    } else {
      ExpectOk(instance.AttachExternalValues(list.attribute, list.length, std::move(list.unset),
                                             std::move(source)),
               u"a list cannot be kept in the file");
    }
  }
}

/// Calls `f(i, record)` for the record of each instance of the snapshot, read again in the
/// transaction that read the snapshot, so that no copy of the records is kept meanwhile.
template <class F>
void ForEachRecord(Connection& connection, const Snapshot& snapshot, F&& f) {
  Statement rows = connection.Prepare(kInstances);
  std::size_t i = 0;
  // The rows and the snapshot are walked in step. The bound is tested before the element is read,
  // and the test after the loop finds missing rows. A blob lasts only until the next step, so `f`
  // must not keep it.
  for (; rows.Step(); ++i) {
    if (i == snapshot.instances.size() || rows.Int(0) != snapshot.instances[i].id) {
      ThrowDamaged(u"the file changed while it was read");
    }
    f(i, rows.Blob(2));
  }
  if (i != snapshot.instances.size()) ThrowDamaged(u"the file changed while it was read");
}

void ApplyAll(Connection& connection, const Snapshot& snapshot,
              const std::vector<ToInstDa*>& made) {
  ForEachRecord(connection, snapshot, [&](std::size_t i, std::span<const std::byte> record) {
    ApplyValues(record, *made[i]);
  });
  // `made` is complete by now, so a record may name an instance with a higher id than its own. An
  // id that the snapshot lacks gives null.
  const InstanceOfId find = [&](int64_t id) -> ToInstDa* {
    const std::optional<std::size_t> at = FindInstance(snapshot, id);
    return at ? made[*at] : nullptr;
  };
  // A second pass, so that relations are set between instances that already have their own values.
  ForEachRecord(connection, snapshot, [&](std::size_t i, std::span<const std::byte> record) {
    ApplyRelations(record, *made[i], find);
  });
}

/// Empties what a file's record holds of an instance, so that the record can be given anew.
void ClearRecord(ToInstDa& instance) {
  const ToEntityDa& entity = *instance.GetMyEntity();
  // Attribute numbers start at 1 and `GetAttributeAt` at 0. Attributes outside the record keep
  // their values here.
  for (uint32_t index = 1; index <= entity.CountAttributes(); ++index) {
    if (InRecord(*entity.GetAttributeAt(index - 1)) && instance.CountValues(index) > 0) {
      ExpectOk(instance.SetChannelLength(index, 0), u"an instance cannot be refreshed");
    }
  }
  for (const hv::tfx::String& name : InstanceAttributeNames(instance)) {
    ExpectOk(instance.DeleteInstanceAttribute(name.view()), u"an instance cannot be refreshed");
  }
}

std::vector<ToInstDa*> LiveInstances(const ToStructureDa& structure) {
  // The result shows the structure as of this call, so it must be collected anew after a deletion.
  std::vector<ToInstDa*> live;
  for (uint32_t e = 1; e <= structure.CountEntities(); ++e) {
    std::vector<ToInstDa*> of = structure.CollectInstances(*structure.GetEntity(e), false);
    live.insert(live.end(), of.begin(), of.end());
  }
  return live;
}

}  // namespace

StoreRow ReadStoreRow(Connection& connection) {
  Statement query = connection.Prepare(kStoreRow);
  if (!query.Step()) RefuseFile(connection, u"it has no store row");
  StoreRow row;
  row.generation = query.Int(0);
  row.nextId = query.Int(1);
  // The blob's bytes last only until the next step, so the model is copied before the query looks
  // for a second row.
  const std::span<const std::byte> model = query.Blob(2);
  row.model.assign(model.begin(), model.end());
  if (query.Step()) RefuseFile(connection, u"it has more than one store row");
  if (row.generation < 1 || row.nextId < 1) RefuseFile(connection, u"its store row is invalid");
  return row;
}

Snapshot ReadSnapshot(Connection& connection, StoreRow store, const ToStructureDa& structure) {
  Snapshot snapshot;
  snapshot.store = std::move(store);
  // Only the generation is filled in here. Loading also depends on `version.versioned`, which
  // picks the query for small chunks and which this function does not set.
  snapshot.version.generation = snapshot.store.generation;
  const uint64_t fileBytes = PagedBytes(connection);
  Checked(connection, [&] {
    Statement rows = connection.Prepare(kInstances);
    while (rows.Step()) {
      const int64_t id = rows.Int(0);
      const int64_t entity = rows.Int(1);
      if (id < 1) ThrowDamaged(u"an instance has an id below 1");
      // Entity numbers start at 1 and refer to the model, so `structure` must have its model
      // already.
      if (entity < 1 || entity > structure.CountEntities()) {
        ThrowDamaged(u"an instance is of an entity the model does not have");
      }
      ToEntityDa* of = structure.GetEntity(static_cast<uint32_t>(entity));
      // The record is checked but not kept: `ForEachRecord` reads it again when it is applied.
      CheckRecord(rows.Blob(2), *of);
      snapshot.instances.push_back({id, of});
    }
    // The last row has the highest id. If that is 9, a next id of 9 would be given out twice, so
    // 10 is the least accepted.
    if (!snapshot.instances.empty() && snapshot.store.nextId <= snapshot.instances.back().id) {
      ThrowDamaged(u"the next id is not above every id");
    }
    Statement lists = connection.Prepare(kLists);
    while (lists.Step()) {
      const std::optional<std::size_t> instance = FindInstance(snapshot, lists.Int(0));
      if (!instance) ThrowDamaged(u"a list belongs to an instance the file lacks");
      const ToEntityDa& entity = *snapshot.instances[*instance].entity;
      const int64_t attribute = lists.Int(1);
      if (attribute < 1 || attribute > entity.CountAttributes() ||
          !IsListAttribute(*entity.GetAttributeAt(static_cast<uint32_t>(attribute - 1)))) {
        ThrowDamaged(u"a list belongs to an attribute that holds no list");
      }
      const IAttributeDa& descriptor = *entity.GetAttributeAt(static_cast<uint32_t>(attribute - 1));
      const int64_t length = lists.Int(2);
      // Every value takes at least a byte (a text four), so the file bounds the length.
      const uint64_t least = std::max<std::size_t>(FixedSize(descriptor.StoredType()), 4);
      if (length < 0 || static_cast<uint64_t>(length) > fileBytes / least) {
        ThrowDamaged(u"a list is longer than its file can hold");
      }
      const int64_t generation = lists.Int(4);
      // With the store at generation 7, a list of generation 7 is accepted and one of 8 is
      // refused.
      if (generation < 1 || generation > snapshot.store.generation) {
        ThrowDamaged(u"a list was written by a commit the file does not have");
      }
      const std::vector<uint64_t> words = WordsOfBlob(lists.Blob(3));
      snapshot.lists.push_back({*instance, static_cast<uint32_t>(attribute),
                                static_cast<uint64_t>(length),
                                MaskOfWords(words, static_cast<uint64_t>(length)), generation});
    }
  });
  return snapshot;
}

void LoadSnapshot(Snapshot& snapshot, const std::shared_ptr<Connection>& connection,
                  InstanceKind kind, ListLoading lists, ToStructureDa& structure) {
  Checked(*connection, [&] {
    ToStructureDa::LoadScope scope(structure);
    std::vector<ToInstDa*> made(snapshot.instances.size());
    // All instances are made before a record is applied, because relations look their targets up
    // in `made`.
    for (std::size_t i = 0; i < made.size(); ++i) {
      const FileInstance& instance = snapshot.instances[i];
      ExpectOk(structure.LoadInstance(*instance.entity, instance.id, kind, made[i]),
               u"an instance cannot be made");
    }
    structure.SetNextInstanceId(snapshot.store.nextId);
    ApplyAll(*connection, snapshot, made);
    AttachLists(snapshot, connection, lists, made);
  });
}

void RefreshToSnapshot(Snapshot& snapshot, const std::shared_ptr<Connection>& connection,
                       ToStructureDa& structure) {
  Checked(*connection, [&] {
    ToStructureDa::LoadScope scope(structure);
    // An id alone is not enough: an instance whose id now belongs to another entity counts as
    // gone. Entities are compared by address, so the snapshot must have been read against this
    // same structure.
    auto inFile = [&](const ToInstDa* instance) {
      const std::optional<std::size_t> at = FindInstance(snapshot, instance->GetId());
      return at && snapshot.instances[*at].entity == instance->GetMyEntity();
    };
    std::vector<ToInstDa*> gone;
    // With ids 3 and 5 live and 5 and 7 in the file, 3 is deleted, 5 is emptied and filled anew,
    // and 7 is made.
    for (ToInstDa* instance : LiveInstances(structure)) {
      if (!inFile(instance)) gone.push_back(instance);
    }
    if (!gone.empty()) ExpectOk(structure.DeleteInstances(gone), u"an instance cannot be deleted");

    // What the deletions left, by id: the same instance objects go on where the file has them.
    std::unordered_map<int64_t, ToInstDa*> kept;
    for (ToInstDa* instance : LiveInstances(structure)) kept.emplace(instance->GetId(), instance);
    std::vector<ToInstDa*> made(snapshot.instances.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
      const FileInstance& instance = snapshot.instances[i];
      auto found = kept.find(instance.id);
      if (found != kept.end() && found->second->GetMyEntity() == instance.entity) {
        made[i] = found->second;
        ClearRecord(*made[i]);
      } else {
        ExpectOk(
            structure.LoadInstance(*instance.entity, instance.id, InstanceKind::FromFile, made[i]),
            u"an instance cannot be made");
      }
    }
    structure.SetNextInstanceId(snapshot.store.nextId);
    ApplyAll(*connection, snapshot, made);

    // A list the file no longer has becomes empty without reading its old chunks.
    std::vector<std::vector<uint32_t>> listed(made.size());
    for (const FileList& list : snapshot.lists) listed[list.instance].push_back(list.attribute);
    for (std::size_t i = 0; i < made.size(); ++i) {
      const ToEntityDa& entity = *made[i]->GetMyEntity();
      // Looks for list attributes that have a channel here but no row in the file. Without a
      // channel there is nothing to empty.
      for (uint32_t index = 1; index <= entity.CountAttributes(); ++index) {
        if (!IsListAttribute(*entity.GetAttributeAt(index - 1)) ||
            std::find(listed[i].begin(), listed[i].end(), index) != listed[i].end() ||
            made[i]->IsThereAChannel(index) == 0) {
          continue;
        }
        auto empty = std::make_shared<ListSource>(
            connection, ListKey{snapshot.instances[i].id, index},
            entity.GetAttributeAt(index - 1)->StoredType(), 0, snapshot.version);
        ExpectOk(made[i]->AttachExternalValues(index, 0, {}, std::move(empty)),
                 u"a list cannot be emptied");
      }
    }
    // The lists that the file does have come last: small ones go into memory and the others stay
    // in the file.
    AttachLists(snapshot, connection, ListLoading::External, made);
  });
}

}  // namespace vrk::rwf
