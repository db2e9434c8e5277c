#pragma once

// What the ORV tests share: a format of each flavour, structures, documents in the test's home
// folder, and typed access to values.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "datacache/CErrCodeDa.hpp"
#include "datacache/Structure.hpp"
#include "orv/Exception.hpp"
#include "support/TestHome.hpp"
#include "vrk/plugins/orv/OrvFormat.hpp"

namespace vrk::orvdoc::test {

using DataCache::cValTypDa;
using hv::orv::Status;
using hv::tfx::String;

struct StructureDeleter {
  void operator()(ToStructureDa* s) const { ToStructureDa::DeleteDastru(s); }
};
using StructurePtr = std::unique_ptr<ToStructureDa, StructureDeleter>;

inline StructurePtr NewStructure() { return StructurePtr(ToStructureDa::CreateDastru()); }

inline std::string Narrow(std::u16string_view text) {
  std::string narrow;
  for (char16_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
  return narrow;
}

/// The user text of the `ExceptionUserMsg` that `call` throws, with a failure unless it throws
/// one of `code`.
template <class F>
std::u16string FailureOf(F&& call, Status code) {
  try {
    call();
  } catch (const hv::orv::ExceptionUserMsg& e) {
    EXPECT_EQ(e.Code(), code) << Narrow(e.UserText());
    return e.UserText();
  }
  ADD_FAILURE() << "no failure";
  return {};
}

/// A parameter text that names a file, decoded by the store as the library writes it.
inline std::u16string FileParameter(std::u16string_view path, bool readOnly = false) {
  return (readOnly ? u"<filename readonly='yes'>" : u"<filename>") + std::u16string(path) +
         u"</filename>";
}

/// A store opened or made through an ORV format, with its structure.
struct OpenStore {
  StructurePtr structure;
  std::unique_ptr<StoreFile> file;
};

class OrvTest : public testing::Test {
 protected:
  OpenStore Open(std::u16string_view path, OpenMode mode = OpenMode::Open, bool readOnly = false) {
    OpenStore store{NewStructure(), nullptr};
    const std::u16string parameter = FileParameter(path, readOnly);
    store.file = format_.Open({u"", u"ORV", parameter, u""}, mode, *store.structure);
    return store;
  }

  OrvFormat format_{OrvFlavour::Document};
};

// Values.

template <class T>
constexpr cValTypDa TypeOf() {
  return DataCache::kTypeOf<T>;
}

template <class T>
void SetValues(ToInstDa& instance, std::u16string_view attribute, const std::vector<T>& values) {
  ASSERT_EQ(instance.SetVal(attribute, 1, static_cast<int32_t>(values.size()), values.data(),
                            TypeOf<T>()),
            DataCache::Err::Ok);
}

template <class T>
std::vector<T> ValuesOf(ToInstDa& instance, std::u16string_view attribute) {
  const int32_t count = instance.CountValues(attribute);
  std::vector<T> values(static_cast<std::size_t>(count));
  if (count > 0) {
    EXPECT_EQ(instance.GetVal(attribute, 1, count, values.data(), TypeOf<T>()), DataCache::Err::Ok);
  }
  return values;
}

inline String TextOf(ToInstDa& instance, std::u16string_view attribute) {
  const std::vector<String> values = ValuesOf<String>(instance, attribute);
  return values.empty() ? String() : values.front();
}

inline ToInstDa* Make(ToStructureDa& structure, std::u16string_view entity) {
  ToEntityDa* found = structure.GetEntity(entity);
  EXPECT_NE(found, nullptr) << Narrow(entity);
  ToInstDa* made = nullptr;
  if (found != nullptr) {
    EXPECT_EQ(structure.CreateInstance(*found, made), DataCache::Err::Ok);
  }
  return made;
}

/// The live instances of an entity and its subtypes, in creation order.
inline std::vector<ToInstDa*> All(const ToStructureDa& structure, std::u16string_view entity) {
  const ToEntityDa* found = structure.GetEntity(entity);
  return found ? structure.CollectInstances(*found, true) : std::vector<ToInstDa*>{};
}

inline ToInstDa* ById(const ToStructureDa& structure, int64_t id) {
  for (uint32_t e = 1; e <= structure.CountEntities(); ++e) {
    for (ToInstDa* instance : structure.CollectInstances(*structure.GetEntity(e), false)) {
      if (instance->GetId() == id) return instance;
    }
  }
  return nullptr;
}

inline std::vector<int64_t> IdsOf(ToInstDa& instance, std::u16string_view relation) {
  std::vector<int64_t> ids;
  for (ToInstDa* target : ValuesOf<ToInstDa*>(instance, relation)) ids.push_back(target->GetId());
  return ids;
}

/// The bytes of a value, so that NaNs and -0.0 compare as they are stored.
template <class T>
std::string BytesOf(const std::vector<T>& values) {
  if constexpr (std::is_same_v<T, String>) {
    std::string bytes;
    for (const String& v : values) {
      bytes.append(reinterpret_cast<const char*>(v.c_str()), v.length() * sizeof(char16_t));
      bytes += "|";
      bytes += std::to_string(v.length());
    }
    return bytes;
  } else {
    std::string bytes(values.size() * sizeof(T), '\0');
    if (!values.empty()) std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
  }
}

}  // namespace vrk::orvdoc::test
