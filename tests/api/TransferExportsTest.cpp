// Stores that a C client serialises and deserialises, exports, imports, copies and makes from
// another's model, on real RWF and ORV files, with every value intact.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <bit>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ApiFixture.hpp"
#include "orv/orv.h"
#include "support/TestHome.hpp"

namespace hv::orv::test {
namespace {

namespace fs = std::filesystem;

// Values that a careless round trip changes: the sign of -0.0, a NaN with payload bits, an
// infinity and a large exponent. Compare them through `Bits`, because == finds a NaN unequal to
// itself and -0.0 equal to 0.0.
const std::vector<double> kDoubles = {1.5, -0.0, 1e300,
                                      std::bit_cast<double>(uint64_t{0x7FF8000000000123}),
                                      -std::numeric_limits<double>::infinity()};
// Both ends of the range. The largest value has 63 significant bits, so a detour through a double,
// which holds 53, would change it.
const std::vector<int64_t> kIntegers = {std::numeric_limits<int64_t>::min(), 0,
                                        std::numeric_limits<int64_t>::max()};
// The fraction comes first, then the seconds. 3786825600 is beyond a signed 32-bit number, -2 lies
// before the epoch, and the lowest bit of 0x8000000000000001 would be lost in a double.
const std::vector<orvTime> kTimes = {{0, 3786825600}, {0x8000000000000001, -2}};
// The fraction has all 64 bits set, so rounding it up anywhere would carry into the seconds.
constexpr orvTime kBegin = {0xFFFFFFFFFFFFFFFF, 3786825600};
constexpr double kGain = -2.5e-7;
/// Control characters, a lone surrogate and a quote: what a document must escape.
const std::u16string kDescription = u"tab\tline\ncr\r\x01<&>\"\xD800 end";

/// The bits of doubles, so that NaN payloads and -0.0 compare.
std::vector<uint64_t> Bits(const double* values, size_t count) {
  std::vector<uint64_t> bits;
  for (size_t i = 0; i < count; ++i) bits.push_back(std::bit_cast<uint64_t>(values[i]));
  return bits;
}

// Turns the plain C structs into pairs, which compare with == field by field and can be printed
// when an expectation fails.
std::vector<std::pair<uint64_t, int64_t>> Words(const orvTime* times, size_t count) {
  std::vector<std::pair<uint64_t, int64_t>> words;
  for (size_t i = 0; i < count; ++i) words.emplace_back(times[i].fraction, times[i].seconds);
  return words;
}

/// A UTF-16 document as a text: the byte-order mark left out.
std::u16string DocumentText(const std::string& bytes) {
  std::u16string text;
  // Joins the bytes low one first: 41 00 gives u'A'. The loop starts behind the two bytes of the
  // mark, and `i + 1` drops an odd last byte, so fewer than four bytes give an empty text. Without
  // the unsigned casts a byte from 0x80 up could be sign-extended and spoil the high half.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                  static_cast<unsigned char>(bytes[i + 1]) << 8);
  }
  return text;
}

// Gives the tests one known store and the means to check it after a transfer. `Fill` writes it,
// `FilledFile` puts it into a file and opens it read-only, and `ExpectFilled` reads it back from
// whatever store the call under test produced. `Serialized` adds a comparison of whole documents,
// which also covers what `ExpectFilled` does not read. What changes in `Fill` must change in
// `ExpectFilled` too.
class TransferExportsTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    // Deserialisations make their temporary files here, so that a test sees what is left.
    fs::create_directories(TempFolder());
    // setenv copies the value, so the temporary path may end with this statement.
    setenv("TMPDIR", TempFolder().c_str(), 1);
  }
  void TearDown() override {
    // The variable holds for the whole process; left set, it would send later temporary files to
    // this test's folder.
    unsetenv("TMPDIR");
    LibraryTest::TearDown();
  }

  static fs::path TempFolder() { return hv::test::Home() / "tmp"; }
  // Walks subfolders and lists folders as well as files, so a temporary folder that was emptied
  // but not removed also counts as left behind.
  static std::vector<fs::path> LeftInTemp() {
    std::vector<fs::path> left;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(TempFolder())) {
      left.push_back(entry.path());
    }
    return left;
  }

  static Held<orvInstance> Create(orvStore store, std::u16string_view entity) {
    // Checks with EXPECT because the ASSERT macros return without a value, which a function with a
    // result does not allow. After a failure the test therefore goes on with whatever handle came
    // back.
    int32_t status = 0;
    Held<orvInstance> created(orvStoreCreateInstanceByEntityName(store, Text(entity), &status));
    EXPECT_EQ(status, 0);
    return created;
  }

  static void SetValues(orvMatrix matrix, std::u16string_view channel, uint32_t type,
                        orvContainer values) {
    // One status runs through all three calls, so an early failure is still there at the end.
    // ASSERT leaves only this helper, not the test that called it. The bulk is looked up by name,
    // which also shows that the new channel can be found that way.
    int32_t status = 0;
    Held<orvInstance> made(orvMatrixCreateChannel(matrix, Text(channel), type, &status));
    Held<orvBulk> bulk(orvMatrixGetBulkByName(matrix, Text(channel), &status));
    orvBulkSetValues(bulk, values, &status);
    ASSERT_EQ(status, 0);
  }

  /// A test owning a measurement with a time, an instance attribute, a description that needs
  /// escapes, and channels of three types, one linked to a unit that nothing owns.
  static void Fill(orvStore store) {
    int32_t status = 0;
    Held<orvInstance> test = Create(store, u"test");
    orvNodeSetScalarString(test, Text(u"name"), Text(u"brake test"), &status);
    Held<orvInstance> measurement(orvInstanceCreateChild(test, Text(u"children"), &status));
    orvNodeSetScalarString(measurement, Text(u"name"), Text(u"run 1"), &status);
    orvNodeSetScalarString(measurement, Text(u"description"), Text(kDescription), &status);
    orvNodeSetScalarTime(measurement, Text(u"measurement_begin"), kBegin, &status);
    // The attribute is created on this one measurement, with its type, before the value is set
    // through the same node call that serves the model's own attributes.
    orvInstanceCreateInstAttr(measurement, Text(u"gain"), ORV_TYPE_FLOAT64, &status);
    orvNodeSetScalarFloat64(measurement, Text(u"gain"), kGain, &status);
    ASSERT_EQ(status, 0);

    Held<orvMatrix> matrix(orvInstanceGetTypedMatrix(measurement, 3, &status));
    Held<orvContainer> doubles(orvCreateContainer(&status));
    orvContainerSetArrayFloat64(doubles, kDoubles.data(), static_cast<uint32_t>(kDoubles.size()),
                                &status);
    SetValues(matrix, u"speed", ORV_TYPE_FLOAT64, doubles);
    Held<orvContainer> integers(orvCreateContainer(&status));
    orvContainerSetArrayInt64(integers, kIntegers.data(), static_cast<uint32_t>(kIntegers.size()),
                              &status);
    SetValues(matrix, u"count", ORV_TYPE_INT64, integers);
    Held<orvContainer> times(orvCreateContainer(&status));
    orvContainerSetArrayTime(times, kTimes.data(), static_cast<uint32_t>(kTimes.size()), &status);
    SetValues(matrix, u"stamp", ORV_TYPE_TIME, times);

    // The unit is created beside the test, not below it, and the channel only refers to it. A copy
    // of the test's tree therefore leaves it behind, which DuplicatedTreeKeepsItsValues has to
    // make up for.
    Held<orvInstance> unit = Create(store, u"unit");
    orvNodeSetScalarString(unit, Text(u"name"), Text(u"km/h"), &status);
    // 1.0 / 3.6 has no exact binary form. `ExpectFilled` does not read the factor, so only the
    // comparison of serialised texts covers it.
    orvNodeSetScalarFloat64(unit, Text(u"factor"), 1.0 / 3.6, &status);
    Held<orvInstance> speed(orvMatrixGetChannel(matrix, Text(u"speed"), &status));
    orvNodeSetInstance(speed, Text(u"unit"), unit, &status);
    ASSERT_EQ(status, 0);
  }

  // The path may name an attribute or lead through relations, as `test.name` does from a
  // measurement to its parent. For the failure message it is narrowed unit by unit, which suits
  // the ASCII paths used here.
  static std::u16string TextAt(void* node, std::u16string_view path) {
    int32_t status = 0;
    Text text = Text::Adopt(orvNodeGetScalarString(node, Text(path), &status));
    EXPECT_EQ(status, 0) << std::string(path.begin(), path.end());
    return text.Value();
  }

  /// The measurement of `Fill`, read back value by value.
  static void ExpectFilled(orvStore store) {
    int32_t status = 0;
    // Goes by position: the filled test must be the store's first test and the measurement its
    // first child. A caller that adds tests should do so after this check.
    Held<orvInstance> measurement(
        orvNodeGetInstance(store, Text(u"/#test[0].children[0]"), &status));
    ASSERT_EQ(status, 0);
    EXPECT_EQ(TextAt(measurement, u"test.name"), u"brake test");
    EXPECT_EQ(TextAt(measurement, u"name"), u"run 1");
    EXPECT_EQ(TextAt(measurement, u"description"), kDescription);
    const orvTime begin = orvNodeGetScalarTime(measurement, Text(u"measurement_begin"), &status);
    EXPECT_EQ(std::make_pair(begin.fraction, begin.seconds),
              std::make_pair(kBegin.fraction, kBegin.seconds));
    // Compared as bits, so a gain that is off by the last digit fails too.
    EXPECT_EQ(std::bit_cast<uint64_t>(orvNodeGetScalarFloat64(measurement, Text(u"gain"), &status)),
              std::bit_cast<uint64_t>(kGain));
    ASSERT_EQ(status, 0);

    Held<orvMatrix> matrix(orvInstanceGetMatrix(measurement, &status));
    Held<orvBulk> speed(orvMatrixGetBulkByName(matrix, Text(u"speed"), &status));
    Held<orvContainer> doubles(orvBulkGetValues(speed, &status));
    ASSERT_EQ(status, 0);
    // This has to be an ASSERT: the next check reads kDoubles.size() values through a bare pointer
    // and would run past the end of a shorter container. The same holds for the two size checks
    // below.
    ASSERT_EQ(orvContainerSize(doubles, &status), kDoubles.size());
    EXPECT_EQ(Bits(orvContainerGetArrayFloat64(doubles, &status), kDoubles.size()),
              Bits(kDoubles.data(), kDoubles.size()));
    Held<orvBulk> count(orvMatrixGetBulkByName(matrix, Text(u"count"), &status));
    Held<orvContainer> integers(orvBulkGetValues(count, &status));
    ASSERT_EQ(orvContainerSize(integers, &status), kIntegers.size());
    const int64_t* read = orvContainerGetArrayInt64(integers, &status);
    EXPECT_EQ(std::vector<int64_t>(read, read + kIntegers.size()), kIntegers);
    Held<orvBulk> stamp(orvMatrixGetBulkByName(matrix, Text(u"stamp"), &status));
    Held<orvContainer> times(orvBulkGetValues(stamp, &status));
    ASSERT_EQ(orvContainerSize(times, &status), kTimes.size());
    EXPECT_EQ(Words(orvContainerGetArrayTime(times, &status), kTimes.size()),
              Words(kTimes.data(), kTimes.size()));
    // Follows the link from the channel, found by its name, to the unit. It fails when the unit is
    // missing as well as when only the link was lost.
    EXPECT_EQ(TextAt(measurement, u"measurement_quantities(name='speed').unit.name"), u"km/h");
    EXPECT_EQ(status, 0);
  }

  /// The store's serialization, as the text a client hands to a deserialisation.
  static std::u16string Serialized(orvStore store, std::string_view fileName) {
    // The document goes through a file in the home folder, and a second call with the same name
    // must replace it, as the export test does with actual.orv.
    int32_t status = 0;
    orvStoreSerialize(store, Text(hv::test::HomePath(fileName)), &status);
    EXPECT_EQ(status, 0);
    return DocumentText(hv::test::ReadFile(fileName));
  }

  // Hands the status on unchecked, because callers pass texts that must be refused as well as good
  // ones.
  Held<orvStore> Deserialize(std::u16string_view text, int32_t& status) {
    return Held<orvStore>(orvEnvironmentDeserializeStore(Environment(), Text(text), &status));
  }

  Held<orvStore> Connect(std::string_view name, std::u16string_view type, uint32_t mode) {
    int32_t status = 0;
    Held<orvStore> store(orvEnvironmentConnectFile(Environment(), Text(hv::test::HomePath(name)),
                                                   Text(type), mode, Text(u""), nullptr, &status));
    EXPECT_EQ(status, 0);
    return store;
  }

  /// The filled store, committed to an RWF file and opened again read-only, so that its
  /// channel values lie in the file.
  Held<orvStore> FilledFile(std::string_view name = "filled.rwf") {
    int32_t status = 0;
    {
      // The inner scope lets go of the writable store before the file is connected again. Still
      // open, it could be found again by `Connect`, and the values would not have to come from the
      // file.
      Held<orvStore> store = NewRwfStore(name, status);
      Fill(store);
      orvStoreCommitTransaction(store, &status);
      EXPECT_EQ(status, 0);
    }
    return Connect(name, u"RWF", 0);
  }

  /// In a child process: 0 when a deserialisation under that file-size limit fails with -4200
  /// for the write, not for what a reader made of the part written, and leaves nothing behind.
  int DeserializeUnderLimit(rlim_t limit, const std::u16string& text) {
    // A process over its limit is killed unless it ignores the signal; then the write fails.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small = {limit, limit};
    // Lowers the soft and the hard limit, and an ordinary process cannot raise the hard one again,
    // so call this only in a child process. The result 2 means that the limit could not be set, 1
    // that the outcome was wrong.
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 2;
    int32_t status = 0;
    Held<orvStore> store = Deserialize(text, status);
    // The code alone does not tell the cause: a truncated document also ends in
    // ORV_STATUS_FILE_ERROR, as AnyTextEndsInAStoreOrAStatus shows. Only the message tells a
    // failed write from a failed read.
    const std::u16string message = Text::Adopt(orvGetUserMessage(&status)).Value();
    const bool forTheWrite = message.find(u"cannot be written") != std::u16string::npos;
    return status == ORV_STATUS_FILE_ERROR && store.Get() == nullptr && forTheWrite &&
                   LeftInTemp().empty()
               ? 0
               : 1;
  }

  // Meant for comparing a count from before a call with one from after it, so stores that were
  // already listed do not matter.
  uint32_t ListedStores() {
    int32_t status = 0;
    Held<orvStoreList> list(orvEnvironmentListStores(Environment(), &status));
    return orvStoreListSize(list, &status);
  }
};

