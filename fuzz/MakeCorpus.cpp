// Writes the seed corpus of the fuzz targets: node paths and parameter texts of the forms that
// docs/ describes; keys, ORV documents and RWF files that the library itself writes; keys written
// by hand with node paths, and stores whose ids and generation are near their end.
// Run once from the build folder: fuzz_make_corpus <source>/fuzz/corpus
// The RWF seed of the first file format, first-format.rwf in rwf_file and store_writer, was
// written by an earlier build of the library and is kept as it is.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzHome.hpp"
#include "FuzzKeyStores.hpp"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& folder, const std::string& name, std::string_view bytes) {
  fs::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The parameter text target reads UTF-16 units.
std::string Utf16Bytes(std::u16string_view text) {
  return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)};
}

std::string Utf8(orvString text) {
  int32_t status = 0;
  std::string out;
  for (const char16_t* c = orvStringCStrW(text, &status); c != nullptr && *c != 0; ++c) {
    out += static_cast<char>(*c);  // the keys here are ASCII
  }
  orvStringFree(text);
  return out;
}

/// The key with the home folder written as the key target reads it.
std::string KeyOf(void* node) {
  int32_t status = 0;
  std::string key = Utf8(orvNodeGetPersistentKey(node, &status));
  fuzz::Require(status);
  for (size_t at = key.find(fuzz::Home()); at != std::string::npos; at = key.find(fuzz::Home())) {
    key.replace(at, fuzz::Home().size(), "@HOME@");
  }
  return key;
}

orvStore NewStore(const std::string& file, const char* type) {
  int32_t status = 0;
  const orvStore store =
      orvEnvironmentConnectFile(fuzz::Environment(), fuzz::Text(fuzz::Home() + "/" + file),
                                fuzz::Text(type), 2, fuzz::Text(""), nullptr, &status);
  fuzz::Require(status);
  return store;
}

orvInstance NewTest(orvStore store, const char* name) {
  int32_t status = 0;
  const orvInstance test = orvStoreCreateInstanceByEntityName(store, fuzz::Text("test"), &status);
  orvNodeSetScalarString(test, fuzz::Text("name"), fuzz::Text(name), &status);
  fuzz::Require(status);
  return test;
}

/// A test with a measurement, which has an instance attribute, of one channel, the file
/// committed; its bytes.
std::string SmallStoreFile(const std::string& file, const char* type) {
  int32_t status = 0;
  const orvStore store = NewStore(file, type);
  const orvInstance test = NewTest(store, "Brake test");
  const orvInstance measurement = orvInstanceCreateChild(test, fuzz::Text("children"), &status);
  orvNodeSetScalarString(measurement, fuzz::Text("name"), fuzz::Text("Run 1"), &status);
  orvInstanceCreateInstAttr(measurement, fuzz::Text("operator"), ORV_TYPE_STRING, &status);
  orvNodeSetScalarString(measurement, fuzz::Text("operator"), fuzz::Text("K. Weber"), &status);
  const orvInstance channel =
      orvInstanceCreateChild(measurement, fuzz::Text("measurement_quantities"), &status);
  orvNodeSetScalarString(channel, fuzz::Text("name"), fuzz::Text("speed"), &status);
  orvNodeSetScalarString(channel, fuzz::Text("unit_string"), fuzz::Text("km/h"), &status);
  orvStoreCommitTransaction(store, &status);
  fuzz::Require(status);
  for (const orvInstance instance : {channel, measurement, test}) orvRelease(instance);
  orvRelease(store);
  return Bytes(fuzz::Home() + "/" + file);
}

/// The keys of every store in the key target's home, as the library writes them, and keys written
/// by hand: node paths in place of instance keys, a key in the other forms that a reader takes,
/// and the instances of two stores in one key.
void WriteKeys(const fs::path& folder) {
  // As the key target runs, so that the navigator's schema is taken by the same relative name.
  if (chdir(fuzz::Home().c_str()) != 0) std::abort();
  std::vector<fuzz::Held<orvStore>> files;  // of the types RWF and ORV, in that order
  fuzz::MakeKeyStores([&](orvStore store, const char* type) {
    const std::string_view name(type);
    Write(folder, name == "RWF" ? "store" : "store_" + std::string(name), KeyOf(store));
    if (name == "RWF" || name == "ORV") {
      orvAddRef(store);
      files.emplace_back(store);
    }
  });

  int32_t status = 0;
  const fuzz::Held<orvInstList> tests(
      orvNodeGetInstList(files.front().get(), fuzz::Text("/#test"), &status));
  const fuzz::Held<orvInstance> second(orvInstListGetAt(tests.get(), 1, &status));
  fuzz::Require(status);
  Write(folder, "instance", KeyOf(second.get()));
  Write(folder, "list", KeyOf(tests.get()));

  // A node path, and the form of older clients that counts the first test as 1.
  std::string paths = KeyOf(second.get());
  const size_t address = paths.find("<address>");
  paths.replace(address, paths.find("</addresslist>") - address,
                "<address><basepointref>theStore</basepointref><path>/#test(name='run 2')</path>"
                "</address><address><basepointref>theStore</basepointref><path>Test[1]</path>"
                "</address>");
  Write(folder, "paths", paths);

  // Written by hand: no declaration, names in other cases, the parameter text as markup.
  const std::string instanceKey = Utf8(orvInstanceGetKey(second.get(), &status));
  Write(folder, "by_hand",
        "<AddressGroup><addresslist><basepoint name='b'><orvsource name=''><TYPE>ORV</TYPE>"
        "<param><filename readonly='yes'>@HOME@/key.orv</filename></param></orvsource>"
        "</basepoint><address><basepointref>B</basepointref><abskey>" +
            instanceKey + "</abskey></address></addresslist></AddressGroup>");

  const fuzz::Held<orvInstList> mixed(orvCreateInstList(&status));
  for (const fuzz::Held<orvStore>& store : files) {
    const fuzz::Held<orvInstance> first(
        orvNodeGetInstance(store.get(), fuzz::Text("/#test[0]"), &status));
    orvInstListPushBack(mixed.get(), first.get(), &status);
  }
  fuzz::Require(status);
  Write(folder, "mixed", KeyOf(mixed.get()));
}

