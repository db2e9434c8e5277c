/*
 * Manages the channels of a measurement where each one consists of a measurement quantity, its
 * local column and a submatrix. Operations that look up or change names first call
 * `BuildChannelNameMap`, then work on the map and the store together, writing the store before the
 * map. Quantity and submatrix are separate children of the measurement, so creating, undoing and
 * deleting a channel must handle both. Public methods call one another while holding the store
 * lock, which therefore has to admit the same thread again.
 */
#include "measurement/MatrixCompressibleVectors.hpp"

#include <mutex>

#include "datacache/Instance.hpp"
#include "measurement/BulkCompVect.hpp"
#include "measurement/MatrixChannels.hpp"
#include "measurement/MeasurementModel.hpp"
#include "model/Instance.hpp"
#include "orv/Exception.hpp"
#include "orv/IBulk.hpp"
#include "orv/IEntity.hpp"
#include "orv/INode.hpp"
#include "orv/Query.hpp"
#include "platform/NameCaseFold.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {
namespace {

constexpr uint16_t kCompressibleVectorMatrixType = 2;
// Written as a number to the local column's sequence representation, whereas `CMatrixVectors`
// writes the text form.
constexpr int32_t kExplicit = 0;
constexpr std::u16string_view kSubmatrix = u"submatrix";

}  // namespace

// No channel is read here; the name map stays empty until an operation first needs it.
CMatrixCompressibleVectors::CMatrixCompressibleVectors(CStore& store, CInstance& measurement)
    : store_(&store), measurement_(&measurement) {}

IBulk* CMatrixCompressibleVectors::GetBulk(IInstance* channel) {
  const std::scoped_lock lock(store_->GetLock());
  CInstance* quantity = CInstance::From(channel);
  if (quantity == nullptr) {
    ThrowError(u"instance for bulk is not a measurement", Status::InvalidChannel);
  }
  // The bulk wraps the channel's local column and submatrix in this store, which another
  // store's instances must never be.
  if (&quantity->GetStoreRaw() != store_.Get()) {
    ThrowError(u"Not a valid measurement quantity", Status::InvalidChannel);
  }
  // Passes all property bits as they stand now, including the one for duplicate names.
  return CreateBulkCompressibleVector(*store_, *quantity, properties_);
}

IBulk* CMatrixCompressibleVectors::GetBulkByName(std::u16string_view channelName) {
  const std::scoped_lock lock(store_->GetLock());
  // `GetChannel` returns a reference for its caller. Adopting it here releases it on return, also
  // when making the bulk throws.
  const auto channel = tInterfacePtr<IInstance>::Adopt(GetChannel(channelName));
  return GetBulk(channel.Get());
}

// Returns a constant and touches no shared state, so it needs no lock.
uint16_t CMatrixCompressibleVectors::GetMatrixType() { return kCompressibleVectorMatrixType; }

bool CMatrixCompressibleVectors::DoesChannelExist(std::u16string_view channelName) {
  const std::scoped_lock lock(store_->GetLock());
  BuildChannelNameMap();
  return channels_.contains(platform::FoldNameCase(channelName));
}

IInstance* CMatrixCompressibleVectors::GetChannel(std::u16string_view channelName) {
  const std::scoped_lock lock(store_->GetLock());
  BuildChannelNameMap();
  const auto found = channels_.find(platform::FoldNameCase(channelName));
  if (found == channels_.end()) ThrowError(u"channel not found", Status::NoData);
  // The temporary copy adds a reference and `Detach` gives that one to the caller; the map keeps
  // its own.
  return tInterfacePtr<IInstance>(found->second).Detach();
}

IInstance* CMatrixCompressibleVectors::CreateChannel(std::u16string_view channelName,
                                                     uint32_t type) {
  const std::scoped_lock lock(store_->GetLock());
  BuildChannelNameMap();
  // With the duplicate bit set, "Speed" can be created although "speed" exists. An empty name is
  // refused later, in `CreateChannelInstances`.
  if (!AllowsDuplicateNames() && channels_.contains(platform::FoldNameCase(channelName))) {
    ThrowError(u"a channel with this name already exists", Status::InvalidChannelName);
  }
  return CreateChannelInstances(channelName, type);
}

void CMatrixCompressibleVectors::DeleteChannel(IInstance* channel) {
  const std::scoped_lock lock(store_->GetLock());
  BuildChannelNameMap();
  CInstance* quantity = CInstance::From(channel);
  if (quantity == nullptr) ThrowError(u"channel not set", Status::InvalidChannel);
  // Read first, so that a channel without local column or submatrix is left whole.
  const auto submatrix =
      tInterfacePtr<IInstance>::Adopt(quantity->GetInstance(u"local_columns.submatrix"));
  measurement_->DeleteChild(names::kMeasurementQuantities, channel);
  // The submatrix belongs to the measurement and not to the quantity, so deleting the quantity
  // does not remove it. This call needs the pointer read above, since the path to it runs through
  // the quantity.
  measurement_->DeleteChild(names::kSubmatrices, submatrix.Get());
  ForgetChannel(channel);
}

void CMatrixCompressibleVectors::SetProperty(uint32_t property, uint32_t value) {
  const std::scoped_lock lock(store_->GetLock());
  // The value must equal one single bit: 0x6 matches no case and is refused, although both of its
  // bits are known.
  switch (property) {
    case kBulkProperty2:
    case kBulkProperty4:
    case kAllowDuplicateNames:
      // Other bits are kept. From 0x2, switching on 0x8 gives 0xA, and then switching off 0x2
      // leaves 0x8.
      properties_ = value != 0 ? properties_ | property : properties_ & ~property;
      return;
    default:
      ThrowError(u"property not implemented", Status::NotImplemented);
  }
}

