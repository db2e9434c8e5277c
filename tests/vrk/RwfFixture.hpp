#pragma once

// What the RWF tests share: the format, stores made and reopened in the test's home folder, a
// model with an attribute of every type, and typed access to values.

#include <gtest/gtest.h>
#include <sqlite3.h>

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
#include "vrk/StructurePtr.hpp"
#include "vrk/plugins/orv/DocumentReader.hpp"
#include "vrk/plugins/rwf/RwfFile.hpp"
#include "vrk/plugins/rwf/RwfFormat.hpp"

namespace vrk::rwf::test {

using DataCache::cValTypDa;
using hv::orv::Status;
using hv::tfx::String;
namespace Err = DataCache::Err;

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

inline std::u16string FileParameter(std::u16string_view path, bool readOnly = false) {
  return (readOnly ? u"<filename readonly='yes'>" : u"<filename>") + std::u16string(path) +
         u"</filename>";
}

/// A model beside the built-in one: an entity with a single and a list attribute of every type,
/// an enumeration, and relations with and without an inverse.
inline constexpr std::string_view kAllTypesModel = R"(<?xml version="1.0" encoding="UTF-8"?>
<orv version="1">
  <use namespace="http://orv.example/DataModels/ORV/Base/1_0"/>
  <model namespace="http://orv.example/DataModels/Test/AllTypes/1_0">
    <entity name="holder" supertype="asam_base_entity">
      <attribute name="s_i8" type="Int8"/> <attribute name="l_i8" type="Int8" list="yes"/>
      <attribute name="s_u8" type="UInt8"/> <attribute name="l_u8" type="UInt8" list="yes"/>
      <attribute name="s_i16" type="Int16"/> <attribute name="l_i16" type="Int16" list="yes"/>
      <attribute name="s_u16" type="UInt16"/> <attribute name="l_u16" type="UInt16" list="yes"/>
      <attribute name="s_i32" type="Int32"/> <attribute name="l_i32" type="Int32" list="yes"/>
      <attribute name="s_u32" type="UInt32"/> <attribute name="l_u32" type="UInt32" list="yes"/>
      <attribute name="s_i64" type="Int64"/> <attribute name="l_i64" type="Int64" list="yes"/>
      <attribute name="s_u64" type="UInt64"/> <attribute name="l_u64" type="UInt64" list="yes"/>
      <attribute name="s_f32" type="Float32"/> <attribute name="l_f32" type="Float32" list="yes"/>
      <attribute name="s_f64" type="Float64"/> <attribute name="l_f64" type="Float64" list="yes"/>
      <attribute name="s_text" type="String"/> <attribute name="l_text" type="String" list="yes"/>
      <attribute name="s_time" type="Time"/> <attribute name="l_time" type="Time" list="yes"/>
      <attribute name="mode" type="String">
        <item text="idle" number="3"/>
        <item text="full" number="-7"/>
      </attribute>
      <relation name="parts" to="part" list="yes" kind="owning" inverse="holder"/>
      <relation name="friend" to="holder"/>
    </entity>
    <entity name="part" supertype="asam_base_entity">
      <relation name="holder" to="holder" kind="owned-by" inverse="parts"/>
    </entity>
  </model>
</orv>
)";

template <class T>
constexpr cValTypDa TypeOf() {
  return DataCache::kTypeOf<T>;
}

template <class T>
void SetValues(ToInstDa& instance, std::u16string_view attribute, const std::vector<T>& values,
               int32_t first = 1) {
  ASSERT_EQ(instance.SetVal(attribute, first, static_cast<int32_t>(values.size()), values.data(),
                            TypeOf<T>()),
            Err::Ok)
      << Narrow(attribute);
}

template <class T>
std::vector<T> ValuesOf(ToInstDa& instance, std::u16string_view attribute) {
  const int32_t count = instance.CountValues(attribute);
  std::vector<T> values(static_cast<std::size_t>(count));
  if (count > 0) {
    EXPECT_EQ(instance.GetVal(attribute, 1, count, values.data(), TypeOf<T>()), Err::Ok)
        << Narrow(attribute);
  }
  return values;
}

/// The bytes of values, so that NaNs and -0.0 compare as they are stored.
template <class T>
std::string BytesOf(const std::vector<T>& values) {
  if constexpr (std::is_same_v<T, String>) {
    std::string bytes;
    for (const String& v : values) {
      bytes.append(reinterpret_cast<const char*>(v.c_str()), v.length() * sizeof(char16_t));
      bytes += "|" + std::to_string(v.length()) + "|";
    }
    return bytes;
  } else {
    std::string bytes(values.size() * sizeof(T), '\0');
    if (!values.empty()) std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
  }
}

inline ToInstDa* Make(ToStructureDa& structure, std::u16string_view entity) {
  ToEntityDa* found = structure.GetEntity(entity);
  EXPECT_NE(found, nullptr) << Narrow(entity);
  ToInstDa* made = nullptr;
  if (found != nullptr) {
    EXPECT_EQ(structure.CreateInstance(*found, made), Err::Ok);
  }
  return made;
}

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

/// Runs SQL on a file in the home folder through a plain connection of the test's own, as
/// another program would; the number the first row gives, 0 without a row.
inline int64_t RawSql(std::string_view name, const std::string& sql) {
  sqlite3* db = nullptr;
  const std::string path = (hv::test::Home() / name).string();
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
            SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  int64_t number = 0;
  const char* tail = sql.c_str();
  while (db != nullptr && *tail != '\0') {
    EXPECT_EQ(sqlite3_prepare_v2(db, tail, -1, &statement, &tail), SQLITE_OK)
        << sql << ": " << sqlite3_errmsg(db);
    if (statement == nullptr) break;
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) number = sqlite3_column_int64(statement, 0);
    while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
    EXPECT_EQ(rc, SQLITE_DONE) << sql << ": " << sqlite3_errmsg(db);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return number;
}

/// A store through the format, with its structure.
struct Store {
  StructurePtr structure;
  std::unique_ptr<StoreFile> file;

  RwfFile& Rwf() const { return static_cast<RwfFile&>(*file); }
  /// As the store manager commits: the file, then the change set forgotten.
  void Commit() const {
    file->Commit(*structure);
    structure->ResetModified();
  }
};

class RwfTest : public testing::Test {
 protected:
  /// A structure with the built-in model, or with the all-types model.
  static StructurePtr WithModel(bool allTypes = false) {
    StructurePtr structure = MakeStructure(nullptr);
    if (allTypes) {
      hv::test::WriteFile("AllTypes.xml", kAllTypesModel);
      orvdoc::ReadModel(hv::test::HomePath("AllTypes.xml"), *structure);
    } else {
      orvdoc::ReadModel(kBuiltInModelUri, *structure);
    }
    return structure;
  }

  /// A new, empty store of a model at `name` in the home folder; nothing is written yet.
  Store Create(std::string_view name, bool allTypes = false) {
    Store store{WithModel(allTypes), nullptr};
    const std::u16string parameter = FileParameter(hv::test::HomePath(name));
    store.file = format_.Create({u"", u"RWF", parameter, u""}, *store.structure);
    return store;
  }

  Store Open(std::string_view name, OpenMode mode = OpenMode::Open, bool readOnly = false) {
    Store store{MakeStructure(nullptr), nullptr};
    const std::u16string parameter = FileParameter(hv::test::HomePath(name), readOnly);
    store.file = format_.Open({u"", u"RWF", parameter, u""}, mode, *store.structure);
    return store;
  }

  RwfFormat format_{StoreKind::Rwf};
};

}  // namespace vrk::rwf::test