/// The small RWF file with its generation one commit before the end, and ids near their end.
std::string RwfNearLimits(const fs::path& small) {
  const fs::path file = small.parent_path() / "limits.rwf";
  fs::copy_file(small, file, fs::copy_options::overwrite_existing);
  sqlite3* database = nullptr;
  if (sqlite3_open(file.c_str(), &database) != SQLITE_OK ||
      sqlite3_exec(database,
                   "UPDATE store SET generation = 9223372036854775806, "
                   "next_id = 9223372036854775707",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::abort();
  }
  sqlite3_close(database);
  return Bytes(file);
}

/// Ids near their end, with room for the instances that the writer target makes.
constexpr std::string_view kOrvNearLimits = R"(<?xml version="1.0" encoding="UTF-8"?>
<orv version="1">
  <use namespace="http://orv.example/DataModels/ORV/RWF/1_0"/>
  <instances next-id="9223372036854775707">
    <instance entity="test" id="9223372036854775700">
      <value attribute="name"><s>Brake test</s></value>
      <value attribute="children">9223372036854775706</value>
    </instance>
    <instance entity="measurement" id="9223372036854775706">
      <value attribute="name"><s>Run 1</s></value>
      <instance-attribute name="retries" type="UInt16">3</instance-attribute>
    </instance>
  </instances>
</orv>
)";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_make_corpus FOLDER\n");
    return 2;
  }
  const fs::path corpus = fs::absolute(argv[1]);

  const std::vector<std::string_view> paths = {
      "/#test(name='run 1').children.name",
      "/##test[0..1].description",
      "/#measurement(name='m0' or not (name < 'm'))[0, 2..3].measurement_quantities.name",
      "/#test(description='it''s ok')[0x1].children[1ul].measurement_quantities(name!='time')",
      "children(name>='m1').measurement_quantities[0].name",
      "instance_attributes.name",
  };
  for (size_t i = 0; i < paths.size(); ++i) {
    Write(corpus / "node_path", "path" + std::to_string(i), paths[i]);
  }

  const std::vector<std::u16string_view> texts = {
      u"<filename readonly='yes'>/data/run.rwf</filename><lockfile>no</lockfile>",
      u"<filename>a &amp; b &lt;1&gt;.rwf</filename><model>\thttp://orv.example/m </model>",
      u"<pwd c=\"1\" e=\"0\" s=\"1\">7F3A0B1C2D3E4F5061728394A5B6C7D8E9F0A1B2</pwd><x a=b "
      u"c='d'>y</x>",
      u"<targetmodels>a b</targetmodels><a/><filename>after.rwf</filename>",
      u"<pwd c=\"0\" s=\"0\" e=\"1\"> secret </pwd><?xml version='1.0'?>",
  };
  for (size_t i = 0; i < texts.size(); ++i) {
    Write(corpus / "parameter_text", "text" + std::to_string(i), Utf16Bytes(texts[i]));
  }

  WriteKeys(corpus / "persistent_key");

  const std::string orv = SmallStoreFile("small.orv", "ORV");
  const std::string rwf = SmallStoreFile("small.rwf", "RWF");
  Write(corpus / "orv_document", "small.orv", orv);
  Write(corpus / "orv_document", "limits.orv", kOrvNearLimits);
  Write(corpus / "rwf_file", "small.rwf", rwf);
  Write(corpus / "store_writer", "small.orv", orv);
  Write(corpus / "store_writer", "small.rwf", rwf);
  Write(corpus / "store_writer", "limits.orv", kOrvNearLimits);
  Write(corpus / "store_writer", "limits.rwf", RwfNearLimits(fuzz::Home() + "/small.rwf"));
  return 0;
}
