// The part of every bulk: sizes, initialisation, the refusals a class inherits, and the mapping of
// an initialisation's data-cache status.
#include "measurement/Bulk.hpp"

#include <limits>
#include <mutex>

#include "datacache/CErrCodeDa.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {

namespace {

// Each size query takes the store lock first and then asks the derived class through the virtual
// `GetLength`, which takes none itself. `Initialize` hands over to the derived class's
// `InitializeEx`, which can pass its data-cache status to `CheckInitialization`; that returns
// quietly on success and otherwise throws the code chosen by `MapDataCacheError`. The scalar
// defaults and `SetProperty` end in one helper that always throws, and its `[[noreturn]]` is what
// lets the non-void ones go without a return statement.
[[noreturn]] void Refuse() { ThrowError(u"not implemented", Status::NotImplemented); }

}  // namespace

CBulk::CBulk(CStore& store) : store_(&store) {}

CBulk::~CBulk() = default;

// The lock comes from the store, not from the bulk, so bulks over one store exclude one another.
// The reference stays good as long as `store_` holds the store.
StoreLock& CBulk::Lock() const noexcept { return store_->GetLock(); }

uint64_t CBulk::Size64() {
  const std::scoped_lock lock(Lock());
  return GetLength();
}

uint32_t CBulk::Size() {
  const std::scoped_lock lock(Lock());
  const uint64_t length = GetLength();
  // 4294967295 still fits and is returned; 4294967296 throws, where the cast alone would give 0.
  // `Size64` has no such limit.
  if (length > std::numeric_limits<uint32_t>::max()) {
    ThrowError(u"the size of an attribute is too large", Status::BulkTooLarge);
  }
  return static_cast<uint32_t>(length);
}

void CBulk::Initialize(uint64_t newBulkLength, IContainer* initialValue) {
  // The start of 0 asks for the whole new length to be filled. No lock is taken here, because an
  // `InitializeEx` that touches the store takes it itself.
  InitializeEx(newBulkLength, 0, initialValue);
}

void CBulk::SetProperty(uint32_t /*property*/, uint32_t /*value*/) { Refuse(); }

uint8_t CBulk::GetScalarUInt8(uint64_t /*index*/) { Refuse(); }
uint16_t CBulk::GetScalarUInt16(uint64_t /*index*/) { Refuse(); }
uint32_t CBulk::GetScalarUInt32(uint64_t /*index*/) { Refuse(); }
uint64_t CBulk::GetScalarUInt64(uint64_t /*index*/) { Refuse(); }
int8_t CBulk::GetScalarInt8(uint64_t /*index*/) { Refuse(); }
int16_t CBulk::GetScalarInt16(uint64_t /*index*/) { Refuse(); }
int32_t CBulk::GetScalarInt32(uint64_t /*index*/) { Refuse(); }
int64_t CBulk::GetScalarInt64(uint64_t /*index*/) { Refuse(); }
float CBulk::GetScalarFloat32(uint64_t /*index*/) { Refuse(); }
double CBulk::GetScalarFloat64(uint64_t /*index*/) { Refuse(); }
std::u16string CBulk::GetScalarString(uint64_t /*index*/) { Refuse(); }
orvTime CBulk::GetScalarTime(uint64_t /*index*/) { Refuse(); }
uint16_t CBulk::GetScalarFlag(uint64_t /*index*/) { Refuse(); }
void CBulk::SetScalarUInt8(uint64_t /*index*/, uint8_t /*value*/) { Refuse(); }
void CBulk::SetScalarUInt16(uint64_t /*index*/, uint16_t /*value*/) { Refuse(); }
void CBulk::SetScalarUInt32(uint64_t /*index*/, uint32_t /*value*/) { Refuse(); }
void CBulk::SetScalarUInt64(uint64_t /*index*/, uint64_t /*value*/) { Refuse(); }
void CBulk::SetScalarInt8(uint64_t /*index*/, int8_t /*value*/) { Refuse(); }
void CBulk::SetScalarInt16(uint64_t /*index*/, int16_t /*value*/) { Refuse(); }
void CBulk::SetScalarInt32(uint64_t /*index*/, int32_t /*value*/) { Refuse(); }
void CBulk::SetScalarInt64(uint64_t /*index*/, int64_t /*value*/) { Refuse(); }
void CBulk::SetScalarFloat32(uint64_t /*index*/, float /*value*/) { Refuse(); }
void CBulk::SetScalarFloat64(uint64_t /*index*/, double /*value*/) { Refuse(); }
void CBulk::SetScalarString(uint64_t /*index*/, std::u16string_view /*value*/) { Refuse(); }
void CBulk::SetScalarTime(uint64_t /*index*/, const orvTime& /*value*/) { Refuse(); }
void CBulk::SetScalarFlag(uint64_t /*index*/, uint16_t /*flag*/) { Refuse(); }
// The unlocked pair is refused separately: a class that overrides `GetScalarFloat64` alone still
// refuses here.
double CBulk::GetScalarFloat64Unlocked(uint64_t /*index*/) { Refuse(); }
void CBulk::SetScalarFloat64Unlocked(uint64_t /*index*/, double /*value*/) { Refuse(); }

Status MapDataCacheError(DataCache::cErrCodeDa status) noexcept {
  namespace Err = DataCache::Err;
  if (status == Err::ReadOnly) return Status::StoreReadOnly;
  if (status == Err::AttributeReadOnly) return Status::NoWriteAccess;
  if (status == Err::PluginTimeout) return Status::Timeout;
  if (status == Err::PluginPermissionDenied) return Status::PermissionDenied;
  return Status::BulkWriteFailed;
}

void CheckInitialization(DataCache::cErrCodeDa status, std::u16string_view message) {
  // Success has to be sorted out before the mapping, which has no case for it and would turn `Ok`
  // into `BulkWriteFailed`.
  if (status != DataCache::Err::Ok) ThrowError(message, MapDataCacheError(status));
}

}  // namespace hv::orv
