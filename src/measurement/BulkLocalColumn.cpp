// A local column's bulk: its making, binding of the value sequence, the properties, the write
// preparation and the type, retrieval type and unit.
#include "measurement/BulkLocalColumn.hpp"

#include <mutex>
#include <new>

#include "datacache/Entity.hpp"
#include "datacache/Instance.hpp"
#include "measurement/BulkLocalColumnObject.hpp"
#include "measurement/Unit.hpp"
#include "model/Instance.hpp"
#include "orv/ValueType.hpp"
#include "store/EnvironmentVersion.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "values/ConversionType.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {

namespace {

// The only property id that `SetProperty` accepts. It equals the bit `kCommitValueInstance`, but
// the id is only compared and the bit is what gets stored; the bit `kCommitLocalColumn` can be set
// only through `SetPropertyBits`.
constexpr uint32_t kPropertyCommitValueInstance = 2;
// The data cache's kind of an instance kept in the store's file with values that may stay there.
constexpr int32_t kKindKeptInFile = 2;

CBulkLocalColumn* NewBulk(CStore& store, CInstance& localColumn) {
  // The nothrow form turns a failed allocation into `Status::OutOfMemory` instead of
  // `std::bad_alloc`; what the constructor itself throws still passes through.
  auto* bulk = new (std::nothrow) CBulkLocalColumn(store, localColumn);
  if (bulk == nullptr) ThrowError(u"Out of memory", Status::OutOfMemory);
  return bulk;
}

bool IsVersionZero(uint32_t clientVersion) {
  const PackedVersion v = PackedVersion::From(clientVersion);
  return v.major == 0 && v.minor == 0 && v.update == 0;
}

}  // namespace

IBulk* CreateBulkLocalColumn(CStore& store, CInstance& localColumn) {
  return NewBulk(store, localColumn);
}

IBulk* CreateExplicitBulkLocalColumn(CStore& store, CInstance& localColumn) {
  CBulkLocalColumn* bulk = NewBulk(store, localColumn);
  // Overrides the version test made in the constructor, so it has to follow construction.
  bulk->EnableFlags();
  return bulk;
}

CBulkLocalColumn::CBulkLocalColumn(CStore& store, CInstance& localColumn)
    : tChannelBulk(store), localColumn_(&localColumn) {
  readOnly_ = Store().GetPluginStore()->IsReadOnly();
  flagsEnabled_ = IsVersionZero(Store().GetClientOrvVersion());
  // Goes through `CheckInstanceAlive`, so a deleted local column already fails here and no bulk is
  // made.
  flagsIndex_ = LocalColumnDa().GetMyEntity()->GetAttributeIndex(u"flags");
}

// The wrappers go first, then the base releases the store, whose lock their last `Release`
// still takes.
CBulkLocalColumn::~CBulkLocalColumn() = default;

DataCache::ToInstDa& CBulkLocalColumn::LocalColumnDa() const {
  return *localColumn_->CheckInstanceAlive();
}

DataCache::ToInstDa& CBulkLocalColumn::ValueInstanceDa() const {
  return *valueInstance_->CheckInstanceAlive();
}

// Binds once: later calls return at the first line and ignore `mode`, so a sequence bound by a
// read also serves later writes of another type. A false result leaves the fields unchanged, and
// the next call asks the store again.
bool CBulkLocalColumn::BindValueInstance(uint32_t mode) {
  if (valueInstance_) return true;
  DataCache::ToInstDa* found = Store().GetPluginStore()->GetValueInstance(&LocalColumnDa(), mode);
  if (found == nullptr) return false;
  const DataCache::ToEntityDa& entity = *found->GetMyEntity();
  const uint32_t index = entity.GetAttributeIndex(u"values");
  // The index is 1-based and 0 means absent, while `GetAttributeAt` counts from 0: index 3 fetches
  // position 2. Without the test, 0 - 1 would wrap to 4294967295.
  const DataCache::IAttributeDa* attribute =
      index == 0 ? nullptr : entity.GetAttributeAt(index - 1);
  if (attribute == nullptr) return false;
  const auto face = tInterfacePtr<IInstance>::Adopt(Store().WrapInstDa(found));
  valueInstance_ = tInterfacePtr<CInstance>(CInstance::From(face.Get()));
  valuesIndex_ = index;
  storedType_ = AttributeTypeToContainerType(attribute->GetType());
  // A type chosen through `SetRetrievalType` before binding is kept. Otherwise the raw type
  // becomes the default; `storedType_` must be set by now, because the base `GetRawValueType`
  // returns it.
  if (retrievalType_ == 0) {
    const uint32_t raw = GetRawValueType();
    conversionType_ = ToConversionType(raw);
    retrievalType_ = raw;
  }
  // Bits set before binding found no sequence to commit, so they are applied again now that there
  // is one.
  ApplyCommitProperties();
  return true;
}

DataCache::ToInstDa& CBulkLocalColumn::EnsureValueInstance(std::u16string_view message, Status code,
                                                           uint32_t mode) {
  if (!BindValueInstance(mode)) ThrowError(message, code);
  return ValueInstanceDa();
}

