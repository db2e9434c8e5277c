// Writes the seed corpus of the fuzz targets: node paths and parameter texts of the forms that
// docs/ describes, and keys, an ORV document and an RWF file that the library itself writes.
// Run once from the build folder: fuzz_make_corpus <source>/fuzz/corpus
// The RWF seed of the first file format, rwf_file/first-format.rwf, was written by an earlier build
// of the library and is kept as it is.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzHome.hpp"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& folder, const std::string& name, std::string_view bytes) {
  fs::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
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

/// A test with a measurement of one channel, the file committed; its bytes.
std::string SmallStoreFile(const std::string& file, const char* type) {
  int32_t status = 0;
  const orvStore store = NewStore(file, type);
  const orvInstance test = NewTest(store, "Brake test");
  const orvInstance measurement = orvInstanceCreateChild(test, fuzz::Text("children"), &status);
  orvNodeSetScalarString(measurement, fuzz::Text("name"), fuzz::Text("Run 1"), &status);
  const orvInstance channel =
      orvInstanceCreateChild(measurement, fuzz::Text("measurement_quantities"), &status);
  orvNodeSetScalarString(channel, fuzz::Text("name"), fuzz::Text("speed"), &status);
  orvNodeSetScalarString(channel, fuzz::Text("unit_string"), fuzz::Text("km/h"), &status);
  orvStoreCommitTransaction(store, &status);
  fuzz::Require(status);
  for (const orvInstance instance : {channel, measurement, test}) orvRelease(instance);
  orvRelease(store);
  std::ifstream in(fuzz::Home() + "/" + file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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

  // The same store as the key target makes: two tests in key.rwf.
  {
    int32_t status = 0;
    const orvStore store = NewStore("key.rwf", "RWF");
    const orvInstance first = NewTest(store, "run 1");
    const orvInstance second = NewTest(store, "run 2");
    orvStoreCommitTransaction(store, &status);
    fuzz::Require(status);
    const orvInstList tests = orvNodeGetInstList(store, fuzz::Text("/#test"), &status);
    fuzz::Require(status);
    Write(corpus / "persistent_key", "store", KeyOf(store));
    Write(corpus / "persistent_key", "instance", KeyOf(second));
    Write(corpus / "persistent_key", "list", KeyOf(tests));
    for (void* handle : {static_cast<void*>(tests), static_cast<void*>(second),
                         static_cast<void*>(first), static_cast<void*>(store)}) {
      orvRelease(handle);
    }
  }

  Write(corpus / "orv_document", "small.orv", SmallStoreFile("small.orv", "ORV"));
  Write(corpus / "rwf_file", "small.rwf", SmallStoreFile("small.rwf", "RWF"));
  return 0;
}
