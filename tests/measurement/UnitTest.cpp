// The unit of a channel's measurement quantity: its own text first, then the unit it refers to.

#include "measurement/Unit.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "measurement/BulkFixture.hpp"
#include "orv/IBulk.hpp"
#include "orv/Query.hpp"
#include "orv/Status.hpp"
#include "support/TestHome.hpp"

namespace hv::orv::test {
namespace {

// Both helpers take the store's lock for the length of one call, so tests call them without
// holding it.
class UnitTest : public BulkTest {
 protected:
  static std::u16string UnitOf(const OpenStore& store, ToInstDa* quantity) {
    const std::scoped_lock lock(store.Store().GetLock());
    // The wrapper and the returned text live until the end of this statement, so the characters
    // are copied out before they go.
    return std::u16string(GetMeasurementQuantityUnit(*store.Wrap(quantity)).view());
  }
  static void SetUnit(const OpenStore& store, ToInstDa* quantity, std::u16string_view unit) {
    const std::scoped_lock lock(store.Store().GetLock());
    SetMeasurementQuantityUnit(*store.Wrap(quantity), unit);
  }
};

// Walks through the order of lookup on one channel: nothing set fails with NoUnit, a referred unit
// gives its name km/h, an own text m/s hides it, and clearing that text brings km/h back.
TEST_F(UnitTest, OwnTextWinsOverTheReferredUnit) {
  const OpenStore& store = Main();
  ToInstDa* quantity = store.NewInstDa(u"channel", u"speed");
  const Failure none = FailureOf([&] { UnitOf(store, quantity); });
  EXPECT_EQ(none.code, Code(Status::NoUnit)) << Narrow(none.message);

  Refer(store, quantity, u"unit", store.NewInstDa(u"unit", u"km/h"));
  EXPECT_EQ(UnitOf(store, quantity), u"km/h") << "no own text: the unit's name";

  NodeOf(store, quantity)->SetScalarString(u"unit_string", u"m/s");
  EXPECT_EQ(UnitOf(store, quantity), u"m/s");

  // A text that exists but holds no value does not count.
  {
    const std::scoped_lock lock(store.Store().GetLock());
    // Clears the value at its position but leaves the reference to the unit alone.
    ASSERT_EQ(quantity->UnSetValue(quantity->GetChannelIndex(u"unit_string"), 1),
              DataCache::Err::Ok);
  }
  EXPECT_EQ(UnitOf(store, quantity), u"km/h");
}

// The second call replaces the first text. The inner block closes the store before the file is
// opened again, so what is read afterwards comes from the file and not from memory.
TEST_F(UnitTest, SetWritesTheOwnTextAndSurvivesReopen) {
  {
    const OpenStore store = OpenFile("unit.rwf", true);
    ToInstDa* quantity = store.NewInstDa(u"channel", u"volts");
    SetUnit(store, quantity, u"V");
    SetUnit(store, quantity, u"it's mV");  // a quote is harmless in the own text
    // The units are committed before the store goes out of scope, as the reopened file is to show
    // them.
    store.store->CommitTransaction();
  }
  const OpenStore reopened = OpenFile("unit.rwf", false);
  EXPECT_EQ(UnitOf(reopened, Find(reopened, u"channel", u"volts")), u"it's mV");
}

TEST_F(UnitTest, WithoutOwnTextTheUnitIsReferred) {
  // A quantity that has no text of its own for the unit.
  hv::test::WriteFile("referred.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<orv version="1">
  <use namespace="http://orv.example/DataModels/ORV/Base/1_0"/>
  <model namespace="http://orv.example/DataModels/Test/Referred/1_0">
    <entity name="quantity" supertype="aomeasurementquantity">
      <relation name="unit" base="unit" to="unit"/>
    </entity>
    <entity name="unit" supertype="aounit"/>
  </model>
</orv>)");
  // The model written above gives the quantity a relation named unit and no unit text, so setting
  // a unit must find an existing instance by its name.
  const OpenStore store = Open(kOrvVersion, hv::test::HomePath("referred.xml"));
  ToInstDa* quantity = store.NewInstDa(u"quantity", u"q");
  store.NewInstDa(u"unit", u"bar");
  store.NewInstDa(u"unit", u"it's");

  SetUnit(store, quantity, u"bar");
  EXPECT_EQ(UnitOf(store, quantity), u"bar");

  // No unit is named psi, so there is nothing to refer to. A unit named it's does exist, but a
  // quote is refused on this way, unlike in the own text.
  for (const std::u16string_view refused : {u"psi", u"it's"}) {
    EXPECT_EQ(FailureOf([&] { SetUnit(store, quantity, refused); }).code,
              Code(Status::CannotSetUnit))
        << Narrow(refused);
    // A refused name must leave the earlier reference in place.
    EXPECT_EQ(UnitOf(store, quantity), u"bar") << "the unit stays";
  }
}

}  // namespace
}  // namespace hv::orv::test
