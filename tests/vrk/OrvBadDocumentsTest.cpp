/*
 * Feeds the ORV reader documents it must refuse and checks the status and the user text of each
 * failure. The table pairs document bytes with a piece of the expected text; Refusal writes the
 * bytes to the home folder, opens them through OrvTest and returns the text for the caller to
 * search. Separate tests cover paths that are not regular files, an external entity, extreme
 * nesting and each truncation of a valid store.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "OrvFixture.hpp"

namespace vrk::orvdoc::test {
namespace {

// Leaves the instances element open for Store to fill and kTail to close. NextIdTooLow looks up
// the opening tag in this text and replaces its 11 characters, so the tag must stay without
// attributes here. Were it not found, replace would throw std::out_of_range while the table is
// being built.
constexpr std::string_view kHead = R"(<?xml version="1.0" encoding="UTF-8"?>
<orv version="1">
<use namespace="http://orv.example/DataModels/ORV/RWF/1_0"/>
<instances>
)";
// Has no newline after the closing root tag. The truncation test expects each shorter prefix of a
// store to fail, and a prefix that had lost nothing but a final newline would still be a complete
// document.
constexpr std::string_view kTail = "\n</instances>\n</orv>";

std::string Store(std::string_view instances) {
  return std::string(kHead) + std::string(instances) + std::string(kTail);
}

/// A valid store with a relation at both ends and values of several kinds.
const std::string kGood = Store(
    R"(<instance entity="test" id="1"><value attribute="name"><s>t</s></value><value attribute="children">2</value></instance>
<instance entity="measurement" id="2"><value attribute="test">1</value><value attribute="measurement_begin">2024-01-01T00:00:00.25</value></instance>
<instance entity="double_sequence" id="3"><value attribute="values">1 -0 ~ 0x7ff8000000000001</value></instance>)");

/// ASCII text as UTF-16 behind its byte-order mark.
std::string Utf16(std::string_view ascii) {
  // FF FE marks little-endian order, so the low byte of each character comes first: the letter o
  // becomes 6F 00. The high byte is fixed at zero, which is why the input has to be ASCII.
  std::string bytes = "\xFF\xFE";
  for (const char c : ascii) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

// One row of the table. An empty cause is found in every text, so such a row checks the status,
// the path and the line position but not the wording; use it where the wording is not this code's
// to fix.
struct BadDocument {
  const char* name;
  std::string bytes;
  const char* cause;  ///< part of the user text
};

// Each bad document fails with -4200, and a user text that names the file and the cause.
const BadDocument kBadDocuments[] = {
    {"Empty", "", "the file is empty"},
    {"NotXml", "this is no XML at all", ""},
    {"DeclaredUtf16ButUtf8", R"(<?xml version="1.0" encoding="UTF-16"?><orv version="1"/>)",
     "names the encoding UTF-16"},
    {"DeclaredLatin1", R"(<?xml version="1.0" encoding="ISO-8859-1"?><orv version="1"/>)",
     "names the encoding ISO-8859-1"},
    {"DeclaredUtf8ButUtf16", Utf16("<?xml version='1.0' encoding='UTF-8'?><orv version='1'/>"),
     "names the encoding UTF-8"},
    {"ForeignRoot", R"(<html><body/></html>)", "root element is <html>"},
    {"NewerVersion", R"(<orv version="2"/>)", "format version \"2\""},
    {"EntityBomb", R"(<?xml version="1.0"?>
<!DOCTYPE orv [
 <!ENTITY a "aaaaaaaaaa">
 <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
 <!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
 <!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">
 <!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;">
 <!ENTITY f "&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;">
 <!ENTITY g "&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;">
 <!ENTITY h "&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;">
]>
<orv version="1"><instances><instance entity="test" id="1"><value attribute="name"><s>&h;</s></value></instance></instances></orv>)",
     "document type declaration"},
    {"UndeclaredEntity",
     Store(
         R"(<instance entity="test" id="1"><value attribute="name"><s>&secret;</s></value></instance>)"),
     ""},
    {"DanglingReference",
     Store(R"(<instance entity="test" id="1"><value attribute="children">99</value></instance>)"),
     "id 99, which the document does not have"},
    {"WrongEntityReferred",
     Store(R"(<instance entity="test" id="1"><value attribute="children">2</value></instance>
<instance entity="channel" id="2"/>)"),
     "children"},
    {"EndsDisagree",
     Store(R"(<instance entity="test" id="1"><value attribute="children">3</value></instance>
<instance entity="test" id="2"/>
<instance entity="measurement" id="3"><value attribute="test">2</value></instance>)"),
     "disagrees with the other end"},
    {"OwnershipCycle",
     Store(R"(<instance entity="test" id="1"><value attribute="children">2</value></instance>
<instance entity="measurement" id="2"><value attribute="measurement_quantities">3</value></instance>
<instance entity="channel" id="3"><value attribute="local_columns">4</value></instance>
<instance entity="local_column" id="4"><value attribute="values">1</value></instance>)"),
     "owns itself"},
    {"DeepNesting",
     Store(
         R"(<instance entity="test" id="1"><value attribute="name"><s><s><s><s></s></s></s></s></value></instance>)"),
     "<s> is not allowed in <s>"},
    {"IdTwice", Store(R"(<instance entity="test" id="1"/><instance entity="unit" id="1"/>)"),
     "id 1 is given twice"},
    {"IdZero", Store(R"(<instance entity="test" id="0"/>)"), "not from 1"},
    {"NextIdTooLow",
     std::string(kHead).replace(kHead.find("<instances>"), 11, R"(<instances next-id="2">)") +
         R"(<instance entity="test" id="5"/>)" + std::string(kTail),
     "not above every id"},
    {"UnknownEntity", Store(R"(<instance entity="rocket" id="1"/>)"),
     "\"rocket\" is not in the model"},
    {"UnknownAttribute",
     Store(R"(<instance entity="test" id="1"><value attribute="colour">1</value></instance>)"),
     "\"colour\""},
    {"ValueOfTheId",
     Store(R"(<instance entity="test" id="1"><value attribute="id">1</value></instance>)"), "id"},
    {"ScalarTwice",
     Store(R"(<instance entity="unit" id="1"><value attribute="factor">1 2</value></instance>)"),
     "one value at most"},
    {"NotANumber",
     Store(R"(<instance entity="unit" id="1"><value attribute="factor">1,5</value></instance>)"),
     "\"1,5\" is no value of type Float64"},
    {"OutOfRange",
     Store(
         R"(<instance entity="local_column" id="1"><value attribute="flags">32768</value></instance>)"),
     "no value of type Int16"},
    {"BadTime",
     Store(
         R"(<instance entity="measurement" id="1"><value attribute="measurement_begin">2024-02-30T00:00:00</value></instance>)"),
     "no value of type Time"},
    {"UnknownEnumerationText",
     Store(
         R"(<instance entity="channel" id="1"><value attribute="datatype"><s>DT_COMPLEX</s></value></instance>)"),
     "not a text of the enumeration"},
    {"TextOutsideS",
     Store(R"(<instance entity="test" id="1"><value attribute="name">bare</value></instance>)"),
     "outside an <s> element"},
    {"InstanceAttributesGiven",
     Store(
         R"(<instance entity="test" id="1"><value attribute="instance_attributes">1</value></instance>)"),
     "holds no references"},
    {"ForeignAttribute", Store(R"(<instance entity="test" id="1" colour="red"/>)"),
     "\"colour\" is not allowed"},
    {"ModelAfterInstances", R"(<orv version="1"><instances/><model namespace="x"/></orv>)",
     "comes too late"},
    {"UseOfNoModelNamespace",
     R"(<orv version="1"><use namespace="http://elsewhere.example/m"/></orv>)",
     "no model namespace"},
    {"UseOfMissingFile", R"(<orv version="1"><use file="nowhere.xml"/></orv>)", "does not exist"},
    {"ModelDefinedTwice",
     R"(<orv version="1"><use namespace="http://orv.example/DataModels/ORV/Base/1_0"/><model namespace="http://orv.example/DataModels/ORV/Base/1_0"/></orv>)",
     "defined twice"},
};

class OrvBadDocumentsTest : public OrvTest {
 protected:
  /// Writes the document and expects its opening to fail with -4200; gives the user text.
  std::u16string Refusal(std::string_view bytes) {
    // Every document goes to the same name, so each call replaces the file of the call before. The
    // comparison at the end reads this file back and therefore has to come after the attempt to
    // open it.
    hv::test::WriteFile("bad.orv", bytes);
    const std::u16string path = hv::test::HomePath("bad.orv");
    std::u16string text = FailureOf([&] { Open(path); }, Status::FileError);
    EXPECT_NE(text.find(path), std::u16string::npos) << Narrow(text);
    EXPECT_EQ(hv::test::ReadFile("bad.orv"), bytes) << "a failed read changed the file";
    return text;
  }
};

TEST_F(OrvBadDocumentsTest, EachIsRefusedWithItsCause) {
  // Some rows sit just past a limit: 32768 is one more than an Int16 holds, and next-id 2 is below
  // the id 5 in use. In EntityBomb, a is 10 characters and each later entity is ten of the one
  // before, so h would come to 100,000,000; the expected cause is the declaration, not the size.
  for (const BadDocument& bad : kBadDocuments) {
    SCOPED_TRACE(bad.name);
    const std::string text = Narrow(Refusal(bad.bytes));
    EXPECT_NE(text.find(bad.cause), std::string::npos) << text;
    // An empty file has no line to point at, so the position is demanded of the other documents
    // only.
    if (!bad.bytes.empty()) {
      EXPECT_NE(text.find("line "), std::string::npos) << text;
    }
  }
}

TEST_F(OrvBadDocumentsTest, OnlyARegularFileIsRead) {
  const std::u16string path = hv::test::HomePath("nothing.orv");
  const std::u16string text = FailureOf([&] { Open(path); }, Status::FileNotFound);
  EXPECT_NE(text.find(path), std::u16string::npos);
  // Writing a file below folder.orv makes folder.orv itself a directory, which exists and so must
  // give FileError rather than FileNotFound.
  hv::test::WriteFile("folder.orv/inside", "");
  FailureOf([&] { Open(hv::test::HomePath("folder.orv")); }, Status::FileError);
  // A pipe would block the reader for good, a device never end.
  ASSERT_EQ(mkfifo((hv::test::Home() / "pipe.orv").c_str(), 0600), 0);
  // The pipe has to exist by now, hence the ASSERT on mkfifo: a missing one would give
  // FileNotFound instead. No process opens it for writing, so an ordinary blocking open would hang
  // this test rather than fail it.
  FailureOf([&] { Open(hv::test::HomePath("pipe.orv")); }, Status::FileError);
  FailureOf([&] { Open(u"/dev/zero"); }, Status::FileError);
}

TEST_F(OrvBadDocumentsTest, AnExternalEntityIsNeverRead) {
  // The entity must point at a file that exists and has known content. Otherwise the last check,
  // that this content is absent from the user text, would hold even if the reader had tried to
  // load it.
  hv::test::WriteFile("secret.txt", "the secret");
  // The home path supplies the third slash of the file URI, so it has to be absolute.
  const std::string document = R"(<?xml version="1.0"?>
<!DOCTYPE orv [<!ENTITY secret SYSTEM "file://)" +
                               hv::test::Home().string() + R"(/secret.txt">]>
<orv version="1"><use namespace="http://orv.example/DataModels/ORV/RWF/1_0"/><instances>
<instance entity="test" id="1"><value attribute="name"><s>&secret;</s></value></instance></instances></orv>)";
  const std::string text = Narrow(Refusal(document));
  EXPECT_NE(text.find("document type declaration"), std::string::npos) << text;
  EXPECT_EQ(text.find("the secret"), std::string::npos) << text;
}

TEST_F(OrvBadDocumentsTest, ADeeplyNestedForeignDocumentIsRefusedAtOnce) {
  std::string document = R"(<orv version="1">)";
  for (int i = 0; i < 100000; ++i) document += "<a>";
  const std::string text = Narrow(Refusal(document));
  EXPECT_NE(text.find("line 1: the element <a> is not allowed in <orv>"), std::string::npos)
      << text;
}

// Cut anywhere before its end, a store is refused and nothing crashes; the whole one opens.
TEST_F(OrvBadDocumentsTest, ADocumentCutAtAnyLengthIsRefused) {
  // Runs from the empty document up to the one that lacks just the final character. Refusal does
  // the checking for each length, so the returned text is not needed.
  for (std::size_t length = 0; length < kGood.size(); ++length) {
    SCOPED_TRACE(length);
    Refusal(std::string_view(kGood).substr(0, length));
  }
  // Opening the uncut text shows that the refusals above come from the cuts and not from a mistake
  // in kGood itself.
  hv::test::WriteFile("good.orv", kGood);
  const OpenStore store = Open(hv::test::HomePath("good.orv"));
  EXPECT_EQ(IdsOf(*ById(*store.structure, 1), u"children"), std::vector<int64_t>{2});
}

}  // namespace
}  // namespace vrk::orvdoc::test
