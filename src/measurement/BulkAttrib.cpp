// An attribute's bulk: its making, its type, its length and what it does before a write.
#include "measurement/BulkAttrib.hpp"

#include <mutex>
#include <new>

#include "datacache/Instance.hpp"
#include "model/Instance.hpp"
#include "orv/Exception.hpp"
#include "orv/ValueType.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "values/ConversionType.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {

namespace {

// Binds one attribute of one instance to the bulk interface and keeps the state that reads and
// writes work from: the retrieval type with its matching data-cache type, the property bits and
// the read-only answer. The public operations take the store lock and then call private members
// that rely on it being held. Those members fetch the data-cache instance anew through `InstDa`,
// so a deletion between two calls is noticed. Writes pass through `PrepareWrite` before they
// change a value.
constexpr uint32_t kPropertyCommitOnWrite = 2;

}  // namespace

IBulk* CreateBulkAttrib(CStore& store, CInstance& instance, uint32_t attributeIndex) {
  auto* bulk = new (std::nothrow) CBulkAttrib(store, instance, attributeIndex);
  // Null stands for a failed allocation alone. What the constructor throws, such as for an
  // attribute type without a container type, passes straight to the caller.
  if (bulk == nullptr) ThrowError(u"Out of memory", Status::OutOfMemory);
  return bulk;
}

CBulkAttrib::CBulkAttrib(CStore& store, CInstance& instance, uint32_t attributeIndex)
    : CBulkWithoutUnit(store), instance_(&instance), attributeIndex_(attributeIndex) {
  DataCache::ToInstDa& instDa = InstDa();
  vrk::iVrk& storeObject = *Store().GetPluginStore();
  storeObject.PrepareInstance(&instDa);
  readOnly_ = storeObject.IsReadOnly();
  retrievalType_ = GetAttributeValueType(instDa);
  // `Enum` is reported for text attributes that have an enumeration, so their elements travel as
  // text and skip the general mapping.
  conversionType_ = retrievalType_ == static_cast<uint32_t>(ValueType::Enum)
                        ? DataCache::cValTypDa::Text
                        : ToConversionType(retrievalType_);
}

// The instance goes first, then the base releases the store, whose lock the instance's last
// `Release` still takes.
CBulkAttrib::~CBulkAttrib() = default;

DataCache::ToInstDa& CBulkAttrib::InstDa() const { return *instance_->CheckInstanceAlive(); }

uint32_t CBulkAttrib::GetAttributeValueType(const DataCache::ToInstDa& instance) const {
  const DataCache::IAttributeDa* attribute = instance.GetAttributeInfo(attributeIndex_);
  if (attribute == nullptr) ThrowError(u"illegal type conversion", Status::IllegalConversion);
  // Has to come before the general mapping, which sees just the text type and would lose the
  // enumeration.
  if (attribute->GetType() == DataCache::cValTypDa::Text && attribute->HasEnumeration()) {
    return static_cast<uint32_t>(ValueType::Enum);
  }
  const uint32_t type = AttributeTypeToContainerType(attribute->GetType());
  if (type == static_cast<uint32_t>(ValueType::None)) {
    ThrowError(u"illegal type conversion", Status::IllegalConversion);
  }
  return type;
}

uint64_t CBulkAttrib::GetLength() {
  uint64_t count = 0;
  if (InstDa().CountValues64(attributeIndex_, count) != DataCache::Err::Ok) {
    ThrowError(u"Cannot retrieve channel length", Status::BulkNoData);
  }
  return count;
}

void CBulkAttrib::PrepareWrite(DataCache::ToInstDa& instance) {
  if (readOnly_) ThrowError(u"store is readonly", Status::StoreReadOnly);
  vrk::iVrk& storeObject = *Store().GetPluginStore();
  if ((properties_ & kPropertyCommitOnWrite) != 0) {
    storeObject.CommitInstance(&instance);
  } else {
    storeObject.AnnounceChange(&instance);
  }
}

uint32_t CBulkAttrib::GetType() {
  const std::scoped_lock lock(Lock());
  // Asks the attribute itself, so the answer does not follow `SetRetrievalType`.
  return GetAttributeValueType(InstDa());
}

void CBulkAttrib::SetRetrievalType(uint32_t type) {
  const std::scoped_lock lock(Lock());
  if (type == static_cast<uint32_t>(ValueType::Enum)) {
    ThrowError(u"cannot set retrieval type to eEnumOrv", Status::TypeNotAllowed);
  }
  // Converted before the type is stored: if the conversion throws, both fields keep their old,
  // matching values.
  conversionType_ = ToConversionType(type);
  retrievalType_ = type;
}

void CBulkAttrib::SetProperty(uint32_t property, uint32_t value) {
  const std::scoped_lock lock(Lock());
  if (property != kPropertyCommitOnWrite) {
    ThrowError(u"property not implemented", Status::NotImplemented);
  }
  if (value != 0) {
    // The property number 2 is also its bit mask, so the bits go from 0 to 2 and setting it again
    // changes nothing.
    properties_ |= kPropertyCommitOnWrite;
  } else {
    properties_ &= ~kPropertyCommitOnWrite;
  }
}

IContainer* CBulkAttrib::GetValues() {
  const std::scoped_lock lock(Lock());
  uint64_t length = 0;
  try {
    length = GetLength();
  } catch (const Exception&) {
    // An `Exception` from the length is replaced by `BulkNoData` here, whereas `GetValuesSubset`
    // lets it through with its own status.
    ThrowError(u"Bulk: No data available", Status::BulkNoData);
  }
  // A length of 0 arrives as a count of 0, which `ReadValues` takes as "up to the end", and so
  // yields an empty container.
  return ReadValues(0, length);
}

IContainer* CBulkAttrib::GetValuesSubset(uint64_t start, uint64_t count) {
  const std::scoped_lock lock(Lock());
  return ReadValues(start, count);
}

void CBulkAttrib::SetValues(IContainer* values) {
  const std::scoped_lock lock(Lock());
  // `true` makes the written range the whole attribute: 3 values written over 5 leave a length of
  // 3. `SetValuesSubset` passes `false` and requests no length change.
  WriteValues(0, values, true);
}

void CBulkAttrib::SetValuesSubset(uint64_t start, IContainer* values) {
  const std::scoped_lock lock(Lock());
  WriteValues(start, values, false);
}

}  // namespace hv::orv
