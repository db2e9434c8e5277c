/*
 * Gives each test a fresh store and reports which of its instances a filter keeps. SetUp runs
 * Build, which creates the structure, chooses the name rule, builds the model and then fills in
 * the instances; Fill must come last, because it finds attributes through item_, which BuildModel
 * sets. Kept then walks the instances and joins the names of the matching ones into a string such
 * as "a b", which a test compares with its expectation.
 */
#pragma once

// A small store for the filter tests: an entity with one attribute of each kind a filter meets,
// a subtype with one more, and four instances whose values the tests know by heart.
//
//   a: every attribute set; instance attributes version = '1.0' (text)
//   b: other values, a NaN, an earlier time; version created but unset, runs = 7 (Int64)
//   c: i32 set and then unset, f64 = -0.0, text "It's"; an instance attribute named "not" = 5
//   d: nothing but its name
//
// Ids follow creation: a 1, b 2, c 3, d 4.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "datacache/ModelBuilder.hpp"
#include "datacache/Structure.hpp"
#include "vrk/filter/Filter.hpp"

namespace vrk::filter::test {

using DataCache::AttributeDefinition;
using DataCache::cErrCodeDa;
using DataCache::cValTypDa;
using DataCache::RelationKind;
using hv::tfx::String;
using hv::util::Timestamp;
namespace Err = DataCache::Err;

// The structure comes from CreateDastru and goes back through DeleteDastru; without this type
// unique_ptr would use plain delete.
struct StructureDeleter {
  void operator()(ToStructureDa* s) const { ToStructureDa::DeleteDastru(s); }
};
using StructurePtr = std::unique_ptr<ToStructureDa, StructureDeleter>;

// Kept is public because a free helper of the tests calls it on a fixture reference. The protected
// members are reached from TEST_F bodies, which derive from this class.
class FilterFixture : public ::testing::Test {
 protected:
  /// Builds the store, with names that match exactly or ignoring case.
  void Build(bool caseSensitiveNames) {
    // A test may call Build again for the other name rule. This frees the former store, so
    // pointers a test took from it must not be used afterwards; the fixture's own are assigned
    // anew below.
    store_.reset(ToStructureDa::CreateDastru());
    ASSERT_NE(store_, nullptr);
    store_->SetCaseSensitivity(caseSensitiveNames);
    BuildModel();
    Fill();
  }

  void SetUp() override { Build(false); }

  // Looks only at item_, so "extra" has to be looked up through special_. Inherited attributes of
  // special_ instances are set with these indexes too.
  uint32_t Index(const char16_t* name) const { return item_->GetAttributeIndex(name); }

  // The value is passed by address, so T must be the C++ type that `type` stands for, such as
  // uint8_t with UInt8; the compiler does not check the match.
  template <class T>
  void Set(ToInstDa* instance, const char16_t* name, const T& value, cValTypDa type,
           int32_t position = 1) {
    // A failed ASSERT leaves only this function: Fill carries on, with the test already marked as
    // failed.
    ASSERT_EQ(instance->SetVal(Index(name), position, 1, &value, type), Err::Ok) << "attribute";
  }

  ToInstDa* Make(const char16_t* name, ToEntityDa* entity = nullptr) {
    ToInstDa* created = nullptr;
    EXPECT_EQ(store_->CreateInstance(entity ? *entity : *item_, created), Err::Ok);
    const String text = name;
    EXPECT_EQ(created->SetVal(Index(u"name"), 1, 1, &text, cValTypDa::Text), Err::Ok);
    return created;
  }

 public:
  /// The names of the instances of the entity that `filter` keeps, separated by blanks.
  std::string Kept(const Filter& filter) {
    std::string names;
    FilterScan scan(filter);
    for (ToInstDa* instance : store_->CollectInstances(*item_, true)) {
      if (!scan.Matches(*instance)) continue;
      String name;
      EXPECT_EQ(instance->GetVal(Index(u"name"), 1, 1, &name, cValTypDa::Text), Err::Ok);
      if (!names.empty()) names += ' ';
      // Narrows unit by unit, which is enough for the ASCII names used here.
      names += std::string(name.begin(), name.end());
    }
    return names;
  }

