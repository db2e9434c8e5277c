#pragma once

#include <string_view>

#include "orv/InterfacePtr.hpp"
#include "tfx/StringBase.hpp"

// Navigator configurations: how a browsing user interface presents a store, handed out as a store
// of its own, of the store type `VuvaDozuzaz`, over the navigator schema of the installation (or
// the copy compiled into the library).
//
// Every operation here runs under the store lock of `store` and under its environment's lock,
// taken before the store's (see `CStore::GetNavigatorConfig`): the configuration store is made
// through that environment.
namespace hv::orv {

class IEntity;
class IInstance;
class IModel;
class IStore;

/// The special configuration names, compared ignoring case.
inline constexpr std::u16string_view kCreateMeasurementConfig = u"CREATE_MEASUREMENT";
inline constexpr std::u16string_view kCreateMeaQuantityConfig = u"CREATE_MEAQUANTITY";
inline constexpr std::u16string_view kCreateShowAllConfig = u"CREATE_SHOWALL";

/// The store type of configuration stores, and the schema below the ORV directory.
inline constexpr std::u16string_view kNavigatorStoreType = u"VuvaDozuzaz";
inline constexpr std::u16string_view kNavigatorSchemaFile =
    u"DataModels\\ORV\\Browser\\Config\\NavigatorConfig.exp";

/// The configuration of that name for `store`: empty, "CREATE_MEASUREMENT" and
/// "CREATE_MEAQUANTITY" give the store type's own (the last two adapted to the store's
/// measurement or measurement-quantity entity), "CREATE_SHOWALL" the built-in default, and any
/// other name the configuration file of that name, read-only.
tInterfacePtr<IStore> OpenNavigatorConfig(IStore& store, const tfx::String& name);
/// The configuration file that the store's type names, else one made from the store's model,
/// then adapted for `name`. -1906 when the store's type has no definition.
tInterfacePtr<IStore> OpenStoreTypeNavigatorConfig(IStore& store, const tfx::String& name);
/// The configuration store over a file, passed on as it is.
tInterfacePtr<IStore> ConnectNavigatorConfig(IStore& store, const tfx::String& fileName);
/// A new configuration store without instances.
tInterfacePtr<IStore> CreateNavigatorConfigStore(IStore& store);
/// For "CREATE_MEASUREMENT" and "CREATE_MEAQUANTITY": the results and attribute lists of the
/// global configuration show the first subtype of the store's measurement (quantity) entity.
/// Nothing for other names, a missing entity or one without subtypes.
void AdaptNavigatorConfig(IStore& store, IStore& config, const tfx::String& name);

/// The built-in default: a global configuration, its three sub-configurations and a local user.
void CreateDefaultNavigatorConfig(IStore& config);
/// A new configuration store written by `BuildConfigFromModel` from the store's model.
tInterfacePtr<IStore> CreateConfigFromModel(IStore& store);
/// A global configuration with its three sub-configurations, and a browse tree for each subtype
/// (at any depth) of "aotest". -1304 when the model lacks "aotest" or "aomeasurement".
void BuildConfigFromModel(IStore& config, IModel& model);
tInterfacePtr<IInstance> CreateInstTreeConfig(IStore& config);
tInterfacePtr<IInstance> CreateAttribListConfig(IStore& config);
tInterfacePtr<IInstance> CreateResultConfig(IStore& config);
/// A browse tree for `entity` and then, depth first, for each of its subtypes.
void BuildBrowseTreesForSubtypes(IStore& config, IModel& model, IEntity& entity);
/// One browse tree: the test entity, and a "children" element for each entity down its
/// "children" relations, until a measurement entity, which gets a "measurement_quantities"
/// element, or an entity met before in this tree.
void BuildBrowseTree(IStore& config, IModel& model, IEntity& testEntity);

}  // namespace hv::orv
