/*
 * Manages the channels of a measurement where each one is a measurement quantity with a local
 * column and no submatrix. It keeps no name map: each lookup by name scans the measurement's
 * quantities in the store, so changes made elsewhere are seen at once, at a cost that grows with
 * the number of channels. State held between calls is the store, the measurement and the entity
 * for new channels. `GetBulkByName` calls other public methods under the store lock, which must
 * admit the same thread again.
 */
#include "measurement/MatrixVectors.hpp"

#include <mutex>

#include "datacache/Instance.hpp"
#include "measurement/BulkLocalColumn.hpp"
#include "measurement/MatrixChannels.hpp"
#include "measurement/MeasurementModel.hpp"
#include "model/Instance.hpp"
#include "orv/Exception.hpp"
#include "orv/IBulk.hpp"
#include "orv/IEntity.hpp"
#include "orv/INode.hpp"
#include "orv/Query.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {
namespace {

constexpr uint16_t kVectorMatrixType = 3;

}  // namespace

CMatrixVectors::CMatrixVectors(CStore& store, CInstance& measurement)
    : store_(&store), measurement_(&measurement) {}

IBulk* CMatrixVectors::GetBulk(IInstance* channel) {
  const std::scoped_lock lock(store_->GetLock());
  // A null result covers whatever does not offer the node interface; it is refused before the
  // first use of `node`.
  const tInterfacePtr<INode> node = Query<INode>(channel);
  if (!node) ThrowError(u"channel not set", Status::InvalidChannel);
  // Refused before its local column is read, which would take the other store's lock inside
  // this one's: two threads doing so in turn would wait for each other.
  const CInstance* const wrapper = CInstance::From(channel);
  // A channel that is not one of this library's wrappers has no store to compare here and passes
  // on; the test on its local column below still applies to it.
  if (wrapper != nullptr && &wrapper->GetStoreRaw() != store_.Get()) {
    ThrowError(u"Not a valid measurement quantity", Status::InvalidChannel);
  }
  // The adopted reference keeps the local column alive until the bulk has been made.
  const auto column = tInterfacePtr<IInstance>::Adopt(node->GetInstance(names::kLocalColumns));
  CInstance* localColumn = CInstance::From(column.Get());
  if (localColumn == nullptr) ThrowError(u"channel has no local column", Status::InvalidChannel);
  // The bulk works on the local column under this store's lock and through its store object.
  if (&localColumn->GetStoreRaw() != store_.Get()) {
    ThrowError(u"Not a valid measurement quantity", Status::InvalidChannel);
  }
  return CreateExplicitBulkLocalColumn(*store_, *localColumn);
}

IBulk* CMatrixVectors::GetBulkByName(std::u16string_view channelName) {
  const std::scoped_lock lock(store_->GetLock());
  // Takes over the reference that `GetChannel` returns, so it is released even if `GetBulk`
  // throws.
  const auto channel = tInterfacePtr<IInstance>::Adopt(GetChannel(channelName));
  return GetBulk(channel.Get());
}

uint16_t CMatrixVectors::GetMatrixType() { return kVectorMatrixType; }

bool CMatrixVectors::DoesChannelExist(std::u16string_view channelName) {
  const std::scoped_lock lock(store_->GetLock());
  // Tests for presence without wrapping the quantity, so there is no reference to release.
  return FindMeasurementQuantityByName(*measurement_->CheckInstanceAlive(), channelName) != nullptr;
}

IInstance* CMatrixVectors::GetChannel(std::u16string_view channelName) {
  const std::scoped_lock lock(store_->GetLock());
  return GetChannelByName(*store_, *measurement_, channelName);
}

