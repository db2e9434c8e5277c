#pragma once

#include <memory>
#include <string_view>

namespace vrk {
class iVrk;
}

namespace hv::orv {

class IContainer;
class IStore;
class ValueArray;
class iPathToken;

/// Evaluates one node path for one `GetValue` or `SetValue` call of a node. The node builds it on
/// the stack with its store lock held, for the whole life of the object: the tokens call the data
/// cache, the store manager and the wrapper cache.
///
/// `result` holds the start node: one store (type 41) for a store, one instance (type 40) for an
/// instance. Evaluation replaces its content step by step; after a failure the content is
/// unspecified and the caller discards it. `path` must stay unchanged while the object lives: the
/// tokens hold ranges of it.
class PathEvaluator {
 public:
  /// Parses `path`; a text that is no node path throws -1500 (the lexer's refusals keep their
  /// own messages). `context` is the store manager's store object of the locked store.
  PathEvaluator(vrk::iVrk* context, ValueArray& result, std::u16string_view path);
  ~PathEvaluator();
  PathEvaluator(const PathEvaluator&) = delete;
  PathEvaluator& operator=(const PathEvaluator&) = delete;

  /// Runs every token on the result array and hands its content to a new container without
  /// flags, so every value counts as valid. The caller owns the returned reference.
  IContainer* Eval();

  /// Runs every token but the last, then lets the last one write `value`. Only an attribute
  /// can be written, and then the whole value list: the filter and index of the last name
  /// are not applied. A null `value` throws -1013.
  void Set(IContainer* value);

 private:
  std::u16string_view path_;
  ValueArray* result_;
  std::unique_ptr<iPathToken> chain_;
  vrk::iVrk* context_;
};

/// Keeps those instances of `values` (type 40) that match `filter`, in the order the store
/// manager's filter leaves them, asked through `store` with its filter language. Nothing changes
/// when either is empty; null slots are dropped, as they match nothing. Instances that are gone
/// throw -1600; values that are no instances of the store's data cache (instance attributes
/// shown as instances) throw -1503 rather than pass unfiltered. Call with the store lock held.
void FilterInstanceValues(IStore* store, ValueArray& values, std::u16string_view filter);

}  // namespace hv::orv
