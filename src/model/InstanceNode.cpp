// The node face of an instance: its values read and written by node path, starting from it.
#include <mutex>

#include "model/ClientVersion.hpp"
#include "model/Instance.hpp"
#include "path/PathEvaluator.hpp"
#include "store/PersistentKeyWriter.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "values/ValueArray.hpp"

namespace hv::orv {
namespace {

/// The path that older clients of one environment use to list the instance attributes' names;
/// compared exactly, as they send it.
constexpr std::u16string_view kInstAttrNamesPath = u"instance_attributes.name";

/// An array that holds this instance, the start of a path.
void StartAt(ValueArray& start, IInstance* self) {
  if (!start.SetInstances(1, &self)) ThrowError(u"Out of memory", Status::OutOfMemory);
}

}  // namespace

IContainer* CInstance::GetValue(std::u16string_view path) {
  CStore& store = GetStoreRaw();
  std::scoped_lock lock(store.GetLock());
  if (path == kInstAttrNamesPath &&
      AnswersInstAttrNamesPath(store.GetEnvironmentId(), store.GetClientOrvVersion())) {
    return GetInstanceAttributes();
  }
  ValueArray values;
  StartAt(values, this);
  PathEvaluator evaluator(store.GetPluginStore(), values, path);
  return evaluator.Eval();
}

void CInstance::SetValue(std::u16string_view path, IContainer* value) {
  CStore& store = GetStoreRaw();
  std::scoped_lock lock(store.GetLock());
  ValueArray values;
  StartAt(values, this);
  PathEvaluator evaluator(store.GetPluginStore(), values, path);
  evaluator.Set(value);
}

void CInstance::GetPersistentKey(std::u16string& key) {
  const std::scoped_lock lock(GetStoreRaw().GetLock());
  AddressGroupWriter writer;
  writer.AddInstance(*this);
  key = std::u16string(writer.GetDocument().view());
}

}  // namespace hv::orv
