/*
 * Tests the model layer: the entities, their attributes and relations, and the builder that makes
 * them. Most tests look at the finished model that the shared fixture provides, by index, by name
 * and along the inheritance chain. The others run a ModelBuilder on a fresh structure, where
 * entities come first, then attributes, references and inverses, and Finish closes the model. They
 * show what the builder refuses, that a finished model cannot be opened again, and that a copied
 * model matches its source without pointing into it.
 */
#include <gtest/gtest.h>

#include "TestModel.hpp"

namespace DataCache::test {
namespace {

using ModelTest = DataCacheTest;

TEST_F(ModelTest, EntitiesByIndexAndNameIgnoringCaseUnlessSwitchedOn) {
  ASSERT_GT(s_->CountEntities(), 10u);
  // Entity indices run from 1 to the count. 0 and count + 1 are both outside and give null, not an
  // error.
  EXPECT_EQ(s_->GetEntity(0u), nullptr);
  EXPECT_EQ(s_->GetEntity(s_->CountEntities() + 1), nullptr);
  for (uint32_t i = 1; i <= s_->CountEntities(); ++i) {
    EXPECT_EQ(s_->GetEntity(i)->GetIndex(), i);
    EXPECT_EQ(s_->GetEntity(s_->GetEntity(i)->GetName().view()), s_->GetEntity(i));
  }
  EXPECT_EQ(s_->GetEntity(u"MEASUREMENT"), m_.measurement);
  EXPECT_EQ(s_->GetEntity(u"nothing"), nullptr);
  EXPECT_EQ(m_.channel->GetAttributeIndex(u"Local_Columns"), m_.chLocalColumns);

  // The switch acts on the finished model at once, and on attribute names as well as entity names.
  s_->SetCaseSensitivity(true);
  EXPECT_EQ(s_->GetEntity(u"MEASUREMENT"), nullptr);
  EXPECT_EQ(s_->GetEntity(u"measurement"), m_.measurement);
  EXPECT_EQ(m_.channel->GetAttributeIndex(u"Local_Columns"), 0u);
}

TEST_F(ModelTest, BaseEntitySupertypeAndSubtypes) {
  EXPECT_EQ(m_.measurement->GetBaseType(), BaseType::Measurement);
  EXPECT_EQ(m_.localColumn->GetBaseType(), BaseType::LocalColumn);
  // subChannel gets its base type through its supertype channel, whereas sequence has no such
  // ancestor and gives None.
  EXPECT_EQ(m_.subChannel->GetBaseType(), BaseType::MeasurementQuantity);
  EXPECT_EQ(m_.sequence->GetBaseType(), BaseType::None);
  EXPECT_EQ(m_.test->GetBaseName(), u"aotest");
  EXPECT_EQ(m_.test->GetBaseEntity(), m_.aoTest);
  // A base entity is its own base entity, so callers get a result without testing for that case.
  EXPECT_EQ(m_.aoTest->GetBaseEntity(), m_.aoTest);
  EXPECT_EQ(m_.test->GetSupertype(), m_.aoTest);
  EXPECT_EQ(m_.aoTest->GetSupertype(), m_.base);
  EXPECT_EQ(m_.base->GetSupertype(), nullptr);
  EXPECT_EQ(m_.channel->CountSubtypes(), 1u);
  EXPECT_EQ(m_.channel->GetSubtype(1), m_.subChannel);
  // Subtypes count from 1 too, and an index past the end gives null.
  EXPECT_EQ(m_.channel->GetSubtype(2), nullptr);
  EXPECT_TRUE(m_.subChannel->IsKindOf(m_.channel));
  EXPECT_TRUE(m_.subChannel->IsKindOf(m_.base));
  EXPECT_FALSE(m_.channel->IsKindOf(m_.subChannel));
  EXPECT_EQ(m_.test->GetNamespace()->uri, u"http://orv.example/DataModels/test");
  EXPECT_EQ(m_.test->GetDastru(), s_.get());
}

TEST_F(ModelTest, SubtypesInheritAttributesAtTheSameIndices) {
  const ToEntityDa* channel = m_.channel;
  const ToEntityDa* special = m_.subChannel;
  ASSERT_EQ(special->CountAttributes(), channel->CountAttributes() + 1);
  // GetAttributeAt counts positions from 0, unlike the indices kept in m_, which count from 1.
  // Inherited attributes come first and in the same order, so an index taken from channel is valid
  // for subChannel too.
  for (uint32_t p = 0; p < channel->CountAttributes(); ++p) {
    EXPECT_EQ(special->GetAttributeAt(p)->GetAppName(), channel->GetAttributeAt(p)->GetAppName());
    // An inherited attribute has a descriptor of its own that names the subtype as its parent, so
    // descriptors of the two entities must not be compared by pointer.
    EXPECT_EQ(special->GetAttributeAt(p)->GetParentEntity(), special);
  }
  // With n attributes on channel, the subtype's own one has index n + 1, which is position n.
  EXPECT_EQ(m_.subChannelExtra, channel->CountAttributes() + 1);
  EXPECT_EQ(special->GetAttributeAt(special->CountAttributes()), nullptr);
}

TEST_F(ModelTest, AttributeDescriptors) {
  // The m_ indices count from 1 and positions from 0, hence the - 1 here and below.
  const IAttributeDa* children = m_.test->GetAttributeAt(m_.testChildren - 1);
  const IAttributeDa* back = m_.measurement->GetAttributeAt(m_.mTest - 1);
  EXPECT_EQ(children->GetType(), cValTypDa::Instance);
  EXPECT_EQ(children->GetRelationKind(), RelationKind::Owning);
  EXPECT_EQ(back->GetRelationKind(), RelationKind::OwnedBy);
  EXPECT_EQ(children->GetInverse(), back);
  EXPECT_EQ(back->GetInverse(), children);
  EXPECT_EQ(children->GetReferencedEntity(), m_.measurement);
  EXPECT_FALSE(children->IsScalar());
  EXPECT_TRUE(back->IsScalar());
  const IAttributeDa* unit = m_.channel->GetAttributeAt(m_.chUnit - 1);
  EXPECT_EQ(unit->GetRelationKind(), RelationKind::Reference);
  EXPECT_EQ(unit->GetInverse(), nullptr);

  const IAttributeDa* datatype = m_.channel->GetAttributeAt(m_.chDatatype - 1);
  EXPECT_EQ(datatype->GetType(), cValTypDa::Text);
  // Callers see a text, but what is kept is the number of the enumeration item, so the two types
  // differ.
  EXPECT_EQ(datatype->StoredType(), cValTypDa::Int32);
  EXPECT_EQ(datatype->GetEnumItems().size(), 3u);
  EXPECT_EQ(datatype->GetEnumValue(u"dt_double"), 7);
  EXPECT_EQ(datatype->GetEnumString(3), u"DT_LONG");
  // The enumeration calls have no status to return, so they throw the status itself, also for an
  // attribute that has no enumeration.
  EXPECT_THROW(datatype->GetEnumValue(u"DT_BLOB"), cErrCodeDa);
  EXPECT_THROW(datatype->GetEnumString(4), cErrCodeDa);
  EXPECT_THROW(unit->GetEnumItems(), cErrCodeDa);
  // Both start at 5 so that the 0 and the -1 must have been written by the call. The -1 goes with
  // a relation to many, which has no upper limit.
  int32_t minimum = 5;
  int32_t maximum = 5;
  children->GetCardinality(minimum, maximum);
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(maximum, -1);

  EXPECT_TRUE(m_.localColumn->GetAttributeAt(m_.lcFlags - 1)->GapsAreValidFlags());
  EXPECT_FALSE(m_.localColumn->GetAttributeAt(m_.lcParameters - 1)->GapsAreValidFlags());
  EXPECT_TRUE(m_.channel->IsReferenceValid(u"unit", m_.unit));
  EXPECT_FALSE(m_.channel->IsReferenceValid(u"unit", m_.channel));
  // An attribute that is no relation accepts no target, and the answer is false, not an error.
  EXPECT_FALSE(m_.channel->IsReferenceValid(u"name", m_.unit));
  // A subtype is a valid target as well.
  EXPECT_TRUE(m_.measurement->IsReferenceValid(u"measurement_quantities", m_.subChannel));
  EXPECT_TRUE(m_.channel->DoesAttributeExist(u"DataType"));
  EXPECT_FALSE(m_.channel->DoesAttributeExist(u""));
}

TEST_F(ModelTest, NameMapTakesApplicationAndBaseNames) {
  ToNameMapDa& map = *s_->GetNameMap();
  EXPECT_EQ(map.ConvertEntityNameEx(u"Measurement"), u"measurement");
  EXPECT_EQ(map.ConvertEntityNameEx(u"unknown"), u"");
  // Every entity goes by its application name; a base entity is one itself.
  EXPECT_EQ(map.ConvertEntityNameEx(u"AoUnit"), u"aounit");
  EXPECT_EQ(map.ConvertAttributeNameEx(m_.channel, u"MEASUREMENT"), u"measurement");
  EXPECT_EQ(map.ConvertAttributeNameEx(m_.channel, u"nothing"), u"");
  // Unknown names and a null entity both give an empty text.
  EXPECT_EQ(map.ConvertAttributeName(nullptr, u"name"), u"");
}

TEST(ModelBuilderTest, ABaseNameFindsTheFirstEntityDerivedFromIt) {
  StructurePtr s(ToStructureDa::CreateDastru());
  ModelBuilder b(*s);
  // The reference is used again after another entity was added, so it has to stay valid while the
  // model grows.
  ToEntityDa& base = b.CreateEntity({u"aotest", nullptr, BaseType::Test, u""});
  b.CreateEntity({u"first_test", &base, BaseType::None, u""});
  b.CreateEntity({u"second_test", &base, BaseType::None, u""});
  b.Finish();
  // The base entity's own name wins; its base name is found through the entities below it.
  EXPECT_EQ(s->GetNameMap()->ConvertEntityNameEx(u"aotest"), u"aotest");
  // Both tests derive from aotest; the one created first is found, and the base entity itself is
  // passed over.
  EXPECT_EQ(s->GetModel().FindEntityByBaseName(u"AOTEST", false)->GetName(), u"first_test");
}

TEST(ModelBuilderTest, RefusesWhatCannotBeAModel) {
  auto expectRefused = [](auto build) {
    // A new structure for each case, so that one refused model cannot affect the next. The builder
    // may throw at any step up to Finish; the failure is reported just when none did.
    StructurePtr s(ToStructureDa::CreateDastru());
    try {
      ModelBuilder b(*s);
      build(b);
      b.Finish();
      ADD_FAILURE() << "a broken model was taken";
    } catch (cErrCodeDa status) {
      EXPECT_EQ(status, Err::BadModel);
    }
  };
  auto plain = [](const char16_t* name, cValTypDa type) {
    AttributeDefinition definition;
    definition.name = name;
    definition.type = type;
    return definition;
  };
  auto reference = [&](const char16_t* name) { return plain(name, cValTypDa::Instance); };
  // Two entities of one name.
  expectRefused([](ModelBuilder& b) {
    b.CreateEntity({u"e", nullptr, BaseType::None, u""});
    b.CreateEntity({u"e", nullptr, BaseType::None, u""});
  });
  // An own attribute named as an inherited one.
  expectRefused([&](ModelBuilder& b) {
    ToEntityDa& e = b.CreateEntity({u"e", nullptr, BaseType::None, u""});
    ToEntityDa& f = b.CreateEntity({u"f", &e, BaseType::None, u""});
    // f already derives from e when e gets its x, so the clash has to be found even though the
    // inherited attribute came after the subtype.
    b.AddAttribute(e, plain(u"x", cValTypDa::Int32));
    b.AddAttribute(f, plain(u"x", cValTypDa::Int32));
  });
  // A reference without a target.
  expectRefused([&](ModelBuilder& b) {
    b.AddAttribute(b.CreateEntity({u"e", nullptr, BaseType::None, u""}), reference(u"r"));
  });
  // An inverse that does not point back at the entity.
  expectRefused([&](ModelBuilder& b) {
    ToEntityDa& e = b.CreateEntity({u"e", nullptr, BaseType::None, u""});
    ToEntityDa& f = b.CreateEntity({u"f", nullptr, BaseType::None, u""});
    IAttributeDa& ef = b.AddAttribute(e, reference(u"to_f"));
    IAttributeDa& ff = b.AddAttribute(f, reference(u"to_f_too"));
    b.SetReference(ef, f, RelationKind::Reference);
    // to_f_too belongs to f and also points to f. To be the inverse of to_f, which belongs to e,
    // it would have to point to e.
    b.SetReference(ff, f, RelationKind::Reference);
    b.SetInverse(ef, ff);
  });
  // An enumeration that is not of texts, and a value type that cannot be stored.
  expectRefused([&](ModelBuilder& b) {
    AttributeDefinition definition = plain(u"x", cValTypDa::Int32);
    definition.enumeration = {{u"a", 1}};
    b.AddAttribute(b.CreateEntity({u"e", nullptr, BaseType::None, u""}), definition);
  });
  expectRefused([&](ModelBuilder& b) {
    b.AddAttribute(b.CreateEntity({u"e", nullptr, BaseType::None, u""}),
                   plain(u"x", cValTypDa::Other));
  });
}

TEST_F(ModelTest, FinishedModelTakesNoChangeAndNoInstanceBeforeIt) {
  EXPECT_THROW(ModelBuilder builder(*s_), cErrCodeDa);
  StructurePtr unfinished(ToStructureDa::CreateDastru());
  ModelBuilder b(*unfinished);
  ToEntityDa& e = b.CreateEntity({u"e", nullptr, BaseType::None, u""});
  ToInstDa* made = nullptr;
  // The entity is the structure's own, but Finish has not been called, so no instance can be made
  // of it.
  EXPECT_EQ(unfinished->CreateInstance(e, made), Err::BadModel);
  // Here the model is finished, but the entity belongs to the other structure.
  EXPECT_EQ(s_->CreateInstance(e, made), Err::OtherStructure);
  EXPECT_EQ(made, nullptr);
}

TEST_F(ModelTest, CopyModelGivesTheSameEntitiesAttributesAndRelations) {
  StructurePtr copy(ToStructureDa::CreateDastru());
  ModelBuilder::CopyModel(*s_, *copy);
  // This must stop the test when it fails: the loop below uses the entities of the copy without
  // testing for null.
  ASSERT_EQ(copy->CountEntities(), s_->CountEntities());
  for (uint32_t i = 1; i <= s_->CountEntities(); ++i) {
    const ToEntityDa* a = s_->GetEntity(i);
    const ToEntityDa* b = copy->GetEntity(i);
    EXPECT_EQ(a->GetName(), b->GetName());
    EXPECT_EQ(a->GetBaseType(), b->GetBaseType());
    // Supertypes are compared by index, as the two models hold different objects. 0 can mean none
    // because indices start at 1.
    EXPECT_EQ(a->GetSupertype() ? a->GetSupertype()->GetIndex() : 0,
              b->GetSupertype() ? b->GetSupertype()->GetIndex() : 0);
    ASSERT_EQ(a->CountAttributes(), b->CountAttributes());
    for (uint32_t p = 0; p < a->CountAttributes(); ++p) {
      const IAttributeDa& x = *a->GetAttributeAt(p);
      const IAttributeDa& y = *b->GetAttributeAt(p);
      EXPECT_EQ(x.GetAppName(), y.GetAppName());
      EXPECT_EQ(x.GetType(), y.GetType());
      EXPECT_EQ(x.GetRelationKind(), y.GetRelationKind());
      EXPECT_EQ(x.IsId(), y.IsId());
      EXPECT_EQ(x.HasEnumeration(), y.HasEnumeration());
      EXPECT_EQ(x.GetInverse() ? x.GetInverse()->GetAppName() : String(),
                y.GetInverse() ? y.GetInverse()->GetAppName() : String());
      if (x.GetReferencedEntity()) {
        // A pointer simply copied would have the right index but lead into the source model, so
        // the owning structure is checked first.
        EXPECT_EQ(y.GetReferencedEntity()->GetDastru(), copy.get());
        EXPECT_EQ(x.GetReferencedEntity()->GetIndex(), y.GetReferencedEntity()->GetIndex());
      }
    }
  }
}

}  // namespace
}  // namespace DataCache::test
