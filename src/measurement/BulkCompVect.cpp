// The compressible-vector bulk: construction, the worker for the channel's representation, and
// the value operations it forwards or completes.
#include "measurement/BulkCompVect.hpp"

#include <mutex>
#include <new>
#include <utility>

#include "datacache/Entity.hpp"
#include "datacache/Instance.hpp"
#include "measurement/BulkCompVectBulk.hpp"
#include "measurement/BulkCompVectWorker.hpp"
#include "measurement/BulkLocalColumnObject.hpp"
#include "measurement/InstanceLookup.hpp"
#include "measurement/Unit.hpp"
#include "model/Instance.hpp"
#include "model/OdsDatatype.hpp"
#include "orv/IContainer.hpp"
#include "orv/Query.hpp"
#include "orv/Status.hpp"
#include "orv/ValueType.hpp"
#include "store/Store.hpp"
#include "tfx/StringBase.hpp"
#include "tfx/ThrowError.hpp"
#include "values/Container.hpp"
#include "values/ValueArray.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {

using DataCache::cValTypDa;

namespace {

// Builds a channel's bulk around a worker bulk chosen by the number stored as
// "sequence_representation" in the channel's local column. The constructor walks from channel to
// local column to submatrix, looks up the attribute indexes for rows and flags, creates the worker
// and then applies the Time display rule. After that the value operations go to the worker under
// the store lock, while unit, type and row count are completed from the channel and its submatrix.
// Operations here nest, as when the constructor calls SetRetrievalType under the factory's lock,
// so the store lock has to be recursive.
constexpr std::u16string_view kNotImplemented = u"this sequence representationt is not implemented";

/// The wrapper of the instance that `from`'s first reference `relation` names; `message` with
/// `Status::InternalError` when it cannot be read or names none.
tInterfacePtr<CInstance> FollowReference(CStore& store, DataCache::ToInstDa& from,
                                         std::u16string_view relation,
                                         std::u16string_view message) {
  DataCache::ToInstDa* target = nullptr;
  // Positions in the data cache count from 1, so 1, 1 asks for one value starting at the first.
  // The null test is separate because a read can succeed and still name no instance.
  if (from.GetVal(relation, 1, 1, &target, cValTypDa::Instance) != DataCache::Err::Ok ||
      target == nullptr) {
    ThrowError(message, Status::InternalError);
  }
  return HoldInstance(store, target);
}

}  // namespace

IBulk* CreateBulkCompressibleVector(CStore& store, CInstance& channel, uint32_t propertyBits) {
  const std::scoped_lock lock(store.GetLock());
  // The nothrow form turns only a failed allocation into a null pointer. Errors thrown by the
  // constructor pass through, and the language then frees the memory, so no half-built bulk
  // reaches the caller.
  auto* bulk = new (std::nothrow) CBulkCompressibleVector(store, channel, propertyBits);
  if (bulk == nullptr) ThrowError(u"Out of memory", Status::OutOfMemory);
  return bulk;
}

CBulkCompressibleVector::CBulkCompressibleVector(CStore& store, CInstance& channel,
                                                 uint32_t propertyBits)
    : CBulk(store), channel_(&channel), propertyBits_(propertyBits) {
  // Read once here and kept for the life of the bulk; PrepareWrite tests this copy and does not
  // ask the store again.
  readOnly_ = store.GetPluginStore()->IsReadOnly();
  DataCache::ToInstDa* quantity = channel.CheckInstanceAlive();
  localColumn_ = FollowReference(store, *quantity, u"local_columns",
                                 u"Cannot have channel without localcolumn");
  DataCache::ToInstDa* column = localColumn_->CheckInstanceAlive();
  submatrix_ =
      FollowReference(store, *column, u"submatrix", u"Cannot have channel without submatrix");
  // An index of 0 stands for a missing attribute: WriteNumberOfRows then does nothing, and with
  // `flagsIndex_` at 0 every flag reads as valid.
  rowsIndex_ =
      submatrix_->CheckInstanceAlive()->GetMyEntity()->GetAttributeIndex(u"number_of_rows");
  flagsIndex_ = column->GetMyEntity()->GetAttributeIndex(u"flags");
  int32_t representation = 0;
  if (column->GetVal(u"sequence_representation", 1, 1, &representation, cValTypDa::Int32) !=
      DataCache::Err::Ok) {
    ThrowError(u"cannot get sequence Rep", Status::NoData);
  }
  // The implicit worker receives this bulk itself, so local column, submatrix and both indexes
  // must be set before this call. The Time rule below must come after it, because SetRetrievalType
  // dereferences `worker_`. The cast sends a negative number to the default case: -1 becomes
  // 4294967295 and is refused as not implemented.
  CreateWorkerBulk(static_cast<uint32_t>(representation));

  // A "displaytype" without a value sets no Time rule.
  const auto displayType = tInterfacePtr<IBulk>::Adopt(channel.FindBulk(u"displaytype"));
  if (displayType && displayType->Size64() != 0 &&
      tfx::EqualsNoCase(tfx::String(channel.GetScalarString(u"displaytype")), u"Time")) {
    displayTime_ = true;
    SetRetrievalType(static_cast<uint32_t>(ValueType::Time));
  }
}

