#pragma once

#include <memory>

namespace vrk {
class iVrk;
}

namespace hv::orv {

class IContainer;
class ValueArray;

/// One step of a node path's chain. The chain owns its tokens through the `next` links; an index
/// token hangs from the token it follows and is owned by it, never by the chain. Tokens hold
/// ranges of the path text, which must outlive them.
///
/// Destroying a token destroys the rest of its chain in a loop, so that no length of chain
/// deepens the stack.
class iPathToken {
 public:
  iPathToken(const iPathToken&) = delete;
  iPathToken& operator=(const iPathToken&) = delete;
  virtual ~iPathToken();

  /// Replaces the content of `values` by the token's result. Runs under the store lock of the
  /// path's node; after a failure the content is unspecified.
  virtual void Eval(ValueArray& values) = 0;
  /// Writes `value` through the token, `values` being what the tokens before it gave. Only an
  /// attribute can be written: every other token throws -1501.
  virtual void Set(ValueArray& values, IContainer* value);

  /// The store manager's store object of the store in whose lock the path runs.
  vrk::iVrk* GetContext() const noexcept { return context_; }

  iPathToken* GetNext() const noexcept { return next_.get(); }
  /// Replaces the rest of the chain by `next` (the old rest is destroyed).
  void SetNext(std::unique_ptr<iPathToken> next) noexcept;
  /// Puts `token` behind the last token of the chain that `first` begins.
  static void Append(iPathToken& first, std::unique_ptr<iPathToken> token) noexcept;

 protected:
  explicit iPathToken(vrk::iVrk* context) noexcept : context_(context) {}

 private:
  vrk::iVrk* context_;
  std::unique_ptr<iPathToken> next_;
};

}  // namespace hv::orv
