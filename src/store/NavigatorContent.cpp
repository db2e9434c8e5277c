// What the library itself writes into navigator configuration stores: the built-in default, and
// the configuration made from a store's model. The option words, icon numbers and names are read
// by the browsing user interface and are written exactly as it knows them.
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "orv/IContainer.hpp"
#include "orv/IEntity.hpp"
#include "orv/IEntityList.hpp"
#include "orv/IInstance.hpp"
#include "orv/IModel.hpp"
#include "orv/INode.hpp"
#include "orv/IStore.hpp"
#include "orv/Query.hpp"
#include "store/NavigatorConfig.hpp"
#include "tfx/ThrowError.hpp"
#include "values/Container.hpp"

namespace hv::orv {
namespace {

/// One new instance of the configuration store and its node face.
struct ConfigInstance {
  // Both pointers refer to the same object, each with its own reference: the instance is passed on
  // as the target of a relation, the node is used to write values.
  tInterfacePtr<IInstance> instance;
  tInterfacePtr<INode> node;
};

// `entity` must be one the navigator schema defines. Throws when the new instance has no node
// face, so a returned pair can be used unchecked.
ConfigInstance Create(IStore& config, std::u16string_view entity) {
  auto instance = tInterfacePtr<IInstance>::Adopt(config.CreateInstanceByEntityName(entity));
  tInterfacePtr<INode> node = Query<INode>(instance.Get());
  if (!node) ThrowError(u"the instance has no node interface", Status::InternalError);
  return {std::move(instance), std::move(node)};
}

/// Writes lists of texts through one container, made once and refilled for every list.
class ListWriter {
 public:
  ListWriter() : container_(tInterfacePtr<IContainer>::Adopt(CreateContainer())) {}

  void Write(INode& node, std::u16string_view attribute,
             std::initializer_list<std::u16string_view> texts) {
    // The container takes an array of owning strings, so the views are copied into one first.
    const std::vector<std::u16string> values(texts.begin(), texts.end());
    container_->SetArrayString(values.data(), static_cast<uint32_t>(values.size()));
    node.SetValue(attribute, container_.Get());
  }

