// A server store reaches the server interface of its plug-in. Each operation fetches the
// interface, holds one reference for the length of the call and works under the store lock.
#include <mutex>
#include <string>
#include <vector>

#include "datacache/Instance.hpp"
#include "datacache/Structure.hpp"
#include "measurement/InstanceLookup.hpp"
#include "model/Instance.hpp"
#include "orv/IContainer.hpp"
#include "orv/orv.h"
#include "store/Store.hpp"
#include "store/StoreServerPlugin.hpp"
#include "tfx/ThrowError.hpp"
#include "values/Container.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {
namespace {

/// The one store type whose plug-in has a server interface.
constexpr char16_t kServerStoreType[] = u"RorizIzivuza";

// Copies the plug-in's strings into one contiguous array of `std::u16string`, the form that
// `SetArrayString` reads, and returns a container that the caller owns. The result is never null,
// also for an empty list.
tInterfacePtr<IContainer> TextContainer(const tfx::Vector<tfx::String>& texts) {
  std::vector<std::u16string> copies;
  copies.reserve(texts.size());
  for (const tfx::String& text : texts) copies.emplace_back(std::u16string_view(text));
  auto container = tInterfacePtr<IContainer>::Adopt(CreateContainer());
  // With no texts there is no array to take the type from, so the type is set by itself and the
  // reader still gets a container marked as String.
  if (copies.empty()) {
    container->ChangeType(static_cast<uint32_t>(ValueType::String));
  } else {
    container->SetArrayString(copies.data(), static_cast<uint32_t>(copies.size()));
  }
  return container;
}

/// Hands `out` a new container of the values, or null when there are none; a null `out` drops
/// them.
template <class T, class Fill>
void Deliver(IContainer** out, const tfx::Vector<T>& values, Fill fill) {
  if (out == nullptr) return;
  *out = nullptr;
  // `out` is already null here, and it is set again only after `fill` has succeeded. If `fill`
  // throws, the caller sees null and the smart pointer drops the half-filled container.
  if (values.empty()) return;
  auto container = tInterfacePtr<IContainer>::Adopt(CreateContainer());
  fill(*container, values);
  *out = container.Detach();
}

}  // namespace

// The gate for every server operation: it checks the store type, then asks the data cache's
// plug-in for the interface. It is fetched anew for each call and not kept in the store, so the
// reference returned here is the only one that the operation holds.
tInterfacePtr<IServerStore> CStore::GetServerStoreInterface() {
  if (!tfx::EqualsNoCase(store_->GetType(), kServerStoreType)) {
    ThrowError(u"method only supported for sorv stores", Status::InvalidStore);
  }
  DataCache::IPluginDa* const plugin = GetDataCache()->GetPluginInterface();
  void* face = nullptr;
  // No plug-in, a refused query and a success without a pointer all count as a missing interface,
  // so the code below can rely on `face`.
  if (plugin == nullptr || !plugin->QueryInterface(IServerStore::kIid, &face) || face == nullptr) {
    // A server store whose plug-in lacks the interface cannot serve these operations.
    ThrowError(u"method only supported for sorv stores", Status::InvalidStore);
  }
  // `QueryInterface` has already counted a reference for this pointer. `Adopt` takes that one
  // over, where a plain copy would add a second that nobody releases.
  return tInterfacePtr<IServerStore>::Adopt(static_cast<IServerStore*>(face));
}

std::u16string CStore::GetServerText() {
  const std::scoped_lock lock(lock_);
  tfx::String text;
  // The temporary interface pointer lives until the end of this statement, so its reference is
  // dropped while the store lock is still held. The one-line calls below rely on the same order.
  GetServerStoreInterface()->GetText(text);
  return std::u16string(std::u16string_view(text));
}

void CStore::PassServerArgument(intptr_t argument) {
  const std::scoped_lock lock(lock_);
  GetServerStoreInterface()->PassArgument(argument);
}

IContainer* CStore::GetServerTextList(intptr_t argument) {
  const std::scoped_lock lock(lock_);
  tfx::Vector<tfx::String> texts;
  GetServerStoreInterface()->GetTextList(argument, texts);
  // A list without texts reaches the caller as an empty String container, not as null, unlike the
  // texts of `QueryByPath`.
  return TextContainer(texts).Detach();
}

uint32_t CStore::GetServerNumber() {
  const std::scoped_lock lock(lock_);
  return GetServerStoreInterface()->GetNumber();
}

uint32_t CStore::MapServerNumber(uint32_t number) {
  const std::scoped_lock lock(lock_);
  return GetServerStoreInterface()->MapNumber(number);
}

uint32_t CStore::GetSecondServerNumber() {
  const std::scoped_lock lock(lock_);
  return GetServerStoreInterface()->GetSecondNumber();
}