TEST_F(TransferExportsTest, SerializedStoreComesBackWithEveryValue) {
  Held<orvStore> original = FilledFile();
  const std::u16string text = Serialized(original, "first.orv");
  // Taken while `original` is connected, so that the later count can differ only by what the
  // deserialisation adds.
  const uint32_t listed = ListedStores();

  int32_t status = 0;
  Held<orvStore> copy = Deserialize(text, status);
  ASSERT_EQ(status, 0);
  ExpectFilled(copy);
  // Equal texts mean that nothing a document holds was lost or reordered on the way there and
  // back.
  EXPECT_EQ(Serialized(copy, "second.orv"), text);
  EXPECT_EQ(ListedStores(), listed) << "a deserialised store is not listed";
  EXPECT_TRUE(LeftInTemp().empty());

  // `original` is read-only, but its copy must take a new instance and a commit.
  Create(copy, u"test");
  orvStoreCommitTransaction(copy, &status);
  EXPECT_EQ(status, 0) << "a writable copy in memory";
}

TEST_F(TransferExportsTest, ExportedStoresReadBackAsTheyWereWritten) {
  Held<orvStore> original = FilledFile();
  const std::u16string expected = Serialized(original, "expected.orv");
  // Only the first pair spells out its type; the second is converted to the type deduced from it.
  // Both formats must give back the same document, so the format of the file leaves no trace in
  // the content.
  for (const auto& [type, file] : {std::pair{u"ORV", "exported.orv"}, {u"RWF", "exported.rwf"}}) {
    SCOPED_TRACE(file);
    int32_t status = 0;
    const std::u16string parameter = u"<filename>" + hv::test::HomePath(file) + u"</filename>";
    orvEnvironmentExportParameter(Environment(), original, Text(type), Text(parameter), nullptr,
                                  &status);
    ASSERT_EQ(status, 0);
    Held<orvStore> exported = Connect(file, type, 0);
    ExpectFilled(exported);
    EXPECT_EQ(Serialized(exported, "actual.orv"), expected);
  }

  int32_t status = 0;
  orvEnvironmentExportParameter(Environment(), nullptr, Text(u"RWF"), Text(u""), nullptr, &status);
  EXPECT_EQ(status, 0) << "no store, nothing written";
}

