// A key is outside input: whatever text a client hands over ends in a result or a status, reads
// nothing outside the text, and leaves no store open when it fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "PersistentKeyFixture.hpp"
#include "orv/orv.h"
#include "support/TestHome.hpp"

namespace hv::orv::test {
namespace {

// Runs malformed, hostile and incomplete key texts through evaluation and checks the exact status
// each ends in. Set-up leaves a.rwf on disk with one committed test and keeps only that test's key
// as text, so no store is open when a case starts. The string builders nest into a complete key,
// Group(List(Basepoint() + Address(AbsKey()))), and a case spoils one layer of it or replaces the
// text entirely. ExpectRefused then evaluates the text and counts the stores still open.
class PersistentKeyBadInput : public PersistentKeyTest {
 protected:
  void SetUp() override {
    PersistentKeyTest::SetUp();
    const Held<orvStore> store = NewStore("a.rwf");
    const Held<orvInstance> test = NewTest(store, u"t");
    // NewStore committed the file before the test existed, so this second commit is what puts "t"
    // into it. The handles are released when SetUp returns, and later evaluations have to find the
    // instance in the file.
    Commit(store);
    int32_t status = 0;
    instanceKey_ = Text::Adopt(orvInstanceGetKey(test, &status)).Value();
  }

  /// A basepoint of a.rwf, named `bp`, of that store type.
  static std::u16string Basepoint(std::u16string_view type = u"RWF") {
    // The parameter is itself markup carried as text, so its angle brackets are escaped once here.
    // The path is inserted as it stands.
    return u"<basepoint name='bp'><orvstore name=''><type>" + std::u16string(type) +
           u"</type><param>&lt;filename&gt;" + hv::test::HomePath("a.rwf") +
           u"&lt;/filename&gt;</param></orvstore></basepoint>";
  }
  static std::u16string Address(std::u16string_view inside, std::u16string_view ref = u"bp") {
    // The default reference matches the name that Basepoint gives. Passing another one makes an
    // address that points at no basepoint.
    return u"<address><basepointref>" + std::u16string(ref) + u"</basepointref>" +
           std::u16string(inside) + u"</address>";
  }
  static std::u16string Group(std::u16string_view inside) {
    return u"<addressgroup version='1.7'>" + std::u16string(inside) + u"</addressgroup>";
  }
  static std::u16string List(std::u16string_view inside) {
    return u"<addresslist>" + std::u16string(inside) + u"</addresslist>";
  }
  std::u16string AbsKey() const { return u"<abskey>" + instanceKey_ + u"</abskey>"; }

  /// Evaluates `key`, which must fail with `code` and leave no store open.
  void ExpectRefused(std::u16string_view key, int32_t code, const std::string& what) {
    int32_t status = 0;
    const Held<orvContainer> found = Eval(key, status);
    EXPECT_EQ(status, code) << what;
    EXPECT_EQ(found.Get(), nullptr) << what;
    // The count covers the whole environment, so a caller must not hold a store of its own here.
    EXPECT_EQ(OpenStores(), 0U) << what;
  }

