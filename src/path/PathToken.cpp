#include "path/PathToken.hpp"

#include <utility>

#include "tfx/ThrowError.hpp"

namespace hv::orv {

iPathToken::~iPathToken() {
  // Each step detaches the following token before the current one goes, so every destructor
  // below this one finds its own link empty.
  std::unique_ptr<iPathToken> rest = std::move(next_);
  while (rest) rest = std::move(rest->next_);
}

void iPathToken::Set(ValueArray& /*values*/, IContainer* /*value*/) {
  ThrowError(u"This path is not an LValue", Status::PathNotWritable);
}

void iPathToken::SetNext(std::unique_ptr<iPathToken> next) noexcept { next_ = std::move(next); }

void iPathToken::Append(iPathToken& first, std::unique_ptr<iPathToken> token) noexcept {
  iPathToken* last = &first;
  while (last->next_) last = last->next_.get();
  last->next_ = std::move(token);
}

}  // namespace hv::orv
