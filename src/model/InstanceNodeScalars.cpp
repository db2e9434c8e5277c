// An instance's typed scalar values: straight in the data cache where the name allows it, else
// through the node base's path route.
#include <mutex>

#include "datacache/Instance.hpp"
#include "model/Instance.hpp"
#include "model/InstanceNodeDirect.hpp"
#include "store/Store.hpp"
#include "tfx/StringBase.hpp"
#include "tfx/ThrowError.hpp"
#include "util/Timestamp.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {
namespace {

using DataCache::cValTypDa;

/// The first value of `path` as `T` through the direct route, or `fallback`'s when that
/// declines. The store lock is held throughout, the fallback's path route included.
template <class T, class Fallback>
T ReadOr(CInstance& self, std::u16string_view path, cValTypDa type, T value, Fallback fallback) {
  // The lock is taken before the instance is checked and held until the return, so the check, the
  // read and the fallback form one step for other threads that take the same lock.
  CStore& store = self.GetStoreRaw();
  std::scoped_lock lock(store.GetLock());
  // `type` travels beside the bare address of `value`, so `T` and `type` have to describe the same
  // representation. Nothing is caught here: an exception from the liveness check or the direct
  // read reaches the caller, and the fallback does not run.
  if (direct::Read(*store.GetPluginStore(), *self.CheckInstanceAlive(), path, &value, type) ==
      direct::Outcome::Done) {
    return value;
  }
  // Whatever the direct read may have left in `value` is dropped; the fallback's result replaces
  // it entirely.
  return fallback();
}

/// Writes `value` (of `type`) through the direct route, or with `fallback` when that declines.
template <class Fallback>
void WriteOr(CInstance& self, std::u16string_view path, const void* value, cValTypDa type,
             Fallback fallback) {
  CStore& store = self.GetStoreRaw();
  std::scoped_lock lock(store.GetLock());
  vrk::iVrk& plugin = *store.GetPluginStore();
  // Refused before the change is announced and before either route runs, so a read-only store sees
  // neither an announcement nor a write.
  if (plugin.IsReadOnly()) ThrowError(u"store is readonly", Status::StoreReadOnly);
  DataCache::ToInstDa* instance = self.CheckInstanceAlive();
  // Announced ahead of the write and once for both routes, since the choice between them is made
  // only in the next statement.
  plugin.AnnounceChange(instance);
  // Only `Declined` starts the fallback; any other outcome ends the write here. `ReadOr` is
  // stricter and accepts nothing but `Done`.
  if (direct::Write(*instance, path, value, type) == direct::Outcome::Declined) fallback();
}

}  // namespace

uint8_t CInstance::GetScalarUInt8(std::u16string_view path) {
  // The empty value fixes `T` and is the buffer for the direct read. The `CNode::` in the fallback
  // is essential: without it the lambda would call this very method again and recurse without end.
  // The other getters and the setters follow the same pattern.
  return ReadOr(*this, path, cValTypDa::UInt8, uint8_t{},
                [&] { return CNode::GetScalarUInt8(path); });
}
int16_t CInstance::GetScalarInt16(std::u16string_view path) {
  return ReadOr(*this, path, cValTypDa::Int16, int16_t{},
                [&] { return CNode::GetScalarInt16(path); });
}
int32_t CInstance::GetScalarInt32(std::u16string_view path) {
  return ReadOr(*this, path, cValTypDa::Int32, int32_t{},
                [&] { return CNode::GetScalarInt32(path); });
}
int64_t CInstance::GetScalarInt64(std::u16string_view path) {
  return ReadOr(*this, path, cValTypDa::Int64, int64_t{},
                [&] { return CNode::GetScalarInt64(path); });
}
float CInstance::GetScalarFloat32(std::u16string_view path) {
  return ReadOr(*this, path, cValTypDa::Float32, float{},
                [&] { return CNode::GetScalarFloat32(path); });
}
double CInstance::GetScalarFloat64(std::u16string_view path) {
  return ReadOr(*this, path, cValTypDa::Float64, double{},
                [&] { return CNode::GetScalarFloat64(path); });
}
std::u16string CInstance::GetScalarString(std::u16string_view path) {
  // The direct route fills a `tfx::String`, so the fallback converts its result to that type and
  // both routes share the conversion below.
  const tfx::String text = ReadOr(*this, path, cValTypDa::Text, tfx::String(),
                                  [&] { return tfx::String(CNode::GetScalarString(path)); });
  // Copies the characters, so the result does not depend on the local `text`.
  return std::u16string(std::u16string_view(text));
}
orvTime CInstance::GetScalarTime(std::u16string_view path) {
  const util::Timestamp time =
      ReadOr(*this, path, cValTypDa::Time, util::Timestamp::FromWords(0, 0), [&] {
        // The path route delivers an `orvTime`; it is packed into a `Timestamp` so that both
        // routes leave through the same return statement.
        const orvTime t = CNode::GetScalarTime(path);
        return util::Timestamp::FromWords(t.seconds, t.fraction);
      });
  return {time.Fraction(), time.Seconds()};
}

void CInstance::SetScalarUInt8(std::u16string_view path, uint8_t value) {
  // The address of the parameter is enough because `WriteOr` uses it, and runs the fallback,
  // before it returns. The fallback passes on the typed value, not the untyped pointer.
  WriteOr(*this, path, &value, cValTypDa::UInt8, [&] { CNode::SetScalarUInt8(path, value); });
}
void CInstance::SetScalarInt16(std::u16string_view path, int16_t value) {
  WriteOr(*this, path, &value, cValTypDa::Int16, [&] { CNode::SetScalarInt16(path, value); });
}
void CInstance::SetScalarInt32(std::u16string_view path, int32_t value) {
  WriteOr(*this, path, &value, cValTypDa::Int32, [&] { CNode::SetScalarInt32(path, value); });
}
void CInstance::SetScalarInt64(std::u16string_view path, int64_t value) {
  WriteOr(*this, path, &value, cValTypDa::Int64, [&] { CNode::SetScalarInt64(path, value); });
}
void CInstance::SetScalarFloat32(std::u16string_view path, float value) {
  WriteOr(*this, path, &value, cValTypDa::Float32, [&] { CNode::SetScalarFloat32(path, value); });
}
void CInstance::SetScalarFloat64(std::u16string_view path, double value) {
  WriteOr(*this, path, &value, cValTypDa::Float64, [&] { CNode::SetScalarFloat64(path, value); });
}
void CInstance::SetScalarString(std::u16string_view path, std::u16string_view value) {
  // With `cValTypDa::Text` the pointer must lead to a `tfx::String`, the type `GetScalarString`
  // reads into, so the view is converted first. The fallback still gets the caller's view.
  const tfx::String text(value);
  WriteOr(*this, path, &text, cValTypDa::Text, [&] { CNode::SetScalarString(path, value); });
}
void CInstance::SetScalarTime(std::u16string_view path, const orvTime& value) {
  // As with text, the direct route takes the data cache's representation, here a `Timestamp`,
  // while the fallback passes on the caller's `orvTime`.
  const util::Timestamp time = util::Timestamp::FromWords(value.seconds, value.fraction);
  WriteOr(*this, path, &time, cValTypDa::Time, [&] { CNode::SetScalarTime(path, value); });
}

}  // namespace hv::orv
