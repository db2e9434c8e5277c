#pragma once

// The stores in the home folder of the persistent key target: one of each store type that a key
// can name, made alike by the target and by the program that writes its seeds.

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "FuzzHome.hpp"

namespace fuzz {

/// Sees each store before it is released; the seed writer takes its keys.
using StoreVisitor = std::function<void(orvStore store, const char* type)>;

/// The schema of navigator configurations, as the home folder lacks it: the library's own copy.
inline constexpr const char* kNavigatorSchema = "DataModels/ORV/Browser/Config/NavigatorConfig.exp";

namespace detail {

inline orvInstance NewInstance(orvStore store, const char* entity, const char* name) {
  int32_t status = 0;
  const orvInstance instance = orvStoreCreateInstanceByEntityName(store, Text(entity), &status);
  orvNodeSetScalarString(instance, Text("name"), Text(name), &status);
  Require(status);
  return instance;
}

inline void CommitAndVisit(orvStore store, const char* type, const StoreVisitor& visit) {
  int32_t status = 0;
  orvStoreCommitTransaction(store, &status);
  Require(status);
  if (visit) visit(store, type);
  orvRelease(store);
}

inline orvStore ConnectParameter(const char* type, const std::string& parameter) {
  int32_t status = 0;
  const orvStore store = orvEnvironmentConnectParameter(Environment(), Text(""), Text(type),
                                                        Text(parameter), nullptr, &status);
  Require(status);
  return store;
}

}  // namespace detail

/// Two tests in a committed file of each file type; a store definition and a store type in the
/// two configuration stores, which live in the home folder as the user folder; and a navigator
/// configuration. Stops the process when one cannot be made.
inline void MakeKeyStores(const StoreVisitor& visit = {}) {
  for (const auto& [type, file] :
       {std::pair{"RWF", "key.rwf"}, std::pair{"RWFS", "key.rwfs"}, std::pair{"ORV", "key.orv"}}) {
    int32_t status = 0;
    constexpr uint32_t kMakeMissing = 2;
    const orvStore store =
        orvEnvironmentConnectFile(Environment(), Text(Home() + "/" + file), Text(type),
                                  kMakeMissing, Text(""), nullptr, &status);
    Require(status);
    for (const char* name : {"run 1", "run 2"})
      orvRelease(detail::NewInstance(store, "test", name));
    detail::CommitAndVisit(store, type, visit);
  }

  {
    const orvStore definitions = detail::ConnectParameter("orvConfig64", "");
    const orvInstance stored = detail::NewInstance(definitions, "store", "fuzz");
    int32_t status = 0;
    orvNodeSetScalarString(stored, Text("type"), Text("RWF"), &status);
    orvNodeSetScalarString(stored, Text("parameter"),
                           Text("<filename>" + Home() + "/key.rwf</filename>"), &status);
    Require(status);
    orvRelease(stored);
    detail::CommitAndVisit(definitions, "orvConfig64", visit);
  }
  {
    const orvStore types = detail::ConnectParameter("orvConfig", "");
    orvRelease(detail::NewInstance(types, "store_type", "RWF"));
    detail::CommitAndVisit(types, "orvConfig", visit);
  }

  // The navigator store of a configuration document, as a user's is.
  std::ofstream(Home() + "/navigator.orv") << R"(<?xml version="1.0" encoding="UTF-8"?>
<orv version="1">
  <instances>
    <instance entity="globalconfiguration" id="1">
      <value attribute="name"><s>Lab</s></value>
      <value attribute="globalresultconfig">2</value>
    </instance>
    <instance entity="resultconfig" id="2"/>
  </instances>
</orv>
)";
  const orvStore navigator = detail::ConnectParameter(
      "VuvaDozuzaz", "<filename>" + Home() + "/navigator.orv</filename><expfile>" +
                         kNavigatorSchema + "</expfile>");
  if (visit) visit(navigator, "VuvaDozuzaz");
  orvRelease(navigator);
}

}  // namespace fuzz
