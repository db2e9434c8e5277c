/*
 * Checks how model files are read into a structure: the built-in models, a user's own files that
 * build on each other, and models that must be refused. Model reads one namespace or path into a
 * fresh structure, and AttributeOf looks up what came out of it. The expected entities, relations
 * and attributes stand in tables that loops walk through. The refused models are parameters of
 * OrvBadModelTest, which wraps each in the same document and compares the failure text with the
 * cause given beside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrvFixture.hpp"
#include "vrk/BuiltInFiles.hpp"
#include "vrk/plugins/orv/DocumentReader.hpp"

namespace vrk::orvdoc::test {
namespace {

using DataCache::BaseType;
using DataCache::IAttributeDa;
using DataCache::RelationKind;

// Gives null both for an unknown entity and for an unknown attribute, so callers can test the
// result once. Checks that go on to use the attribute assert on it first.
const IAttributeDa* AttributeOf(const ToStructureDa& s, std::u16string_view entity,
                                std::u16string_view name) {
  const ToEntityDa* e = s.GetEntity(entity);
  if (e == nullptr) return nullptr;
  // GetAttributeIndex counts from 1 and keeps 0 for no match, while GetAttributeAt counts from 0.
  // An attribute with index 3 is therefore fetched at position 2.
  const uint32_t index = e->GetAttributeIndex(name);
  return index == 0 ? nullptr : e->GetAttributeAt(index - 1);
}

class OrvModelFilesTest : public OrvTest {
 protected:
  // Starts from an empty structure each time, so entities from one model cannot satisfy a check on
  // another. An exception from ReadModel passes through, which the refusal tests rely on when they
  // call this inside FailureOf.
  StructurePtr Model(std::u16string_view uriOrPath) {
    StructurePtr s = NewStructure();
    ReadModel(uriOrPath, *s);
    return s;
  }
};

TEST_F(OrvModelFilesTest, TheBuiltInModelHasEveryEntityAndRelation) {
  const StructurePtr s = Model(kBuiltInModelNamespace);
  struct EntityCase {
    const char16_t* name;
    const char16_t* supertype;
    BaseType base;
  };
  const EntityCase entities[] = {
      {u"test", u"aotest", BaseType::Test},
      {u"measurement", u"aomeasurement", BaseType::Measurement},
      {u"channel", u"aomeasurementquantity", BaseType::MeasurementQuantity},
      {u"submatrix", u"aosubmatrix", BaseType::SubMatrix},
      {u"local_column", u"aolocalcolumn", BaseType::LocalColumn},
      {u"unit", u"aounit", BaseType::Unit},
      {u"physical_dimension", u"aophysicaldimension", BaseType::PhysicalDimension},
      {u"aoenvironment", u"asam_base_entity", BaseType::Environment},
  };
  for (const EntityCase& c : entities) {
    SCOPED_TRACE(Narrow(c.name));
    const ToEntityDa* e = s->GetEntity(c.name);
    // ASSERT rather than EXPECT, because the lines below dereference the entity and would crash on
    // null.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetSupertype()->GetName(), String(c.supertype));
    EXPECT_EQ(e->GetBaseType(), c.base);
    // Only the beginning of the URI is compared, so the rows need no namespace of their own.
    EXPECT_EQ(e->GetNamespace()->uri.view().starts_with(kModelNamespacePrefix), true);
    const IAttributeDa* id = AttributeOf(*s, c.name, u"id");
    ASSERT_NE(id, nullptr);
    EXPECT_TRUE(id->IsId());
    EXPECT_EQ(id->GetType(), cValTypDa::Int64);
    EXPECT_NE(AttributeOf(*s, c.name, u"name"), nullptr);
    EXPECT_NE(AttributeOf(*s, c.name, u"instance_attributes"), nullptr);
  }
  EXPECT_NE(AttributeOf(*s, u"aoenvironment", u"version"), nullptr);

  // One end of a relation as seen from the entity that declares it. Where a relation has an
  // inverse, the other end has a row of its own.
  struct RelationCase {
    const char16_t* entity;
    const char16_t* relation;
    const char16_t* to;
    RelationKind kind;
    const char16_t* inverse;  ///< empty: none
  };
  // Rows with an inverse come in mirrored pairs: test.children owns measurement and
  // measurement.test is owned by it, each naming the other. References have no inverse here, and
  // local_column.values shows that an owning relation may do without one too. A new relation with
  // an inverse needs both rows to be covered fully.
  const RelationCase relations[] = {
      {u"test", u"children", u"measurement", RelationKind::Owning, u"test"},
      {u"measurement", u"test", u"test", RelationKind::OwnedBy, u"children"},
      {u"measurement", u"measurement_quantities", u"channel", RelationKind::Owning, u"measurement"},
      {u"measurement", u"submatrices", u"submatrix", RelationKind::Owning, u"measurement"},
      {u"channel", u"measurement", u"measurement", RelationKind::OwnedBy,
       u"measurement_quantities"},
      {u"channel", u"unit", u"unit", RelationKind::Reference, u""},
      {u"channel", u"local_columns", u"local_column", RelationKind::Owning,
       u"measurement_quantity"},
      {u"submatrix", u"measurement", u"measurement", RelationKind::OwnedBy, u"submatrices"},
      {u"submatrix", u"local_columns", u"local_column", RelationKind::Owning, u"submatrix"},
      {u"local_column", u"measurement_quantity", u"channel", RelationKind::OwnedBy,
       u"local_columns"},
      {u"local_column", u"submatrix", u"submatrix", RelationKind::OwnedBy, u"local_columns"},
      {u"local_column", u"values", u"asam_base_entity", RelationKind::Owning, u""},
      {u"unit", u"phys_dimension", u"physical_dimension", RelationKind::Reference, u""},
  };
  for (const RelationCase& c : relations) {
    SCOPED_TRACE(Narrow(c.relation));
    const IAttributeDa* a = AttributeOf(*s, c.entity, c.relation);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetReferencedEntity()->GetName(), String(c.to));
    EXPECT_EQ(a->GetRelationKind(), c.kind);
    // A missing inverse is turned into an empty name, so one comparison serves rows with and
    // without an inverse and null is never dereferenced.
    EXPECT_EQ(a->GetInverse() ? a->GetInverse()->GetAppName() : String(), String(c.inverse));
  }

  struct ValueCase {
    const char16_t* entity;
    const char16_t* attribute;
    cValTypDa type;
    bool list;
  };
  // The entities ending in _sequence hold lists, while those ending in _attribute hold single
  // values, although both call the attribute values. The list flag tells these rows apart, so it
  // must be checked together with the type.
  const ValueCase values[] = {
      {u"test", u"description", cValTypDa::Text, false},
      {u"measurement", u"measurement_begin", cValTypDa::Time, false},
      {u"measurement", u"measurement_end", cValTypDa::Time, false},
      {u"channel", u"unit_string", cValTypDa::Text, false},
      {u"submatrix", u"number_of_rows", cValTypDa::Int64, false},
      {u"local_column", u"independent", cValTypDa::Int16, false},
      {u"local_column", u"global_flag", cValTypDa::Int16, false},
      {u"local_column", u"flags", cValTypDa::Int16, true},
      {u"local_column", u"generation_parameters", cValTypDa::Float64, true},
      {u"unit", u"factor", cValTypDa::Float64, false},
      {u"unit", u"offset", cValTypDa::Float64, false},
      {u"byte_sequence", u"values", cValTypDa::UInt8, true},
      {u"short_sequence", u"values", cValTypDa::Int16, true},
      {u"long_sequence", u"values", cValTypDa::Int32, true},
      {u"longlong_sequence", u"values", cValTypDa::Int64, true},
      {u"float_sequence", u"values", cValTypDa::Float32, true},
      {u"double_sequence", u"values", cValTypDa::Float64, true},
      {u"string_sequence", u"values", cValTypDa::Text, true},
      {u"time_sequence", u"values", cValTypDa::Time, true},
      {u"byte_attribute", u"values", cValTypDa::UInt8, false},
      {u"short_attribute", u"values", cValTypDa::Int16, false},
      {u"long_attribute", u"values", cValTypDa::Int32, false},
      {u"float_attribute", u"values", cValTypDa::Float32, false},
      {u"double_attribute", u"values", cValTypDa::Float64, false},
      {u"string_attribute", u"values", cValTypDa::Text, false},
      {u"time_attribute", u"values", cValTypDa::Time, false},
  };
  for (const ValueCase& c : values) {
    SCOPED_TRACE(Narrow(c.entity) + "." + Narrow(c.attribute));
    const IAttributeDa* a = AttributeOf(*s, c.entity, c.attribute);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetType(), c.type);
    EXPECT_EQ(a->IsScalar(), !c.list);
  }
  const IAttributeDa* datatype = AttributeOf(*s, u"channel", u"datatype");
  ASSERT_TRUE(datatype && datatype->HasEnumeration());
  // These numbers are what instances store in place of the text. OrvRoundTripTest reads a channel
  // written as DT_DOUBLE and expects the same 10.
  EXPECT_EQ(datatype->GetEnumValue(u"DT_DOUBLE"), 10);
  EXPECT_EQ(datatype->GetEnumValue(u"DT_LONGLONG"), 4);
  const IAttributeDa* representation = AttributeOf(*s, u"local_column", u"sequence_representation");
  ASSERT_TRUE(representation && representation->HasEnumeration());
  EXPECT_EQ(representation->GetEnumItems().size(), 9u);
  EXPECT_EQ(representation->GetEnumValue(u"raw_linear_external"), 8);
}

TEST_F(OrvModelFilesTest, TheConfigurationModelHasStoreTypesAndStores) {
  const StructurePtr s = Model(kConfigurationModelUri);
  // Only the presence of the attributes is checked here, not their types.
  for (const char16_t* attribute : {u"name", u"navigator_config"}) {
    EXPECT_NE(AttributeOf(*s, u"store_type", attribute), nullptr) << Narrow(attribute);
  }
  for (const char16_t* attribute : {u"name", u"type", u"parameter"}) {
    EXPECT_NE(AttributeOf(*s, u"store", attribute), nullptr) << Narrow(attribute);
  }
}

// A user's model file by path, standing on another of their own by a relative path, which in
// turn stands on the base model by its namespace.
TEST_F(OrvModelFilesTest, AUsersModelFileLoadsWithTheFilesItUses) {
  // The relation runs points at the entity run, which is defined in Bench.xml, the file that uses
  // this one. Relation targets must therefore be resolved after all the files are read, and not
  // when the relation is met. Supertypes are stricter: the SupertypeLater case refuses one that is
  // defined further down.
  hv::test::WriteFile("models/lab/Rig.xml", R"(<orv version="1">
  <use namespace="http://orv.example/DataModels/ORV/Base/1_0"/>
  <model namespace="http://orv.example/DataModels/Lab/Rig/1_0">
    <entity name="rig" supertype="aotest">
      <attribute name="location" type="String"/>
      <relation name="runs" to="run" list="yes" kind="owning" inverse="rig"/>
    </entity>
  </model>
</orv>)");
  // The path lab/Rig.xml counts from the folder of this file, models, and not from the current
  // directory. The base namespace is used here and again in Rig.xml; being reached twice must not
  // count as being defined twice.
  hv::test::WriteFile("models/Bench.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<orv version="1">
  <use file="lab/Rig.xml"/>
  <use namespace="http://orv.example/DataModels/ORV/Base/1_0"/>
  <model namespace="http://orv.example/DataModels/Lab/Bench/1_0">
    <entity name="run" supertype="aomeasurement">
      <attribute name="started" base="measurement_begin" type="Time"/>
      <attribute name="mode" type="String" optional="no" min="1" max="3">
        <item text="idle" number="0"/>
        <item text="full load" number="1"/>
      </attribute>
      <relation name="rig" to="rig" kind="owned-by" inverse="runs"/>
    </entity>
  </model>
</orv>)");
  const StructurePtr s = Model(hv::test::HomePath("models/Bench.xml"));
  const IAttributeDa* runs = AttributeOf(*s, u"rig", u"runs");
  ASSERT_NE(runs, nullptr);
  EXPECT_EQ(runs->GetInverse()->GetAppName(), String(u"rig"));
  EXPECT_EQ(AttributeOf(*s, u"run", u"rig")->GetRelationKind(), RelationKind::OwnedBy);
  const IAttributeDa* mode = AttributeOf(*s, u"run", u"mode");
  // Both start at 0, which is neither of the expected values, so a call that left them untouched
  // would fail the checks.
  int32_t minimum = 0;
  int32_t maximum = 0;
  mode->GetCardinality(minimum, maximum);
  EXPECT_EQ(minimum, 1);
  EXPECT_EQ(maximum, 3);
  EXPECT_FALSE(mode->IsOptional());
  // The attribute carries its own name and separately the name of the base attribute it stands
  // for, so a lookup by started must still lead to measurement_begin.
  EXPECT_EQ(AttributeOf(*s, u"run", u"started")->GetBaseName(), String(u"measurement_begin"));
  // The run entity states no base type of its own; it has to come down from its supertype
  // aomeasurement.
  EXPECT_EQ(s->GetEntity(u"run")->GetBaseType(), BaseType::Measurement);
  EXPECT_EQ(s->GetEntity(u"run")->GetNamespace()->uri,
            String(u"http://orv.example/DataModels/Lab/Bench/1_0"));
}

// A schema named by a path below a "DataModels" folder that is not installed is the compiled-in
// copy of that file.
TEST_F(OrvModelFilesTest, AMissingInstalledModelFileFallsBackOnTheCompiledInCopy) {
  // The path is relative and written with backslashes, so recognising the DataModels folder must
  // not depend on the platform's own separator.
  const StructurePtr s = Model(u"DataModels\\ORV\\RWF\\1_0\\ORV_RWF_1_0.xml");
  EXPECT_NE(s->GetEntity(u"local_column"), nullptr);
}

// The model text is placed between a fixed head, which uses the base model, and a fixed tail. The
// name becomes the last part of the test's name, so GoogleTest requires it to be unique and made
// of letters, digits or underscores.
struct BadModel {
  const char* name;
  const char* model;  ///< the entities of a model standing on the base model
  const char* cause;  ///< part of the user text
};

// Inherits Model and the home folder from OrvModelFilesTest and takes one BadModel per run, so
// each case is reported as a test of its own.
class OrvBadModelTest : public OrvModelFilesTest, public testing::WithParamInterface<BadModel> {};

TEST_P(OrvBadModelTest, IsRefusedWithItsCause) {
  const BadModel& c = GetParam();
  hv::test::WriteFile("bad.xml", std::string(R"(<orv version="1">
<use namespace="http://orv.example/DataModels/ORV/Base/1_0"/>
<model namespace="http://orv.example/DataModels/Test/Bad/1_0">
)") + c.model + "\n</model>\n</orv>");
  const std::u16string text =
      FailureOf([&] { Model(hv::test::HomePath("bad.xml")); }, Status::FileError);
  EXPECT_NE(Narrow(text).find(c.cause), std::string::npos) << Narrow(text);
  // The user text has to name the file as well as the cause, since a model may be reached through
  // several others.
  EXPECT_NE(Narrow(text).find("bad.xml"), std::string::npos) << Narrow(text);
}

// Each case should break one rule only, or the text might report a different cause.
// NumberOutsideInt32 uses 2147483648, one above the largest Int32. In InverseNotNamingBack r names
// s but s names other, while in KindsNotFitting the names agree and just the kinds clash: r is
// owning and s gives no kind. BaseTypeTwice claims the base type test, which the base model
// already gives to an entity.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrvBadModelTest,
    testing::Values(
        BadModel{
            "SupertypeLater",
            R"(<entity name="a" supertype="b"/><entity name="b" supertype="asam_base_entity"/>)",
            "not defined before it"},
        BadModel{"EntityTwice",
                 R"(<entity name="a" supertype="aotest"/><entity name="a" supertype="aotest"/>)",
                 "defined twice"},
        BadModel{"InheritedAttributeAgain",
                 R"(<entity name="a" supertype="aotest"><attribute name="name"/></entity>)",
                 "defined twice"},
        BadModel{
            "UnknownTarget",
            R"(<entity name="a" supertype="aotest"><relation name="r" to="nowhere"/></entity>)",
            "not defined"},
        BadModel{
            "InverseNotNamingBack",
            R"(<entity name="a" supertype="aotest"><relation name="r" to="b" inverse="s"/></entity>
                    <entity name="b" supertype="aotest"><relation name="s" to="a" inverse="other"/></entity>)",
            "do not name each other"},
        BadModel{
            "KindsNotFitting",
            R"(<entity name="a" supertype="aotest"><relation name="r" to="b" kind="owning" inverse="s"/></entity>
                    <entity name="b" supertype="aotest"><relation name="s" to="a" inverse="r"/></entity>)",
            "kinds that do not fit"},
        BadModel{
            "OwnedByAlone",
            R"(<entity name="a" supertype="aotest"><relation name="r" to="a" kind="owned-by"/></entity>)",
            "without an inverse"},
        BadModel{"BaseTypeTwice",
                 R"(<entity name="a" supertype="asam_base_entity" basetype="test"/>)",
                 "same base type"},
        BadModel{
            "EnumerationNumberTwice",
            R"(<entity name="a" supertype="aotest"><attribute name="e"><item text="x" number="1"/><item text="y" number="1"/></attribute></entity>)",
            "twice"},
        BadModel{
            "NumberOutsideInt32",
            R"(<entity name="a" supertype="aotest"><attribute name="e"><item text="x" number="2147483648"/></attribute></entity>)",
            "no Int32"},
        BadModel{
            "UnknownType",
            R"(<entity name="a" supertype="aotest"><attribute name="e" type="Int128"/></entity>)",
            "no value type"},
        BadModel{
            "MaxBelowMin",
            R"(<entity name="a" supertype="aotest"><attribute name="e" min="2" max="1"/></entity>)",
            "max below its min"},
        BadModel{"UnknownAttributeOfElement",
                 R"(<entity name="a" supertype="aotest" colour="red"/>)",
                 "\"colour\" is not allowed"}),
    [](const testing::TestParamInfo<BadModel>& param) { return param.param.name; });

TEST_F(OrvModelFilesTest, ModelsThatUseEachOtherInACircleAreRefused) {
  // The smallest circle across two files: a uses b and b uses a. Neither defines a model, so
  // following the uses is all there is to fail on.
  hv::test::WriteFile("a.xml", R"(<orv version="1"><use file="b.xml"/></orv>)");
  hv::test::WriteFile("b.xml", R"(<orv version="1"><use file="a.xml"/></orv>)");
  const std::u16string text =
      FailureOf([&] { Model(hv::test::HomePath("a.xml")); }, Status::FileError);
  EXPECT_NE(Narrow(text).find("uses itself"), std::string::npos) << Narrow(text);

  // A chain nine deep.
  for (int i = 0; i < 9; ++i) {
    // Round 0 writes chain0, which uses chain1, and round 8 writes chain8, which uses chain9. That
    // makes nine uses in a row, one more than the eight the expected text speaks of.
    hv::test::WriteFile(
        "chain" + std::to_string(i) + ".xml",
        R"(<orv version="1"><use file="chain)" + std::to_string(i + 1) + R"(.xml"/></orv>)");
  }
  // The chain ends in a valid file without any use, so neither a missing file nor a circle can
  // cause the failure, only the depth.
  hv::test::WriteFile("chain9.xml", R"(<orv version="1"/>)");
  const std::u16string deep =
      FailureOf([&] { Model(hv::test::HomePath("chain0.xml")); }, Status::FileError);
  EXPECT_NE(Narrow(deep).find("eight deep"), std::string::npos) << Narrow(deep);
}

}  // namespace
}  // namespace vrk::orvdoc::test
