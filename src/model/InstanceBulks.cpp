// An instance's bulks: one new bulk over the values of an attribute or instance attribute,
// chosen by name.
#include <mutex>

#include "datacache/Entity.hpp"
#include "datacache/Instance.hpp"
#include "measurement/BulkAttrib.hpp"
#include "measurement/BulkInstAttrib.hpp"
#include "measurement/BulkLocalColumn.hpp"
#include "measurement/MeasurementModel.hpp"
#include "measurement/ModelLookup.hpp"
#include "model/ClientVersion.hpp"
#include "model/Instance.hpp"
#include "orv/IBulk.hpp"
#include "platform/Collation.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "values/ConversionType.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {

IBulk* CInstance::FindBulk(std::u16string_view attribute) {
  CStore& store = GetStoreRaw();
  std::scoped_lock lock(store.GetLock());
  if (attribute.empty()) return nullptr;
  DataCache::ToInstDa* instance = CheckInstanceAlive();
  store.GetPluginStore()->PrepareInstance(instance);
  // A local column's values are a channel's, read through its value sequence.
  if (IsLocalColumnValues(instance, attribute)) return CreateBulkLocalColumn(store, *this);

  if (const uint32_t index = FindAttributeIndex(*instance->GetMyEntity(), attribute); index != 0) {
    if (platform::EqualIgnoringCase(attribute, kInstanceAttributes)) {
      if (RefusesInstAttrBulk(store.GetEnvironmentId(), store.GetClientOrvVersion())) {
        ThrowError(u"ORV does no longer offer a bulk interface for instance attributes",
                   Status::InvalidPath);
      }
      return CreateBulkAttribInstAttribs(store, *this, index);
    }
    return CreateBulkAttrib(store, *this, index);
  }
  const DataCache::cValTypDa type = instance->GetInstanceAttributeType(attribute);
  if (type == DataCache::cValTypDa{}) return nullptr;
  return CreateBulkInstAttrib(store, *this, attribute, AttributeTypeToContainerType(type));
}

IBulk* CInstance::GetBulk(std::u16string_view attribute) {
  if (IBulk* bulk = FindBulk(attribute)) return bulk;
  std::u16string message = u"Cannot create bulk: attribute ";
  message += attribute;
  message += u" does not exist on entity ";
  // The model never changes while the store lives: its names are read without the lock.
  message += std::u16string_view(CheckInstanceAlive()->GetMyEntity()->GetName());
  ThrowError(message, Status::AttributeNotFound);
}

}  // namespace hv::orv