 protected:
  StructurePtr store_;
  ToEntityDa* item_ = nullptr;
  ToEntityDa* special_ = nullptr;  ///< derived from item_, with the attribute "extra"
  ToInstDa* a_ = nullptr;
  ToInstDa* b_ = nullptr;
  ToInstDa* c_ = nullptr;
  ToInstDa* d_ = nullptr;
  Timestamp aBegin_;

 private:
  void BuildModel() {
    DataCache::ModelBuilder b(*store_);
    // Returns a reference so that the result can go straight into SetReference.
    auto attribute = [&](ToEntityDa & e, const char16_t* name, cValTypDa type,
                         const char16_t* baseName = u"", bool scalar = true) -> auto& {
      AttributeDefinition definition;
      definition.name = name;
      definition.baseName = baseName;
      definition.type = type;
      definition.scalar = scalar;
      definition.maximum = scalar ? 1 : -1;
      return b.AddAttribute(e, definition);
    };
    ToEntityDa& base = b.CreateEntity({u"asam_base_entity", nullptr, {}, {}});
    AttributeDefinition id;
    id.name = u"id";
    id.baseName = u"id";
    id.type = cValTypDa::Int64;
    id.isId = true;
    b.AddAttribute(base, id);
    attribute(base, u"name", cValTypDa::Text, u"name");
    item_ = &b.CreateEntity({u"item", &base, {}, {}});
    attribute(*item_, u"u8", cValTypDa::UInt8);
    attribute(*item_, u"i8", cValTypDa::Int8);
    attribute(*item_, u"i16", cValTypDa::Int16);
    attribute(*item_, u"u16", cValTypDa::UInt16);
    attribute(*item_, u"i32", cValTypDa::Int32);
    attribute(*item_, u"u32", cValTypDa::UInt32);
    attribute(*item_, u"i64", cValTypDa::Int64);
    attribute(*item_, u"u64", cValTypDa::UInt64);
    attribute(*item_, u"f32", cValTypDa::Float32);
    // The only attribute of item whose base name is set and differs from its name, so a filter can
    // reach it as f64 or as gain_factor.
    attribute(*item_, u"f64", cValTypDa::Float64, u"gain_factor");
    attribute(*item_, u"begin", cValTypDa::Time);
    attribute(*item_, u"text", cValTypDa::Text);
    AttributeDefinition kind;
    kind.name = u"kind";
    kind.type = cValTypDa::Text;
    // The codes leave a gap, so the second item's code, 2, cannot be mistaken for its position in
    // the list.
    kind.enumeration = {{u"explicit", 0}, {u"implicit_linear", 2}};
    b.AddAttribute(*item_, kind);
    attribute(*item_, u"flags", cValTypDa::Int16, u"", false);
    attribute(*item_, u"parameters", cValTypDa::Float64, u"", false);
    b.SetReference(attribute(*item_, u"owner", cValTypDa::Instance), *item_,
                   RelationKind::Reference);
    b.SetReference(attribute(*item_, u"links", cValTypDa::Instance, u"", false), *item_,
                   RelationKind::Reference);
    special_ = &b.CreateEntity({u"special_item", item_, {}, {}});
    attribute(*special_, u"extra", cValTypDa::Int32);
    b.Finish();
  }