TEST_F(TransferExportsTest, ImportedCopyNeverWritesItsFile) {
  // The filled store is a temporary and ends with this statement, so the import below does not
  // meet it as an open store.
  const std::u16string expected = Serialized(FilledFile(), "expected.orv");
  int32_t status = 0;
  const std::u16string parameter =
      u"<filename readonly='yes'>" + hv::test::HomePath("filled.rwf") + u"</filename>";
  {
    Held<orvStore> copy(orvEnvironmentImportParameter(Environment(), Text(u""), Text(u"RWF"),
                                                      Text(parameter), nullptr, 1, &status));
    ASSERT_EQ(status, 0);
    ExpectFilled(copy);
    // A rename, a new instance and a commit: three changes that would each alter the serialised
    // text if they reached the file.
    Held<orvInstance> measurement(orvNodeGetInstance(copy, Text(u"/#measurement[0]"), &status));
    orvNodeSetScalarString(measurement, Text(u"name"), Text(u"changed"), &status);
    Create(copy, u"test");
    orvStoreCommitTransaction(copy, &status);
    EXPECT_EQ(status, 0) << "writable whatever the parameter text says";
  }
  // Read after the copy has been released, so a write put off until then would show as well.
  EXPECT_EQ(Serialized(Connect("filled.rwf", u"RWF", 0), "actual.orv"), expected);

  // The status is still 0 from the block above, so this code comes from the refused mode 7 and not
  // from an earlier call.
  orvEnvironmentImportParameter(Environment(), Text(u""), Text(u"RWF"), Text(parameter), nullptr, 7,
                                &status);
  EXPECT_EQ(status, ORV_STATUS_MODE_NOT_SUPPORTED);
}

