// Compiled as strict C11 with warnings as errors: a C client must be able to include orv.h alone.
// Nothing links this file; taking the functions' addresses checks their signatures.
#include "orv/orv.h"

orvTime HeaderCheckEpochPlusHalfSecond(void) {
  orvTime time = {UINT64_C(1) << 63, 0};
  return time;
}

orvString HeaderCheckWideText(int32_t* status) { return orvStringCreateW(u"m\u00b2", status); }

void HeaderCheckSignatures(void) {
  orvString (*getName)(orvStore, int32_t*) = orvStoreGetName;
  orvTime (*getTime)(void*, uint64_t, int32_t*) = orvBulkScalarGetScalarTime;
  const char16_t* (*text)(orvString, int32_t*) = orvStringCStrW;
  uint32_t (*release)(void*) = orvRelease;
  enum orvValueType type = ORV_TYPE_FLOAT64;
  int32_t status = ORV_STATUS_SUCCESS;
  (void)getName;
  (void)getTime;
  (void)text;
  (void)release;
  (void)type;
  (void)status;
}