// Turns the path's filter into the store manager's query, lets the plug-in run it and hands each
// kind of result to its own out parameter. A null out parameter means that the caller does not
// want that kind; a kind with no results gives null.
void CStore::QueryByPath(std::u16string_view entityName, intptr_t first, uint32_t second,
                         intptr_t third, std::u16string_view path, uint32_t fourth,
                         IContainer** texts, IContainer** numbers, IContainer** integers,
                         IContainer** times) {
  const std::scoped_lock lock(lock_);
  // Built before the interface is fetched, so a malformed path is reported before the plug-in is
  // asked for anything.
  const tfx::String query = BuildServerQuery(path, entityName);
  tInterfacePtr<IServerStore> server = GetServerStoreInterface();
  // The plug-in fills local vectors, so the caller's out parameters stay untouched when the query
  // throws.
  tfx::Vector<tfx::String> foundTexts;
  tfx::Vector<double> foundNumbers;
  tfx::Vector<int32_t> foundIntegers;
  tfx::Vector<util::Timestamp> foundTimes;
  server->Query(tfx::String(entityName), first, second, third, query, fourth, foundTexts,
                foundNumbers, foundIntegers, foundTimes);

  // `TextContainer` gives an empty container for no texts, so the empty case is caught here to
  // yield null as `Deliver` does for the other kinds.
  if (texts != nullptr) {
    *texts = foundTexts.empty() ? nullptr : TextContainer(foundTexts).Detach();
  }
  Deliver(numbers, foundNumbers, [](IContainer& container, const tfx::Vector<double>& values) {
    container.SetArrayFloat64(values.data(), values.size());
  });
  Deliver(integers, foundIntegers, [](IContainer& container, const tfx::Vector<int32_t>& values) {
    container.SetArrayInt32(values.data(), values.size());
  });
  Deliver(times, foundTimes, [](IContainer& container, const tfx::Vector<util::Timestamp>& values) {
    // The container takes `orvTime` values, whose layout is filled with the fraction first and the
    // seconds second, so the timestamps are converted one by one.
    std::vector<orvTime> converted;
    converted.reserve(values.size());
    for (const util::Timestamp& time : values)
      converted.push_back({time.Fraction(), time.Seconds()});
    container.SetArrayTime(converted.data(), static_cast<uint32_t>(converted.size()));
  });
}

// The caller receives the reference and must release it.
IServerStore* CStore::GetSorvInterface() { return GetServerStoreInterface().Detach(); }

// Exports the tree under `root` through the plug-in. All checks come before the first change to
// the tree, and the plug-in is called only after each collected instance has been switched to
// external values.
void CStore::ExportInstanceTree(IInstance* root) {
  const std::scoped_lock lock(lock_);
  if (root == nullptr) ThrowError(u"invalid parameter rootInstace", Status::InvalidArgument);
  // `From` gives null for an instance that is not one of this library's wrappers; only a wrapper
  // leads to the data-cache instance needed below.
  CInstance* const wrapper = CInstance::From(root);
  if (wrapper == nullptr) {
    ThrowError(u"invalid parameter rootInstance (cannot cast to CInstance)",
               Status::InvalidInstance);
  }
  DataCache::ToInstDa* const instance = wrapper->CheckInstanceAlive();
  // The interface first, so that a store without one is refused before any values are dropped.
  tInterfacePtr<IServerStore> server = GetServerStoreInterface();
  InstDaVector tree;
  CollectInstanceTree(instance, tree);
  // The server reads the tree's values from the file, not from memory.
  for (DataCache::ToInstDa* member : tree) (void)member->MakeExternNoDataCopy();
  server->ExportInstanceTree(instance->GetPluginInstance());
}

// Splits a path of the form `/#entity(filter)` and has the store manager translate the filter. For
// `/#Pump(a=1)` and the entity `pump`, `open` is 6 and `close` is 10, so the entity part is
// `Pump`, which matches without regard to case, and the filter is `a=1`.
tfx::String CStore::BuildServerQuery(std::u16string_view path, std::u16string_view entityName) {
  tfx::String query;
  // An empty path means no query at all: the entity name is not checked and nothing is translated.
  if (path.empty()) return query;
  // Two characters go to the prefix, so at least one must remain for the entity name; `/#` alone
  // is refused here.
  if (path.size() < 3) ThrowError(u"invalid path - too short", Status::InvalidArgument);
  const tfx::String pathText(path);
  if (pathText.compareNoCase(0, 2, u"/#", 2) != 0) {
    ThrowError(u"invalid path - does not begin with /#", Status::InvalidArgument);
  }
  const std::size_t open = path.find(u'(');
  const std::u16string_view entityPart =
      path.substr(2, open == std::u16string_view::npos ? std::u16string_view::npos : open - 2);
  if (!tfx::EqualsNoCase(tfx::String(entityPart), tfx::String(entityName))) {
    ThrowError(u"invalid query path - entityNames do not match", Status::InvalidArgument);
  }
  // Without parentheses there is no filter.
  const std::size_t close = path.rfind(u')');
  std::u16string_view filter;
  // The first opening and the last closing parenthesis bound the filter, so inner pairs stay part
  // of it: `/#Pump(f(1)=2)` gives `f(1)=2`.
  if (open != std::u16string_view::npos && close != std::u16string_view::npos && close > open) {
    filter = path.substr(open + 1, close - open - 1);
  }
  // Runs for an empty filter too, so `/#Pump` still gets whatever query the store manager makes
  // for the entity alone.
  store_->TranslateQuery(query, tfx::String(entityName), tfx::String(filter));
  return query;
}

}  // namespace hv::orv