TEST_F(TransferExportsTest, NewStoreTakesTheModelOfAnother) {
  // `rig` is declared only in this model, as a kind of `aotest` with one more attribute. A store
  // that can create a `rig` and set its `location` must have taken the model over.
  hv::test::WriteFile("bench.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<orv version="1">
  <use namespace="http://orv.example/DataModels/ORV/Base/1_0"/>
  <model namespace="http://orv.example/DataModels/Lab/Bench/1_0">
    <entity name="rig" supertype="aotest">
      <attribute name="location" type="String"/>
    </entity>
  </model>
</orv>)");
  int32_t status = 0;
  const std::u16string model = u"<model>" + hv::test::HomePath("bench.xml") + u"</model>";
  Held<orvStore> source(orvEnvironmentConnectFile(Environment(),
                                                  Text(hv::test::HomePath("source.orv")),
                                                  Text(u"ORV"), 3, Text(model), nullptr, &status));
  ASSERT_EQ(status, 0);
  // One instance in the source, so that the empty list below proves something.
  Create(source, u"rig");

  const std::u16string parameter = u"<filename>" + hv::test::HomePath("made.rwf") + u"</filename>";
  {
    Held<orvStore> made(orvEnvironmentCreateNew(Environment(), Text(u""), Text(u"RWF"),
                                                Text(parameter), source, &status));
    ASSERT_EQ(status, 0);
    Held<orvInstList> none(orvNodeGetInstList(made, Text(u"/#rig"), &status));
    EXPECT_EQ(orvInstListSize(none, &status), 0U) << "the model, not the instances";
    Held<orvInstance> rig = Create(made, u"rig");
    orvNodeSetScalarString(rig, Text(u"location"), Text(u"hall 2"), &status);
    orvStoreCommitTransaction(made, &status);
    ASSERT_EQ(status, 0);
  }
  // The new store has been released by now, so the model and the instance must both come from the
  // file.
  Held<orvStore> reopened = Connect("made.rwf", u"RWF", 0);
  Held<orvInstance> rig(orvNodeGetInstance(reopened, Text(u"/#rig[0]"), &status));
  ASSERT_EQ(status, 0);
  EXPECT_EQ(TextAt(rig, u"location"), u"hall 2");

  orvEnvironmentCreateNew(Environment(), Text(u""), Text(u""), Text(parameter), source, &status);
  EXPECT_EQ(status, ORV_STATUS_STORE_TYPE_MISSING);
  // Without this the next call would find the error of the one before and its own check would
  // never be reached.
  status = 0;
  orvEnvironmentCreateNew(Environment(), Text(u""), Text(u"RWF"), Text(parameter), nullptr,
                          &status);
  EXPECT_EQ(status, ORV_STATUS_INVALID_HANDLE);
}

