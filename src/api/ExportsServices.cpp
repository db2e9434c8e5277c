#include "api/Guard.hpp"
#include "orv/IAuthentication.hpp"
#include "orv/IFileControl.hpp"
#include "orv/IStoreList.hpp"
#include "orv/IToolbox.hpp"
#include "orv/orv.h"

using namespace hv::orv;       // NOLINT(google-build-using-namespace): the exports' own names
using namespace hv::orv::api;  // NOLINT(google-build-using-namespace)

uint32_t orvStoreListSize(orvStoreList list, int32_t* status) {
  return Call(list, status, [](IStoreList& l) { return l.Size(); });
}

orvStore orvStoreListGetNext(orvStoreList list, int32_t* status) {
  return Call(list, status, [](IStoreList& l) { return l.GetNext(); });
}

orvStore orvStoreListGetAt(orvStoreList list, uint32_t index, int32_t* status) {
  return Call(list, status, [&](IStoreList& l) { return l.GetAt(index); });
}

void orvStoreListRewind(orvStoreList list, int32_t* status) {
  Call(list, status, [](IStoreList& l) { l.Rewind(); });
}

void orvAuthenticationSetUsernameAndPassword(orvAuthentication authentication, orvString userName,
                                             orvString password, int32_t* status) {
  Call(authentication, status,
       [&](IAuthentication& a) { a.SetUsernameAndPassword(Text(userName), Text(password)); });
}

void orvFileControlMove(orvFileControl fileControl, orvString source, orvString destination,
                        uint32_t progress, int32_t* status) {
  Call(fileControl, status,
       [&](IFileControl& f) { f.Move(Text(source), Text(destination), progress); });
}

orvContainer orvFileControlListFiles(orvFileControl fileControl, orvString path, int32_t* status) {
  return Call(fileControl, status, [&](IFileControl& f) { return f.ListFiles(Text(path)); });
}

orvString orvToolboxEncodeBase64(orvToolbox toolbox, orvContainer bytes, int32_t* status) {
  return Call(toolbox, status, [&](IToolbox& t) { return t.EncodeBase64(Face(bytes)); });
}

orvContainer orvToolboxDecodeBase64(orvToolbox toolbox, orvString text, int32_t* status) {
  return Call(toolbox, status, [&](IToolbox& t) { return t.DecodeBase64(Text(text)); });
}
