/*
 * Checks how entities and attributes are found by name, which sequence entity stores each value
 * type, how subtypes are collected, and which names a new attribute may take. Most lookups run
 * against the built-in model; those that need an attribute whose name differs from its base name
 * use a small second model, written to the test's home folder on demand. Lookups are compared by
 * pointer or index with the data cache's own answers.
 */
#include "measurement/ModelLookup.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "datacache/Attribute.hpp"
#include "measurement/MeasurementFixture.hpp"
#include "orv/ValueType.hpp"

namespace hv::orv::test {
namespace {

/// A model whose names differ from their base names, beside the built-in one.
class ModelLookupTest : public MeasurementTest {
 protected:
  // Writes and opens the second model once per test, then returns the cached entity. Structure()
  // returns whichever store was opened first, so a test that needs both models must use
  // Structure() or Entity() before Run(); otherwise its built-in lookups would go to the renamed
  // model.
  ToEntityDa& Run() {
    if (run_ == nullptr) {
      hv::test::WriteFile("renamed.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<orv version="1">
  <use namespace="http://orv.example/DataModels/ORV/Base/1_0"/>
  <model namespace="http://orv.example/DataModels/Test/Renamed/1_0">
    <entity name="run" supertype="aomeasurement">
      <attribute name="remark" base="description" type="String"/>
    </entity>
  </model>
</orv>)");
      renamed_ = &Open(hv::test::HomePath("renamed.xml"));
      run_ = renamed_->GetEntity(u"run");
    }
    return *run_;
  }

