// Fuzz target: an ORV document or an RWF file, connected writable and changed as a user would
// change it: a new instance of each entity with a value in each of its attributes and instance
// attributes of every type, and in the file's own instances a renamed and a deleted one; then
// committed, and connected again. The store read back must be the one that was committed, or
// the file's own when the commit failed: anything else, the library refusing a file that it
// wrote included, is a finding.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzHome.hpp"

namespace {

using fuzz::Held;
using fuzz::Text;

constexpr uint32_t kReadOnly = 0;
constexpr uint32_t kWritable = 1;  // of a file that exists
/// Bounds that keep one input quick whatever model it defines.
constexpr uint32_t kMostEntities = 32;
constexpr uint32_t kMostAttributes = 32;
/// Where a list's values are written a second time, after its first three and two unset.
constexpr uint64_t kGapEnd = 5;

[[noreturn]] void Finding(const char* what) {
  std::fprintf(stderr, "store_writer: %s\n", what);
  std::abort();
}

/// The folder of one input's files, made empty for each input: the file, its journal and
/// temporary files, and the snapshots.
const std::string& Folder() {
  static const std::string* const folder = new std::string(fuzz::Home() + "/writer");
  return *folder;
}

struct StoreFile {
  std::string path;
  const char* type;
};

/// An SQLite database is an RWF file, or RWFS by its application id; anything else an ORV
/// document.
StoreFile Place(const uint8_t* data, size_t size) {
  constexpr std::string_view kDatabase("SQLite format 3\0", 16);
  constexpr size_t kApplicationId = 68;  // big-endian, in the database header
  constexpr uint32_t kRwfsId = 0x6F727773;
  if (!std::string_view(reinterpret_cast<const char*>(data), size).starts_with(kDatabase)) {
    return {Folder() + "/input.orv", "ORV"};
  }
  uint32_t id = 0;
  for (size_t i = kApplicationId; i < kApplicationId + 4 && i < size; ++i) id = id << 8 | data[i];
  if (id == kRwfsId) return {Folder() + "/input.rwfs", "RWFS"};
  return {Folder() + "/input.rwf", "RWF"};
}

orvStore Connect(const StoreFile& file, uint32_t mode) {
  int32_t status = 0;
  return orvEnvironmentConnectFile(fuzz::Environment(), Text(file.path), Text(file.type), mode,
                                   Text(""), nullptr, &status);
}

/// The whole store as one document; none when it cannot be written. The file goes at once, so
/// that nothing the input's document may name changes between its two connects.
std::optional<std::string> Snapshot(orvStore store) {
  const std::string path = Folder() + "/snapshot.orv";
  int32_t status = 0;
  orvStoreSerialize(store, Text(path), &status);
  std::optional<std::string> text;
  if (status >= 0) {
    std::ifstream in(path, std::ios::binary);
    text.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return text;
}

std::u16string Units(orvString text) {
  int32_t status = 0;
  std::u16string units(orvStringCStrW(text, &status));
  orvStringFree(text);
  return units;
}

// Values at the ends of their types, and those that the data cache keeps for a missing value,
// which must still read back as values: -32767, 1234567890, "NoValue".
const char16_t kText[] = u"NoValue\x01\xD800\\u{0}\xFFFF";
constexpr orvTime kTime{std::numeric_limits<uint64_t>::max(), std::numeric_limits<int64_t>::min()};

template <typename T>
bool SameBits(const T& a, const T& b) {
  using Bytes = std::array<unsigned char, sizeof(T)>;
  return std::bit_cast<Bytes>(a) == std::bit_cast<Bytes>(b);
}

/// How one value of a type is written to a node, and whether it reads back: a read that fails
/// tells nothing, one that gives another value is a finding.
struct Scalar {
  uint32_t type;
  std::function<void(void* node, orvString name, int32_t* status)> write;
  std::function<bool(void* node, orvString name)> readsBack;
};

template <typename T>
Scalar Typed(uint32_t type, T value, void (*set)(void*, orvString, T, int32_t*),
             T (*get)(void*, orvString, int32_t*)) {
  return {type,
          [=](void* node, orvString name, int32_t* status) { set(node, name, value, status); },
          [=](void* node, orvString name) {
            int32_t status = 0;
            const T read = get(node, name, &status);
            return status < 0 || SameBits(read, value);
          }};
}

const std::vector<Scalar>& Scalars() {
  // The node calls of Int8, UInt16, UInt32 and UInt64 are refused; a wider type converts.
  static const std::vector<Scalar>* const scalars = new std::vector<Scalar>{
      Typed<int16_t>(ORV_TYPE_INT8, INT8_MIN, orvNodeSetScalarInt16, orvNodeGetScalarInt16),
      Typed<int16_t>(ORV_TYPE_INT16, -32767, orvNodeSetScalarInt16, orvNodeGetScalarInt16),
      Typed<int32_t>(ORV_TYPE_INT32, 1234567890, orvNodeSetScalarInt32, orvNodeGetScalarInt32),
      Typed<int64_t>(ORV_TYPE_INT64, INT64_MIN, orvNodeSetScalarInt64, orvNodeGetScalarInt64),
      Typed<uint8_t>(ORV_TYPE_UINT8, UINT8_MAX, orvNodeSetScalarUInt8, orvNodeGetScalarUInt8),
      Typed<int32_t>(ORV_TYPE_UINT16, UINT16_MAX, orvNodeSetScalarInt32, orvNodeGetScalarInt32),
      Typed<int64_t>(ORV_TYPE_UINT32, UINT32_MAX, orvNodeSetScalarInt64, orvNodeGetScalarInt64),
      Typed<int64_t>(ORV_TYPE_UINT64, INT64_MAX, orvNodeSetScalarInt64, orvNodeGetScalarInt64),
      Typed<float>(ORV_TYPE_FLOAT32, std::bit_cast<float>(0xFFC00001U), orvNodeSetScalarFloat32,
                   orvNodeGetScalarFloat32),
      Typed<double>(ORV_TYPE_FLOAT64, -0.0, orvNodeSetScalarFloat64, orvNodeGetScalarFloat64),
      Typed<orvTime>(ORV_TYPE_TIME, kTime, orvNodeSetScalarTime, orvNodeGetScalarTime),
      {ORV_TYPE_STRING,
       [](void* node, orvString name, int32_t* status) {
         orvNodeSetScalarString(node, name, Text(kText), status);
       },
       [](void* node, orvString name) {
         int32_t status = 0;
         const orvString read = orvNodeGetScalarString(node, name, &status);
         return status < 0 || Units(read) == kText;
       }},
  };
  return *scalars;
}

const Scalar* ScalarOf(uint32_t type) {
  for (const Scalar& scalar : Scalars()) {
    if (scalar.type == type) return &scalar;
  }
  return nullptr;
}

/// Three values of the type, in a container of a type that containers hold; a write converts.
Held<orvContainer> ListOf(uint32_t type) {
  int32_t status = 0;
  Held<orvContainer> list(orvCreateContainer(&status));
  switch (type) {
    case ORV_TYPE_INT8: {
      const int16_t values[] = {INT8_MIN, 0, INT8_MAX};
      orvContainerSetArrayInt16(list.get(), values, 3, &status);
      break;
    }
    case ORV_TYPE_INT16: {
      const int16_t values[] = {INT16_MIN, -32767, INT16_MAX};
      orvContainerSetArrayInt16(list.get(), values, 3, &status);
      break;
    }
    case ORV_TYPE_INT32:
    case ORV_TYPE_UINT16: {
      const int32_t values[] = {0, 1234567890, UINT16_MAX};
      orvContainerSetArrayInt32(list.get(), values, 3, &status);
      break;
    }
    case ORV_TYPE_INT64:
    case ORV_TYPE_UINT32:
    case ORV_TYPE_UINT64: {
      const int64_t values[] = {0, 1234567890, UINT32_MAX};
      orvContainerSetArrayInt64(list.get(), values, 3, &status);
      break;
    }
    case ORV_TYPE_UINT8: {
      const uint8_t values[] = {0, 1, UINT8_MAX};
      orvContainerSetArrayUInt8(list.get(), values, 3, &status);
      break;
    }
    case ORV_TYPE_FLOAT32: {
      const float values[] = {std::bit_cast<float>(0x7FC00001U), -0.0F,
                              std::numeric_limits<float>::denorm_min()};
      orvContainerSetArrayFloat32(list.get(), values, 3, &status);
      break;
    }
    case ORV_TYPE_FLOAT64: {
      const double values[] = {std::bit_cast<double>(0xFFF8000000000001U),
                               -std::numeric_limits<double>::infinity(), 0.1};
      orvContainerSetArrayFloat64(list.get(), values, 3, &status);
      break;
    }
    case ORV_TYPE_STRING:
      orvContainerResize(list.get(), 3, &status);
      orvContainerChangeType(list.get(), ORV_TYPE_STRING, &status);
      for (uint32_t i = 0; i < 3; ++i) {
        orvContainerSetStringByIndex(list.get(), i, Text(i == 1 ? u"" : kText), &status);
      }
      break;
    case ORV_TYPE_TIME: {
      const orvTime values[] = {kTime, {0, 0}, {1, -1}};
      orvContainerSetArrayTime(list.get(), values, 3, &status);
      break;
    }
    default:
      break;
  }
  return list;
}

/// The new instances, one of each entity that the store makes one of.
struct Made {
  std::vector<Held<orvInstance>> instances;

  orvInstance KindOf(orvEntity entity) const {
    for (const Held<orvInstance>& instance : instances) {
      int32_t status = 0;
      if (orvInstanceIsKindOf(instance.get(), entity, &status) > 0) return instance.get();
    }
    return nullptr;
  }
};

/// One value of the attribute's type, or in a list three, two unset and the three again; an
/// enumeration takes its last item, or all of them; a reference one new instance of the entity
/// it refers to. Refusals are the store's to give and are not findings.
void Write(orvInstance instance, orvEntity entity, orvString name, const Made& made) {
  int32_t status = 0;
  const Held<orvAttribute> attribute(orvEntityGetAttribute(entity, name, &status));
  if (attribute == nullptr) return;
  const uint32_t type = orvAttributeGetType(attribute.get(), &status);
  const bool scalar = orvAttributeIsScalar(attribute.get(), &status) > 0;
  if (type == ORV_TYPE_ENUM) {
    const Held<orvContainer> items(orvAttributeGetEnumStrings(attribute.get(), &status));
    const uint32_t count = orvContainerSize(items.get(), &status);
    if (count == 0) return;
    if (scalar) {
      orvNodeSetScalarString(
          instance, name, orvContainerGetStringByIndex(items.get(), count - 1, &status), &status);
    } else {
      orvNodeSetValue(instance, name, items.get(), &status);
    }
  } else if (type == ORV_TYPE_INSTANCE) {
    const Held<orvEntity> target(orvAttributeGetReference(attribute.get(), &status));
    const orvInstance other = made.KindOf(target.get());
    if (other == nullptr) return;
    if (scalar) {
      orvNodeSetInstance(instance, name, other, &status);
    } else {
      const Held<orvInstList> list(orvCreateInstList(&status));
      orvInstListPushBack(list.get(), other, &status);
      orvNodeSetInstList(instance, name, list.get(), &status);
    }
  } else if (scalar) {
    if (const Scalar* kind = ScalarOf(type)) kind->write(instance, name, &status);
  } else {
    const Held<orvContainer> values = ListOf(type);
    orvNodeSetValue(instance, name, values.get(), &status);
    // Written again past a gap, which stays unset.
    const Held<orvBulk> bulk(orvInstanceGetBulk(instance, name, &status));
    orvBulkSetValuesSubset(bulk.get(), kGapEnd, values.get(), &status);
  }
}

Text InstanceAttributeName(uint32_t type) { return Text("fuzz_" + std::to_string(type)); }

/// One instance attribute of every type, and one left unset; the types of those written.
std::vector<uint32_t> AddInstanceAttributes(orvInstance instance) {
  std::vector<uint32_t> written;
  for (const Scalar& scalar : Scalars()) {
    int32_t status = 0;
    const Text name = InstanceAttributeName(scalar.type);
    orvInstanceCreateInstAttr(instance, name, scalar.type, &status);
    scalar.write(instance, name, &status);
    if (status >= 0) written.push_back(scalar.type);
  }
  int32_t status = 0;
  orvInstanceCreateInstAttr(instance, Text("fuzz_unset"), ORV_TYPE_FLOAT64, &status);
  return written;
}

std::vector<Held<orvEntity>> Entities(orvStore store) {
  int32_t status = 0;
  const Held<orvModel> model(orvStoreGetModel(store, &status));
  const Held<orvEntityList> list(orvModelListEntities(model.get(), &status));
  std::vector<Held<orvEntity>> entities;
  while (entities.size() < kMostEntities) {
    orvEntity entity = orvEntityListGetNext(list.get(), &status);
    if (entity == nullptr) break;
    entities.emplace_back(entity);
  }
  return entities;
}

/// Of each entity, the first of the file's own instances is renamed, loses its first instance
/// attribute and is given new ones; the last instance of the last entity that has any is deleted,
/// with what it owns.
void ChangeOwnInstances(orvStore store, const std::vector<Held<orvEntity>>& entities) {
  Held<orvInstance> last;
  for (const Held<orvEntity>& entity : entities) {
    int32_t status = 0;
    const Text path(u"/##" + Units(orvEntityGetName(entity.get(), &status)));
    const Held<orvInstList> own(orvNodeGetInstList(store, path, &status));
    const uint32_t count = orvInstListSize(own.get(), &status);
    if (count == 0) continue;
    const Held<orvInstance> first(orvInstListGetAt(own.get(), 0, &status));
    orvNodeSetScalarString(first.get(), Text("name"), Text(kText), &status);
    const Held<orvContainer> names(orvInstanceGetInstanceAttributes(first.get(), &status));
    if (orvContainerSize(names.get(), &status) > 0) {
      orvInstanceDeleteInstAttr(first.get(), orvContainerGetStringByIndex(names.get(), 0, &status),
                                &status);
    }
    AddInstanceAttributes(first.get());
    status = 0;
    last.reset(orvInstListGetAt(own.get(), count - 1, &status));
  }
  int32_t status = 0;
  orvInstanceDeleteInstance(last.get(), &status);
}

/// A new instance, by its key, and the types of the instance attributes written to it.
struct Written {
  std::u16string key;
  std::vector<uint32_t> types;
};

Written Change(orvStore store) {
  const std::vector<Held<orvEntity>> entities = Entities(store);
  ChangeOwnInstances(store, entities);
  Made made;
  std::vector<orvEntity> madeOf;
  for (const Held<orvEntity>& entity : entities) {
    int32_t status = 0;
    if (orvInstance instance = orvStoreCreateInstance(store, entity.get(), &status)) {
      made.instances.emplace_back(instance);
      madeOf.push_back(entity.get());
    }
  }
  for (size_t i = 0; i < made.instances.size(); ++i) {
    int32_t status = 0;
    const Held<orvContainer> names(orvEntityListAttributes(madeOf[i], &status));
    const uint32_t count = orvContainerSize(names.get(), &status);
    for (uint32_t a = 0; a < count && a < kMostAttributes; ++a) {
      status = 0;
      const orvString name = orvContainerGetStringByIndex(names.get(), a, &status);
      if (name != nullptr) Write(made.instances[i].get(), madeOf[i], name, made);
    }
  }
  if (made.instances.empty()) return {};
  const orvInstance first = made.instances.front().get();
  int32_t status = 0;
  return {Units(orvInstanceGetKey(first, &status)), AddInstanceAttributes(first)};
}

/// The instance attributes read back one by one, beside the snapshots: those would agree on a
/// value that the document writer alone loses.
void CheckInstanceAttributes(orvStore store, const Written& written) {
  if (written.key.empty()) return;
  int32_t status = 0;
  const Held<orvInstance> instance(orvStoreEvalInstKey(store, Text(written.key), &status));
  if (instance == nullptr) Finding("a committed instance is missing");
  for (const uint32_t type : written.types) {
    if (!ScalarOf(type)->readsBack(instance.get(), InstanceAttributeName(type))) {
      Finding("an instance attribute does not read back as it was committed");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ignored;
  std::filesystem::remove_all(Folder(), ignored);
  std::filesystem::create_directories(Folder());
  const StoreFile file = Place(data, size);
  {
    std::ofstream out(file.path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  std::optional<std::string> original;
  std::optional<std::string> written;
  Written made;
  bool committed = false;
  {
    const Held<orvStore> store(Connect(file, kWritable));
    if (store == nullptr) return 0;
    original = Snapshot(store.get());
    made = Change(store.get());
    written = Snapshot(store.get());
    int32_t status = 0;
    orvStoreCommitTransaction(store.get(), &status);
    committed = status >= 0;
  }

  const Held<orvStore> again(Connect(file, kReadOnly));
  if (again == nullptr) {
    Finding(committed ? "the library refuses the file that it committed"
                      : "a failed commit left a file that the library refuses");
  }
  const std::optional<std::string> reread = Snapshot(again.get());
  const std::optional<std::string>& expected = committed ? written : original;
  if (expected && reread && *expected != *reread) {
    Finding(committed ? "the file does not hold the store that was committed"
                      : "a failed commit changed the file");
  }
  if (committed) CheckInstanceAttributes(again.get(), made);
  return 0;
}
