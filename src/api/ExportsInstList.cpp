#include "api/Guard.hpp"
#include "model/InstList.hpp"
#include "orv/IInstList.hpp"
#include "orv/orv.h"

using namespace hv::orv;       // NOLINT(google-build-using-namespace): the exports' own names
using namespace hv::orv::api;  // NOLINT(google-build-using-namespace)

orvInstList orvCreateInstList(int32_t* status) {
  return CallFree(status,
                  [] { return static_cast<IInstList*>(CInstList::CreateEmpty().Detach()); });
}

uint32_t orvInstListSize(orvInstList list, int32_t* status) {
  return Call(list, status, [](IInstList& l) { return l.Size(); });
}

orvInstance orvInstListGetNext(orvInstList list, int32_t* status) {
  return Call(list, status, [](IInstList& l) { return l.GetNext(); });
}

orvInstance orvInstListGetAt(orvInstList list, uint32_t index, int32_t* status) {
  return Call(list, status, [&](IInstList& l) { return l.GetAt(index); });
}

void orvInstListRewind(orvInstList list, int32_t* status) {
  Call(list, status, [](IInstList& l) { l.Rewind(); });
}

void orvInstListClear(orvInstList list, int32_t* status) {
  Call(list, status, [](IInstList& l) { l.Clear(); });
}

void orvInstListPushBack(orvInstList list, orvInstance instance, int32_t* status) {
  Call(list, status, [&](IInstList& l) { l.PushBack(Face(instance)); });
}

void orvInstListMove(orvInstList list, uint32_t from, uint32_t to, int32_t* status) {
  Call(list, status, [&](IInstList& l) { l.Move(from, to); });
}

void orvInstListInsertAt(orvInstList list, orvInstance instance, uint32_t index, int32_t* status) {
  Call(list, status, [&](IInstList& l) { l.InsertAt(Face(instance), index); });
}

void orvInstListDeleteAt(orvInstList list, uint32_t index, int32_t* status) {
  Call(list, status, [&](IInstList& l) { l.DeleteAt(index); });
}

void orvInstListSwap(orvInstList list, uint32_t first, uint32_t second, int32_t* status) {
  Call(list, status, [&](IInstList& l) { l.Swap(first, second); });
}