TEST_F(TransferExportsTest, StoreDefinitionsExportedToTheConfigurationConnectByName) {
  // Only the file is wanted; the returned store is dropped at once.
  FilledFile("defined.rwf");
  int32_t status = 0;
  // The configuration serves two ends: its model knows the `store` entity needed for a definition,
  // and it is where the export below puts the result.
  Held<orvStore> configuration(orvEnvironmentConnectStoreName(
      Environment(), Text(u"hv.orv.config.datastore"), nullptr, &status));
  ASSERT_EQ(status, 0);
  const std::u16string parameter =
      u"<filename>" + hv::test::HomePath("defined.rwf") + u"</filename>";
  {
    Held<orvStore> definitions(orvEnvironmentCreateNew(
        Environment(), Text(u""), Text(u"ORV"),
        Text(u"<filename>" + hv::test::HomePath("definitions.orv") + u"</filename>"), configuration,
        &status));
    ASSERT_EQ(status, 0);
    // Name, type and parameter are what a later connect by name has to go on: the name finds the
    // definition, the other two say which file to open and how.
    Held<orvInstance> definition = Create(definitions, u"store");
    orvNodeSetScalarString(definition, Text(u"name"), Text(u"bench"), &status);
    orvNodeSetScalarString(definition, Text(u"type"), Text(u"RWF"), &status);
    orvNodeSetScalarString(definition, Text(u"parameter"), Text(parameter), &status);
    // No commit comes first, so the export has to take the definitions as they stand in the open
    // store.
    orvEnvironmentExportParameter(Environment(), definitions, Text(u"orvConfig64"), Text(u""),
                                  nullptr, &status);
    ASSERT_EQ(status, 0);
  }
  // Defined as `bench` and asked for as `BENCH`: the name must match whatever its case.
  Held<orvStore> bench(
      orvEnvironmentConnectStoreName(Environment(), Text(u"BENCH"), nullptr, &status));
  ASSERT_EQ(status, 0);
  EXPECT_EQ(Text::Adopt(orvStoreGetParameter(bench, &status)).Value(), parameter);
  ExpectFilled(bench);
}