CBulkCompressibleVector::~CBulkCompressibleVector() {
  // The worker goes before the instances it works on.
  workerFunctions_ = {};
  workerScalar_ = {};
  worker_ = {};
}

void* CBulkCompressibleVector::FindOtherFace(const Guid& iid) {
  // Each base has its own address inside the object, and a void pointer cannot be adjusted later.
  // The cast therefore has to pick the requested face before the pointer is returned.
  if (iid == IBulkConfig::kIid) return static_cast<IBulkConfig*>(this);
  if (iid == IBulkFct::kIid) return static_cast<IBulkFct*>(this);
  return CBulk::FindOtherFace(iid);
}

void CBulkCompressibleVector::CreateWorkerBulk(uint32_t representation) {
  // The new worker stays in locals until the switch is done. An unknown representation, or a
  // creator that throws, leaves before any member changes, so the previous worker remains in use.
  tInterfacePtr<IBulk> worker;
  CompVectWorker* computed = nullptr;
  switch (representation) {
    case 0:
    case 7: {
      auto column =
          tInterfacePtr<CBulkLocalColumn>::Adopt(new CBulkLocalColumn(Store(), *localColumn_));
      column->EnableFlags();
      column->SetPropertyBits(propertyBits_);
      worker = std::move(column);
      break;
    }
    case 1:
    case 2:
      worker =
          tInterfacePtr<IBulk>::Adopt(CreateBulkCompVectImplicit(*this, representation, computed));
      break;
    case 4:
    case 8:
      worker = tInterfacePtr<IBulk>::Adopt(
          CreateBulkCompVectRawLinear(Store(), *localColumn_, propertyBits_, computed));
      break;
    default:
      ThrowError(kNotImplemented, Status::NotImplemented);
  }
  workerScalar_ = Query<IBulkScalar>(worker.Get());
  workerFunctions_ = Query<IBulkFct>(worker.Get());
  worker_ = std::move(worker);
  // Stays null for representations 0 and 7, whose worker stores its values. It holds no reference,
  // so it must be replaced together with `worker_`.
  computed_ = computed;
  representation_ = representation;
}

uint64_t CBulkCompressibleVector::GetLength() { return worker_->Size64(); }

uint32_t CBulkCompressibleVector::GetType() {
  const std::scoped_lock lock(Lock());
  // The sources are tried in order: the Time display rule, then the worker's own type, then the
  // channel's "datatype". A worker type of 0 means that it knows none, and DT_RESERVED gives 0
  // again.
  if (displayTime_) return static_cast<uint32_t>(ValueType::Time);
  const uint32_t type = worker_->GetType();
  if (type != 0) return type;
  const tfx::String datatype(channel_->GetScalarString(u"datatype"));
  if (tfx::EqualsNoCase(datatype, u"DT_RESERVED")) return 0;
  return ValueTypeFromOdsDatatype(datatype);
}

void CBulkCompressibleVector::SetRetrievalType(uint32_t type) {
  const std::scoped_lock lock(Lock());
  if (type == static_cast<uint32_t>(ValueType::Enum)) {
    ThrowError(u"cannot set retrieval type to eEnumOrv", Status::TypeNotAllowed);
  }
  if (type == static_cast<uint32_t>(ValueType::Instance)) {
    ThrowError(u"cannot set retrieval type to eInstanceOrv", Status::TypeNotAllowed);
  }
  // The worker comes first: if it refuses the type by throwing, `retrievalType_` keeps its old
  // value.
  worker_->SetRetrievalType(type);
  retrievalType_ = type;
}

