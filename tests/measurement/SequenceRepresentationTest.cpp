/*
 * Converts channels between sequence representations through IBulkConfig and checks what becomes
 * of their values, row count and datatype. Each test makes a channel in a store, obtains a bulk
 * handle for it, requests a conversion on the handle's configuration interface and reads back
 * through the same or another handle. Conversions to an implicit representation empty the channel,
 * so the row count has to be set again before values can be read. Refused requests are checked for
 * both their error and the unchanged channel.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "measurement/BulkCompVectFixture.hpp"

namespace hv::orv::test {
namespace {

constexpr int32_t kNotImplemented = -1003;

class SequenceRepresentationTest : public BulkCompVectTest {
 protected:
  static std::u16string Datatype(const OpenStore& store, ToInstDa* quantity) {
    // This reads the data cache directly, not through a bulk handle, so it takes the store's lock
    // itself.
    const std::scoped_lock lock(store.Store().GetLock());
    tfx::String text;
    EXPECT_EQ(quantity->GetVal(u"datatype", 1, 1, &text, cValTypDa::Text), Err::Ok);
    return std::u16string(text);
  }
  static uint32_t Representation(IBulkConfig& config) {
    // Starts at a value that no test expects, so a call that left the output untouched could not
    // pass for representation 0.
    uint32_t representation = 99;
    tInterfacePtr<IContainer>::Adopt(config.GetSequenceRepresentation(representation));
    return representation;
  }
};

TEST_F(SequenceRepresentationTest, ExplicitToRawLinearAndBack) {
  const OpenStore& store = Main();
  const Channel c = MakeChannel(store, 0, u"short_sequence", {100.0, -4.0}, 2);
  const auto bulk = ChannelBulk(store, c.quantity);
  const auto config = Query<IBulkConfig>(bulk.Get());
  // The stored values become raw values: 10 + 0.5 * 100 = 60 and 10 + 0.5 * -4 = 8. They are not
  // rewritten, which is why going back to 0 below yields 100 and -4 again.
  config->SetSequenceRepresentation(Float64s({10.0, 0.5}).Get(), 4);
  EXPECT_EQ(Read(*bulk), (std::vector<double>{60.0, 8.0}));
  EXPECT_EQ(bulk->GetType(), TypeCode(ValueType::Float64));
  EXPECT_EQ(Datatype(store, c.quantity), u"DT_DOUBLE");
  EXPECT_EQ(Representation(*config), 4U);

  config->SetSequenceRepresentation(nullptr, 0);
  EXPECT_EQ(Representation(*config), 0U);
  EXPECT_EQ(Read(*bulk), (std::vector<double>{100.0, -4.0}));
}

// The parameters keep their own type: an Int16 channel made implicit keeps the increment 0.01.
TEST_F(SequenceRepresentationTest, ExplicitToImplicitKeepsTheParametersAsGiven) {
  const OpenStore& store = Main();
  const Channel c = MakeChannel(store, 0, u"short_sequence", {7.0, 8.0, 9.0}, 3);
  const auto bulk = ChannelBulk(store, c.quantity);
  const auto other = ChannelBulk(store, c.quantity);
  // Reading before the conversion puts this handle in use while the old value sequence still
  // exists.
  EXPECT_EQ(Read(*other), (std::vector<double>{7.0, 8.0, 9.0}));
  const auto config = Query<IBulkConfig>(bulk.Get());
  config->SetSequenceRepresentation(Float64s({0.0, 0.01}).Get(), 2);
  // The other handle's value sequence is gone: a status, never freed memory (run under ASan).
  EXPECT_NE(FailureOf([&] { other->GetValues(); }).code, 0);
  EXPECT_NE(FailureOf([&] { Query<IBulkScalar>(other.Get())->GetScalarInt16(0); }).code, 0);
  EXPECT_EQ(Rows(store, c), 0);
  EXPECT_EQ(bulk->Size64(), 0U);
  // Implicit values are computed from the row number, start + row * increment, so without rows
  // there is nothing to read. Three rows give 0, 0.01 and 0.02.
  config->SetNumberOfRows(3);
  // The channel is Int16, a type in which steps of 0.01 could not show.
  bulk->SetRetrievalType(TypeCode(ValueType::Float64));
  EXPECT_EQ(Read(*bulk), (std::vector<double>{0.0, 0.01, 2.0 * 0.01}));

  // Back to explicit: the parameters' sequence goes and the channel is empty until written.
  config->SetSequenceRepresentation(nullptr, 0);
  EXPECT_EQ(Rows(store, c), 0);
  // Reading the emptied channel is an error, not an empty result; writing values makes it readable
  // again.
  EXPECT_EQ(FailureOf([&] { bulk->GetValues(); }).code, -2107);
  bulk->SetValues(Float64s({1.0, 2.0}).Get());
  EXPECT_EQ(Read(*bulk), (std::vector<double>{1.0, 2.0}));
}

// Refused requests change nothing: the channel still reads its values afterwards.
TEST_F(SequenceRepresentationTest, RefusedConversionsLeaveTheChannel) {
  const OpenStore& store = Main();
  const Channel c = MakeChannel(store, 0, u"short_sequence", {5.0}, 1);
  const auto bulk = ChannelBulk(store, c.quantity);
  const auto config = Query<IBulkConfig>(bulk.Get());
  const auto texts = tInterfacePtr<IContainer>::Adopt(CreateContainer());
  texts->SetScalarString(u"a");
  struct Case {
    const char* name;
    IContainer* parameters;
    uint32_t representation;
    std::u16string message;
  };
  // The cases hold plain pointers, so `one` and `texts` must outlive the loop.
  const auto one = Float64s({1.0});
  const std::u16string tooFew = u"too few generation parameters for this sequence representation";
  const std::vector<Case> cases{
      {"saw", one.Get(), 3, u"this sequence representationt is not implemented"},
      {"temporary", one.Get(), 1026, u"implicit linear temp only for Vardadata"},
      {"implicit without parameters", nullptr, 2, tooFew},
      {"implicit with texts", texts.Get(), 1, u"datatype does not support implicity"},
      {"raw linear with one parameter", one.Get(), 4, tooFew},
  };
  // All cases share one channel, so each also starts from whatever the previous refusal left
  // behind.
  for (const Case& k : cases) {
    const auto failure =
        FailureOf([&] { config->SetSequenceRepresentation(k.parameters, k.representation); });
    EXPECT_NE(failure.code, 0) << k.name;
    EXPECT_NE(failure.message.find(k.message), std::u16string::npos) << k.name;
    EXPECT_EQ(Representation(*config), 0U) << k.name;
    EXPECT_EQ(Read(*bulk), (std::vector<double>{5.0})) << k.name;
    EXPECT_EQ(Datatype(store, c.quantity), u"DT_SHORT") << k.name;
  }

  // Two parameters are enough for representation 4, as the first test shows; here the request is
  // refused because the channel starts from representation 1 instead of 0.
  const Channel constant = MakeChannel(store, 1, u"double_sequence", {3.0}, 2, u"DT_DOUBLE");
  const auto constantConfig = Query<IBulkConfig>(ChannelBulk(store, constant.quantity).Get());
  const auto pair = FailureOf([&] {
    constantConfig->SetSequenceRepresentation(Float64s({1.0, 2.0}).Get(), 4);
  });
  EXPECT_EQ(pair.code, kNotImplemented);
  EXPECT_NE(pair.message.find(u"this conversion is not implemented"), std::u16string::npos);
}

// Environment 100 may hand an implicit-linear channel its parameters as values: they overwrite
// the first stored values, and the channel is implicit linear over them.
TEST_F(SequenceRepresentationTest, TheTemporaryImplicitRequestStoresTheParametersAsValues) {
  // Needs a store of its own, since the same request is refused in the main store above.
  const OpenStore store = OpenFile("temporary.rwf", true, false, 100);
  const Channel c = MakeChannel(store, 0, u"double_sequence", {5.0, 6.0, 7.0}, 3, u"DT_DOUBLE");
  const auto bulk = ChannelBulk(store, c.quantity);
  const auto config = Query<IBulkConfig>(bulk.Get());
  config->SetSequenceRepresentation(Float64s({1.0, 0.5}).Get(), 1026);
  // The channel reports the lasting representation 2, not the requested 1026.
  EXPECT_EQ(Representation(*config), 2U);
  EXPECT_EQ(Rows(store, c), 0);
  config->SetNumberOfRows(3);
  // 1 and 0.5 replaced the stored 5 and 6 and now serve as start and increment, so the third value
  // is 1 + 2 * 0.5 = 2, not the stored 7.
  EXPECT_EQ(Read(*bulk), (std::vector<double>{1.0, 1.5, 2.0}));
  // A new handle reads the same values, so the result does not depend on state kept in the
  // converting handle.
  EXPECT_EQ(Read(*ChannelBulk(store, c.quantity)), (std::vector<double>{1.0, 1.5, 2.0}));
}

TEST_F(SequenceRepresentationTest, ReadOnlyStoresRefuseEvenANoOp) {
  {
    const OpenStore writable = OpenFile("conversion.rwf", true);
    MakeChannel(writable, 0, u"short_sequence", {1.0}, 1);
    // The channel has to be committed, and the scope left, before the same file is opened again
    // read-only.
    writable.store->CommitTransaction();
  }
  const OpenStore store = OpenFile("conversion.rwf", false, true);
  ToInstDa* quantity = Find(store, u"channel", u"c");
  ASSERT_NE(quantity, nullptr);
  const auto config = Query<IBulkConfig>(ChannelBulk(store, quantity).Get());
  // The channel already has representation 0, so the request would change nothing, yet it must
  // fail.
  EXPECT_EQ(FailureOf([&] { config->SetSequenceRepresentation(nullptr, 0); }).code, -1302);
}

}  // namespace
}  // namespace hv::orv::test
