// A second client process for the persistent-key tests: it evaluates the keys that another
// process wrote and reports what it found.
//
//   api_persistent_key_child KEYS REPORT
//
// KEYS holds one key a line, in UTF-8. REPORT gets one line a key, "status type size items",
// the items separated by ";" (an instance by its name, a store by its name, "|" and its
// parameter text), then "open N" with the number of stores the environment has open.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "orv/orv.h"

namespace {

std::string Utf8(const char16_t* text) {
  std::string out;
  for (; *text != 0; ++text) {
    uint32_t c = *text;
    if (c >= 0xD800 && c < 0xDC00 && text[1] >= 0xDC00 && text[1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (*++text - 0xDC00);
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

/// Takes over a string handle that an export returned.
std::string Take(orvString text) {
  int32_t status = 0;
  std::string value = text == nullptr ? std::string() : Utf8(orvStringCStrW(text, &status));
  orvStringFree(text);
  return value;
}

std::string Describe(orvContainer found) {
  int32_t status = 0;
  std::string items;
  if (orvContainerGetType(found, &status) == ORV_TYPE_STORE) {
    // Only the first store can be taken out of a container.
    orvStore store = orvContainerGetStore(found, &status);
    items =
        Take(orvStoreGetName(store, &status)) + "|" + Take(orvStoreGetParameter(store, &status));
    orvRelease(store);
  } else {
    orvInstList list = orvContainerGetInstList(found, &status);
    const uint32_t size = orvInstListSize(list, &status);
    orvString name = orvStringCreateW(u"name", &status);
    for (uint32_t i = 0; i < size; ++i) {
      orvInstance instance = orvInstListGetAt(list, i, &status);
      items += (i == 0 ? "" : ";") + Take(orvNodeGetScalarString(instance, name, &status));
      orvRelease(instance);
    }
    orvStringFree(name);
    orvRelease(list);
  }
  return status == 0 ? items : "status " + std::to_string(status);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: " << argv[0] << " KEYS REPORT\n";
    return 2;
  }
  std::ifstream keys(argv[1]);
  std::ofstream report(argv[2]);
  orvInit();
  int32_t status = 0;
  orvString clientText = orvStringCreateA("", &status);
  orvEnvironment environment =
      orvGetEnvironment(1, clientText, (1U << 22) | (7U << 18) | (1U << 14), &status);
  orvStringFree(clientText);
  if (status != 0) return 3;

  // Every result is held to the end, so that later keys may find its stores open.
  std::vector<orvContainer> results;
  std::string line;
  while (std::getline(keys, line)) {
    status = 0;
    orvString key = orvStringCreateA(line.c_str(), &status);
    orvContainer found = orvEnvironmentEvalPersistentKey(environment, key, &status);
    orvStringFree(key);
    report << status << ' ';
    if (found == nullptr) {
      report << "0 0\n";
      continue;
    }
    int32_t own = 0;
    report << orvContainerGetType(found, &own) << ' ' << orvContainerSize(found, &own) << ' '
           << Describe(found) << '\n';
    results.push_back(found);
  }

  status = 0;
  orvStoreList stores = orvEnvironmentListStores(environment, &status);
  report << "open " << orvStoreListSize(stores, &status) << '\n';
  orvRelease(stores);
  for (orvContainer found : results) orvRelease(found);
  orvRelease(environment);
  orvCleanup();
  return report.good() ? 0 : 4;
}