TEST_F(TransferExportsTest, AnyTextEndsInAStoreOrAStatus) {
  const std::u16string whole = Serialized(FilledFile(), "whole.orv");
  const std::string rwfBytes = hv::test::ReadFile("filled.rwf");
  // Each byte becomes one char16_t, without decoding. The file must hold at least 4096 bytes, or
  // the end iterator would lie beyond it.
  const std::u16string rwf(rwfBytes.begin(), rwfBytes.begin() + 4096);
  // Both numbers are too large for 64 bits, whose highest value has 20 digits; the instance's id
  // has 100000.
  const std::u16string bigNumber =
      u"<orv version=\"1\"><use namespace=\"http://orv.example/DataModels/ORV/RWF/1_0\"/>"
      u"<instances next-id=\"99999999999999999999999999\"><instance entity=\"test\" id=\"" +
      std::u16string(100000, u'9') + u"\"/></instances></orv>";
  const std::u16string deep = std::u16string(100000, u'<') + u"orv>";
  // `b` stands for eight times `a`, so it would expand to 80 characters.
  const std::u16string entities =
      u"<!DOCTYPE orv [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
      u"<orv version=\"1\">&b;</orv>";
  // All of these must end in the same file error. In the surrogate case D800 DC00 form a valid
  // pair, and it is the DFFF behind them that stands alone.
  const std::vector<std::pair<const char*, std::u16string>> refused = {
      {"garbage", u"this is no store"},
      {"a store file of another kind", rwf},
      {"ids beyond any store's", bigNumber},
      {"nesting without end", deep},
      {"entity expansion", entities},
      {"a second byte-order mark and nothing", u"\xFEFF"},
      {"lone surrogates", u"\xD800\xDC00\xDFFF<orv/>"},
      {"the end cut off", whole.substr(0, whole.size() - 7)},
  };
  for (const auto& [what, text] : refused) {
    SCOPED_TRACE(what);
    int32_t status = 0;
    Held<orvStore> store = Deserialize(text, status);
    EXPECT_EQ(status, ORV_STATUS_FILE_ERROR);
    EXPECT_EQ(store.Get(), nullptr);
    EXPECT_TRUE(LeftInTemp().empty());
  }

  int32_t status = 0;
  Deserialize(u"", status);
  EXPECT_EQ(status, ORV_STATUS_OPERATION_FAILED);

  // A smaller store, cut at every length of its instances and at every 16th of the model before
  // them: each gives a store or a status, and leaves nothing behind.
  status = 0;
  Held<orvStore> small = NewRwfStore("small.rwf", status);
  Held<orvInstance> test = Create(small, u"test");
  Held<orvInstance> measurement(orvInstanceCreateChild(test, Text(u"children"), &status));
  orvNodeSetScalarString(measurement, Text(u"description"), Text(kDescription), &status);
  orvNodeSetScalarTime(measurement, Text(u"measurement_begin"), kBegin, &status);
  orvInstanceCreateInstAttr(measurement, Text(u"gain"), ORV_TYPE_FLOAT64, &status);
  orvNodeSetScalarFloat64(measurement, Text(u"gain"), kGain, &status);
  ASSERT_EQ(status, 0);
  const std::u16string cut = Serialized(small, "small.orv");
  const size_t instances = cut.find(u"<instances");
  ASSERT_NE(instances, std::u16string::npos);
  // The step depends on the present length. With the instances at 1000 the lengths run 1, 17, 33
  // and so on to 993, then 1009, 1010, 1011, so up to 15 lengths just behind the boundary are
  // passed over.
  for (size_t length = 1; length < cut.size(); length += length < instances ? 16 : 1) {
    status = 0;
    Held<orvStore> store = Deserialize(cut.substr(0, length), status);
    // Two bools that must differ: either the status is 0 and there is a store, or the status is
    // set and the handle is null. A store with an error fails here, and so does a null handle
    // without one.
    ASSERT_NE(status == 0, store.Get() == nullptr) << length;
    // A cut that takes only blanks and line ends leaves the document whole. If the text ends in
    // `>` and a line end, losing the line end still gives a store, but losing the `>` as well must
    // give an error.
    const bool blanksCut = cut.find_first_not_of(u" \n", length) == std::u16string::npos;
    EXPECT_EQ(store.Get() != nullptr, blanksCut) << "a document cut at " << length;
  }
  EXPECT_TRUE(LeftInTemp().empty());
}

