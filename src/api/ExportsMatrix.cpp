#include "api/Guard.hpp"
#include "orv/IMatrix.hpp"
#include "orv/orv.h"

using namespace hv::orv;       // NOLINT(google-build-using-namespace): the exports' own names
using namespace hv::orv::api;  // NOLINT(google-build-using-namespace)

orvBulk orvMatrixGetBulk(orvMatrix matrix, orvInstance channel, int32_t* status) {
  return Call(matrix, status, [&](IMatrix& m) { return m.GetBulk(Face(channel)); });
}

orvBulk orvMatrixGetBulkByName(orvMatrix matrix, orvString channelName, int32_t* status) {
  return Call(matrix, status, [&](IMatrix& m) { return m.GetBulkByName(Text(channelName)); });
}

uint16_t orvMatrixGetMatrixType(orvMatrix matrix, int32_t* status) {
  return Call(matrix, status, [](IMatrix& m) { return m.GetMatrixType(); });
}

int32_t orvMatrixDoesChannelExist(orvMatrix matrix, orvString channelName, int32_t* status) {
  return Call(matrix, status, [&](IMatrix& m) { return m.DoesChannelExist(Text(channelName)); });
}

orvInstance orvMatrixGetChannel(orvMatrix matrix, orvString channelName, int32_t* status) {
  return Call(matrix, status, [&](IMatrix& m) { return m.GetChannel(Text(channelName)); });
}

orvInstance orvMatrixCreateChannel(orvMatrix matrix, orvString channelName, uint32_t type,
                                   int32_t* status) {
  return Call(matrix, status, [&](IMatrix& m) { return m.CreateChannel(Text(channelName), type); });
}

void orvMatrixDeleteChannel(orvMatrix matrix, orvInstance channel, int32_t* status) {
  Call(matrix, status, [&](IMatrix& m) { m.DeleteChannel(Face(channel)); });
}

void orvMatrixSetProperty(orvMatrix matrix, int32_t propertyId, int32_t value, int32_t* status) {
  // The operation takes the same two 32-bit words unsigned.
  Call(matrix, status, [&](IMatrix& m) {
    m.SetProperty(static_cast<uint32_t>(propertyId), static_cast<uint32_t>(value));
  });
}

orvInstance orvMatrixGetOrCreateChannel(orvMatrix matrix, orvString channelName, uint32_t type,
                                        int32_t* status) {
  return Call(matrix, status,
              [&](IMatrix& m) { return m.GetOrCreateChannel(Text(channelName), type); });
}

void orvMatrixSetEntityOfToBeCreatedChannels(orvMatrix matrix, orvEntity entity, int32_t* status) {
  Call(matrix, status, [&](IMatrix& m) { m.SetEntityOfToBeCreatedChannels(Face(entity)); });
}