 private:
  tInterfacePtr<IContainer> container_;
};

std::u16string NameOf(IEntity& entity) {
  std::u16string name;
  entity.GetName(name);
  return name;
}

/// The values of one node of a browse tree.
struct BrowseValues {
  std::u16string_view name;
  std::u16string_view type;
  int32_t icon;
  int32_t metaIcon;
};

constexpr int32_t kBrowseOverlay = 2;

// Shared by the root and the elements below it, so every node of a browse tree carries the same
// set of attributes and only the four values in `BrowseValues` vary.
void WriteBrowse(INode& node, const BrowseValues& values) {
  node.SetScalarString(u"browseoptions", u"SHOW_META_INFO");
  node.SetScalarString(u"name", values.name);
  node.SetScalarString(u"browsetype", values.type);
  node.SetScalarInt32(u"browseicon", values.icon);
  node.SetScalarInt32(u"browseoverlay", kBrowseOverlay);
  node.SetScalarInt32(u"browsemetaicon", values.metaIcon);
  node.SetScalarString(u"representedby", u"name");
}

/// A new browse element below `parent`.
ConfigInstance AddBrowseElement(IStore& config, INode& parent, const BrowseValues& values) {
  // The element gets its values first and is then hung below `parent`. The returned pair lets the
  // caller use the new element as the next parent.
  ConfigInstance element = Create(config, u"browseelement");
  WriteBrowse(*element.node, values);
  parent.SetInstance(u"browsechildren", element.instance.Get());
  return element;
}

// The two kinds of element below a root; they differ in name and icon only.
constexpr BrowseValues kChildrenElement{u"children", u"RelAttribute", 28, 12};
constexpr BrowseValues kMeaQuantityElement{u"measurement_quantities", u"RelAttribute", 27, 12};

}  // namespace

// Creates all five instances first, then fills them and links the three sub-configurations to the
// global one. The local user is not linked to anything here. The local references end with the
// function, and the instances stay behind in `config`.
void CreateDefaultNavigatorConfig(IStore& config) {
  const ConfigInstance global = Create(config, u"globalconfiguration");
  const ConfigInstance attributeList = Create(config, u"attriblistconfig");
  const ConfigInstance tree = Create(config, u"insttreeconfig");
  const ConfigInstance result = Create(config, u"resultconfig");
  const ConfigInstance user = Create(config, u"localuser");
  ListWriter lists;

  global.node->SetScalarString(u"name", u"DefaultGlobalConfiguration");
  lists.Write(*global.node, u"globaloptions",
              {u"ASAM_NAME_MAPPING", u"SHOW_ALL_ATTRIBUTES_RECURSIVE"});
  global.node->SetInstance(u"globalattiblistconfig", attributeList.instance.Get());
  global.node->SetInstance(u"globaltreeconfig", tree.instance.Get());
  global.node->SetInstance(u"globalresultconfig", result.instance.Get());

  attributeList.node->SetScalarString(u"name", u"DefaultAttribListConfig");
  lists.Write(*attributeList.node, u"attriblistoptions", {u"NO_LIST", u"TAKE_ALL_ATTRIBUTES"});
  attributeList.node->SetScalarString(u"listtype", u"");
  attributeList.node->SetScalarString(u"resulttype", u"");

  tree.node->SetScalarString(u"name", u"DefaultInstTreeConfig");
  lists.Write(*tree.node, u"insttreeoptions",
              {u"ONE_TREE", u"SHOW_GLOBAL_META", u"SHOW_META_MENU", u"SHOW_TYPE_INFO",
               u"SHOW_TYPE_MENU", u"SHOW_VALUE_INFO", u"SHOW_VALUE_MENU"});
  tree.node->SetScalarInt32(u"maxdata", 1000);

  result.node->SetScalarString(u"name", u"DefaultResultConfig");
  // Two single writes of a list: the second replaces the first.
  result.node->SetScalarString(u"resultoptions", u"RESULT_SHOW_TYPE");
  // After this line the attribute holds "RESULT_SHOW_NAME" alone.
  result.node->SetScalarString(u"resultoptions", u"RESULT_SHOW_NAME");
  result.node->SetScalarString(u"listofattributes", u"id");

  user.node->SetScalarString(u"name", u"DefaultLocalUser");
}

// If reading the model throws, `config` releases the half-written store on the way out, so the
// caller gets a complete configuration or none.
tInterfacePtr<IStore> CreateConfigFromModel(IStore& store) {
  tInterfacePtr<IStore> config = CreateNavigatorConfigStore(store);
  const auto model = tInterfacePtr<IModel>::Adopt(store.GetModel());
  BuildConfigFromModel(*config, *model);
  return config;
}

tInterfacePtr<IInstance> CreateInstTreeConfig(IStore& config) {
  const ConfigInstance tree = Create(config, u"insttreeconfig");
  // A temporary writer will do, as this function writes a single list.
  ListWriter().Write(*tree.node, u"insttreeoptions",
                     {u"SHOW_TYPE_MENU", u"SHOW_META_MENU", u"SHOW_VALUE_MENU"});
  return tree.instance;
}

tInterfacePtr<IInstance> CreateAttribListConfig(IStore& config) {
  const ConfigInstance attributeList = Create(config, u"attriblistconfig");
  // One option is written as a plain text, without a list container.
  attributeList.node->SetScalarString(u"attriblistoptions", u"TAKE_ALL_ATTRIBUTES");
  return attributeList.instance;
}

tInterfacePtr<IInstance> CreateResultConfig(IStore& config) {
  const ConfigInstance result = Create(config, u"resultconfig");
  // Written as one list, so both options stay, whereas two single writes would leave just the
  // second.
  ListWriter().Write(*result.node, u"resultoptions", {u"RESULT_SHOW_TYPE", u"RESULT_SHOW_NAME"});
  result.node->SetScalarString(u"listofattributes", u"id");
  return result.instance;
}

void BuildConfigFromModel(IStore& config, IModel& model) {
  const ConfigInstance global = Create(config, u"globalconfiguration");
  ListWriter().Write(*global.node, u"globaloptions", {u"MULTI_SELECTION", u"ASAM_NAME_MAPPING"});
  // The temporary pointer lives until the end of the whole statement, so the sub-configuration
  // stays referenced while it is being linked.
  global.node->SetInstance(u"globaltreeconfig", CreateInstTreeConfig(config).Get());
  global.node->SetInstance(u"globalattiblistconfig", CreateAttribListConfig(config).Get());
  global.node->SetInstance(u"globalresultconfig", CreateResultConfig(config).Get());

  // Every kind of test gets a tree, the base entity itself none.
  const auto test = tInterfacePtr<IEntity>::Adopt(model.GetEntity(u"aotest"));
  const auto subtypes = tInterfacePtr<IEntityList>::Adopt(test->GetSubtypes());
  // `GetNext` hands over a reference that the loop variable releases after each round; a null ends
  // the loop. A model whose "aotest" has no subtypes thus gets the global configuration and no
  // browse tree.
  while (const auto entity = tInterfacePtr<IEntity>::Adopt(subtypes->GetNext())) {
    BuildBrowseTreesForSubtypes(config, model, *entity);
  }
}

// Writes the entity's own tree before those of its subtypes. If "aotest" has the subtypes A and B,
// and A has the subtype A1, the roots are made in the order A, A1, B. An entity without subtypes
// ends the recursion.
void BuildBrowseTreesForSubtypes(IStore& config, IModel& model, IEntity& entity) {
  BuildBrowseTree(config, model, entity);
  const auto subtypes = tInterfacePtr<IEntityList>::Adopt(entity.GetSubtypes());
  while (const auto subtype = tInterfacePtr<IEntity>::Adopt(subtypes->GetNext())) {
    BuildBrowseTreesForSubtypes(config, model, *subtype);
  }
}

// The tree is a single chain, since each node gets at most one child. For Test, whose children are
// Step, whose children are a measurement entity, it is root Test, "children", "children",
// "measurement_quantities". For a Test that refers to itself it is root Test and one "children",
// with no quantities element.
void BuildBrowseTree(IStore& config, IModel& model, IEntity& testEntity) {
  const std::u16string rootName = NameOf(testEntity);
  const ConfigInstance root = Create(config, u"browseroot");
  WriteBrowse(*root.node, {rootName, u"Entity", 29, 14});
  const auto measurement = tInterfacePtr<IEntity>::Adopt(model.GetEntity(u"aomeasurement"));

  // Names that differ only in case count as one entity, so a cycle through them ends too.
  std::set<tfx::String, tfx::LessNoCaseOrder> visited;
  // A copy with references of its own, since `parent` moves down the chain while `root` is
  // constant.
  ConfigInstance parent = root;
  // This constructor adds a reference because `testEntity` belongs to the caller; the entities
  // found later arrive with one and are adopted.
  tInterfacePtr<IEntity> current(&testEntity);
  for (;;) {
    // The element stands for the relation leaving `current`, so it is added before the target is
    // known, and it stays even when the target turns out to be a repeat.
    ConfigInstance element = AddBrowseElement(config, *parent.node, kChildrenElement);
    // Recorded before the next entity is looked up, so that an entity that is its own child is
    // recognised at once.
    visited.insert(tfx::String(std::u16string_view(NameOf(*current))));
    auto next = tInterfacePtr<IEntity>::Adopt(current->GetReferencedEntity(u"children"));
    // A repeat ends the tree without the quantities element, as no measurement was reached.
    if (visited.contains(tfx::String(std::u16string_view(NameOf(*next))))) return;
    parent = std::move(element);
    current = std::move(next);
    // Tested after the step, so the test entity itself is never checked and each tree has at least
    // one "children" element.
    if (current->IsDerivedFrom(measurement.Get())) break;
  }
  AddBrowseElement(config, *parent.node, kMeaQuantityElement);
}

}  // namespace hv::orv
