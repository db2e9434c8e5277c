#pragma once

#include <memory>
#include <string_view>

#include "path/PathToken.hpp"
#include "path/PathTokenIndexer.hpp"

namespace hv::orv {

class IInstance;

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

  /// The instances of `values` (type 40) become the values of the attribute, joined in instance
  /// order; the filter narrows instance values, the index selects within each instance's values.
  /// An empty array stays as it is; any other type throws -1100.
  void Eval(ValueArray& values) override;
  /// Writes the whole value list of the attribute of the one instance in `values`, whatever the
  /// filter and index say: -1502 for no or several instances, -1100 for values that are none.
  void Set(ValueArray& values, IContainer* value) override;

 private:
  /// The values of one bulk after the filter and the index.
  void Narrow(ValueArray& read, IInstance& instance);

  std::u16string_view name_;
  std::u16string_view filter_;
  std::unique_ptr<tPathTokenIndexer> index_;
};

}  // namespace hv::orv
