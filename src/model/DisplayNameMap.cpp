#include "model/DisplayNameMap.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace hv::orv {
namespace {

bool OrdinalLess(const tfx::String& a, const tfx::String& b) { return a.compare(b) < 0; }

/// The pairs and their two indexes. An index holds positions of pairs, so a copy of the map
/// (when an entity map's entries move) keeps indexes that are right for the copy. Each index is
/// built whole at the first lookup in its direction after an `Add`, never kept up in place.
class NameTable {
 public:
  tfx::String GetAlias(const tfx::String& name) {
    if (!nameIndexValid_) {
      Build(nameIndex_, [this](uint32_t a, uint32_t b) {
        return OrdinalLess(pairs_[a].first, pairs_[b].first);
      });
      nameIndexValid_ = true;
    }
    const auto found = std::ranges::lower_bound(
        nameIndex_, name, OrdinalLess,
        [this](uint32_t at) -> const tfx::String& { return pairs_[at].first; });
    if (found != nameIndex_.end() && pairs_[*found].first == name) return pairs_[*found].second;
    return name;
  }

  tfx::String GetName(const tfx::String& alias) {
    if (!aliasIndexValid_) {
      Build(aliasIndex_, [this](uint32_t a, uint32_t b) {
        return tfx::LessNoCase(pairs_[a].second, pairs_[b].second);
      });
      aliasIndexValid_ = true;
    }
    const auto found = std::ranges::lower_bound(
        aliasIndex_, alias,
        [](const tfx::String& a, const tfx::String& b) { return tfx::LessNoCase(a, b); },
        [this](uint32_t at) -> const tfx::String& { return pairs_[at].second; });
    // The index is ordered ignoring case, but only the alias as written is a hit.
    if (found != aliasIndex_.end() && pairs_[*found].second == alias) return pairs_[*found].first;
    return alias;
  }

  void Add(const tfx::String& name, const tfx::String& alias) {
    pairs_.emplace_back(name, alias);
    nameIndexValid_ = false;
    aliasIndexValid_ = false;
  }

 private:
  template <class Less>
  void Build(std::vector<uint32_t>& index, Less less) const {
    index.resize(pairs_.size());
    for (uint32_t at = 0; at < index.size(); ++at) index[at] = at;
    std::ranges::sort(index, less);
  }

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
    if (!entityIndexValid_) {
      entityIndex_.resize(entries_.size());
      for (uint32_t at = 0; at < entityIndex_.size(); ++at) entityIndex_[at] = at;
      std::ranges::sort(entityIndex_, [this](uint32_t a, uint32_t b) {
        return OrdinalLess(entries_[a].entityName, entries_[b].entityName);
      });
      entityIndexValid_ = true;
    }
    const auto found = std::ranges::lower_bound(
        entityIndex_, entityName, OrdinalLess,
        [this](uint32_t at) -> const tfx::String& { return entries_[at].entityName; });
    if (found == entityIndex_.end() || !(entries_[*found].entityName == entityName)) {
      return nullptr;
    }
    return &entries_[*found];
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