std::u16string CBulkCompressibleVector::GetUnitString() {
  const std::scoped_lock lock(Lock());
  return std::u16string(GetMeasurementQuantityUnit(*channel_));
}

void CBulkCompressibleVector::SetUnitString(std::u16string_view unit) {
  const std::scoped_lock lock(Lock());
  PrepareWrite();
  SetMeasurementQuantityUnit(*channel_, unit);
}

IContainer* CBulkCompressibleVector::GetValues() {
  const std::scoped_lock lock(Lock());
  // The temporary pointer holds an extra reference until the call returns. The lock does not stop
  // this same thread from replacing `worker_` during the call, and without the reference that
  // would free the running worker.
  return tInterfacePtr<IBulk>(worker_)->GetValues();
}

IContainer* CBulkCompressibleVector::GetValuesSubset(uint64_t start, uint64_t count) {
  const std::scoped_lock lock(Lock());
  return tInterfacePtr<IBulk>(worker_)->GetValuesSubset(start, count);
}

void CBulkCompressibleVector::SetValues(IContainer* values) {
  const std::scoped_lock lock(Lock());
  ForgetFlags();
  worker_->SetValues(values);
  // A full replacement sets the exact count, so it can also lower it: 10 values over 100 rows
  // leave 10, and a null container leaves 0.
  WriteNumberOfRows(values != nullptr ? values->Size() : 0);
}

void CBulkCompressibleVector::SetValuesSubset(uint64_t start, IContainer* values) {
  const std::scoped_lock lock(Lock());
  ForgetFlags();
  worker_->SetValuesSubset(start, values);
  // A range write only ever raises the count, since rows outside the range still exist.
  RaiseNumberOfRows();
}

void CBulkCompressibleVector::SetProperty(uint32_t property, uint32_t value) {
  const std::scoped_lock lock(Lock());
  worker_->SetProperty(property, value);
}

void CBulkCompressibleVector::InitializeEx(uint64_t newBulkLength, uint64_t beginInitializingHere,
                                           IContainer* initialValue) {
  const std::scoped_lock lock(Lock());
  PrepareWrite();
  worker_->InitializeEx(newBulkLength, beginInitializingHere, initialValue);
  WriteNumberOfRows(newBulkLength);
}

IContainer* CBulkCompressibleVector::GetSequenceRepresentation(uint32_t& representation) {
  const std::scoped_lock lock(Lock());
  // Set before the switch, so the caller learns the representation even when the result is null
  // because there are no parameters.
  representation = representation_;
  switch (representation_) {
    case 0:
      return nullptr;
    case 1:
    case 2:
    case 4: {
      ValueArray parameters;
      // `computed_` may be used here because 1, 2 and 4 are made by creators that are handed it to
      // fill in.
      computed_->GetGenerationParameters(parameters);
      if (parameters.IsEmpty()) return nullptr;
      return CreateContainerWithFlags(parameters, nullptr);
    }
    default:
      ThrowError(kNotImplemented, Status::NotImplemented);
  }
}

void CBulkCompressibleVector::SetNumberOfRows(uint64_t numberOfRows) {
  const std::scoped_lock lock(Lock());
  // Runs before the switch, so a read-only store is reported as such whatever the representation.
  PrepareWrite();
  switch (representation_) {
    case 1:
    case 2:
      // Computed values need no storage, so changing the count alone makes the channel longer or
      // shorter.
      WriteNumberOfRows(numberOfRows);
      return;
    case 0:
      ThrowError(u"cannot set size for explicit channel", Status::NotImplemented);
    case 4:
      ThrowError(u"cannot set size for raw linear channel", Status::NotImplemented);
    default:
      ThrowError(u"cannot set size", Status::NotImplemented);
  }
}

uint32_t CBulkCompressibleVector::GetRawDataType() {
  const std::scoped_lock lock(Lock());
  switch (representation_) {
    case 0:
    case 1:
    case 2:
      return worker_->GetType();
    case 4:
      // For raw linear channels the stored type is asked of the computing worker, as the type of
      // the scaled values can differ from it.
      return computed_->GetRawType();
    default:
      ThrowError(kNotImplemented, Status::NotImplemented);
  }
}

}  // namespace hv::orv
