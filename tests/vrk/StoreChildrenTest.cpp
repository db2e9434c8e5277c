/*
 * Links and unlinks instances through named relations and checks that both ends of a relation
 * change together. The tests work on one end, such as `measurement_quantities` of a measurement,
 * and read the other, `measurement` of a channel. The fixture gives each test a new store with one
 * measurement in it, and refused calls are compared by the status code that CodeOf takes from
 * them.
 */
#include <gtest/gtest.h>

#include "CoreTestFormat.hpp"

namespace vrk::test {
namespace {

using hv::orv::Status;

class StoreChildrenTest : public CoreStoreTest {
 protected:
  // Members are initialised in the order of their declaration, so store_ must stay declared before
  // measurement_, which is made in it.
  StoreChildrenTest() : store_(NewStore()), measurement_(Make(*store_, u"measurement")) {}

  // Reads the to-one end of the relation; null means that the channel belongs to no measurement.
  ToInstDa* MeasurementOf(ToInstDa* channel) {
    const std::vector<ToInstDa*> owner = Children(channel, u"measurement");
    return owner.empty() ? nullptr : owner[0];
  }

  StorePtr store_;
  ToInstDa* measurement_;
};

TEST_F(StoreChildrenTest, CreateChildLinksBothEnds) {
  // With a null entity the relation decides what is made, here a `channel`. The next call names
  // the entity itself and writes the relation in capitals, which must find `submatrices` all the
  // same.
  ToInstDa* channel = store_->CreateChild(measurement_, nullptr, u"measurement_quantities");
  EXPECT_EQ(channel->GetMyEntity(), Entity(*store_, u"channel"));
  ToInstDa* submatrix =
      store_->CreateChild(measurement_, Entity(*store_, u"submatrix"), u"SUBMATRICES");
  EXPECT_EQ(Children(measurement_, u"measurement_quantities"), std::vector<ToInstDa*>{channel});
  EXPECT_EQ(Children(measurement_, u"submatrices"), std::vector<ToInstDa*>{submatrix});
  EXPECT_EQ(MeasurementOf(channel), measurement_);

  ToInstDa* test = Make(*store_, u"test");
  ToInstDa* special =
      store_->CreateChild(test, Entity(*store_, u"special_measurement"), u"children");
  // The entity asked for is kept: the child is a special_measurement and not some other entity
  // that `children` may take.
  EXPECT_EQ(special->GetMyEntity()->GetName(), u"special_measurement");
}

TEST_F(StoreChildrenTest, AddChildAtPlacesAndMovesAChildAndRemoveChildUnlinks) {
  const std::vector<ToInstDa*> channels = {Make(*store_, u"channel"), Make(*store_, u"channel"),
                                           Make(*store_, u"channel")};
  for (ToInstDa* channel : channels) {
    store_->AddChild(measurement_, u"measurement_quantities", channel);
  }
  // Adding a child again neither doubles nor moves it: channels[1] stays in the middle.
  store_->AddChild(measurement_, u"measurement_quantities", channels[1]);  // already there
  EXPECT_EQ(Children(measurement_, u"measurement_quantities"), channels);

  ToInstDa* added = Make(*store_, u"channel");
  // Places count from 0, so 1 puts the new channel between channels[0] and channels[1].
  store_->AddChildAt(measurement_, u"measurement_quantities", added, 1);
  EXPECT_EQ(Children(measurement_, u"measurement_quantities"),
            (std::vector<ToInstDa*>{channels[0], added, channels[1], channels[2]}));
  // A child already in the list is moved, not repeated: the list keeps its four entries and
  // channels[2] goes from last to first.
  store_->AddChildAt(measurement_, u"measurement_quantities", channels[2], 0);
  EXPECT_EQ(Children(measurement_, u"measurement_quantities"),
            (std::vector<ToInstDa*>{channels[2], channels[0], added, channels[1]}));
  // A place beyond the end means the end, so 99 in a list of four puts channels[2] last again.
  store_->AddChildAt(measurement_, u"measurement_quantities", channels[2], 99);
  EXPECT_EQ(Children(measurement_, u"measurement_quantities"),
            (std::vector<ToInstDa*>{channels[0], added, channels[1], channels[2]}));
  for (ToInstDa* channel : Children(measurement_, u"measurement_quantities")) {
    EXPECT_EQ(MeasurementOf(channel), measurement_);
  }

  store_->RemoveChild(measurement_, u"measurement_quantities", added);
  EXPECT_EQ(Children(measurement_, u"measurement_quantities"), channels);
  EXPECT_EQ(MeasurementOf(added), nullptr);
  EXPECT_FALSE(added->IsDeleted());
  // Unlike a repeated add, a repeated remove is an error. The first one only cut the link and left
  // the instance alive.
  EXPECT_EQ(CodeOf([&] { store_->RemoveChild(measurement_, u"measurement_quantities", added); }),
            static_cast<int32_t>(Status::InvalidInstance));
}

TEST_F(StoreChildrenTest, AddingThroughTheToOneEndKeepsTheListInStep) {
  ToInstDa* other = Make(*store_, u"measurement");
  ToInstDa* channel = Make(*store_, u"channel");
  store_->AddChild(channel, u"measurement", measurement_);
  EXPECT_EQ(Children(measurement_, u"measurement_quantities"), std::vector<ToInstDa*>{channel});
  // A channel has room for one measurement, so this replaces the first one and must also take the
  // channel out of that one's list.
  store_->AddChild(channel, u"measurement", other);
  EXPECT_TRUE(Children(measurement_, u"measurement_quantities").empty());
  EXPECT_EQ(Children(other, u"measurement_quantities"), std::vector<ToInstDa*>{channel});
  store_->RemoveChild(channel, u"measurement", other);
  EXPECT_TRUE(Children(other, u"measurement_quantities").empty());
}

TEST_F(StoreChildrenTest, WrongRelationsEntitiesAndInstancesAreRefused) {
  StorePtr foreign = NewStore();
  ToInstDa* foreignChannel = Make(*foreign, u"channel");
  ToInstDa* test = Make(*store_, u"test");
  ToInstDa* deleted = Make(*store_, u"channel");
  store_->DeleteInstance(deleted, true, true, true);
  // The codes tell the reasons apart. A name that is unknown or not a relation gives
  // AttributeNotFound, an entity of another store InvalidEntity, and an entity of this store that
  // the relation does not take InvalidInstance. A deleted child has a code of its own, while a
  // null child counts as an invalid instance.
  const struct {
    const char* what;
    std::function<void()> call;
    Status code;
  } cases[] = {
      {"unknown relation", [&] { store_->CreateChild(measurement_, nullptr, u"nothing"); },
       Status::AttributeNotFound},
      {"not a relation", [&] { store_->CreateChild(measurement_, nullptr, u"name"); },
       Status::AttributeNotFound},
      {"entity of another store",
       [&] {
         store_->CreateChild(measurement_, Entity(*foreign, u"channel"), u"measurement_quantities");
       },
       Status::InvalidEntity},
      {"new instance of another store's entity",
       [&] { store_->CreateInstance(Entity(*foreign, u"test")); }, Status::InvalidEntity},
      {"new instance of no entity", [&] { store_->CreateInstance(nullptr); },
       Status::InvalidEntity},
      {"entity the relation does not take",
       [&] {
         store_->CreateChild(measurement_, Entity(*store_, u"test"), u"measurement_quantities");
       },
       Status::InvalidInstance},
      {"child of another store",
       [&] { store_->AddChild(measurement_, u"measurement_quantities", foreignChannel); },
       Status::InvalidInstance},
      {"parent of another store",
       [&] { store_->AddChild(foreignChannel, u"measurement", measurement_); },
       Status::InvalidInstance},
      {"child of the wrong entity",
       [&] { store_->AddChild(measurement_, u"measurement_quantities", test); },
       Status::InvalidInstance},
      {"child at a place, wrong entity",
       [&] { store_->AddChildAt(measurement_, u"measurement_quantities", test, 0); },
       Status::InvalidInstance},
      {"deleted child", [&] { store_->AddChild(measurement_, u"measurement_quantities", deleted); },
       Status::InstanceDeleted},
      {"null child", [&] { store_->AddChild(measurement_, u"measurement_quantities", nullptr); },
       Status::InvalidInstance},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CodeOf(c.call), static_cast<int32_t>(c.code));
  }
  // A refused call must leave nothing behind: no link in the list and no channel in the store,
  // where the deleted one is not counted.
  EXPECT_TRUE(Children(measurement_, u"measurement_quantities").empty());
  EXPECT_EQ(store_->GetDataCache()->CollectInstances(*Entity(*store_, u"channel"), true).size(),
            0u);
}

}  // namespace
}  // namespace vrk::test
