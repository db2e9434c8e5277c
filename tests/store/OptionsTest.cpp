/*
 * Sets and reads named options through the environment and checks where each value ends up: in the
 * environment's own getters, in the settings of the data cache's template, or nowhere. The
 * fixture's `Set` and `Get` pass names straight on, so the tests vary the spelling to show that
 * letter case does not matter. Calls that may be refused run inside `CodeOf`, which gives 0 for
 * success, or `MessageOf`, which gives the text. After a refusal the tests read the setting back
 * to prove that the earlier value survived.
 */
#include <gtest/gtest.h>

#include "EnvironmentFixture.hpp"
#include "orv/ValueType.hpp"
#include "store/OptionsTimeFormat.hpp"

namespace hv::orv::test {
namespace {

class OptionsTest : public EnvironmentTest {
 protected:
  // The result is null for a name that gives no value, so a test that dereferences it at once
  // relies on the option being readable.
  tInterfacePtr<IContainer> Get(std::u16string_view name) {
    return tInterfacePtr<IContainer>::Adopt(environment_->GetParameter(name));
  }
  // An empty `value` goes on as a null pointer, which is how the tests present a missing
  // container.
  void Set(std::u16string_view name, const tInterfacePtr<IContainer>& value) {
    environment_->SetParameter(name, value.Get());
  }
  static tInterfacePtr<IContainer> Text(std::u16string_view text) {
    tInterfacePtr<IContainer> container = tInterfacePtr<IContainer>::Adopt(CreateContainer());
    container->SetScalarString(text);
    return container;
  }
  // The array's length is the number of values given, so a test can send too few or too many
  // numbers.
  static tInterfacePtr<IContainer> Int32s(std::vector<int32_t> values) {
    tInterfacePtr<IContainer> container = tInterfacePtr<IContainer>::Adopt(CreateContainer());
    container->SetArrayInt32(values.data(), static_cast<uint32_t>(values.size()));
    return container;
  }
  // Fetches the template at each call, so a test sees what its latest `Set` changed.
  const DataCache::ToStructureDa& Settings() const { return *environment_->GetDataCacheTemplate(); }
};

TEST_F(OptionsTest, OptionsThatChangeStoresWaitUntilNoStoreIsLeft) {
  // The name is in capitals here and in mixed case further down; both reach the same option.
  Set(u"ORVFILTERLANGUAGE", Int32(2));
  EXPECT_EQ(environment_->GetFilterLanguage(), 2u);
  Set(u"orvEnableInstKeyCrypt", Int32(0));
  EXPECT_FALSE(environment_->GetEnableInstKeyCrypt());
  // A switch takes any non-zero number as on: 5 reads back as true.
  Set(u"orvFilterCaseSensitive", Int32(5));
  EXPECT_TRUE(environment_->GetFilterCaseSensitive());
  Set(u"orvConnectStoresCaseSensitive", Int32(1));
  EXPECT_TRUE(Settings().IsCaseSensitive());

  // The options above were set with no store open. From here until `store.Reset()` this reference
  // keeps one open, which is what makes the guarded names refuse.
  tInterfacePtr<IStore> store = ConnectFile(MakeRwfFile("a.rwf"), 1);
  const char16_t* guarded[] = {u"orvPerformAlreadyOpenCheckOnStoreConnect",
                               u"orvEnableInstKeyCrypt",
                               u"orvFilterLanguage",
                               u"orvFilterCaseSensitive",
                               u"orvConnectStoresCaseSensitive",
                               u"orvChannelSwapMinBytesFreeMemory",
                               u"orvChannelSwapPercentFreeMemory",
                               u"orvChannelSwapDirectory",
                               u"orvChannelSwapSlabSize"};
  // Every name gets the same number, even the swap directory, and each must answer with the
  // open-stores message.
  for (const char16_t* name : guarded) {
    EXPECT_PRED2(EndsWithText, MessageOf([&] { Set(name, Int32(3)); }),
                 u"Have open stores: cannot set parameters")
        << Narrow(name);
  }
  // Still the 2 set at the start: the refused 3 was not written before the check.
  EXPECT_EQ(environment_->GetFilterLanguage(), 2u);
  // These reach the data cache at once, stores or not.
  Set(u"orvChannelSwapEnabled", Int32(1));
  Set(u"orvGuiHideRegisterComments", Int32(1));

  store.Reset();
  // The same value that was refused above now passes, so the open store was the cause and not the
  // number.
  Set(u"orvFilterLanguage", Int32(3));
  EXPECT_EQ(environment_->GetFilterLanguage(), 3u);

  // An imported store, which no list of open stores shows, holds the options as well.
  const tInterfacePtr<IStore> copy = tInterfacePtr<IStore>::Adopt(environment_->ImportParameter(
      u"", u"RWF", MakeFilenameParameter(MakeRwfFile("b.rwf"), false), nullptr, 1));
  // `copy` lives to the end of the test, so 4 is refused and the 3 set before it stays.
  EXPECT_EQ(CodeOf([&] { Set(u"orvFilterLanguage", Int32(4)); }), Code(Status::StoresOpen));
  EXPECT_EQ(environment_->GetFilterLanguage(), 3u);
}

TEST_F(OptionsTest, AValueOfTheWrongTypeChangesNothing) {
  // A text is not converted, even when it spells a number. Only the refusal is checked, not which
  // status it has.
  EXPECT_NE(CodeOf([&] { Set(u"orvFilterLanguage", Text(u"2")); }), 0);
  EXPECT_EQ(environment_->GetFilterLanguage(), 0u);
  EXPECT_EQ(CodeOf([&] { Set(u"orvFilterLanguage", tInterfacePtr<IContainer>()); }),
            Code(Status::InvalidHandle));
  // A name that is no option is ignored, whatever the value.
  EXPECT_EQ(CodeOf([&] { Set(u"orvNoSuchOption", tInterfacePtr<IContainer>()); }), 0);
}

// The client writes months as M and minutes as m, while the template uses m for months and n for
// minutes. So `YYYY-MM-DD hh:mm` is kept as `yyyy-mm-dd hh:nn` and turned back when read.
TEST_F(OptionsTest, TimeFormatsAreWrittenWithTheClientsLetters) {
  EXPECT_EQ(Get(u"orvFormatStringTime")->GetScalarString(), u"DD.MM.YYYY hh:mm:ss");
  Set(u"orvFormatStringTime", Text(u"YYYY-MM-DD hh:mm:ss.fff"));
  EXPECT_EQ(Settings().GetFormatString(DataCache::cValTypDa::Time), u"yyyy-mm-dd hh:nn:ss.fff");
  EXPECT_EQ(Get(u"ORVFORMATSTRINGTIME")->GetScalarString(), u"YYYY-MM-DD hh:mm:ss.fff");

  // Letters are replaced one by one without looking at their neighbours: M becomes m, m becomes n,
  // D and Y become small, and n and N stay. The way back is not an exact inverse: d returns as D
  // whatever it was, and an n that the client wrote returns as m.
  EXPECT_EQ(TimeFormatFromClient(u"MmDdYy nN"), u"mnddyy nN");
  EXPECT_EQ(TimeFormatToClient(u"mnddyy nN"), u"MmDDYY mN");
}

// Unlike time formats, these texts pass through unchanged in both directions, and the two float
// types keep separate formats.
TEST_F(OptionsTest, NumberFormatsGoToTheTemplate) {
  EXPECT_EQ(Get(u"orvFormatStringFloat64")->GetScalarString(), u"%g");
  Set(u"orvFormatStringFloat32", Text(u"%.3f"));
  Set(u"orvFormatStringFloat64", Text(u"%.9e"));
  EXPECT_EQ(Settings().GetFormatString(DataCache::cValTypDa::Float32), u"%.3f");
  EXPECT_EQ(Get(u"orvFormatStringFloat32")->GetScalarString(), u"%.3f");
  EXPECT_EQ(Get(u"orvFormatStringFloat64")->GetScalarString(), u"%.9e");
}

TEST_F(OptionsTest, TheAllocationCheckAsksTheDataCacheAndKeepsNothing) {
  EXPECT_PRED2(EndsWithText, MessageOf([&] { Set(u"orvHeapChannelAllocCheck", Int32s({10})); }),
               u"incorrect number of parameters");
  EXPECT_EQ(CodeOf([&] {
              Set(u"orvHeapChannelAllocCheck", Int32s({10, 1000, 1}));
            }),
            Code(Status::InvalidContainer));
  // Exactly two numbers are accepted; one or three are refused before this line.
  EXPECT_EQ(CodeOf([&] { Set(u"orvHeapChannelAllocCheck", Int32s({10, 1000})); }), 0);
  EXPECT_PRED2(EndsWithText, MessageOf([&] {
                 Set(u"orvHeapChannelAllocCheck", Int32s({10, -1}));
               }),
               u"alloc fails");
  // The call is repeated because `MessageOf` yields only the text and `CodeOf` only the status of
  // a failure.
  EXPECT_EQ(CodeOf([&] {
              Set(u"orvHeapChannelAllocCheck", Int32s({10, -1}));
            }),
            Code(Status::BulkWriteFailed));
  EXPECT_EQ(CodeOf([&] {
              Set(u"orvHeapChannelAllocCheck", Int32s({41, 1}));
            }),
            Code(Status::IllegalConversion));
  // Null even though one of the calls above succeeded: the option performs a check and stores no
  // value.
  EXPECT_EQ(Get(u"orvHeapChannelAllocCheck"), nullptr);
}

TEST_F(OptionsTest, TheVersionIsReadInThreeForms) {
  const tInterfacePtr<IContainer> packed = Get(u"orvVersion");
  EXPECT_EQ(packed->GetType(), static_cast<uint32_t>(ValueType::UInt32));
  ASSERT_EQ(packed->Size(), 1u);
  // The container's UInt32 accessors are refused: a client reads the number converted.
  packed->ChangeType(static_cast<uint32_t>(ValueType::Float64));
  // A Float64 holds every 32-bit integer exactly, so comparing for equality is sound here.
  EXPECT_EQ(packed->GetScalarFloat64(), 6049642.0);

  const tInterfacePtr<IContainer> int32 = Get(u"orvVersionInt32");
  EXPECT_EQ(int32->GetType(), static_cast<uint32_t>(ValueType::Int32));
  EXPECT_EQ(int32->GetScalarInt32(), 6049642);
  EXPECT_EQ(Get(u"orvversionstring")->GetScalarString(), u"1.7.1.3946");
}

TEST_F(OptionsTest, OnlyTheReadableOptionsAnswer) {
  EXPECT_EQ(Get(u"orvGuiHideRegisterComments")->GetScalarInt32(), 0);
  // The number is reduced to a switch: 7 goes in and 1 comes out.
  Set(u"orvGuiHideRegisterComments", Int32(7));
  EXPECT_EQ(Get(u"orvGuiHideRegisterComments")->GetScalarInt32(), 1);

  const tInterfacePtr<IContainer> regions = Get(u"orvHeapRegions");
  EXPECT_EQ(regions->GetType(), static_cast<uint32_t>(ValueType::Int32));
  // Only an upper limit is checked, so an empty array passes too.
  EXPECT_LE(regions->Size(), 2u);

  // No installation in the test's home: no directory.
  const tInterfacePtr<IContainer> readlets = Get(u"orvReadletDir");
  EXPECT_EQ(readlets->GetType(), static_cast<uint32_t>(ValueType::String));
  EXPECT_EQ(readlets->GetScalarString(), u"");

  // Options that can be set but not read answer like unknown and empty names: with null, not with
  // an exception.
  for (const char16_t* name : {u"orvPerformAlreadyOpenCheckOnStoreConnect", u"orvFilterLanguage",
                               u"orvChannelSwapEnabled", u"orvNoSuchOption", u""}) {
    EXPECT_EQ(Get(name), nullptr) << Narrow(name);
  }
}

}  // namespace
}  // namespace hv::orv::test
