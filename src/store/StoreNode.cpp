// The store as the start of node paths.
#include <mutex>

#include "orv/Exception.hpp"
#include "path/PathEvaluator.hpp"
#include "store/PersistentKeyWriter.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "values/ValueArray.hpp"

namespace hv::orv {

namespace {

/// The start of a store's paths: the store itself.
void StartAt(ValueArray& values, IStore* store) {
  if (!values.SetStores(1, &store)) ThrowError(u"Out of memory", Status::OutOfMemory);
}

}  // namespace

// The lock is held for the parse, the evaluation and the result container: the tokens reach
// the data cache, the store manager and the wrapper cache.
IContainer* CStore::GetValue(std::u16string_view path) {
  const std::scoped_lock lock(lock_);
  ValueArray values;
  StartAt(values, this);
  PathEvaluator evaluator(GetPluginStore(), values, path);
  return evaluator.Eval();
}

void CStore::SetValue(std::u16string_view path, IContainer* value) {
  const std::scoped_lock lock(lock_);
  ValueArray values;
  StartAt(values, this);
  PathEvaluator evaluator(GetPluginStore(), values, path);
  evaluator.Set(value);
}

void CStore::GetPersistentKey(std::u16string& key) {
  const std::scoped_lock lock(lock_);
  AddressGroupWriter writer;
  writer.AddStore(*this);
  key = std::u16string(writer.GetDocument().view());
}

// No node of the library evaluates paths to objects.
IUnknown* CStore::EvalPath(std::u16string_view /*path*/) {
  throw Exception(std::u16string(), Status::NotImplemented);
}

}  // namespace hv::orv