TEST_F(TransferExportsTest, ShortWriteOfTheTemporaryFileIsReported) {
  // Made here in the parent, where no limit holds back the files that this line writes.
  const std::u16string whole = Serialized(FilledFile(), "whole.orv");
  // A limit below the text: one that the stream's buffer hides until the file is closed, and
  // one that the write itself meets.
  const std::vector<std::pair<rlim_t, std::u16string>> cases = {
      {16, whole.substr(0, 1000)},
      {4096, whole + std::u16string(100000, u' ')},
  };
  // Even at one byte a character, 1000 characters exceed 16 bytes. In the second case the blanks
  // after the document keep it well formed, so only the failed write can be the reason for an
  // error.
  for (const auto& [limit, text] : cases) {
    SCOPED_TRACE(limit);
    // The statement runs in a child process, so the lowered limit and the ignored signal end with
    // it. `_Exit` passes the result on as the exit code without running exit handlers or static
    // destructors under that limit.
    EXPECT_EXIT(std::_Exit(DeserializeUnderLimit(limit, text)), testing::ExitedWithCode(0), "");
  }
}

TEST_F(TransferExportsTest, DuplicatedTreeKeepsItsValues) {
  Held<orvStore> source = FilledFile();
  int32_t status = 0;
  Held<orvInstance> test(orvNodeGetInstance(source, Text(u"/#test[0]"), &status));
  Held<orvStore> target = NewRwfStore("target.rwf", status);
  Held<orvInstance> copy(orvStoreDuplicateInstanceTree(target, test, &status));
  ASSERT_EQ(status, 0);
  EXPECT_NE(copy.Get(), test.Get());
  // Compares bare handles: the owner of the copy must be the very store that was passed as the
  // target.
  Held<orvStore> owner(orvInstanceGetStore(copy, &status));
  EXPECT_EQ(owner.Get(), target.Get());
  // The copied channel has no unit to refer to in this store, so one is made and linked by hand.
  // Without it `ExpectFilled` would fail at the unit's name.
  Held<orvInstance> unit = Create(target, u"unit");
  orvNodeSetScalarString(unit, Text(u"name"), Text(u"km/h"), &status);
  Held<orvInstance> speed(
      orvNodeGetInstance(copy, Text(u"children[0].measurement_quantities(name='speed')"), &status));
  orvNodeSetInstance(speed, Text(u"unit"), unit, &status);
  ASSERT_EQ(status, 0) << "the unit lies outside the tree and stays behind in another store";
  ExpectFilled(target);

  // Source and target are now the same store, so the second copy needs a key of its own.
  Held<orvInstance> again(orvStoreDuplicateInstanceTree(target, copy, &status));
  ASSERT_EQ(status, 0);
  Held<orvInstList> tests(orvNodeGetInstList(target, Text(u"/#test"), &status));
  EXPECT_EQ(orvInstListSize(tests, &status), 2U) << "a copy within one store";
  EXPECT_NE(Text::Adopt(orvInstanceGetKey(again, &status)).Value(),
            Text::Adopt(orvInstanceGetKey(copy, &status)).Value());

  // A second environment with a store of its own, so that `foreign` is a living instance in a
  // writable store and differs from an accepted root only in where it comes from.
  Held<orvEnvironment> other(orvGetEnvironment(2, Text(u""), kClientVersion, &status));
  Held<orvStore> elsewhere(orvEnvironmentConnectFile(other,
                                                     Text(hv::test::HomePath("elsewhere.rwf")),
                                                     Text(u"RWF"), 2, Text(u""), nullptr, &status));
  Held<orvInstance> foreign = Create(elsewhere, u"test");
  Held<orvInstance> doomed = Create(target, u"test");
  orvInstanceDeleteInstance(doomed, &status);
  ASSERT_EQ(status, 0);
  // Each row breaks one condition. `source` was opened read-only by `FilledFile`, and `doomed`
  // keeps its handle after the deletion, so the call can still be given it.
  const std::vector<std::tuple<const char*, orvStore, orvInstance, int32_t>> refused = {
      {"no root", target, nullptr, ORV_STATUS_INVALID_INSTANCE},
      {"another environment", target, foreign, ORV_STATUS_MODE_NOT_SUPPORTED},
      {"a read-only store", source, copy, ORV_STATUS_STORE_READ_ONLY},
      {"a deleted root", target, doomed, ORV_STATUS_INSTANCE_DELETED},
  };
  for (const auto& [what, into, root, code] : refused) {
    SCOPED_TRACE(what);
    status = 0;
    EXPECT_EQ(orvStoreDuplicateInstanceTree(into, root, &status), nullptr);
    EXPECT_EQ(status, code);
  }
}

TEST_F(TransferExportsTest, VersionsOfTypesWithoutComparisonCannotBeCompared) {
  for (const char16_t* type : {u"RWF", u"no such type"}) {
    int32_t status = 0;
    // The answer is 3 for a type the library knows and for one it does not, and neither sets an
    // error, so a client has to look at the result and not at the status.
    EXPECT_EQ(orvEnvironmentCompareVersion(Environment(), Text(type), Text(u"1.0"), &status), 3U);
    EXPECT_EQ(status, 0);
  }
}

}  // namespace
}  // namespace hv::orv::test
