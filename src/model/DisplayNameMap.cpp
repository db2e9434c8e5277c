#include "model/DisplayNameMap.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

namespace hv::orv {
namespace {

bool OrdinalLess(const tfx::String& a, const tfx::String& b) { return a.compare(b) < 0; }

bool NoCaseLess(const tfx::String& a, const tfx::String& b) { return tfx::LessNoCase(a, b); }

/// Makes `index` the positions 0 to `count` - 1, ordered by the keys that `keyOf` gives them;
/// among equal keys the pair added first comes first, so that it is the one found.
template <class Less, class KeyOf>
void BuildIndex(std::vector<uint32_t>& index, std::size_t count, Less less, KeyOf keyOf) {
  index.resize(count);
  std::iota(index.begin(), index.end(), uint32_t{0});
  std::ranges::stable_sort(index, less, keyOf);
}

/// The first position in `index` whose key equals `key` exactly, including case; else null.
/// Keys that `less` finds equal to `key` but that differ in case (aliases, ordered ignoring case)
/// lie in one run, which is searched whole.
template <class Less, class KeyOf>
const uint32_t* FindExact(const std::vector<uint32_t>& index, const tfx::String& key, Less less,
                          KeyOf keyOf) {
  const auto [first, last] = std::ranges::equal_range(index, key, less, keyOf);
  const auto found =
      std::ranges::find_if(first, last, [&](uint32_t at) { return keyOf(at) == key; });
  return found == last ? nullptr : &*found;
}

/// The pairs and their two indexes. An index holds positions of pairs, so a copy of the map
/// (when an entity map's entries move) keeps indexes that are right for the copy. Each index is
/// built whole at the first lookup in its direction after an `Add`, never kept up in place.
class NameTable {
 public:
  tfx::String GetAlias(const tfx::String& name) {
    const auto nameOf = [this](uint32_t at) -> const tfx::String& { return pairs_[at].first; };
    if (!nameIndexValid_) {
      BuildIndex(nameIndex_, pairs_.size(), OrdinalLess, nameOf);
      nameIndexValid_ = true;
    }
    const uint32_t* found = FindExact(nameIndex_, name, OrdinalLess, nameOf);
    return found == nullptr ? name : pairs_[*found].second;
  }

  tfx::String GetName(const tfx::String& alias) {
    const auto aliasOf = [this](uint32_t at) -> const tfx::String& { return pairs_[at].second; };
    if (!aliasIndexValid_) {
      BuildIndex(aliasIndex_, pairs_.size(), NoCaseLess, aliasOf);
      aliasIndexValid_ = true;
    }
    // The index is ordered ignoring case, but only the alias as written is a hit.
    const uint32_t* found = FindExact(aliasIndex_, alias, NoCaseLess, aliasOf);
    return found == nullptr ? alias : pairs_[*found].first;
  }

  void Add(const tfx::String& name, const tfx::String& alias) {
    pairs_.emplace_back(name, alias);
    nameIndexValid_ = false;
    aliasIndexValid_ = false;
  }

 private:
  std::vector<std::pair<tfx::String, tfx::String>> pairs_;
  bool nameIndexValid_ = false;
  std::vector<uint32_t> nameIndex_;
  bool aliasIndexValid_ = false;
  std::vector<uint32_t> aliasIndex_;
};

class AttributeMap final : public IAttributeMap {
 public:
  // Owned by its entity map, which never releases it on its own.
  void Release() noexcept override {}
  tfx::String GetAlias(const tfx::String& name) override { return table_.GetAlias(name); }
  tfx::String GetName(const tfx::String& alias) override { return table_.GetName(alias); }
  void Add(const tfx::String& name, const tfx::String& alias) override { table_.Add(name, alias); }

 private:
  NameTable table_;
};

/// The map of an entity that has no attribute names of its own: every name maps to itself.
class EmptyAttributeMap final : public IAttributeMap {
 public:
  void Release() noexcept override {}
  tfx::String GetAlias(const tfx::String& name) override { return name; }
  tfx::String GetName(const tfx::String& alias) override { return alias; }
  void Add(const tfx::String& /*name*/, const tfx::String& /*alias*/) override {}
};

class EntityMap final : public IEntityMap {
 public:
  void Release() noexcept override { delete this; }
  tfx::String GetAlias(const tfx::String& name) override { return table_.GetAlias(name); }
  tfx::String GetName(const tfx::String& alias) override { return table_.GetName(alias); }
  void Add(const tfx::String& name, const tfx::String& alias) override { table_.Add(name, alias); }

  IAttributeMap& FindAttributeMap(const tfx::String& entityName) override {
    Entry* entry = Find(entityName);
    if (entry == nullptr) return empty_;
    return entry->attributes;
  }

  IAttributeMap& GetOrCreateAttributeMap(const tfx::String& entityName) override {
    if (Entry* entry = Find(entityName)) return entry->attributes;
    entityIndexValid_ = false;
    entries_.push_back({entityName, {}});
    return Find(entityName)->attributes;
  }

 private:
  struct Entry {
    tfx::String entityName;
    AttributeMap attributes;
  };

  ~EntityMap() = default;

  Entry* Find(const tfx::String& entityName) {
    if (entries_.empty()) return nullptr;
    const auto nameOf = [this](uint32_t at) -> const tfx::String& {
      return entries_[at].entityName;
    };
    if (!entityIndexValid_) {
      BuildIndex(entityIndex_, entries_.size(), OrdinalLess, nameOf);
      entityIndexValid_ = true;
    }
    const uint32_t* found = FindExact(entityIndex_, entityName, OrdinalLess, nameOf);
    return found == nullptr ? nullptr : &entries_[*found];
  }

  NameTable table_;
  std::vector<Entry> entries_;
  bool entityIndexValid_ = false;
  std::vector<uint32_t> entityIndex_;
  EmptyAttributeMap empty_;
};

}  // namespace

EntityMapPtr CreateEntityMap() { return EntityMapPtr(new EntityMap()); }

}  // namespace hv::orv
