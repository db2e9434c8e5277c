#pragma once

// The file targets: the input becomes a file in the home folder, which is connected read-only
// and browsed a little, as a user's first look at a file would.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzHome.hpp"

namespace fuzz {

inline std::string NameOf(orvEntity entity) {
  int32_t status = 0;
  const orvString name = orvEntityGetName(entity, &status);
  std::string text;
  if (name != nullptr) {
    for (const char16_t* c = orvStringCStrW(name, &status); c != nullptr && *c != 0; ++c) {
      if (*c < 0x80) text += static_cast<char>(*c);
    }
  }
  orvStringFree(name);
  return text;
}

/// Reads the names of the first instances of the entity.
inline void BrowseInstances(orvStore store, const std::string& entity) {
  constexpr uint32_t kFirstInstances = 3;
  int32_t status = 0;
  const orvInstList list = orvNodeGetInstList(store, Text("/#" + entity), &status);
  const uint32_t size = orvInstListSize(list, &status);
  for (uint32_t i = 0; i < size && i < kFirstInstances; ++i) {
    status = 0;
    const orvInstance instance = orvInstListGetAt(list, i, &status);
    orvStringFree(orvNodeGetScalarString(instance, Text("name"), &status));
    orvRelease(instance);
  }
  orvRelease(list);
}

inline int BrowseStoreFile(const uint8_t* data, size_t size, const char* fileName,
                           const char* storeType) {
  const std::string path = Home() + "/" + fileName;
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  int32_t status = 0;
  constexpr uint32_t kReadOnly = 0;
  const orvStore store = orvEnvironmentConnectFile(Environment(), Text(path), Text(storeType),
                                                   kReadOnly, Text(""), nullptr, &status);
  if (store == nullptr) return 0;
  const orvModel model = orvStoreGetModel(store, &status);
  const orvEntityList entities = orvModelListEntities(model, &status);
  for (orvEntity entity; (entity = orvEntityListGetNext(entities, &status)) != nullptr;) {
    BrowseInstances(store, NameOf(entity));
    orvRelease(entity);
    status = 0;
  }
  orvRelease(entities);
  orvRelease(model);
  orvRelease(store);
  return 0;
}

}  // namespace fuzz
