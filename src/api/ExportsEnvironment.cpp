#include "api/Guard.hpp"
#include "orv/IEnvironment.hpp"
#include "orv/orv.h"

using namespace hv::orv;       // NOLINT(google-build-using-namespace): the exports' own names
using namespace hv::orv::api;  // NOLINT(google-build-using-namespace)

// Every function here except the three version getters leaves the user text of a failure as the
// thread's user message.

orvStoreList orvEnvironmentListStores(orvEnvironment environment, int32_t* status) {
  return CallKeepingUserText(environment, status, [](IEnvironment& e) { return e.ListStores(); });
}

void orvEnvironmentSetParameter(orvEnvironment environment, orvString name, orvContainer value,
                                int32_t* status) {
  CallKeepingUserText(environment, status,
                      [&](IEnvironment& e) { e.SetParameter(Text(name), Face(value)); });
}

orvContainer orvEnvironmentGetParameter(orvEnvironment environment, orvString name,
                                        int32_t* status) {
  return CallKeepingUserText(environment, status,
                             [&](IEnvironment& e) { return e.GetParameter(Text(name)); });
}

orvStore orvEnvironmentConnectStoreName(orvEnvironment environment, orvString storeName,
                                        orvAuthentication authentication, int32_t* status) {
  return CallKeepingUserText(environment, status, [&](IEnvironment& e) {
    return e.ConnectStoreName(Text(storeName), Face(authentication));
  });
}

orvStore orvEnvironmentConnectParameter(orvEnvironment environment, orvString storeName,
                                        orvString storeType, orvString parameter,
                                        orvAuthentication authentication, int32_t* status) {
  return CallKeepingUserText(environment, status, [&](IEnvironment& e) {
    return e.ConnectParameter(Text(storeName), Text(storeType), Text(parameter),
                              Face(authentication));
  });
}

orvAuthentication orvEnvironmentCreateAuthentication(orvEnvironment environment, int32_t* status) {
  return CallKeepingUserText(environment, status,
                             [](IEnvironment& e) { return e.CreateAuthentication(); });
}

orvContainer orvEnvironmentEvalPersistentKey(orvEnvironment environment, orvString persistentKey,
                                             int32_t* status) {
  return CallKeepingUserText(environment, status, [&](IEnvironment& e) {
    return e.EvalPersistentKey(Text(persistentKey));
  });
}

orvStore orvEnvironmentCreateNew(orvEnvironment environment, orvString storeName,
                                 orvString storeType, orvString parameter, orvStore modelStore,
                                 int32_t* status) {
  return CallKeepingUserText(environment, status, [&](IEnvironment& e) {
    return e.CreateNew(Text(storeName), Text(storeType), Text(parameter), Face(modelStore));
  });
}

orvStore orvEnvironmentImportParameter(orvEnvironment environment, orvString storeName,
                                       orvString storeType, orvString parameter,
                                       orvAuthentication authentication, uint32_t importMode,
                                       int32_t* status) {
  return CallKeepingUserText(environment, status, [&](IEnvironment& e) {
    return e.ImportParameter(Text(storeName), Text(storeType), Text(parameter),
                             Face(authentication), importMode);
  });
}

void orvEnvironmentExportParameter(orvEnvironment environment, orvStore store, orvString storeType,
                                   orvString parameter, orvAuthentication authentication,
                                   int32_t* status) {
  CallKeepingUserText(environment, status, [&](IEnvironment& e) {
    e.ExportParameter(Face(store), Text(storeType), Text(parameter), Face(authentication));
  });
}

orvStore orvEnvironmentDeserializeStore(orvEnvironment environment, orvString serializedStore,
                                        int32_t* status) {
  return CallKeepingUserText(environment, status, [&](IEnvironment& e) {
    return e.DeserializeStore(Text(serializedStore));
  });
}

int32_t orvEnvironmentRegisterUri(orvEnvironment environment, orvString path, int32_t* status) {
  return CallKeepingUserText(environment, status,
                             [&](IEnvironment& e) { return e.RegisterUri(Text(path)); });
}

orvStore orvEnvironmentConnectFile(orvEnvironment environment, orvString fileName,
                                   orvString storeType, uint32_t mode, orvString model,
                                   orvAuthentication authentication, int32_t* status) {
  return CallKeepingUserText(environment, status, [&](IEnvironment& e) {
    return e.ConnectFile(Text(fileName), Text(storeType), mode, Text(model), Face(authentication));
  });
}

orvFileControl orvEnvironmentGetFileControl(orvEnvironment environment, orvString storeType,
                                            int32_t* status) {
  return CallKeepingUserText(environment, status,
                             [&](IEnvironment& e) { return e.GetFileControl(Text(storeType)); });
}

orvToolbox orvEnvironmentGetToolbox(orvEnvironment environment, int32_t* status) {
  return CallKeepingUserText(environment, status, [](IEnvironment& e) { return e.GetToolbox(); });
}

uint32_t orvEnvironmentCompareVersion(orvEnvironment environment, orvString storeType,
                                      orvString version, int32_t* status) {
  return CallKeepingUserText(environment, status, [&](IEnvironment& e) {
    return e.CompareVersion(Text(storeType), Text(version));
  });
}

uint32_t orvEnvironmentGetOrvVersion(void* handle, int32_t* status) {
  return CallFace<IEnvironmentInfo>(handle, status,
                                    [](IEnvironmentInfo& e) { return e.GetOrvVersion(); });
}

uint32_t orvEnvironmentGetEnvironmentId(void* handle, int32_t* status) {
  return CallFace<IEnvironmentInfo>(handle, status,
                                    [](IEnvironmentInfo& e) { return e.GetEnvironmentId(); });
}

uint32_t orvEnvironmentGetClientOrvVersion(void* handle, int32_t* status) {
  return CallFace<IEnvironmentInfo>(handle, status,
                                    [](IEnvironmentInfo& e) { return e.GetClientOrvVersion(); });
}
