/*
 * Lets an instance create, read, write, clear, delete and list values that it keeps under names of
 * its own, beside its entity's attributes. Calls on an existing name first turn it into a position
 * through LocateInstanceAttribute, and use that position within the same call, since an insertion
 * or removal can shift it. Calls that change something refuse a deleted instance first and then
 * run inside Guarded, where an Edits function makes the change; reads go straight to the
 * one-position column. The container pointer can be null, which lookups treat as holding no names.
 */
#include "datacache/InstanceAttributes.hpp"

#include "datacache/Conversion.hpp"
#include "datacache/Edits.hpp"
#include "datacache/Operation.hpp"
#include "platform/Collation.hpp"

namespace DataCache {

// A linear scan in list order: if several names match with case ignored, the lowest position wins.
int64_t InstanceAttributes::Find(std::u16string_view name, bool caseSensitive) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const std::u16string_view candidate = items_[i]->name.view();
    if (caseSensitive ? candidate == name : hv::platform::EqualIgnoringCase(candidate, name)) {
      return static_cast<int64_t>(i);
    }
  }
  return -1;
}

int64_t ToInstDa::FindInstanceAttribute(std::u16string_view name) const {
  return instanceAttributes_ ? instanceAttributes_->Find(name, CaseSensitive()) : -1;
}

cErrCodeDa ToInstDa::LocateInstanceAttribute(std::u16string_view name,
                                             std::size_t& position) const {
  // An empty name is answered without a search, so this code comes back even when the instance
  // does have instance attributes.
  if (name.empty()) return Err::NoInstanceAttributes;
  const int64_t found = FindInstanceAttribute(name);
  if (found < 0) return Err::InstanceAttributeNotFound;
  // Written only on success. A match also proves that the container exists, so after Ok callers
  // dereference it without a null test.
  position = static_cast<std::size_t>(found);
  return Err::Ok;
}

cErrCodeDa ToInstDa::CreateInstanceAttribute(std::u16string_view name, cValTypDa type) {
  if (deleted_) return Err::InstanceDeleted;
  if (name.empty()) return Err::NoInstanceAttributes;
  if (!IsStorable(type)) return Err::PairNotSupported;
  // The same case rule as in later lookups: with case ignored, an existing "Gain" blocks "GAIN",
  // which could otherwise never be reached by name.
  if (FindInstanceAttribute(name) >= 0) return Err::InstanceAttributeExists;
  return Guarded(*structure_, false, [&] {
    Edits::CreateInstanceAttribute(*this, std::make_unique<InstanceAttribute>(String(name), type));
    return Err::Ok;
  });
}

cErrCodeDa ToInstDa::GetInstanceAttribute(std::u16string_view name, void* buffer, cValTypDa type) {
  std::size_t position = 0;
  if (const cErrCodeDa found = LocateInstanceAttribute(name, position); found != Err::Ok) {
    return found;
  }
  const ValueColumn& value = instanceAttributes_->At(position).value;
  // Unset has an error code of its own, and the buffer is left as it was.
  if (!value.IsSet(0)) return Err::InstanceAttributeUnset;
  try {
    const cErrCodeDa status = value.Read(0, 1, buffer, type, structure_->GetConverter(), 1);
    if (status == Err::Ok && type == cValTypDa::Instance) {
      // The instance referred to may have been deleted since the value was written; the caller
      // then gets null together with Ok.
      ToInstDa*& target = static_cast<ToInstDa**>(buffer)[0];
      if (target != nullptr && target->IsDeleted()) target = nullptr;
    }
    return status;
  } catch (const std::bad_alloc&) {
    return Err::OutOfMemory;
  }
}

cErrCodeDa ToInstDa::SetInstanceAttribute(std::u16string_view name, const void* value,
                                          cValTypDa type) {
  if (deleted_) return Err::InstanceDeleted;
  std::size_t position = 0;
  if (const cErrCodeDa found = LocateInstanceAttribute(name, position); found != Err::Ok) {
    return found;
  }
  // The type given at creation stays in force: the new value is converted to it, and its own type
  // is not kept.
  const cValTypDa stored = instanceAttributes_->At(position).value.Type();
  if (stored == cValTypDa::Instance && type == cValTypDa::Instance) {
    const ToInstDa* target = *static_cast<ToInstDa* const*>(value);
    if (const cErrCodeDa live = structure_->CheckLive(target); live != Err::Ok) return live;
  }
  return Guarded(*structure_, false, [&] {
    // Converted into a separate run of one value, so a failed conversion returns before the stored
    // value is touched.
    Values one = MakeValues(stored);
    std::visit([](auto& v) { v.resize(1); }, one);
    const cErrCodeDa converted = std::visit(
        [&](auto& v) {
          return ConvertRun(structure_->GetConverter(), v.data(), stored, value, type, 1);
        },
        one);
    if (converted != Err::Ok) return converted;
    Edits::PutInstanceAttribute(*this, position, std::move(one));
    return Err::Ok;
  });
}

cErrCodeDa ToInstDa::UnSetInstanceAttribute(std::u16string_view name) {
  if (deleted_) return Err::InstanceDeleted;
  std::size_t position = 0;
  if (const cErrCodeDa found = LocateInstanceAttribute(name, position); found != Err::Ok) {
    return found;
  }
  return Guarded(*structure_, false, [&] {
    Edits::UnsetInstanceAttribute(*this, position);
    return Err::Ok;
  });
}

cErrCodeDa ToInstDa::DeleteInstanceAttribute(std::u16string_view name) {
  if (deleted_) return Err::InstanceDeleted;
  std::size_t position = 0;
  if (const cErrCodeDa found = LocateInstanceAttribute(name, position); found != Err::Ok) {
    return found;
  }
  return Guarded(*structure_, false, [&] {
    Edits::DeleteInstanceAttribute(*this, position);
    return Err::Ok;
  });
}

cErrCodeDa ToInstDa::IsSetInstanceAttribute(std::u16string_view name, bool& set) {
  // Cleared up front, so a failed lookup also leaves false here.
  set = false;
  std::size_t position = 0;
  if (const cErrCodeDa found = LocateInstanceAttribute(name, position); found != Err::Ok) {
    return found;
  }
  set = instanceAttributes_->At(position).value.IsSet(0);
  return Err::Ok;
}

cValTypDa ToInstDa::GetInstanceAttributeType(std::u16string_view name) const {
  std::size_t position = 0;
  return LocateInstanceAttribute(name, position) == Err::Ok
             ? instanceAttributes_->At(position).value.Type()
             : cValTypDa{0};
}

cErrCodeDa ToInstDa::ListInstanceAttributes(String* names, uint32_t capacity,
                                            uint32_t& count) const {
  // The full number is reported even if fewer names fit: with 5 attributes and a capacity of 2,
  // two names are copied and `count` is 5. A capacity of 0 therefore asks for the number alone and
  // leaves `names` untouched.
  count = instanceAttributes_ ? static_cast<uint32_t>(instanceAttributes_->Count()) : 0;
  try {
    for (uint32_t i = 0; i < count && i < capacity; ++i) names[i] = instanceAttributes_->At(i).name;
    return Err::Ok;
  } catch (const std::bad_alloc&) {
    return Err::OutOfMemory;
  }
}

}  // namespace DataCache
