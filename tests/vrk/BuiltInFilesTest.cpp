/*
 * Checks the XML files built into the library: lookup by path, mapping from a model namespace to a
 * path, and the content of the two model files. The first fixture wraps a Xerces parser that turns
 * the bytes of a file into a DOM tree. The second one derives from it and, before each test, loads
 * the base model and then the built-in model into one map of entities. Its tests query only that
 * map, never the DOM, because each parse discards the document before it.
 */
#include "vrk/BuiltInFiles.hpp"

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vrk {
namespace {

namespace xml = xercesc;

constexpr std::u16string_view kBaseModelFile = u"DataModels/ORV/Base/1_0/ORV_Base_1_0.xml";
constexpr std::u16string_view kBuiltInModelFile = u"DataModels/ORV/RWF/1_0/ORV_RWF_1_0.xml";

// Cuts each UTF-16 unit down to one char, which keeps ASCII only. It serves failure messages and
// the parser's source name; no comparison rests on it.
std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// A missing attribute reads as an empty text, just like one that is present but empty. The view
// points into the document and dies with it, so values that must last are copied.
std::u16string_view Attribute(const xml::DOMElement& element, const char16_t* name) {
  return element.getAttribute(name);
}

// Looks at direct children only and keeps document order, on which the supertype check in
// AddEntity depends. Text and comments between the elements are skipped.
std::vector<const xml::DOMElement*> Children(const xml::DOMElement& parent,
                                             std::u16string_view name) {
  std::vector<const xml::DOMElement*> found;
  for (auto* e = parent.getFirstElementChild(); e != nullptr; e = e->getNextElementSibling()) {
    if (std::u16string_view(e->getTagName()) == name) found.push_back(e);
  }
  return found;
}

// Parses the files as a reader of untrusted documents would: no DTD, nothing fetched, every
// error fatal.
class BuiltInFilesTest : public testing::Test {
 protected:
  // Xerces must be initialized before the first parser is constructed and terminated after the
  // last one is gone. The suite-wide hooks enclose the construction and destruction of every
  // fixture object, and with it parser_.
  static void SetUpTestSuite() { xml::XMLPlatformUtils::Initialize(); }
  static void TearDownTestSuite() { xml::XMLPlatformUtils::Terminate(); }

  BuiltInFilesTest() {
    parser_.setValidationScheme(xml::XercesDOMParser::Val_Never);
    // Without namespace processing, tag and attribute names are compared exactly as they are
    // written in the file.
    parser_.setDoNamespaces(false);
    parser_.setLoadExternalDTD(false);
    parser_.setDisableDefaultEntityResolution(true);
    parser_.setErrorHandler(&errors_);
  }

  /// The root element of the file, or null with a test failure that names the file and the
  /// cause. The document lives until the next parse.
  const xml::DOMElement* Parse(std::u16string_view path, std::span<const std::byte> contents) {
    const std::string name = Narrow(path);
    // The source reads the caller's bytes in place, and the name serves as the document's
    // identifier.
    xml::MemBufInputSource source(reinterpret_cast<const XMLByte*>(contents.data()),
                                  contents.size(), name.c_str());
    try {
      parser_.parse(source);
    } catch (const xml::SAXParseException& e) {
      ADD_FAILURE() << name << ":" << e.getLineNumber() << ": "
                    << Narrow(std::u16string_view(e.getMessage()));
      return nullptr;
    }
    const xml::DOMDocument* document = parser_.getDocument();
    // The parser keeps ownership of the document, so callers get a borrowed pointer and must not
    // release it.
    return document != nullptr ? document->getDocumentElement() : nullptr;
  }

  xml::HandlerBase errors_;  // throws on every error
  // Declared after errors_ and so destroyed before it: the parser holds a plain pointer to the
  // handler.
  xml::XercesDOMParser parser_;
};

TEST_F(BuiltInFilesTest, FindsEachFileByItsPathInAnySpelling) {
  const auto files = ListBuiltInFiles();
  ASSERT_FALSE(files.empty());
  // The list must be in ascending order of path, so a new file has to be put in its sorted place.
  EXPECT_TRUE(std::ranges::is_sorted(files, {}, &BuiltInFile::path));
  for (const BuiltInFile& file : files) {
    EXPECT_FALSE(file.contents.empty()) << Narrow(file.path);
    // Comparing addresses instead of bytes shows that the lookup returns the listed entry itself,
    // not another file with equal content.
    EXPECT_EQ(FindBuiltInFile(file.path).data(), file.contents.data()) << Narrow(file.path);
  }

  // Case and the kind of slash don't matter, but the whole path does: a missing extension, an
  // added suffix or an empty path finds nothing.
  EXPECT_EQ(FindBuiltInFile(u"datamodels\\orv\\rwf\\1_0\\orv_rwf_1_0.XML").data(),
            FindBuiltInFile(kBuiltInModelFile).data());
  EXPECT_TRUE(FindBuiltInFile(u"DataModels/ORV/RWF/1_0/ORV_RWF_1_0").empty());
  EXPECT_TRUE(FindBuiltInFile(u"DataModels/ORV/RWF/1_0/ORV_RWF_1_0.xml.bak").empty());
  EXPECT_TRUE(FindBuiltInFile(u"").empty());
}

TEST_F(BuiltInFilesTest, EveryFileIsWellFormedXml) {
  for (const BuiltInFile& file : ListBuiltInFiles()) {
    const xml::DOMElement* root = Parse(file.path, file.contents);
    ASSERT_NE(root, nullptr) << Narrow(file.path);
    EXPECT_EQ(std::u16string_view(root->getTagName()), u"orv") << Narrow(file.path);
    EXPECT_EQ(Attribute(*root, u"version"), u"1") << Narrow(file.path);
  }
}

TEST_F(BuiltInFilesTest, ModelFilePathFollowsTheNamespace) {
  // The path keeps the URI from the DataModels folder on, and the file name joins the segments
  // after that folder with underscores: Lab/Bench/2_1 gives Lab_Bench_2_1.xml. A trailing slash
  // adds no folder but does leave an underscore, as in Foo_.xml, and a backslash separates like a
  // slash. Anything that is not a model namespace gives an empty path.
  const struct {
    std::u16string_view uri;
    std::u16string_view path;
  } cases[] = {
      {kBuiltInModelNamespace, kBuiltInModelFile},
      {kBaseModelNamespace, kBaseModelFile},
      // The prefix matches ignoring case; the folders keep the URI's spelling.
      {u"HTTP://ORV.example/datamodels/Lab/Bench/2_1",
       u"datamodels/Lab/Bench/2_1/Lab_Bench_2_1.xml"},
      {u"http://orv.example/DataModels/Foo", u"DataModels/Foo/Foo.xml"},
      {u"http://orv.example/DataModels/Foo/", u"DataModels/Foo/Foo_.xml"},
      {u"http://orv.example/DataModels/A\\B/1_0", u"DataModels/A/B/1_0/A_B_1_0.xml"},
      // No model namespace: the prefix alone, another host, a file path.
      {u"http://orv.example/DataModels/", u""},
      {u"http://orv.example/Models/ORV/RWF/1_0", u""},
      {u"http://other.example/DataModels/ORV/RWF/1_0", u""},
      {u"/usr/share/orv/DataModels/ORV/RWF/1_0/ORV_RWF_1_0.xml", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ModelFilePath(c.uri), c.path) << Narrow(c.uri);
  }
  EXPECT_EQ(BuiltInModelFile(kBuiltInModelNamespace).data(),
            FindBuiltInFile(kBuiltInModelFile).data());
  EXPECT_FALSE(BuiltInModelFile(kBaseModelNamespace).empty());
  // This namespace has a valid form, but no file is built in for its version, so the result is
  // empty rather than a near match.
  EXPECT_TRUE(BuiltInModelFile(u"http://orv.example/DataModels/ORV/RWF/9_9").empty());
}

// The two model files as the store manager relies on them: every name they use is defined, each
// entity stands on asam_base_entity, and relations pair up as the model builder wants them.
class ModelFilesTest : public BuiltInFilesTest {
 protected:
  // An empty inverse marks a one-way relation. The kinds that matter to the tests are "owning" and
  // its counterpart "owned-by".
  struct Relation {
    std::u16string to, kind, inverse;
    bool list;
  };
  struct Value {
    std::u16string type;
    bool list;
    // Lets a type and its list flag be compared in one check; PrintTo makes the test framework
    // show both in readable form when they differ.
    friend bool operator==(const Value&, const Value&) = default;
    friend void PrintTo(const Value& v, std::ostream* out) {
      *out << Narrow(v.type) << (v.list ? " list" : "");
    }
  };
  struct Entity {
    // Empty for an entity that stands on no other, which is where IsKindOf stops climbing.
    std::u16string supertype;
    std::u16string namespaceUri;
    std::map<std::u16string, Value> values;  // value attributes by name
    // Like the values, these are the entity's own declarations only; inherited ones appear just in
    // the set of names.
    std::map<std::u16string, Relation> relations;
    std::set<std::u16string> names;  // all attributes, inherited ones included
  };

  // The base model has to come first, since AddEntity accepts a supertype only if it is already in
  // the map. A fatal failure in here keeps the test body from running.
  void SetUp() override {
    Load(kBaseModelFile);
    Load(kBuiltInModelFile);
  }

  // The elements belong to the current document, which the next Parse replaces, so everything kept
  // past this call is copied into strings.
  void Load(std::u16string_view path) {
    const xml::DOMElement* root = Parse(path, FindBuiltInFile(path));
    ASSERT_NE(root, nullptr);
    // Runs before the file's own namespaces are recorded, so a file can't satisfy its "use" with a
    // model it defines itself.
    for (const auto* use : Children(*root, u"use")) {
      EXPECT_TRUE(loaded_.contains(std::u16string(Attribute(*use, u"namespace"))))
          << Narrow(path) << " uses a model not loaded before it";
    }
    for (const auto* model : Children(*root, u"model")) {
      const std::u16string uri(Attribute(*model, u"namespace"));
      // Ties content to location: the namespace declared inside must lead back to the path the
      // file was found under.
      EXPECT_EQ(ModelFilePath(uri), path);
      loaded_.insert(uri);
      for (const auto* e : Children(*model, u"entity")) AddEntity(*e, uri);
    }
  }

  // Builds the entity locally and stores it at the end. A failed assertion leaves this entity out
  // of the map, and Load goes on with the next one.
  void AddEntity(const xml::DOMElement& element, const std::u16string& uri) {
    const std::u16string name(Attribute(element, u"name"));
    SCOPED_TRACE(Narrow(name));
    // Both models share one map, so an entity name must be unique across the two files, not just
    // within one.
    ASSERT_FALSE(entities_.contains(name));
    Entity entity;
    entity.supertype = Attribute(element, u"supertype");
    entity.namespaceUri = uri;
    // The root of the hierarchy is the one entity exempt from naming a supertype that came before.
    if (name != u"asam_base_entity") {
      ASSERT_TRUE(entities_.contains(entity.supertype)) << "supertype not defined before";
      // Starting from the supertype's full set carries inherited names down level by level. It
      // also makes the insert below fail when an entity declares an inherited name again.
      entity.names = entities_[entity.supertype].names;
    }
    for (auto* a = element.getFirstElementChild(); a != nullptr; a = a->getNextElementSibling()) {
      const std::u16string_view tag = a->getTagName();
      const std::u16string attribute(Attribute(*a, u"name"));
      EXPECT_TRUE(entity.names.insert(attribute).second) << Narrow(attribute) << " twice";
      if (tag == u"relation") {
        entity.relations[attribute] = {
            std::u16string(Attribute(*a, u"to")), std::u16string(Attribute(*a, u"kind")),
            std::u16string(Attribute(*a, u"inverse")), Attribute(*a, u"list") == u"yes"};
      } else if (tag == u"attribute") {
        entity.values[attribute] = {std::u16string(Attribute(*a, u"type")),
                                    Attribute(*a, u"list") == u"yes"};
        CheckEnumeration(*a);
      } else {
        // Anything that is neither a relation nor an attribute must be the id element. It needs no
        // entry of its own, as its name is already in the set.
        EXPECT_EQ(tag, u"id");
      }
    }
    entities_[name] = std::move(entity);
  }

  // Within one attribute no text and no number may occur twice. Numbers are compared as written,
  // so "1" and "01" would count as different. Items are allowed on String attributes only; an
  // attribute without items passes whatever its type.
  static void CheckEnumeration(const xml::DOMElement& attribute) {
    std::set<std::u16string> texts;
    std::set<std::u16string> numbers;
    for (const auto* item : Children(attribute, u"item")) {
      EXPECT_TRUE(texts.insert(std::u16string(Attribute(*item, u"text"))).second);
      EXPECT_TRUE(numbers.insert(std::u16string(Attribute(*item, u"number"))).second);
    }
    EXPECT_TRUE(texts.empty() || Attribute(attribute, u"type") == u"String");
  }

  // Takes the name by value because it climbs from supertype to supertype. An entity counts as its
  // own kind.
  bool IsKindOf(std::u16string entity, const std::u16string& other) const {
    while (!entity.empty()) {
      if (entity == other) return true;
      entity = entities_.at(entity).supertype;
    }
    return false;
  }

  std::map<std::u16string, Entity> entities_;
  std::set<std::u16string> loaded_;
};

TEST_F(ModelFilesTest, EveryEntityHasTheBaseAttributes) {
  ASSERT_FALSE(entities_.empty());
  for (const auto& [name, entity] : entities_) {
    for (const char16_t* base : {u"id", u"name", u"instance_attributes"}) {
      EXPECT_TRUE(entity.names.contains(base)) << Narrow(name) << " has no " << Narrow(base);
    }
  }
  // Similar names, different models: "test" must come from the built-in model and "aotest" from
  // the base model.
  EXPECT_EQ(entities_.at(u"test").namespaceUri, kBuiltInModelNamespace);
  EXPECT_EQ(entities_.at(u"aotest").namespaceUri, kBaseModelNamespace);
}

TEST_F(ModelFilesTest, RelationsPairWithTheirInverses) {
  std::set<std::u16string> owning;
  for (const auto& [name, entity] : entities_) {
    for (const auto& [relation, r] : entity.relations) {
      const std::string where = Narrow(name) + "." + Narrow(relation);
      ASSERT_TRUE(entities_.contains(r.to)) << where;
      if (r.kind == u"owning") owning.insert(name + u"." + relation);
      // A relation without an inverse is fine unless it is "owned-by", which makes sense only with
      // an owner on the other side.
      if (r.inverse.empty()) {
        EXPECT_NE(r.kind, u"owned-by") << where;
        continue;
      }
      const auto& far = entities_.at(r.to).relations;
      ASSERT_TRUE(far.contains(r.inverse)) << where;
      // For measurement.submatrices the target's inverse must name "submatrices" in turn, lead
      // back to measurement or one of its supertypes, and be "owned-by", because this side is
      // "owning".
      const Relation& back = far.at(r.inverse);
      EXPECT_EQ(back.inverse, relation) << where;
      EXPECT_TRUE(IsKindOf(name, back.to)) << where;
      EXPECT_EQ(r.kind == u"owning", back.kind == u"owned-by") << where;
      EXPECT_EQ(r.kind == u"owned-by", back.kind == u"owning") << where;
    }
  }
  // The set is compared whole, so adding or dropping an owning relation in either model has to be
  // reflected here.
  EXPECT_EQ(owning, (std::set<std::u16string>{u"channel.local_columns", u"local_column.values",
                                              u"measurement.submatrices",
                                              u"measurement.measurement_quantities",
                                              u"submatrix.local_columns", u"test.children"}));
}

TEST_F(ModelFilesTest, ValueEntitiesKeepTheirTypes) {
  const struct {
    const char16_t* entity;
    const char16_t* type;
  } sequences[] = {{u"byte", u"UInt8"},     {u"short", u"Int16"},   {u"long", u"Int32"},
                   {u"longlong", u"Int64"}, {u"float", u"Float32"}, {u"double", u"Float64"},
                   {u"string", u"String"},  {u"time", u"Time"}};
  for (const auto& s : sequences) {
    // "byte" gives byte_sequence, whose values are a list of UInt8, and below byte_attribute,
    // which holds a single UInt8.
    const std::u16string sequence = s.entity + std::u16string(u"_sequence");
    ASSERT_TRUE(entities_.contains(sequence)) << Narrow(sequence);
    // The map holds own declarations only, so "values" must be declared on this entity itself; an
    // inherited one would make the lookup throw.
    EXPECT_EQ(entities_.at(sequence).values.at(u"values"), (Value{s.type, true}))
        << Narrow(sequence);
    // Instance attributes of Int64 go with the doubles: there is no longlong_attribute.
    const std::u16string attribute = s.entity + std::u16string(u"_attribute");
    if (std::u16string_view(s.entity) == u"longlong") {
      EXPECT_FALSE(entities_.contains(attribute));
    } else {
      ASSERT_TRUE(entities_.contains(attribute)) << Narrow(attribute);
      EXPECT_EQ(entities_.at(attribute).values.at(u"values"), (Value{s.type, false}))
          << Narrow(attribute);
    }
  }
}

}  // namespace
}  // namespace vrk
