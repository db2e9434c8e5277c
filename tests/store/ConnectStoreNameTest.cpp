/*
 * Checks how an environment connects stores by a defined name, by an explicit parameter text and
 * by the reserved configuration names. The fixture writes a real store definition and RWF file,
 * and its helpers pass each connect straight to the environment. Reuse of an open store shows as
 * pointer equality, so a test holds the first store while it connects again. Where the input to
 * the store manager matters, a recording format is registered before the connect and its list of
 * opens is checked afterwards.
 */
#include <gtest/gtest.h>

#include "EnvironmentFixture.hpp"
#include "orv/IAuthentication.hpp"

namespace hv::orv::test {
namespace {

/// The credentials of the environment's own: id 1, client 1.7.1.
constexpr std::u16string_view kEnvironmentCredentials =
    u"<env>1</env><major>1</major><minor>7</minor><update>1</update>";

// The connect helpers adopt the reference they get back, so a result that is not kept gives up its
// reference at the end of the statement.
class ConnectStoreNameTest : public EnvironmentTest {
 protected:
  /// The user's configuration store with one definition, "Bench Run", of an RWF file.
  std::u16string DefineBenchRun() {
    const std::u16string path = MakeRwfFile("bench.rwf");
    // The parameter's angle brackets are escaped because it is text inside a value; unescaped,
    // they would be read as elements of this file. The path is inserted as it is, one char for
    // each UTF-16 unit, so it must be ASCII and free of XML's special characters.
    hv::test::WriteFile("orvConfig64.orv", R"(<?xml version="1.0" encoding="UTF-8"?>
<orv version="1">
  <use namespace="http://orv.example/DataModels/ORV/Config/1_0"/>
  <instances>
    <instance entity="store" id="1">
      <value attribute="name"><s>Bench Run</s></value>
      <value attribute="type"><s>RWF</s></value>
      <value attribute="parameter"><s>&lt;filename&gt;)" +
                                               Narrow(path) + R"(&lt;/filename&gt;</s></value>
    </instance>
  </instances>
</orv>
)");
    return path;
  }