IInstance* CMatrixVectors::CreateChannel(std::u16string_view channelName, uint32_t type) {
  const std::scoped_lock lock(store_->GetLock());
  // Names are compared ignoring case, so "speed" is refused while "Speed" exists. Lookup and
  // creation share one hold of the lock, which keeps another thread from taking the name in
  // between.
  if (FindMeasurementQuantityByName(*measurement_->CheckInstanceAlive(), channelName) != nullptr) {
    ThrowError(u"a channel with this name already exists", Status::InvalidChannelName);
  }
  return CreateChannelInstances(channelName, type);
}

void CMatrixVectors::DeleteChannel(IInstance* channel) {
  const std::scoped_lock lock(store_->GetLock());
  if (CInstance::From(channel) == nullptr) ThrowError(u"channel not set", Status::InvalidChannel);
  // The quantity owns its local column, so one deletion removes the whole channel.
  measurement_->DeleteChild(names::kMeasurementQuantities, channel);
}

void CMatrixVectors::SetProperty(uint32_t /*property*/, uint32_t /*value*/) {
  // This matrix has no properties: whatever number is passed, the call fails and changes nothing.
  ThrowError(u"", Status::NotImplemented);
}

IInstance* CMatrixVectors::GetOrCreateChannel(std::u16string_view channelName, uint32_t type) {
  const std::scoped_lock lock(store_->GetLock());
  if (ToInstDa* quantity =
          FindMeasurementQuantityByName(*measurement_->CheckInstanceAlive(), channelName)) {
    // The existing quantity is returned with a new reference for the caller, and `type` plays no
    // part.
    return store_->WrapInstDa(quantity);
  }
  return CreateChannelInstances(channelName, type);
}

void CMatrixVectors::RenameChannel(IInstance* channel, std::u16string_view newName) {
  const std::scoped_lock lock(store_->GetLock());
  CInstance* renamed = CInstance::From(channel);
  if (renamed == nullptr) ThrowError(u"channel not set", Status::InvalidChannel);
  RefuseEmptyChannelName(newName);
  if (ToInstDa* holder =
          FindMeasurementQuantityByName(*measurement_->CheckInstanceAlive(), newName)) {
    // The channel's own name, perhaps in other case, is left as it stands.
    if (holder == renamed->CheckInstanceAlive()) return;
    ThrowError(u"cannot rename because channel name is already in use", Status::InvalidChannelName);
  }
  renamed->SetScalarString(names::kName, newName);
}

void CMatrixVectors::SetEntityOfToBeCreatedChannels(IEntity* entity) {
  const std::scoped_lock lock(store_->GetLock());
  // Assigned after the check has passed, so a refused entity leaves the earlier one in force. Null
  // goes back to having no particular entity.
  channelEntity_ = CheckChannelEntity(*measurement_, entity);
}

IInstance* CMatrixVectors::CreateChannelInstances(std::u16string_view name, uint32_t type) {
  RefuseEmptyChannelName(name);
  // Stands outside the `try`: if this call fails, there is no quantity yet that the handler could
  // delete.
  auto quantity = tInterfacePtr<IInstance>::Adopt(
      measurement_->CreateConcreteChild(names::kMeasurementQuantities, channelEntity_.Get()));
  try {
    const auto column =
        tInterfacePtr<IInstance>::Adopt(quantity->CreateChild(names::kLocalColumns));
    const tInterfacePtr<INode> columnNode = Query<INode>(column.Get());
    DescribeNewChannel(*Query<INode>(quantity.Get()), *columnNode, name, type);
    // Written last and in text form; the shared `DescribeNewChannel` leaves this attribute to the
    // matrix.
    columnNode->SetScalarString(u"sequence_representation", u"explicit");
  } catch (const Exception&) {
    // The local column goes with the quantity that owns it.
    measurement_->DeleteChild(names::kMeasurementQuantities, quantity.Get());
    // The caller still gets the first error, but the half-made channel is gone and its name is
    // free for another attempt.
    throw;
  }
  // Gives the reference to the caller. Without `Detach`, the local pointer would release it on
  // return.
  return quantity.Detach();
}

}  // namespace hv::orv
