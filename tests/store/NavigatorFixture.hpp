#pragma once

// What the navigator-configuration tests share: configurations of stores in the test's home
// folder, and short ways to read what a configuration store holds.

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "StoreFixture.hpp"
#include "orv/IContainer.hpp"
#include "orv/IInstList.hpp"
#include "orv/INode.hpp"

namespace hv::orv::test {

class NavigatorTest : public StoreTest {
 protected:
  static tInterfacePtr<IStore> ConfigOf(IStore* store, std::u16string_view name) {
    return tInterfacePtr<IStore>::Adopt(store->GetNavigatorConfig(name));
  }

  static tInterfacePtr<INode> NodeOf(IUnknown* object) { return Query<INode>(object); }

  /// The instances of an entity (and its subtypes), in order of creation.
  static std::vector<tInterfacePtr<INode>> All(IStore* config, std::u16string_view entity) {
    const auto list = tInterfacePtr<IInstList>::Adopt(
        NodeOf(config)->GetInstList(u"/#" + std::u16string(entity)));
    std::vector<tInterfacePtr<INode>> nodes;
    while (auto instance = tInterfacePtr<IInstance>::Adopt(list->GetNext())) {
      nodes.push_back(NodeOf(instance.Get()));
    }
    return nodes;
  }

  /// The one instance of an entity; a test failure when there is not exactly one.
  static tInterfacePtr<INode> One(IStore* config, std::u16string_view entity) {
    std::vector<tInterfacePtr<INode>> all = All(config, entity);
    EXPECT_EQ(all.size(), 1U) << Narrow(entity);
    return all.empty() ? tInterfacePtr<INode>() : all.front();
  }

  /// The texts at the path; empty when nothing is set there.
  static std::vector<std::u16string> Texts(INode* node, std::u16string_view path) {
    const auto values = tInterfacePtr<IContainer>::Adopt(node->GetValue(path));
    const uint32_t size = values->Size();
    if (size == 0) return {};
    const std::u16string* texts = values->GetArrayString();
    return {texts, texts + size};
  }

  /// The one text at the path, none when nothing is set there.
  static std::optional<std::u16string> Text(INode* node, std::u16string_view path) {
    std::vector<std::u16string> texts = Texts(node, path);
    EXPECT_LE(texts.size(), 1U) << Narrow(path);
    if (texts.empty()) return std::nullopt;
    return texts.front();
  }

  /// The names along a browse tree, each element's first "browsechildren" followed down.
  static std::vector<std::u16string> BrowsePath(INode* root) {
    std::vector<std::u16string> names;
    tInterfacePtr<INode> node(root);
    for (;;) {
      const auto children = tInterfacePtr<IInstList>::Adopt(node->GetInstList(u"browsechildren"));
      auto child = tInterfacePtr<IInstance>::Adopt(children->GetNext());
      if (!child) return names;
      node = NodeOf(child.Get());
      names.push_back(node->GetScalarString(u"name"));
    }
  }

  /// The configuration stores that the environment holds as imports now.
  size_t ImportedStores() {
    const std::scoped_lock lock(environment_->GetLock());
    return environment_->ImportedStores().size();
  }

  /// A configuration document of the navigator schema: a global configuration named "Lab" with
  /// its result and attribute-list configurations.
  static constexpr std::string_view kLabConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<orv version="1">
  <instances>
    <instance entity="globalconfiguration" id="1">
      <value attribute="name"><s>Lab</s></value>
      <value attribute="globalresultconfig">2</value>
      <value attribute="globalattiblistconfig">3</value>
    </instance>
    <instance entity="resultconfig" id="2">
      <value attribute="resultoptions"><s>RESULT_SHOW_NAME</s></value>
    </instance>
    <instance entity="attriblistconfig" id="3"/>
  </instances>
</orv>
)";
};

}  // namespace hv::orv::test