  tInterfacePtr<IStore> ConnectName(std::u16string_view name, IAuthentication* login = nullptr) {
    return tInterfacePtr<IStore>::Adopt(environment_->ConnectStoreName(name, login));
  }
  tInterfacePtr<IStore> ConnectParameter(std::u16string_view name, std::u16string_view type,
                                         std::u16string_view parameter,
                                         IAuthentication* login = nullptr) {
    return tInterfacePtr<IStore>::Adopt(
        environment_->ConnectParameter(name, type, parameter, login));
  }
  tInterfacePtr<IAuthentication> Login() {
    tInterfacePtr<IAuthentication> login =
        tInterfacePtr<IAuthentication>::Adopt(environment_->CreateAuthentication());
    login->SetUsernameAndPassword(u"anna", u"secret");
    return login;
  }
};

TEST_F(ConnectStoreNameTest, AStoreDefinitionIsFoundByNameIgnoringCase) {
  const std::u16string path = DefineBenchRun();
  const tInterfacePtr<IStore> store = ConnectName(u"BENCH run");
  // The store carries the name as the caller wrote it, not the definition's "Bench Run"; type and
  // parameter come from the definition.
  EXPECT_EQ(store->GetName(), u"BENCH run");
  EXPECT_EQ(store->GetType(), u"RWF");
  EXPECT_EQ(store->GetParameter(), u"<filename>" + path + u"</filename>");
  EXPECT_EQ(ConnectName(u"bench RUN"), store);

  // Part of a name does not match. Message and code take one failing connect each, because either
  // helper catches the exception itself.
  EXPECT_PRED2(EndsWithText, MessageOf([&] { ConnectName(u"Bench"); }),
               u"a store with this name is not known");
  EXPECT_EQ(CodeOf([&] { ConnectName(u"Bench"); }), Code(Status::UnknownStoreName));
}

TEST_F(ConnectStoreNameTest, WithoutTheAlreadyOpenCheckAStoreNameOpensAgain) {
  DefineBenchRun();
  environment_->SetParameter(u"ORVPERFORMALREADYOPENCHECKONSTORECONNECT", Int32(0).Get());
  const tInterfacePtr<IStore> store = ConnectName(u"Bench Run");
  // `store` is still held, so a second object cannot take over its address: unequal pointers do
  // mean a second open.
  EXPECT_NE(ConnectName(u"Bench Run"), store);
}

TEST_F(ConnectStoreNameTest, ParameterConnectsReuseOnNameTypeAndTextIgnoringCase) {
  const std::u16string path = MakeRwfFile("a.rwf");
  const std::u16string parameter = u"<filename>" + path + u"</filename>";
  const tInterfacePtr<IStore> store = ConnectParameter(u"run", u"RWF", parameter);
  EXPECT_EQ(store->GetName(), u"run");
  EXPECT_EQ(ConnectParameter(u"RUN", u"rwf", parameter), store);
  // A different name is enough to prevent reuse, although type and parameter text are equal.
  EXPECT_NE(ConnectParameter(u"other", u"RWF", parameter), store);
  // A file connect of the same file finds it too: the name does not count there.
  EXPECT_EQ(ConnectFile(path, 1), store);

  // A store with this name and parameter is still open, yet the empty type is refused rather than
  // matched against it.
  EXPECT_PRED2(EndsWithText, MessageOf([&] { ConnectParameter(u"run", u"", parameter); }),
               u"storetype must not be empty");
  EXPECT_EQ(CodeOf([&] { ConnectParameter(u"run", u"", parameter); }),
            Code(Status::InvalidArgument));
}

// The texts match ignoring case, but the files they name follow the host's rule: "B.rwf" is
// another file than "b.rwf", and the store of the one must not be handed out for the other.
TEST_F(ConnectStoreNameTest, ParameterReuseKeepsFileNamesThatDifferInCaseApart) {
  const std::u16string lower = MakeRwfFile("b.rwf");
  const std::u16string upper = MakeRwfFile("B.rwf");
  const tInterfacePtr<IStore> store =
      ConnectParameter(u"run", u"RWF", u"<filename>" + lower + u"</filename>");
  const tInterfacePtr<IStore> other =
      ConnectParameter(u"run", u"RWF", u"<filename>" + upper + u"</filename>");
  // The two texts differ in the case of one letter only, so a comparison that just ignored case
  // would return `store` here.
  EXPECT_NE(other, store);
  EXPECT_EQ(other->GetParameter(), u"<filename>" + upper + u"</filename>");
  // With both stores open, the lookup still picks the one whose file name matches exactly, while
  // name and type may differ in case.
  EXPECT_EQ(ConnectParameter(u"RUN", u"rwf", u"<filename>" + lower + u"</filename>"), store);
}

TEST_F(ConnectStoreNameTest, TheClientsCredentialsGoToTheStoreManager) {
  // The wrapper has a type name of its own, so making the file below through plain "RWF" is not
  // recorded and the connect remains the single open.
  const std::shared_ptr<RecordingFormat> format = Record(u"Recorded", u"RWF");
  const std::u16string parameter = u"<filename>" + MakeRwfFile("a.rwf") + u"</filename>";
  const tInterfacePtr<IStore> store = ConnectParameter(u"", u"Recorded", parameter, Login().Get());
  // Stops the test before the elements are indexed if nothing was recorded.
  ASSERT_EQ(format->Opens().size(), 1u);
  EXPECT_EQ(format->Opens()[0].credentials, u"<user>anna</user><pwd>secret</pwd>");
  EXPECT_EQ(format->Opens()[0].parameter, parameter);
}

struct ConfigCase {
  const char16_t* name;
  const char16_t* type;
};

void PrintTo(const ConfigCase& c, std::ostream* os) { *os << Narrow(c.name); }

class ConfigStoreNameTest : public ConnectStoreNameTest,
                            public testing::WithParamInterface<ConfigCase> {};

TEST_P(ConfigStoreNameTest, ReservedNamesOpenTheConfigurationStoresWithTheEnvironmentsCredentials) {
  const ConfigCase& c = GetParam();
  // Replaces the configuration type by a recorder around itself. `Record` looks up the inner
  // format before it registers the wrapper, so the wrapper does not end up wrapping itself.
  const std::shared_ptr<RecordingFormat> format = Record(c.type, c.type);
  const tInterfacePtr<IAuthentication> login = Login();

  const tInterfacePtr<IStore> byName = ConnectName(c.name, login.Get());
  EXPECT_EQ(byName->GetType(), c.type);
  EXPECT_EQ(byName->GetName(), c.name);
  EXPECT_EQ(byName->GetParameter(), u"");
  // Connecting without a login finds the same store, so the authentication plays no part in reuse,
  // and no further open is recorded.
  EXPECT_EQ(ConnectName(c.name), byName);

  // The given type and authentication are not used; the parameter text is.
  const tInterfacePtr<IStore> byParameter =
      ConnectParameter(c.name, u"", u"<lockfile>no</lockfile>", login.Get());
  EXPECT_NE(byParameter, byName);
  EXPECT_EQ(byParameter->GetType(), c.type);
  EXPECT_EQ(byParameter->GetParameter(), u"<lockfile>no</lockfile>");

  // Three connects by name and parameter gave two opens: the first by name and the one with its
  // own parameter text. Both must carry the environment's credentials although a login was passed.
  ASSERT_EQ(format->Opens().size(), 2u);
  for (const RecordedOpen& open : format->Opens()) {
    EXPECT_EQ(open.type, c.type);
    EXPECT_EQ(open.credentials, kEnvironmentCredentials);
  }
}

// The names vary in case on purpose. The plain name and the one ending in 64 lead to the same
// type, the one ending in 32 to the other.
INSTANTIATE_TEST_SUITE_P(Names, ConfigStoreNameTest,
                         testing::Values(ConfigCase{u"hv.orv.config.datastore", u"orvConfig64"},
                                         ConfigCase{u"HV.ORV.Config.Datastore64", u"orvConfig64"},
                                         ConfigCase{u"HV.ORV.CONFIG.DATASTORE32", u"orvConfig"}));

}  // namespace
}  // namespace hv::orv::test
