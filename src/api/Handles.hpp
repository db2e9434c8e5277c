#pragma once

#include "orv/orv.h"

namespace hv::orv {
class IAttribute;
class IAuthentication;
class IBulk;
class IContainer;
class IEntity;
class IEntityList;
class IEnvironment;
class IFileControl;
class IInstList;
class IInstance;
class IMatrix;
class IModel;
class IStore;
class IStoreList;
class IToolbox;
class IUnknown;
}  // namespace hv::orv

// An object handle is the pointer to the interface of its family: an `orvStore` is the `IStore*`
// of a store, an `orvModel` the `IModel*` of the same store. Each pair below ties a C handle type
// to its interface, in both directions; they are only declared, for the conversions below.
namespace hv::orv::api {

IEnvironment* FaceType(orvEnvironment);
orvEnvironment HandleType(IEnvironment*);
IStore* FaceType(orvStore);
orvStore HandleType(IStore*);
IModel* FaceType(orvModel);
orvModel HandleType(IModel*);
IStoreList* FaceType(orvStoreList);
orvStoreList HandleType(IStoreList*);
IAuthentication* FaceType(orvAuthentication);
orvAuthentication HandleType(IAuthentication*);
IFileControl* FaceType(orvFileControl);
orvFileControl HandleType(IFileControl*);
IToolbox* FaceType(orvToolbox);
orvToolbox HandleType(IToolbox*);
IInstance* FaceType(orvInstance);
orvInstance HandleType(IInstance*);
IInstList* FaceType(orvInstList);
orvInstList HandleType(IInstList*);
IEntity* FaceType(orvEntity);
orvEntity HandleType(IEntity*);
IEntityList* FaceType(orvEntityList);
orvEntityList HandleType(IEntityList*);
IAttribute* FaceType(orvAttribute);
orvAttribute HandleType(IAttribute*);
IMatrix* FaceType(orvMatrix);
orvMatrix HandleType(IMatrix*);
IBulk* FaceType(orvBulk);
orvBulk HandleType(IBulk*);
IContainer* FaceType(orvContainer);
orvContainer HandleType(IContainer*);
// A handle of any family: every interface begins with the three operations of `IUnknown`, at
// the same address.
IUnknown* FaceType(void*);
void* HandleType(IUnknown*);

/// The interface pointer behind a handle given as a parameter; null stays null.
template <class Handle>
auto Face(Handle handle) noexcept {
  return reinterpret_cast<decltype(FaceType(handle))>(handle);
}

/// The handle of an interface pointer that an operation returned.
template <class I>
auto Handle(I* face) noexcept {
  return reinterpret_cast<decltype(HandleType(face))>(face);
}

}  // namespace hv::orv::api