  void Fill() {
    // This order fixes the ids and the order of names in Kept: "owner = 2" means b, and "id >= 3"
    // gives "c d".
    a_ = Make(u"a");
    b_ = Make(u"b");
    c_ = Make(u"c");
    d_ = Make(u"d");

    Set(a_, u"u8", uint8_t{200}, cValTypDa::UInt8);
    Set(a_, u"i8", int8_t{-5}, cValTypDa::Int8);
    Set(a_, u"i16", int16_t{-300}, cValTypDa::Int16);
    Set(a_, u"u16", uint16_t{60000}, cValTypDa::UInt16);
    Set(a_, u"i32", int32_t{1}, cValTypDa::Int32);
    Set(a_, u"u32", uint32_t{4000000000}, cValTypDa::UInt32);
    // This is 2^53 + 1, which a double cannot hold: it would round to 9007199254740992, and a
    // comparison through double would then match the wrong literal.
    Set(a_, u"i64", int64_t{9007199254740993}, cValTypDa::Int64);
    Set(a_, u"u64", std::numeric_limits<uint64_t>::max(), cValTypDa::UInt64);
    // As a float, 0.1 is slightly above the double 0.1, so "f32 = 0.1" matches only when the
    // literal is taken in float precision.
    Set(a_, u"f32", 0.1f, cValTypDa::Float32);
    Set(a_, u"f64", 2.5, cValTypDa::Float64);
    aBegin_.Set(2024, 1, 2, 3, 4, 5);
    Set(a_, u"begin", aBegin_, cValTypDa::Time);
    Set(a_, u"text", String(u"Alpha"), cValTypDa::Text);
    // An enumeration value is set by its code as Int32, although the attribute is declared as
    // Text; 2 is implicit_linear.
    Set(a_, u"kind", int32_t{2}, cValTypDa::Int32);
    // The 15 sits in the middle, so "flags = 15" is found only if the search goes past the first
    // value.
    const int16_t flags[] = {1, 15, 3};
    ASSERT_EQ(a_->SetVal(Index(u"flags"), 1, 3, flags, cValTypDa::Int16), Err::Ok);
    Set(a_, u"owner", b_, cValTypDa::Instance);
    // With ids 2 and 3, "links != 2" keeps a because of c, whereas "not (links = 2)" drops it
    // because of b.
    ToInstDa* const links[] = {b_, c_};
    ASSERT_EQ(a_->SetVal(Index(u"links"), 1, 2, links, cValTypDa::Instance), Err::Ok);
    ASSERT_EQ(a_->CreateInstanceAttribute(u"version", cValTypDa::Text), Err::Ok);
    const String version = u"1.0";
    ASSERT_EQ(a_->SetInstanceAttribute(u"version", &version, cValTypDa::Text), Err::Ok);

    Set(b_, u"i32", int32_t{2}, cValTypDa::Int32);
    Set(b_, u"i64", int64_t{-1}, cValTypDa::Int64);
    // NaN is unordered, so even "f64 != 2.5" does not keep b.
    Set(b_, u"f64", std::numeric_limits<double>::quiet_NaN(), cValTypDa::Float64);
    // The second word counts fractions of 2^-64 seconds, so 2^63 is half a second and the time
    // equals 3000000000.5.
    Set(b_, u"begin", Timestamp::FromWords(3000000000, uint64_t{1} << 63), cValTypDa::Time);
    Set(b_, u"text", String(u"beta"), cValTypDa::Text);
    Set(b_, u"kind", int32_t{0}, cValTypDa::Int32);
    // Created but not set, so b has the name without a value, while c and d lack the name
    // altogether.
    ASSERT_EQ(b_->CreateInstanceAttribute(u"version", cValTypDa::Text), Err::Ok);
    ASSERT_EQ(b_->CreateInstanceAttribute(u"runs", cValTypDa::Int64), Err::Ok);
    const int64_t runs = 7;
    ASSERT_EQ(b_->SetInstanceAttribute(u"runs", &runs, cValTypDa::Int64), Err::Ok);

    Set(c_, u"i32", int32_t{3}, cValTypDa::Int32);
    // The 3 must not show through after this: "i32 >= 1" keeps a and b but not c.
    ASSERT_EQ(c_->UnSetValue(Index(u"i32"), 1), Err::Ok);
    // Negative zero equals zero, so "f64 = 0" keeps c.
    Set(c_, u"f64", -0.0, cValTypDa::Float64);
    Set(c_, u"begin", Timestamp::FromWords(100, 0), cValTypDa::Time);
    Set(c_, u"text", String(u"It's"), cValTypDa::Text);
    // Named like the keyword, so that "not = 5" has to be read as a comparison and "not not = 5"
    // as its negation.
    ASSERT_EQ(c_->CreateInstanceAttribute(u"not", cValTypDa::Int32), Err::Ok);
    const int32_t five = 5;
    ASSERT_EQ(c_->SetInstanceAttribute(u"not", &five, cValTypDa::Int32), Err::Ok);
  }
};

}  // namespace vrk::filter::test
