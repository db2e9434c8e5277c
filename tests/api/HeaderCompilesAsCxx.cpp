// Compiled as C++ with warnings as errors: a C++ client must be able to include orv.h alone.
// Nothing links this file; taking the functions' addresses checks their C linkage and signatures.
#include "orv/orv.h"

namespace {

extern "C" using GetName = orvString(orvStore, int32_t*);

[[maybe_unused]] GetName* const getName = orvStoreGetName;
[[maybe_unused]] orvTime (*const getTime)(void*, uint64_t, int32_t*) = orvBulkScalarGetScalarTime;
[[maybe_unused]] const char16_t* const wideText = u"m\u00b2";

static_assert(sizeof(orvTime) == 16, "a timestamp is two 64-bit words");
static_assert(ORV_TYPE_TIME == 30 && ORV_FLAG_VALID == 15, "codes are part of the interface");

}  // namespace
