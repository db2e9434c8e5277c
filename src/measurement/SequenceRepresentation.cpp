// Converting a channel of a compressible-vector matrix from one sequence representation to
// another: the stored description is rewritten, then the bulk's worker replaced.
#include <algorithm>
#include <mutex>

#include "datacache/Entity.hpp"
#include "datacache/Instance.hpp"
#include "measurement/BulkCompVectBulk.hpp"
#include "measurement/BulkCompVectWorker.hpp"
#include "measurement/ImplicitWorker.hpp"
#include "measurement/MeasurementModel.hpp"
#include "model/Instance.hpp"
#include "orv/IContainer.hpp"
#include "orv/Status.hpp"
#include "orv/ValueType.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "values/Container.hpp"
#include "values/ConversionType.hpp"
#include "values/ValueArray.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {

using DataCache::cValTypDa;

namespace {

constexpr uint32_t kExplicit = 0;
constexpr uint32_t kImplicitConstant = 1;
constexpr uint32_t kImplicitLinear = 2;
constexpr uint32_t kRawLinear = 4;
// Accepted as a request but not written to the store: SetSequenceRepresentation records
// kImplicitLinear (2) in its place.
constexpr uint32_t kImplicitLinearTemporary = 1026;
/// The one environment that may ask for the temporary implicit-linear conversion.
constexpr uint32_t kTemporaryImplicitEnvironment = 100;

[[noreturn]] void RefuseConversion() {
  ThrowError(u"this conversion is not implemented", Status::NotImplemented);
}

bool IsImplicit(uint32_t representation) noexcept {
  return representation == kImplicitConstant || representation == kImplicitLinear;
}

/// Whether the table of conversions accepts `current` to `requested`.
bool IsAccepted(uint32_t current, uint32_t requested) noexcept {
  // The first matching test decides, so explicit can be reached from anything and can lead to
  // anything. From implicit constant (1) to raw linear (4) the third test returns false; from raw
  // linear (4) to implicit linear (2) the fourth does. Between those two families a channel has to
  // be made explicit first.
  if (requested == kExplicit) return true;
  if (current == kExplicit) return true;
  if (IsImplicit(current)) return IsImplicit(requested) || requested == kImplicitLinearTemporary;
  if (current == kRawLinear) return requested == kRawLinear;
  return false;
}

/// The library's container with at least `needed` values of a type a computed channel can use,
/// else refused before anything is changed.
CContainer& UsableParameters(IContainer* parameters, uint32_t needed) {
  // A null pointer and an IContainer of another implementation both come out of the cast as null
  // and are refused like a container that is too short. With `needed` 2, a container of one value
  // gives InvalidArgument.
  auto* own = dynamic_cast<CContainer*>(parameters);
  if (own == nullptr || own->Size() < needed) {
    ThrowError(u"too few generation parameters for this sequence representation",
               Status::InvalidArgument);
  }
  if (!IsImplicitStoredType(own->GetType())) {
    ThrowError(u"datatype does not support implicity", Status::BulkReadFailed);
  }
  return *own;
}

/// "number_of_rows" := 0 on the submatrix.
void ClearNumberOfRows(DataCache::ToInstDa& submatrix) {
  // Index 0 means that the submatrix has no such attribute, and the step is skipped. The status of
  // the write is discarded, so an error status here does not stop the conversion.
  const uint32_t index = submatrix.GetChannelIndex(u"number_of_rows");
  if (index != 0) (void)submatrix.SetValI(index, 0, 1, 1);
}

void ClearGenerationParameters(DataCache::ToInstDa& localColumn) {
  (void)localColumn.SetChannelLength(names::kGenerationParameters, 0);
}

}  // namespace

/// Deletes the value sequence that the local column's "values" refers to.
void RemoveValueSequence(vrk::iVrk& storeObject, DataCache::ToInstDa& localColumn) {
  // Without the attribute, or without a reference in it, there is nothing to remove, so a column
  // that has no value sequence may be passed too.
  const uint32_t index = localColumn.GetMyEntity()->GetAttributeIndex(names::kValues);
  if (index == 0 || localColumn.CountValues(index) == 0) return;
  // Starts as null because the status of the read is dropped: if the read delivers no instance,
  // the reference is still cleared and the deletion below is skipped.
  DataCache::ToInstDa* sequence = nullptr;
  (void)localColumn.GetVal(index, 1, 1, &sequence, cValTypDa::Instance);
  // The column lets go of the sequence before the instance is deleted, so that it is not left
  // referring to a deleted one. A failure here throws while the sequence still exists.
  if (localColumn.SetChannelLength(index, 0) != DataCache::Err::Ok) {
    ThrowError(u"Cannot create value sequence", Status::BulkWriteFailed);
  }
  if (sequence != nullptr) {
    storeObject.AnnounceChange(sequence);
    storeObject.DeleteInstance(sequence, true, true, true);
  }
}