  // Borrowed from the store that the base fixture keeps open, and null until Run() has been
  // called.
  ToStructureDa* renamed_ = nullptr;
  ToEntityDa* run_ = nullptr;
};

TEST_F(ModelLookupTest, AttributesByOwnOrConvertedName) {
  const ToEntityDa& run = Run();
  // Attribute indices start at 1 and 0 means not found, while GetAttributeAt counts from 0, hence
  // the `remark - 1` below.
  const uint32_t remark = run.GetAttributeIndex(u"remark");
  ASSERT_NE(remark, 0U);
  EXPECT_EQ(FindAttributeIndex(run, u"remark"), remark);
  EXPECT_EQ(FindAttributeIndex(run, u"REMARK"), remark);
  // `description` is the base name that the model maps to `remark`, so both names must lead to the
  // same attribute.
  EXPECT_EQ(FindAttributeIndex(run, u"description"), remark);
  EXPECT_EQ(ConvertAttributeName(run, u"description"), u"remark");
  EXPECT_EQ(FindAttributeIndex(run, u"no_such"), 0U);

  EXPECT_EQ(FindAttributeDa(run, u"description"), run.GetAttributeAt(remark - 1));
  EXPECT_EQ(FindAttributeDa(run, u""), nullptr);
  EXPECT_EQ(FindAttributeDa(run, u"no_such"), nullptr);
  EXPECT_EQ(&GetAttributeDa(run, u"remark"), run.GetAttributeAt(remark - 1));
  // The Find form answers null for an unknown name where the Get form throws. Only the end of the
  // message is compared, so text in front of it may vary.
  const auto [code, message] = FailureOf([&] { GetAttributeDa(run, u"no_such"); });
  EXPECT_EQ(code, Code(Status::UnknownEntityAttribute));
  EXPECT_TRUE(message.ends_with(u"cannot get attribute type"));
}

TEST_F(ModelLookupTest, EntitiesByName) {
  ToStructureDa& structure = Structure();
  EXPECT_EQ(FindEntityDa(structure, u"Measurement"), structure.GetEntity(u"measurement"));
  EXPECT_EQ(&GetEntityDa(structure, u"channel"), structure.GetEntity(u"channel"));
  EXPECT_EQ(FindEntityDa(structure, u"no_such"), nullptr);
  EXPECT_EQ(FindEntityDa(structure, u""), nullptr);
  EXPECT_EQ(ConvertEntityName(structure, u"no_such"), u"");
  const auto [code, message] = FailureOf([&] { GetEntityDa(structure, u"no_such"); });
  EXPECT_EQ(code, Code(Status::EntityNotFound));
  EXPECT_TRUE(message.ends_with(u"entity not found"));
}

TEST_F(ModelLookupTest, ValueSequenceEntities) {
  struct Case {
    ValueType type;
    const char16_t* entity;  // null: none
  };
  // Signed and unsigned integers of one width share a sequence entity; types without a sequence
  // must give null rather than a fallback.
  for (const Case c :
       {Case{ValueType::Int8, u"byte_sequence"}, Case{ValueType::UInt8, u"byte_sequence"},
        Case{ValueType::Int16, u"short_sequence"}, Case{ValueType::UInt16, u"short_sequence"},
        Case{ValueType::Int32, u"long_sequence"}, Case{ValueType::UInt32, u"long_sequence"},
        // 64-bit values keep their own sequences, as the store manager makes them.
        Case{ValueType::Int64, u"longlong_sequence"}, Case{ValueType::UInt64, u"longlong_sequence"},
        Case{ValueType::Float32, u"float_sequence"}, Case{ValueType::Float64, u"double_sequence"},
        Case{ValueType::String, u"string_sequence"}, Case{ValueType::Time, u"time_sequence"},
        Case{ValueType::None, nullptr}, Case{ValueType::Enum, nullptr},
        Case{ValueType::Instance, nullptr}, Case{ValueType::Store, nullptr}}) {
    const ToEntityDa* found = FindValueSequenceEntity(Structure(), static_cast<uint32_t>(c.type));
    EXPECT_EQ(found, c.entity == nullptr ? nullptr : Entity(c.entity))
        << static_cast<uint32_t>(c.type);
  }
  // A model without sequences has none for any type.
  Run();
  EXPECT_EQ(FindValueSequenceEntity(*renamed_, static_cast<uint32_t>(ValueType::Float64)), nullptr);
}

TEST_F(ModelLookupTest, EntityAndSubtypesDepthFirst) {
  std::vector<ToEntityDa*> entities;
  CollectEntityAndSubtypes(Entity(u"aomeasurement"), entities);
  EXPECT_EQ(entities, (std::vector<ToEntityDa*>{Entity(u"aomeasurement"), Entity(u"measurement")}));

  entities.clear();
  CollectEntityAndSubtypes(Entity(u"asam_base_entity"), entities);
  ASSERT_EQ(entities.size(), Structure().CountEntities()) << "every entity once";
  EXPECT_EQ(entities[0], Entity(u"asam_base_entity"));
  // Each subtype right after its supertype's earlier subtrees.
  const auto at = [&](const char16_t* name) {
    // An absent entity yields the vector's size. If both entities of a pair were absent, the
    // checks below would still fail, since n never equals n + 1.
    return std::find(entities.begin(), entities.end(), Entity(name)) - entities.begin();
  };
  EXPECT_EQ(at(u"test"), at(u"aotest") + 1);
  EXPECT_EQ(at(u"measurement"), at(u"aomeasurement") + 1);
}

TEST_F(ModelLookupTest, NewAttributeNames) {
  const ToEntityDa& run = Run();
  struct Case {
    std::u16string_view name;
    bool valid;
  };
  // Letters beyond ASCII are accepted, and digits after the first character. Blanks are refused in
  // any form, including a tab and the wide space U+3000. The last three names are well formed but
  // taken: `remark` directly, `NAME` when case is ignored, and `description` as the base name of
  // `remark`.
  for (const Case c :
       {Case{u"gain", true}, Case{u"gain_2", true}, Case{u"Ämter", true}, Case{u"", false},
        Case{u"2nd", false}, Case{u"a.b", false}, Case{u"a b", false}, Case{u"a\u3000b", false},
        Case{u"a\tb", false}, Case{u"a-b", false}, Case{u"a/b", false}, Case{u"a'b", false},
        Case{u"a\"b", false}, Case{u"a[0]", false}, Case{u"remark", false}, Case{u"NAME", false},
        Case{u"description", false}}) {
    EXPECT_EQ(IsValidNewAttributeName(run, c.name), c.valid) << Narrow(c.name);
  }
}

}  // namespace
}  // namespace hv::orv::test
