#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "path/PathToken.hpp"
#include "path/PathTokenIndexer.hpp"

namespace hv::orv {

/// How an entity selector asks the store manager: "#" for the entity and its subtypes, "##" for
/// the entity alone.
enum class PathSearchMode : uint32_t { WithSubtypes = 0, EntityOnly = 1 };

/// The entity selector that opens a store path, "/#entity(filter)[index]": the instances of the
/// entity in each store reached so far.
class tPathTokenInstList : public iPathToken {
 public:
  tPathTokenInstList(vrk::iVrk* context, std::u16string_view entity, std::u16string_view filter,
                     PathSearchMode mode, std::unique_ptr<tPathTokenIndexer> index) noexcept
      : iPathToken(context),
        entity_(entity),
        filter_(filter),
        mode_(mode),
        index_(std::move(index)) {}

  /// As written in the path: neither tested nor converted.
  std::u16string_view GetEntityName() const noexcept { return entity_; }
  /// Empty when the path has none; without its parentheses.
  std::u16string_view GetFilter() const noexcept { return filter_; }
  PathSearchMode GetMode() const noexcept { return mode_; }
  /// Null when the path has none.
  const tPathTokenIndexer* GetIndex() const noexcept { return index_.get(); }

  /// The stores of `values` (type 41) become the instances of the entity that they hold, found
  /// by the store manager's query, store after store; anything else throws -1503. An index of
  /// the leading positions only ("[0]", "[0..4]") limits the query instead of being applied.
  void Eval(ValueArray& values) override;

 private:
  std::u16string_view entity_;
  std::u16string_view filter_;
  PathSearchMode mode_;
  std::unique_ptr<tPathTokenIndexer> index_;
};

}  // namespace hv::orv