  std::u16string instanceKey_;
};

std::u16string Repeat(std::u16string_view text, int times) {
  std::u16string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

TEST_F(PersistentKeyBadInput, EveryTextEndsInAStatusAndLeavesNoStoreOpen) {
  // Each entity repeats the one before it ten times: a is 4 characters, b 40, c 400, and f 400000,
  // all from a few hundred characters of key.
  const std::u16string laughs =
      u"<?xml version='1.0'?><!DOCTYPE addressgroup [<!ENTITY a 'haha'>"
      u"<!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'><!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'>"
      u"<!ENTITY d '&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;'><!ENTITY e '&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;'>"
      u"<!ENTITY f '&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;'>]><addressgroup><addresslist><basepoint "
      u"name='&f;'/></addresslist></addressgroup>";
  // The file really exists, so the two external cases cannot be refused merely because their
  // target is missing.
  hv::test::WriteFile("secret.txt", "secret");
  const std::u16string secret = hv::test::HomePath("secret.txt");

  // The expected code tells how far evaluation got: broken markup or references give the
  // invalid-key status, a well-formed document without an address list gives no data, and a bad
  // store, instance or path gives its own status. Basepoint names hold only within their list, so
  // "bp" from the first list does not serve the second.
  const struct {
    const char* what;
    std::u16string key;
    int32_t code;
  } cases[] = {
      {"empty text", u"", ORV_STATUS_INVALID_PERSISTENT_KEY},
      {"no markup", u"a key", ORV_STATUS_INVALID_PERSISTENT_KEY},
      {"unclosed root", u"<addressgroup>", ORV_STATUS_INVALID_PERSISTENT_KEY},
      {"second root", Group(u"") + Group(u""), ORV_STATUS_INVALID_PERSISTENT_KEY},
      {"lone surrogate", Group(u"\xD800"), ORV_STATUS_INVALID_PERSISTENT_KEY},
      {"control character", Group(u"\x01"), ORV_STATUS_INVALID_PERSISTENT_KEY},
      {"entity never declared", Group(u"&x;"), ORV_STATUS_INVALID_PERSISTENT_KEY},
      {"wrong root", u"<addresses><addresslist/></addresses>", ORV_STATUS_NO_DATA},
      {"no address list", Group(u"<address/>"), ORV_STATUS_NO_DATA},
      {"external DTD", u"<!DOCTYPE addressgroup SYSTEM 'file://" + secret + u"'>" + Group(u""),
       ORV_STATUS_INVALID_PERSISTENT_KEY},
      {"external entity",
       u"<!DOCTYPE addressgroup [<!ENTITY x SYSTEM 'file://" + secret + u"'>]>" +
           Group(List(u"<basepoint name='&x;'/>")),
       ORV_STATUS_INVALID_PERSISTENT_KEY},
      {"entities expanding without end", laughs, ORV_STATUS_INVALID_PERSISTENT_KEY},
      {"elements nested 100000 deep", Group(Repeat(u"<a>", 100000) + Repeat(u"</a>", 100000)),
       ORV_STATUS_INVALID_PERSISTENT_KEY},
      {"unknown store type", Group(List(Basepoint(u"NoSuchType"))),
       ORV_STATUS_PLUGIN_NOT_AVAILABLE},
      {"store file missing",
       Group(List(u"<basepoint name='bp'><orvstore name=''><type>RWF</type><param>&lt;filename "
                  u"readonly='yes'&gt;" +
                  hv::test::HomePath("missing.rwf") +
                  u"&lt;/filename&gt;</param></orvstore></basepoint>")),
       ORV_STATUS_FILE_NOT_FOUND},
      {"bad instance key", Group(List(Basepoint() + Address(u"<abskey>VYU6-no-key</abskey>"))),
       ORV_STATUS_INSTANCE_NOT_FOUND},
      {"bad node path", Group(List(Basepoint() + Address(u"<path>/#[[</path>"))),
       ORV_STATUS_INVALID_PATH},
      {"basepoint without name", Group(List(u"<basepoint/>")), ORV_STATUS_INVALID_PERSISTENT_KEY},
      {"basepoint of another list",
       Group(List(Basepoint() + Address(AbsKey())) + List(Address(AbsKey()))),
       ORV_STATUS_INVALID_PERSISTENT_KEY},
      {"unknown basepoint", Group(List(Basepoint() + Address(AbsKey(), u"other"))),
       ORV_STATUS_INVALID_PERSISTENT_KEY},
      {"stores, then instances", Group(List(Basepoint()) + List(Basepoint() + Address(AbsKey()))),
       ORV_STATUS_INVALID_PERSISTENT_KEY},
      {"a good store list, then broken markup", Group(List(Basepoint())) + u"<oops",
       ORV_STATUS_INVALID_PERSISTENT_KEY},
      {"a good instance, then a bad one",
       Group(List(Basepoint() + Address(AbsKey()) + Address(u"<abskey>nothing</abskey>"))),
       ORV_STATUS_INSTANCE_NOT_FOUND},
  };
  for (const auto& c : cases) ExpectRefused(c.key, c.code, c.what);
}

TEST_F(PersistentKeyBadInput, KeyCutAtEveryLengthIsRefused) {
  const std::u16string key =
      Group(List(Basepoint() + Address(AbsKey())) + List(Basepoint() + Address(AbsKey())));
  int32_t status = 0;
  // The whole key has to work first, or the refusals below would prove nothing about the cuts.
  ASSERT_EQ(NamesFound(key, status), (std::vector<std::u16string>{u"t", u"t"}));
  ASSERT_EQ(status, 0);
  // Length 0 is the empty text and the last cut drops only the final ">", so the root element is
  // unclosed in each piece. Cuts inside the second list come after a complete first one, which
  // must not be enough to open a store for good.
  for (std::size_t length = 0; length < key.size(); ++length) {
    ExpectRefused(std::u16string_view(key).substr(0, length), ORV_STATUS_INVALID_PERSISTENT_KEY,
                  "cut at " + std::to_string(length));
  }
}

}  // namespace
}  // namespace hv::orv::test
