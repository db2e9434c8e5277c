// Connecting stores by store name and by parameter text, and the open core that every connect
// ends in.

#include "datacache/Structure.hpp"
#include "orv/IStore.hpp"
#include "store/Authentication.hpp"
#include "store/ConnectTexts.hpp"
#include "store/Credentials.hpp"
#include "store/Environment.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "vrk/StoreManager.hpp"
#include "xml/OptionReaders.hpp"
#include "xml/ToXMLScanner.hpp"

namespace hv::orv {
namespace {

bool EqualsNoCase(const std::u16string& a, const tfx::String& b) {
  return tfx::EqualsNoCase(tfx::String(a), b);
}

/// Whether an open store's parameter text asks for the same store as a requested one. The texts
/// match ignoring case, but a file name in them follows the file rule of the re-use search: two
/// host paths that differ in case are two files, and one must never be handed out for the other.
bool IsSameParameter(const std::u16string& open, const tfx::String& requested) {
  // A difference beyond case settles it without parsing. `/data/A.db` and `/data/a.db` pass here
  // and are told apart below, where host paths must match exactly.
  if (!EqualsNoCase(open, requested)) return false;
  return IsSameStoreFile(ReadFilenameParameter(ToXMLScanner(open, false, true)),
                         ReadFilenameParameter(ToXMLScanner(requested.view(), false, true)));
}

}  // namespace

// The lock covers search and open together, so with re-use on, two threads asking for the same
// store cannot both miss it and open it twice. `Detach` hands the reference to the caller.
IStore* CEnvironment::ConnectStoreName(std::u16string_view storeName,
                                       IAuthentication* authentication) {
  const std::scoped_lock lock(lock_);
  const tfx::String name(storeName);
  // Reserved names never reach the definition lookup, and the client's `authentication` is left
  // aside for them: ConnectConfigStore makes its own.
  if (IsConfigStoreName(name)) return ConnectConfigStore(name, tfx::String()).Detach();
  tfx::String type;
  tfx::String parameter;
  if (!vrk::LookupStoreDefinitionByName(name, type, parameter)) {
    ThrowError(u"a store with this name is not known", Status::UnknownStoreName);
  }
  return FindOrOpenStore(name, type, parameter, authentication, options_.performAlreadyOpenCheck)
      .Detach();
}

IStore* CEnvironment::ConnectParameter(std::u16string_view storeName, std::u16string_view storeType,
                                       std::u16string_view parameter,
                                       IAuthentication* authentication) {
  const std::scoped_lock lock(lock_);
  const tfx::String name(storeName);
  const tfx::String parameterText(parameter);
  // Tested before the store type, so a reserved name may come with an empty one; ConfigStoreType
  // derives the type from the name, whatever `storeType` says.
  if (IsConfigStoreName(name)) return ConnectConfigStore(name, parameterText).Detach();
  if (storeType.empty()) ThrowError(u"storetype must not be empty", Status::InvalidArgument);
  return FindOrOpenStore(name, tfx::String(storeType), parameterText, authentication,
                         options_.performAlreadyOpenCheck)
      .Detach();
}

tInterfacePtr<IStore> CEnvironment::ConnectConfigStore(const tfx::String& storeName,
                                                       const tfx::String& parameter) {
  // This pointer keeps the credentials alive until the open returns; `Get` only lends them.
  const tInterfacePtr<CAuthentication> credentials = CreateAuthenticationObject();
  credentials->SetEnvironment(environmentId_, clientVersion_);
  return FindOrOpenStore(storeName, ConfigStoreType(storeName), parameter, credentials.Get(),
                         options_.performAlreadyOpenCheck);
}

tInterfacePtr<IStore> CEnvironment::FindOrOpenStore(const tfx::String& storeName,
                                                    const tfx::String& storeType,
                                                    const tfx::String& parameter,
                                                    IAuthentication* authentication, bool reuse) {
  // The connect methods come here with `lock_` already held by the same thread, so it must stay a
  // mutex that can be locked recursively.
  const std::scoped_lock lock(lock_);
  if (reuse) {
    if (tInterfacePtr<IStore> open = FindReusableStore(storeName, storeType, parameter)) {
      return open;
    }
  }
  return OpenStore(storeName, storeType, parameter, authentication);
}

// Walks `openStores_` without locking, so the caller must hold `lock_`. The first match in list
// order wins; an empty result makes FindOrOpenStore open a new store.
tInterfacePtr<IStore> CEnvironment::FindReusableStore(const tfx::String& storeName,
                                                      const tfx::String& storeType,
                                                      const tfx::String& parameter) const {
  for (CStore* store : openStores_) {
    // The name first: it needs no store lock.
    if (EqualsNoCase(store->GetName(), storeName) && EqualsNoCase(store->GetType(), storeType) &&
        IsSameParameter(store->GetParameter(), parameter)) {
      return tInterfacePtr<IStore>(store);
    }
  }
  return {};
}

tInterfacePtr<IStore> CEnvironment::OpenStore(const tfx::String& storeName,
                                              const tfx::String& storeType,
                                              const tfx::String& parameter,
                                              IAuthentication* authentication) {
  // AddStore runs this before it returns, so the captured references are still valid. A null
  // `authentication` becomes an empty credentials text.
  return AddStore(openStores_, [&] {
    return vrk::OpenStoreU(storeName, storeType, parameter, AuthenticationToXml(authentication),
                           template_.get(), environmentId_, clientVersion_);
  });
}

tInterfacePtr<IStore> CEnvironment::AddStore(std::vector<CStore*>& list,
                                             const std::function<vrk::iVrk*()>& make) {
  // Room comes first: once it is reserved, the push_back below cannot throw, so a created store is
  // never left out of the list. If reserve itself throws, nothing has been opened yet.
  list.reserve(list.size() + 1);
  // Owned at once, so the object is released if a step throws before `Detach` passes it on.
  auto storeObject = tInterfacePtr<vrk::iVrk>::Adopt(make());
  storeObject->SetFilterCaseSensitive(options_.filterCaseSensitive);
  CStore* store = CStore::Create(*this, NextStoreId(), storeObject.Detach());
  // The list keeps a plain pointer without a reference of its own; the reference adopted below
  // goes to the caller.
  list.push_back(store);
  return tInterfacePtr<IStore>::Adopt(store);
}

}  // namespace hv::orv
