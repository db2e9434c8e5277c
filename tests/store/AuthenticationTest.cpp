/*
 * Covers the login object and the XML-like text that AuthenticationToXml makes of it. A table of
 * logins fixes the text for name and password, and further tests cover the environment's own
 * credentials, null and foreign objects, and interface queries. The last test goes through a real
 * connect that fails and makes sure the password does not turn up in the error.
 */
#include "store/Authentication.hpp"

#include <gtest/gtest.h>

#include "EnvironmentFixture.hpp"
#include "orv/IAuthentication.hpp"
#include "store/Credentials.hpp"

namespace hv::orv::test {
namespace {

using Login = std::pair<const char16_t*, const char16_t*>;

struct CredentialsCase {
  std::vector<Login> logins;  // set one after the other
  const char16_t* expected;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show a failing
// parameter as readable text.
void PrintTo(const CredentialsCase& c, std::ostream* os) { *os << Narrow(c.expected); }

class CredentialsTest : public testing::TestWithParam<CredentialsCase> {};

TEST_P(CredentialsTest, TheCredentialsTextHoldsWhatIsSetAsItIs) {
  const tInterfacePtr<IAuthentication> login = CreateAuthenticationObject();
  // Each call replaces both fields: after anna/one, the pair bert/two leaves no trace of anna, and
  // a pair of empty strings clears the login.
  for (const auto& [user, password] : GetParam().logins)
    login->SetUsernameAndPassword(user, password);
  // An empty field gets no element at all, and nothing is escaped: the name a<b&c stands in the
  // text just like that. Code that reads this text cannot treat it as well-formed XML.
  EXPECT_EQ(AuthenticationToXml(login.Get()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Logins, CredentialsTest,
                         testing::Values(CredentialsCase{{}, u""},
                                         CredentialsCase{{{u"", u""}}, u""},
                                         CredentialsCase{{{u"anna", u""}}, u"<user>anna</user>"},
                                         CredentialsCase{{{u"", u"pw"}}, u"<pwd>pw</pwd>"},
                                         CredentialsCase{{{u"a<b&c", u"x</pwd>"}},
                                                         u"<user>a<b&c</user><pwd>x</pwd></pwd>"},
                                         CredentialsCase{{{u"anna", u"one"}, {u"bert", u"two"}},
                                                         u"<user>bert</user><pwd>two</pwd>"},
                                         CredentialsCase{{{u"anna", u"one"}, {u"", u""}}, u""}));

TEST(AuthenticationTest, TheEnvironmentsOwnCredentialsNameItsIdAndTheClientVersion) {
  const tInterfacePtr<CAuthentication> login = CreateAuthenticationObject();
  login->SetEnvironment(7, kOrvVersion);
  // Here id and version take the place of user and password; the version appears as three separate
  // numbers, 1, 7 and 1.
  EXPECT_EQ(AuthenticationToXml(login.Get()),
            u"<env>7</env><major>1</major><minor>7</minor><update>1</update>");
}

TEST(AuthenticationTest, NoObjectOrAForeignOneGivesNoCredentials) {
  // Implements the interface but is not the class that CreateAuthenticationObject makes, so the
  // conversion has no fields it could read and has to answer with empty text.
  class Foreign final : public tObject<IAuthentication> {
   public:
    void SetUsernameAndPassword(std::u16string_view, std::u16string_view) override {}
  };
  const tInterfacePtr<IAuthentication> foreign = tInterfacePtr<IAuthentication>::Adopt(new Foreign);
  EXPECT_EQ(AuthenticationToXml(nullptr), u"");
  EXPECT_EQ(AuthenticationToXml(foreign.Get()), u"");
}

TEST(AuthenticationTest, TheObjectAnswersItsInterfaceAndIUnknownOnly) {
  const tInterfacePtr<IAuthentication> login = CreateAuthenticationObject();
  // COM identity: asking for IUnknown has to give the same pointer each time, since callers
  // compare it to tell objects apart.
  EXPECT_EQ(Query<IUnknown>(login.Get()).Get(), static_cast<IUnknown*>(login.Get()));
  EXPECT_EQ(Query<IAuthentication>(login.Get()), login);
  EXPECT_FALSE(Query<IEnvironment>(login.Get()));
  // The pointers from the queries above were temporaries, so each has released its reference and
  // only login is left.
  EXPECT_EQ(CountOf(login.Get()), 1u);
}

class AuthenticationConnectTest : public EnvironmentTest {};

TEST_F(AuthenticationConnectTest, AFailedConnectShowsNoCredentials) {
  const tInterfacePtr<IAuthentication> login =
      tInterfacePtr<IAuthentication>::Adopt(environment_->CreateAuthentication());
  login->SetUsernameAndPassword(u"anna", u"pw-7431");
  // The file does not exist, so the connect is sure to fail while it has the login at hand.
  const std::u16string parameter =
      u"<filename>" + hv::test::HomePath("missing.rwf") + u"</filename>";
  try {
    environment_->ConnectParameter(u"", u"RWF", parameter, login.Get());
    ADD_FAILURE() << "no failure";
  } catch (const ExceptionUserMsg& e) {
    EXPECT_EQ(e.Code(), Status::FileNotFound);
    // Both the technical message and the text for the user are searched, as either may end up in a
    // log or on screen.
    EXPECT_EQ(e.Message().find(u"pw-7431"), std::u16string::npos);
    EXPECT_EQ(e.UserText().find(u"pw-7431"), std::u16string::npos);
  }
}

}  // namespace
}  // namespace hv::orv::test
