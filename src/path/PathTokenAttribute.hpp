#pragma once

#include <memory>
#include <string_view>

#include "path/PathToken.hpp"
#include "path/PathTokenIndexer.hpp"

namespace hv::orv {

/// One name of an attribute chain, "name(filter)[index]": the values of that attribute of every
/// instance reached so far.
class tPathTokenAttribute : public iPathToken {
 public:
  tPathTokenAttribute(vrk::iVrk* context, std::u16string_view name, std::u16string_view filter,
                      std::unique_ptr<tPathTokenIndexer> index) noexcept
      : iPathToken(context), name_(name), filter_(filter), index_(std::move(index)) {}

  std::u16string_view GetAttributeName() const noexcept { return name_; }
  /// Empty when the path has none; without its parentheses.
  std::u16string_view GetFilter() const noexcept { return filter_; }
  /// Null when the path has none.
  const tPathTokenIndexer* GetIndex() const noexcept { return index_.get(); }

 private:
  std::u16string_view name_;
  std::u16string_view filter_;
  std::unique_ptr<tPathTokenIndexer> index_;
};

}  // namespace hv::orv