namespace {

/// The parameters become the values of a new value sequence of their own type, so that an Int16
/// channel made implicit with the increment 0.01 keeps 0.01.
void StoreImplicitParameters(vrk::iVrk& storeObject, DataCache::ToInstDa& localColumn,
                             CContainer& parameters) {
  RemoveValueSequence(storeObject, localColumn);
  const uint32_t type = parameters.GetType();
  DataCache::ToInstDa* sequence = storeObject.GetValueInstance(&localColumn, type);
  if (sequence == nullptr) ThrowError(u"Cannot create value sequence", Status::BulkWriteFailed);
  // At most two values are kept: a container of one stores one, a container of five stores its
  // first two.
  const auto count = static_cast<int32_t>(std::min<uint32_t>(parameters.Size(), 2));
  if (sequence->SetVal(names::kValues, 1, count, parameters.GetCheckedData(type),
                       ToConversionType(type)) != DataCache::Err::Ok) {
    ThrowError(u"Cannot create value sequence", Status::BulkWriteFailed);
  }
}

}  // namespace

// Runs in three phases under the lock: the checks that can refuse the request, the rewriting of
// the stored description, and the replacement of the worker. New checks belong in the first phase,
// where a refusal still leaves the description as it was.
void CBulkCompressibleVector::SetSequenceRepresentation(IContainer* parameters,
                                                        uint32_t requested) {
  const std::scoped_lock lock(Lock());
  PrepareWrite();
  const uint32_t current = representation_;
  // An explicit channel asked to be explicit keeps its worker, and `parameters` is not looked at.
  if (current == kExplicit && requested == kExplicit) return;
  if (requested != kExplicit && !IsImplicit(requested) && requested != kRawLinear &&
      requested != kImplicitLinearTemporary) {
    ThrowError(u"this sequence representationt is not implemented", Status::NotImplemented);
  }
  if (requested == kImplicitLinearTemporary &&
      Store().GetEnvironmentId() != kTemporaryImplicitEnvironment) {
    ThrowError(u"implicit linear temp only for Vardadata", Status::NotImplemented);
  }
  if (!IsAccepted(current, requested)) RefuseConversion();

  // Everything the new worker needs is checked before the store is touched.
  CContainer* given = nullptr;
  if (IsImplicit(requested) || requested == kImplicitLinearTemporary) {
    given = &UsableParameters(parameters, 1);
  } else if (requested == kRawLinear) {
    given = &UsableParameters(parameters, 2);
    // The type that matters is that of the stored numbers, not of the scaled result. A channel
    // that is already raw linear gets it from the computed bulk; otherwise the current worker's
    // type is the raw type.
    const uint32_t rawType = current == kRawLinear ? computed_->GetRawType() : worker_->GetType();
    if (!IsImplicitStoredType(rawType)) {
      ThrowError(u"raw type does not support scaling", Status::BulkReadFailed);
    }
  }

  vrk::iVrk& storeObject = *Store().GetPluginStore();
  DataCache::ToInstDa& column = *localColumn_->CheckInstanceAlive();
  DataCache::ToInstDa& submatrix = *submatrix_->CheckInstanceAlive();
  // The representation to record equals the request, except for the temporary one: 1026 is stored
  // as 2.
  uint32_t stored = requested;
  switch (requested) {
    case kExplicit:
      // The value sequence of an implicit channel holds parameters, not row values, so it is
      // removed. Coming from raw linear, the sequence holds the raw values and stays; just the
      // generation parameters go.
      if (IsImplicit(current)) {
        RemoveValueSequence(storeObject, column);
        ClearNumberOfRows(submatrix);
      }
      ClearGenerationParameters(column);
      break;
    case kImplicitConstant:
    case kImplicitLinear:
      StoreImplicitParameters(storeObject, column, *given);
      ClearGenerationParameters(column);
      ClearNumberOfRows(submatrix);
      break;
    case kRawLinear:
      // The stored values are left as they are: the channel is declared as double, the type of the
      // scaled result, and the factors are kept as generation parameters beside the raw numbers.
      channel_->SetScalarString(u"datatype", u"DT_DOUBLE");
      localColumn_->SetValue(names::kGenerationParameters, given);
      break;
    default: {  // the temporary implicit-linear request
      // Unlike StoreImplicitParameters, this path writes the parameters through the bulk of the
      // column's values, from position 0, instead of deleting the sequence and making a new one.
      const auto values = tInterfacePtr<IBulk>::Adopt(localColumn_->GetBulk(names::kValues));
      values->SetValuesSubset(0, given);
      ClearGenerationParameters(column);
      ClearNumberOfRows(submatrix);
      stored = kImplicitLinear;
      break;
    }
  }
  const uint32_t index = column.GetChannelIndex(u"sequence_representation");
  if (index != 0) (void)column.SetValI(index, static_cast<int32_t>(stored), 1, 1);
  // Comes last, after the description has been rewritten, and takes the recorded code: for a
  // request of 1026 the worker is created for 2.
  CreateWorkerBulk(stored);
}

}  // namespace hv::orv
