#include "api/Guard.hpp"
#include "measurement/Bulk.hpp"
#include "orv/IBulk.hpp"
#include "orv/orv.h"

using namespace hv::orv;       // NOLINT(google-build-using-namespace): the exports' own names
using namespace hv::orv::api;  // NOLINT(google-build-using-namespace)

// Any handle of a bulk will do. A compressible-vector channel's bulk, the one that loops read value
// by value, is known from its class; any other object is asked for its scalar face.

// The C names are pasted from the type names; a type argument can take no parentheses.
// NOLINTBEGIN(cppcoreguidelines-macro-usage,bugprone-macro-parentheses)
#define ORV_BULK_SCALAR(T, CType)                                                              \
  CType orvBulkScalarGetScalar##T(void* handle, uint64_t index, int32_t* status) {             \
    return CallKnownFace<IBulkScalar>(handle, status, FindChannelScalarFace,                   \
                                      [&](IBulkScalar& b) { return b.GetScalar##T(index); });  \
  }                                                                                            \
  void orvBulkScalarSetScalar##T(void* handle, uint64_t index, CType value, int32_t* status) { \
    CallKnownFace<IBulkScalar>(handle, status, FindChannelScalarFace,                          \
                               [&](IBulkScalar& b) { b.SetScalar##T(index, value); });         \
  }

ORV_BULK_SCALAR(UInt8, uint8_t)
ORV_BULK_SCALAR(UInt16, uint16_t)
ORV_BULK_SCALAR(UInt32, uint32_t)
ORV_BULK_SCALAR(UInt64, uint64_t)
ORV_BULK_SCALAR(Int8, int8_t)
ORV_BULK_SCALAR(Int16, int16_t)
ORV_BULK_SCALAR(Int32, int32_t)
ORV_BULK_SCALAR(Int64, int64_t)
ORV_BULK_SCALAR(Float32, float)
ORV_BULK_SCALAR(Float64, double)
ORV_BULK_SCALAR(Time, orvTime)
ORV_BULK_SCALAR(Flag, uint16_t)
#undef ORV_BULK_SCALAR
// NOLINTEND(cppcoreguidelines-macro-usage,bugprone-macro-parentheses)

orvString orvBulkScalarGetScalarString(void* handle, uint64_t index, int32_t* status) {
  return CallKnownFace<IBulkScalar>(handle, status, FindChannelScalarFace,
                                    [&](IBulkScalar& b) { return b.GetScalarString(index); });
}

void orvBulkScalarSetScalarString(void* handle, uint64_t index, orvString value, int32_t* status) {
  CallKnownFace<IBulkScalar>(handle, status, FindChannelScalarFace,
                             [&](IBulkScalar& b) { b.SetScalarString(index, Text(value)); });
}
