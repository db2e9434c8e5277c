// Persistent keys as a client writes them and finds the same stores and instances again.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "PersistentKeyFixture.hpp"
#include "orv/orv.h"
#include "support/TestHome.hpp"

namespace hv::orv::test {
namespace {

using Names = std::vector<std::u16string>;

/// The number of addresses in each address list of a key, in order.
std::vector<int> AddressesPerList(std::u16string_view key) {
  std::vector<int> counts;
  for (std::size_t at = key.find(u"<addresslist>"); at != std::u16string_view::npos;
       at = key.find(u"<addresslist>", at + 1)) {
    // The view stops before the closing tag, so addresses of the following lists are not counted
    // here.
    const std::u16string_view list = key.substr(at, key.find(u"</addresslist>", at) - at);
    int addresses = 0;
    // The search text includes the closing bracket, so it matches neither the "<addresslist>" at
    // the start of the view nor a closing "</address>".
    for (std::size_t a = list.find(u"<address>"); a != std::u16string_view::npos;
         a = list.find(u"<address>", a + 1)) {
      ++addresses;
    }
    counts.push_back(addresses);
  }
  return counts;
}

TEST_F(PersistentKeyTest, StoreKeyIsOneBasepointAndFindsTheStoreByItsNameTypeAndParameter) {
  // The returned handle is dropped at once. What remains is the committed file, which the
  // read-only connection below needs.
  NewStore("a.rwf");
  // A name with every character that the document's markup escapes; the apostrophe delimits
  // the document's attribute values.
  const std::u16string name = u"Bob's \"best\" <store> & co";
  const std::u16string parameter = ReadOnlyParameter("a.rwf");
  int32_t status = 0;
  std::u16string key;
  {
    const Held<orvStore> store(orvEnvironmentConnectParameter(
        Environment(), Text(name), Text(u"RWF"), Text(parameter), nullptr, &status));
    ASSERT_EQ(status, 0);
    key = KeyOf(store);
  }
  // The parameter's double quotes are escaped twice: readonly="yes" becomes
  // readonly=&quot;yes&quot; and then, as element text, readonly=&amp;quot;yes&amp;quot;. In the
  // name attribute one level is enough, and ">" stays as it is there, while in the element text it
  // is escaped.
  EXPECT_EQ(key,
            u"<?xml version='1.0' encoding='UTF-16'?><addressgroup version='1.7'><addresslist>"
            u"<basepoint name='theStore'><orvstore name='Bob&apos;s &quot;best&quot; &lt;store> "
            u"&amp; co'><type>RWF</type><param>&lt;filename readonly=&amp;quot;yes&amp;quot;&gt;" +
                hv::test::HomePath("a.rwf") +
                u"&lt;/filename&gt;</param></orvstore></basepoint></addresslist></addressgroup>");
  // The store must be closed by now, or the evaluation below could be served by the open one
  // without reading the key's type and parameter.
  ASSERT_EQ(OpenStores(), 0U);

  const Held<orvContainer> found = Eval(key, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(orvContainerGetType(found, &status), static_cast<uint32_t>(ORV_TYPE_STORE));
  EXPECT_EQ(orvContainerSize(found, &status), 1U);
  const Held<orvStore> store(orvContainerGetStore(found, &status));
  ASSERT_EQ(status, 0);
  EXPECT_EQ(StoreNameOf(store), name);
  EXPECT_EQ(ParameterOf(store), parameter) << "the double quotes come back";

  // The first result and its store are still held here, so the second evaluation must come back
  // with the same handle and leave the count at one.
  const Held<orvContainer> again = Eval(key, status);
  const Held<orvStore> same(orvContainerGetStore(again, &status));
  EXPECT_EQ(same.Get(), store.Get()) << "an open store serves again";
  EXPECT_EQ(OpenStores(), 1U);
}

TEST_F(PersistentKeyTest, InstanceListKeyGivesOneAddressListForEachRunOfOneStore) {
  int32_t status = 0;
  std::u16string key;
  {
    const Held<orvStore> a = NewStore("a.rwf");
    const Held<orvStore> b = NewStore("b.rwf");
    const Held<orvInstList> list(orvCreateInstList(&status));
    // Stores a, a, b, a form three runs, hence the counts 2, 1, 1. Gathering by store would give 3
    // and 1 and lose the place of "b1" before "a3".
    for (const auto& [store, name] : {std::pair{a.Get(), u"a1"}, std::pair{a.Get(), u"a2"},
                                      std::pair{b.Get(), u"b1"}, std::pair{a.Get(), u"a3"}}) {
      // This handle goes at the end of each pass; the list is what carries the instance on to
      // KeyOf.
      const Held<orvInstance> test = NewTest(store, name);
      orvInstListPushBack(list, test, &status);
    }
    Commit(a);
    Commit(b);
    key = KeyOf(list);
    EXPECT_EQ(AddressesPerList(key), (std::vector<int>{2, 1, 1}));
  }
  ASSERT_EQ(OpenStores(), 0U) << "nothing is held open between writing and reading";

  EXPECT_EQ(NamesFound(key, status), (Names{u"a1", u"a2", u"b1", u"a3"}));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(OpenStores(), 0U) << "the result was released, and its stores with it";

  // This time the result is kept, so its stores stay open. The key has three address lists but
  // names two files, hence two stores.
  const Held<orvContainer> found = Eval(key, status);
  EXPECT_EQ(OpenStores(), 2U) << "the second list of a.rwf found its store open";
}

// A store made on a new file has a model in its parameter text, which asks for a new store:
// later evaluations open the file that it made, and never start it anew.
TEST_F(PersistentKeyTest, KeyOfAStoreMadeOnANewFileOpensThatFileLater) {
  int32_t status = 0;
  std::u16string storeKey;
  {
    const Held<orvStore> maker = NewStore("new.rwf");
    NewTest(maker, u"old");
    Commit(maker);
    storeKey = KeyOf(maker);
    // The model element appears in escaped form because the parameter is text inside the key. Its
    // presence shows that the key still carries the request for a new store, which makes the later
    // evaluations a real trial.
    ASSERT_NE(storeKey.find(u"&lt;model&gt;"), std::u16string::npos) << "the key is as written";
    const Held<orvContainer> found = Eval(storeKey, status);
    const Held<orvStore> same(orvContainerGetStore(found, &status));
    EXPECT_EQ(same.Get(), maker.Get()) << "the store that made the file, while it is open";
  }
  {
    // The maker is closed by now, so the key has to open the file by itself. Adding a test and
    // committing it also shows that the store it opens can be written.
    const Held<orvContainer> found = Eval(storeKey, status);
    const Held<orvStore> store(orvContainerGetStore(found, &status));
    ASSERT_EQ(status, 0);
    NewTest(store, u"new");
    Commit(store);
  }
  // The check opens the file by its path and not by the key. Had the evaluation started the file
  // anew, "old" would be missing from the names.
  const Held<orvStore> reopened(
      orvEnvironmentConnectFile(Environment(), Text(hv::test::HomePath("new.rwf")), Text(u"RWF"), 0,
                                Text(u""), nullptr, &status));
  const Held<orvInstList> tests(orvNodeGetInstList(reopened, Text(u"/#test"), &status));
  ASSERT_EQ(status, 0);
  std::vector<std::u16string> names;
  for (uint32_t i = 0; i < orvInstListSize(tests, &status); ++i) {
    names.push_back(NameOf(Held<orvInstance>(orvInstListGetAt(tests, i, &status))));
  }
  EXPECT_EQ(names, (Names{u"old", u"new"}));
}

TEST_F(PersistentKeyTest, InstanceAndContainerKeysNameTheirInstances) {
  int32_t status = 0;
  const Held<orvStore> store = NewStore("a.rwf");
  const Held<orvInstance> first = NewTest(store, u"first");
  const Held<orvInstance> second = NewTest(store, u"second");
  Commit(store);

  // The key is taken from the second instance, so a key that merely led to the first test of the
  // store would be noticed.
  const std::u16string instanceKey = KeyOf(second);
  EXPECT_EQ(AddressesPerList(instanceKey), std::vector<int>{1});
  const Held<orvContainer> found = Eval(instanceKey, status);
  const std::vector<Held<orvInstance>> instances = InstancesOf(found);
  ASSERT_EQ(instances.size(), 1U);
  EXPECT_EQ(instances[0].Get(), second.Get()) << "one handle per instance";

  const Held<orvInstList> list(orvCreateInstList(&status));
  // The instances go in against their order of creation, so the names below show that the list's
  // order counts and not the store's.
  orvInstListPushBack(list, second, &status);
  orvInstListPushBack(list, first, &status);
  const Held<orvContainer> container(orvCreateContainer(&status));
  orvContainerSetInstList(container, list, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(NamesFound(KeyOf(container), status), (Names{u"second", u"first"}));
  EXPECT_EQ(status, 0);
}

TEST_F(PersistentKeyTest, KeyOfNoInstancesNamesNothing) {
  int32_t status = 0;
  const Held<orvInstList> list(orvCreateInstList(&status));
  const std::u16string key = KeyOf(list);
  // Without instances the root has no address list at all. Writing such a key succeeds, but
  // evaluating it ends in the no-data status and a null container.
  EXPECT_EQ(key, u"<?xml version='1.0' encoding='UTF-16'?><addressgroup version='1.7'/>");
  const Held<orvContainer> found = Eval(key, status);
  EXPECT_EQ(status, ORV_STATUS_NO_DATA);
  EXPECT_EQ(found.Get(), nullptr);
}

TEST_F(PersistentKeyTest, NodesWithoutAKeyRefuse) {
  int32_t status = 0;
  const Held<orvStore> store = NewStore("a.rwf");
  const Held<orvInstance> deleted = NewTest(store, u"gone");
  // The handle outlives the deletion, so there is still a node to ask for its key.
  orvInstanceDeleteInstance(deleted, &status);
  const Held<orvContainer> untyped(orvCreateContainer(&status));
  const Held<orvContainer> numbers(orvCreateContainer(&status));
  orvContainerSetScalarFloat64(numbers, 2.5, &status);
  ASSERT_EQ(status, 0);

  const struct {
    const char* what;
    // An untyped pointer lets one table hold the environment, containers and an instance, as the
    // exported function takes any of these nodes.
    void* node;
    int32_t code;
  } cases[] = {
      {"environment", Environment(), ORV_STATUS_NO_PERSISTENT_KEY},
      {"container without values", untyped.Get(), ORV_STATUS_ILLEGAL_CONTENT},
      {"Float64 container", numbers.Get(), ORV_STATUS_ILLEGAL_CONTENT},
      {"deleted instance", deleted.Get(), ORV_STATUS_INSTANCE_DELETED},
  };
  for (const auto& c : cases) {
    // Both container cases expect the same code, so without this reset the second could pass on
    // the value left by the first.
    status = 0;
    const Text key = Text::Adopt(orvNodeGetPersistentKey(c.node, &status));
    EXPECT_EQ(status, c.code) << c.what;
    // A refusal gives a null handle, which is not the same as a key with empty text.
    EXPECT_EQ(key.Get(), nullptr) << c.what;
  }
}

// Keys as a person may write them by hand: other letter cases, another declaration or none,
// markup in place of the escaped parameter text, node paths in place of instance keys.
TEST_F(PersistentKeyTest, HandWrittenKeysOfTheSameFormAreRead) {
  std::u16string firstKey;
  std::u16string secondKey;
  {
    const Held<orvStore> store = NewStore("hand.rwf");
    const Held<orvInstance> first = NewTest(store, u"first");
    const Held<orvInstance> second = NewTest(store, u"second");
    Commit(store);
    int32_t status = 0;
    // This export gives the bare instance key that belongs inside an abskey element, whereas KeyOf
    // returns a whole key document.
    firstKey = Text::Adopt(orvInstanceGetKey(first, &status)).Value();
    secondKey = Text::Adopt(orvInstanceGetKey(second, &status)).Value();
  }
  const std::u16string path = hv::test::HomePath("hand.rwf");
  const std::u16string basepoint =
      u"<basepoint name='bp'><orvstore name=''><type>RWF</type>"
      u"<param>&lt;filename&gt;" +
      path + u"&lt;/filename&gt;</param></orvstore></basepoint>";
  const auto address = [](std::u16string_view inside) {
    return u"<address><basepointref>bp</basepointref>" + std::u16string(inside) + u"</address>";
  };
  const auto abskey = [](std::u16string_view key) {
    return u"<abskey>" + std::u16string(key) + u"</abskey>";
  };
  const auto pathOf = [](std::u16string_view p) {
    return u"<path>" + std::u16string(p) + u"</path>";
  };
  const auto group = [](std::u16string_view lists) {
    return u"<addressgroup version='1.7'>" + std::u16string(lists) + u"</addressgroup>";
  };
  const auto list = [](std::u16string_view inside) {
    return u"<addresslist>" + std::u16string(inside) + u"</addresslist>";
  };
  // The 100 wrappers stand between the root and the address list, so the list is found only if
  // unknown elements are passed through. The lambda runs at once, which lets the finished text be
  // const.
  const std::u16string nested = [&] {
    std::u16string open;
    std::u16string close;
    for (int i = 0; i < 100; ++i) {
      open += u"<wrapper>";
      close += u"</wrapper>";
    }
    return group(open + list(basepoint + address(abskey(firstKey))) + close);
  }();

  // Each key must succeed with exactly these names. An address with neither key nor path yields an
  // empty list and still status 0. Basepoint names match in any letter case, as "Bp" finds "BP".
  // When an address has both an instance key and a path, the key wins: the expected name is
  // "second", which comes from the key. A list holding a basepoint alone adds nothing after a list
  // of instances.
  const struct {
    const char* what;
    std::u16string key;
    Names names;
  } cases[] = {
      {"without declaration", group(list(basepoint + address(abskey(firstKey)))), {u"first"}},
      {"declaration naming UTF-8",
       u"<?xml version='1.0' encoding='UTF-8'?>" +
           group(list(basepoint + address(abskey(firstKey)))),
       {u"first"}},
      {"element names in other cases, no version",
       u"<ADDRESSGROUP><AddressList><BASEPOINT name='BP'><OrvStore name=''><Type>RWF</Type>"
       u"<Param>&lt;filename&gt;" +
           path +
           u"&lt;/filename&gt;</Param></OrvStore></BASEPOINT><Address><BasepointRef>Bp"
           u"</BasepointRef><AbsKey>" +
           secondKey + u"</AbsKey></Address></AddressList></ADDRESSGROUP>",
       {u"second"}},
      {"orvsource for orvstore, parameter as markup",
       group(list(u"<basepoint name='bp'><orvsource><type>RWF</type><param><filename "
                  u"readonly=\"yes\">" +
                  path + u"</filename></param></orvsource></basepoint>" +
                  address(abskey(secondKey)))),
       {u"second"}},
      {"two addresses",
       group(list(basepoint + address(abskey(secondKey)) + address(abskey(firstKey)))),
       {u"second", u"first"}},
      {"instance key before path",
       group(list(basepoint + address(abskey(secondKey) + pathOf(u"/#test[0]")))),
       {u"second"}},
      {"neither key nor path", group(list(basepoint + address(u""))), {}},
      {"node path", group(list(basepoint + address(pathOf(u"/#test")))), {u"first", u"second"}},
      {"first test counted from 1",
       group(list(basepoint + address(pathOf(u"Test[1]")))),
       {u"first"}},
      {"then a basepoint alone",
       group(list(basepoint + address(abskey(firstKey))) + list(basepoint)),
       {u"first"}},
      {"unknown elements around, 100 deep", nested, {u"first"}},
  };
  for (const auto& c : cases) {
    int32_t status = 0;
    EXPECT_EQ(NamesFound(c.key, status), c.names) << c.what;
    EXPECT_EQ(status, 0) << c.what;
  }

  int32_t status = 0;
  // Index 3 is the case with orvsource and the parameter written as markup. It is picked by
  // position, so a case inserted before it moves the index.
  const Held<orvContainer> found = Eval(cases[3].key, status);
  const std::vector<Held<orvInstance>> instances = InstancesOf(found);
  ASSERT_EQ(instances.size(), 1U);
  // The container holds instances, so the store and its parameter are reached through the one it
  // found.
  const Held<orvStore> store(orvInstanceGetStore(instances[0], &status));
  EXPECT_EQ(ParameterOf(store), u"<filename readonly='yes'>" + path + u"</filename>")
      << "markup is taken back as text, its values between apostrophes";
}

}  // namespace
}  // namespace hv::orv::test