IInstance* CMatrixCompressibleVectors::GetOrCreateChannel(std::u16string_view channelName,
                                                          uint32_t type) {
  const std::scoped_lock lock(store_->GetLock());
  BuildChannelNameMap();
  if (const auto found = channels_.find(platform::FoldNameCase(channelName));
      found != channels_.end()) {
    // An existing channel is returned as it is; `type` is not compared with its datatype.
    return tInterfacePtr<IInstance>(found->second).Detach();
  }
  return CreateChannelInstances(channelName, type);
}

void CMatrixCompressibleVectors::RenameChannel(IInstance* channel, std::u16string_view newName) {
  const std::scoped_lock lock(store_->GetLock());
  CInstance* renamed = CInstance::From(channel);
  if (renamed == nullptr) ThrowError(u"channel not set", Status::InvalidChannel);
  RefuseEmptyChannelName(newName);
  BuildChannelNameMap();
  const std::u16string key = platform::FoldNameCase(newName);
  bool nameIsFree = true;
  if (const auto holder = channels_.find(key); holder != channels_.end()) {
    // The channel's own name, perhaps in other case, is left as it stands.
    if (holder->second.Get() == channel) return;
    if (!AllowsDuplicateNames()) {
      ThrowError(u"cannot rename because channel name is already in use",
                 Status::InvalidChannelName);
    }
    nameIsFree = false;
  }
  // Written before the map changes: a refused write leaves the channel under its old name.
  renamed->SetScalarString(names::kName, newName);
  // Forgetting the channel releases the map's reference; this one keeps the wrapper alive until it
  // is mapped again.
  const tInterfacePtr<IInstance> kept(channel);
  ForgetChannel(channel);
  // A name that another channel holds stays with that one: this channel is then mapped under
  // no name.
  if (nameIsFree) channels_.emplace(key, kept);
}

void CMatrixCompressibleVectors::SetEntityOfToBeCreatedChannels(IEntity* entity) {
  const std::scoped_lock lock(store_->GetLock());
  // Applies to channels created from now on, and null clears it. If the check throws, the earlier
  // entity stays in place.
  channelEntity_ = CheckChannelEntity(*measurement_, entity);
}

void CMatrixCompressibleVectors::BuildChannelNameMap() {
  if (mapBuilt_) return;
  mapBuilt_ = true;
  for (NamedQuantity& channel : ReadNamedQuantities(*measurement_->CheckInstanceAlive())) {
    // The entry is made with an empty pointer first, and the quantity is wrapped just when the key
    // is new. For "Speed" followed by "speed", the second finds the key taken and costs no
    // wrapper.
    auto [place, inserted] = channels_.try_emplace(platform::FoldNameCase(channel.name));
    if (inserted)
      place->second = tInterfacePtr<IInstance>::Adopt(store_->WrapInstDa(channel.quantity));
  }
}

IInstance* CMatrixCompressibleVectors::CreateChannelInstances(std::u16string_view name,
                                                              uint32_t type) {
  // Comes before anything is created, so a refused name leaves nothing to undo.
  RefuseEmptyChannelName(name);
  // Both pointers live outside the `try` so that the handler can tell from them how far creation
  // got.
  tInterfacePtr<IInstance> quantity;
  tInterfacePtr<IInstance> submatrix;
  try {
    quantity = tInterfacePtr<IInstance>::Adopt(
        measurement_->CreateConcreteChild(names::kMeasurementQuantities, channelEntity_.Get()));
    submatrix = tInterfacePtr<IInstance>::Adopt(measurement_->CreateChild(names::kSubmatrices));
    const auto column =
        tInterfacePtr<IInstance>::Adopt(quantity->CreateChild(names::kLocalColumns));
    // Links the column to the submatrix. `DeleteChannel` later finds the submatrix through this
    // link.
    column->AddChild(kSubmatrix, submatrix.Get());

    const tInterfacePtr<INode> columnNode = Query<INode>(column.Get());
    DescribeNewChannel(*Query<INode>(quantity.Get()), *columnNode, name, type);
    columnNode->SetScalarInt32(u"sequence_representation", kExplicit);
    Query<INode>(submatrix.Get())->SetScalarString(names::kName, name);

    // With duplicate names allowed, a name already mapped stays with its first channel.
    channels_.try_emplace(platform::FoldNameCase(name), quantity);
  } catch (const Exception&) {
    // The local column goes with the quantity that owns it.
    if (quantity) measurement_->DeleteChild(names::kMeasurementQuantities, quantity.Get());
    // Still empty if creating the quantity or the submatrix itself failed, in which case there is
    // none to delete.
    if (submatrix) measurement_->DeleteChild(names::kSubmatrices, submatrix.Get());
    throw;
  }
  return quantity.Detach();
}

// Searches by pointer and not by name, because `RenameChannel` calls this after the store already
// holds the new name, while the map key is still the old one. A channel that is not mapped leaves
// the map unchanged.
void CMatrixCompressibleVectors::ForgetChannel(const IInstance* channel) {
  for (auto entry = channels_.begin(); entry != channels_.end(); ++entry) {
    // Erasing invalidates the iterator, so the loop must end right after it.
    if (entry->second.Get() == channel) {
      channels_.erase(entry);
      return;
    }
  }
}

}  // namespace hv::orv
