#include "api/Guard.hpp"
#include "orv/IUndo.hpp"
#include "orv/orv.h"

using namespace hv::orv;       // NOLINT(google-build-using-namespace): the exports' own names
using namespace hv::orv::api;  // NOLINT(google-build-using-namespace)

// Any handle of a store will do: the store or its model face.

void orvUndoInitialize(void* handle, uint32_t first, uint32_t second, int32_t* status) {
  CallFace<IUndo>(handle, status, [&](IUndo& u) { u.Initialize(first, second); });
}

void orvUndoDeinitialize(void* handle, int32_t* status) {
  CallFace<IUndo>(handle, status, [](IUndo& u) { u.Deinitialize(); });
}

uint32_t orvUndoBegin(void* handle, int32_t* status) {
  return CallFace<IUndo>(handle, status, [](IUndo& u) { return u.Begin(); });
}

void orvUndoPause(void* handle, int32_t* status) {
  CallFace<IUndo>(handle, status, [](IUndo& u) { u.Pause(); });
}

void orvUndoContinue(void* handle, int32_t* status) {
  CallFace<IUndo>(handle, status, [](IUndo& u) { u.Continue(); });
}

void orvUndoRollback(void* handle, int32_t* status) {
  CallFace<IUndo>(handle, status, [](IUndo& u) { u.Rollback(); });
}

void orvUndoRollbackTo(void* handle, uint32_t step, int32_t* status) {
  CallFace<IUndo>(handle, status, [&](IUndo& u) { u.RollbackTo(step); });
}

void orvUndoClear(void* handle, int32_t* status) {
  CallFace<IUndo>(handle, status, [](IUndo& u) { u.Clear(); });
}

uint32_t orvUndoGetCount(void* handle, int32_t* status) {
  return CallFace<IUndo>(handle, status, [](IUndo& u) { return u.GetCount(); });
}

uint32_t orvUndoGetState(void* handle, int32_t* status) {
  return CallFace<IUndo>(handle, status, [](IUndo& u) { return u.GetState(); });
}