void CBulkLocalColumn::ApplyCommitProperties() {
  vrk::iVrk& storeObject = *Store().GetPluginStore();
  // Resolved before either bit is tested, so a deleted column throws even when no bits are set.
  DataCache::ToInstDa& column = LocalColumnDa();
  if ((propertyBits_ & kCommitValueInstance) != 0 && valueInstance_) {
    storeObject.CommitInstance(&ValueInstanceDa());
  }
  if ((propertyBits_ & kCommitLocalColumn) == 0) return;
  storeObject.CommitInstance(&column);
  if (column.WhichInstance() != kKindKeptInFile) return;
  storeObject.CommitInstance(CInstance::From(&GetMeasurementQuantity())->CheckInstanceAlive());
  auto submatrix = tInterfacePtr<IInstance>::Adopt(localColumn_->GetInstance(u"submatrix"));
  // A column without a submatrix is tolerated; only that commit is skipped.
  if (CInstance* own = CInstance::From(submatrix.Get()); own != nullptr) {
    storeObject.CommitInstance(own->CheckInstanceAlive());
  }
  // Commits the column a second time, after its quantity and submatrix, and looks the instance up
  // again instead of relying on `column`.
  storeObject.CommitInstance(&LocalColumnDa());
}

void CBulkLocalColumn::SetPropertyBits(uint32_t bits) {
  propertyBits_ = bits;
  ApplyCommitProperties();
}

IInstance& CBulkLocalColumn::GetMeasurementQuantity() {
  if (!measurementQuantity_) {
    measurementQuantity_ =
        tInterfacePtr<IInstance>::Adopt(localColumn_->GetInstance(u"measurement_quantity"));
  }
  return *measurementQuantity_;
}

// Needs a bound value sequence, so writers call `EnsureValueInstance` first. The read-only test
// comes before anything else, so a refused write keeps the caches and the flag count.
void CBulkLocalColumn::PrepareWrite() {
  if (readOnly_) ThrowError(u"store is readonly", Status::StoreReadOnly);
  flagCount_ = kNotCounted;
  valueCache_.Invalidate();
  flagCache_.Invalidate();
  vrk::iVrk& storeObject = *Store().GetPluginStore();
  DataCache::ToInstDa& column = LocalColumnDa();
  // Each instance is announced only if its commit bit is clear: with bits 2 just the column is
  // announced, with bits 6 neither.
  if ((propertyBits_ & kCommitLocalColumn) == 0) storeObject.AnnounceChange(&column);
  if ((propertyBits_ & kCommitValueInstance) == 0) storeObject.AnnounceChange(&ValueInstanceDa());
  column.MarkAsNewInstance(true);
}

uint64_t CBulkLocalColumn::CountFlags() {
  // `kNotCounted` is distinct from 0, so a column with no flags is not counted again on every
  // call. Callers check first that "flags" exists.
  if (flagCount_ == kNotCounted) {
    uint64_t count = 0;
    LocalColumnDa().CountValues64(flagsIndex_, count);
    flagCount_ = count;
  }
  return flagCount_;
}

uint64_t CBulkLocalColumn::GetLength() {
  if (!BindValueInstance(0)) return 0;
  uint64_t count = 0;
  ValueInstanceDa().CountValues64(valuesIndex_, count);
  return count;
}

uint32_t CBulkLocalColumn::GetRawValueType() { return storedType_; }

uint32_t CBulkLocalColumn::GetType() {
  const std::scoped_lock lock(Lock());
  // Reports the type in the sequence, not the retrieval type or a derived class's raw type.
  return BindValueInstance(0) ? storedType_ : 0;
}

void CBulkLocalColumn::SetRetrievalType(uint32_t type) {
  const std::scoped_lock lock(Lock());
  if (type == static_cast<uint32_t>(ValueType::Enum)) {
    ThrowError(u"cannot set retrieval type to eEnumOrv", Status::TypeNotAllowed);
  }
  if (type == static_cast<uint32_t>(ValueType::Instance)) {
    ThrowError(u"cannot set retrieval type to eInstanceOrv", Status::TypeNotAllowed);
  }
  // Converted before either field is assigned, so a throw here would leave the previous pair
  // intact.
  conversionType_ = ToConversionType(type);
  retrievalType_ = type;
}

void CBulkLocalColumn::SetProperty(uint32_t property, uint32_t value) {
  const std::scoped_lock lock(Lock());
  if (property != kPropertyCommitValueInstance) {
    ThrowError(u"property not implemented", Status::NotImplemented);
  }
  if (value != 0) {
    propertyBits_ |= kCommitValueInstance;
    ApplyCommitProperties();
  } else {
    // Clearing undoes no earlier commit; it only makes `PrepareWrite` announce the sequence again.
    // Bits 6 become 4.
    propertyBits_ &= ~kCommitValueInstance;
  }
}

std::u16string CBulkLocalColumn::GetUnitString() {
  const std::scoped_lock lock(Lock());
  return std::u16string(GetMeasurementQuantityUnit(GetMeasurementQuantity()).view());
}

void CBulkLocalColumn::SetUnitString(std::u16string_view unit) {
  const std::scoped_lock lock(Lock());
  // This path does not use `PrepareWrite`, so it needs its own test; the cached values stay, as
  // only the unit changes.
  if (readOnly_) ThrowError(u"store is readonly", Status::StoreReadOnly);
  SetMeasurementQuantityUnit(GetMeasurementQuantity(), unit);
}

}  // namespace hv::orv
