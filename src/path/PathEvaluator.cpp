/*
 * Parses a node path into a chain of tokens and runs them in path order on one shared value array,
 * where each finds what the token before it left.
 */
#include "path/PathEvaluator.hpp"

#include "orv/IContainer.hpp"
#include "path/PathParse.hpp"
#include "path/PathToken.hpp"
#include "tfx/ThrowError.hpp"
#include "values/Container.hpp"
#include "values/ValueArray.hpp"

namespace hv::orv {

PathEvaluator::PathEvaluator(vrk::iVrk* context, ValueArray& result, std::u16string_view path)
    : path_(path), result_(&result), context_(context) {
  // A path that nests too deep ends in the same error as a syntax error.
  if (PathParse(context_, path_, chain_) != PathParseResult::Accepted) {
    ThrowError(u"Invalid path", Status::InvalidPath);
  }
}

PathEvaluator::~PathEvaluator() = default;

IContainer* PathEvaluator::Eval() {
  for (iPathToken* token = chain_.get(); token != nullptr; token = token->GetNext()) {
    token->Eval(*result_);
  }
  return CreateContainerWithFlags(*result_, nullptr);
}

void PathEvaluator::Set(IContainer* value) {
  if (value == nullptr) ThrowError(u"Container cannot set", Status::InvalidContainer);
  // A parse that succeeds leaves at least one token.
  iPathToken* token = chain_.get();
  // For "a.b.c" this evaluates a and b and leaves c to be written; for a single name the body
  // never runs.
  for (; token->GetNext() != nullptr; token = token->GetNext()) token->Eval(*result_);
  token->Set(*result_, value);
}

}  // namespace hv::orv
