#pragma once

// What the RWF tests share: the format, stores made and reopened in the test's home folder, a
// model with an attribute of every type, and typed access to values.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FileFormatTestSupport.hpp"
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

using vrk::test::All;
using vrk::test::ById;
using vrk::test::BytesOf;
using vrk::test::FailureOf;
using vrk::test::FileParameter;
using vrk::test::IdsOf;
using vrk::test::Make;
using vrk::test::Narrow;
using vrk::test::SetValues;
using vrk::test::TypeOf;
using vrk::test::ValuesOf;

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
