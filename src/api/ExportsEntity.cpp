#include "api/Guard.hpp"
#include "api/Parameters.hpp"
#include "orv/IAttribute.hpp"
#include "orv/IEntity.hpp"
#include "orv/IEntityList.hpp"
#include "orv/orv.h"

using namespace hv::orv;       // NOLINT(google-build-using-namespace): the exports' own names
using namespace hv::orv::api;  // NOLINT(google-build-using-namespace)

orvString orvEntityGetName(orvEntity entity, int32_t* status) {
  return Call(entity, status,
              [](IEntity& e) { return Filled([&](std::u16string& name) { e.GetName(name); }); });
}

orvContainer orvEntityListAttributes(orvEntity entity, int32_t* status) {
  return Call(entity, status, [](IEntity& e) { return e.ListAttributes(); });
}

orvEntity orvEntityGetBasetype(orvEntity entity, int32_t* status) {
  return Call(entity, status, [](IEntity& e) { return e.GetBasetype(); });
}

orvEntity orvEntityGetSupertype(orvEntity entity, int32_t* status) {
  return Call(entity, status, [](IEntity& e) { return e.GetSupertype(); });
}

orvEntityList orvEntityGetSubtypes(orvEntity entity, int32_t* status) {
  return Call(entity, status, [](IEntity& e) { return e.GetSubtypes(); });
}

orvString orvEntityGetBaseAttribute(orvEntity entity, orvString attributeName, int32_t* status) {
  return Call(entity, status, [&](IEntity& e) {
    return Filled([&](std::u16string& name) { e.GetBaseAttribute(Text(attributeName), name); });
  });
}

uint32_t orvEntityGetAttributeType(orvEntity entity, orvString attributeName, int32_t* status) {
  return Call(entity, status, [&](IEntity& e) { return e.GetAttributeType(Text(attributeName)); });
}

orvEntity orvEntityGetReferencedEntity(orvEntity entity, orvString attributeName, int32_t* status) {
  return Call(entity, status,
              [&](IEntity& e) { return e.GetReferencedEntity(Text(attributeName)); });
}

orvContainer orvEntityGetEnumStrings(orvEntity entity, orvString attributeName, int32_t* status) {
  return Call(entity, status, [&](IEntity& e) { return e.GetEnumStrings(Text(attributeName)); });
}

int32_t orvEntityIsDerivedFrom(orvEntity entity, orvEntity other, int32_t* status) {
  return Call(entity, status, [&](IEntity& e) { return e.IsDerivedFrom(Face(other)); });
}

orvAttribute orvEntityGetAttribute(orvEntity entity, orvString attributeName, int32_t* status) {
  return Call(entity, status, [&](IEntity& e) { return e.GetAttribute(Text(attributeName)); });
}

int32_t orvEntityDoesAttributeExist(orvEntity entity, orvString attributeName, int32_t* status) {
  return Call(entity, status,
              [&](IEntity& e) { return e.DoesAttributeExist(Text(attributeName)); });
}

orvString orvEntityGetNamespaceUri(orvEntity entity, int32_t* status) {
  return Call(entity, status, [](IEntity& e) {
    return Filled([&](std::u16string& uri) { e.GetNamespaceUri(uri); });
  });
}

uint32_t orvEntityListSize(orvEntityList list, int32_t* status) {
  return Call(list, status, [](IEntityList& l) { return l.Size(); });
}

orvEntity orvEntityListGetNext(orvEntityList list, int32_t* status) {
  return Call(list, status, [](IEntityList& l) { return l.GetNext(); });
}

orvEntity orvEntityListGetAt(orvEntityList list, uint32_t index, int32_t* status) {
  return Call(list, status, [&](IEntityList& l) { return l.GetAt(index); });
}

void orvEntityListRewind(orvEntityList list, int32_t* status) {
  Call(list, status, [](IEntityList& l) { l.Rewind(); });
}

orvString orvAttributeGetAppName(orvAttribute attribute, int32_t* status) {
  return Call(attribute, status, [](IAttribute& a) {
    return Filled([&](std::u16string& name) { a.GetAppName(name); });
  });
}

orvString orvAttributeGetBaseName(orvAttribute attribute, int32_t* status) {
  return Call(attribute, status, [](IAttribute& a) {
    return Filled([&](std::u16string& name) { a.GetBaseName(name); });
  });
}

uint32_t orvAttributeGetType(orvAttribute attribute, int32_t* status) {
  return Call(attribute, status, [](IAttribute& a) { return a.GetType(); });
}

void orvAttributeGetCardinality(orvAttribute attribute, int32_t* minimum, int32_t* maximum,
                                int32_t* status) {
  Call(attribute, status, [&](IAttribute& a) { a.GetCardinality(Out(minimum), Out(maximum)); });
}

int32_t orvAttributeIsOptional(orvAttribute attribute, int32_t* status) {
  return Call(attribute, status, [](IAttribute& a) { return a.IsOptional(); });
}

int32_t orvAttributeIsScalar(orvAttribute attribute, int32_t* status) {
  return Call(attribute, status, [](IAttribute& a) { return a.IsScalar(); });
}

orvEntity orvAttributeGetReference(orvAttribute attribute, int32_t* status) {
  return Call(attribute, status, [](IAttribute& a) { return a.GetReference(); });
}

orvEntity orvAttributeGetParentEntity(orvAttribute attribute, int32_t* status) {
  return Call(attribute, status, [](IAttribute& a) { return a.GetParentEntity(); });
}

orvContainer orvAttributeGetEnumStrings(orvAttribute attribute, int32_t* status) {
  return Call(attribute, status, [](IAttribute& a) { return a.GetEnumStrings(); });
}

int32_t orvAttributeGetEnumValue(orvAttribute attribute, orvString item, int32_t* status) {
  return Call(attribute, status, [&](IAttribute& a) { return a.GetEnumValue(Text(item)); });
}

orvString orvAttributeGetEnumString(orvAttribute attribute, int32_t value, int32_t* status) {
  // The operation takes the same 32-bit word unsigned.
  return Call(attribute, status, [&](IAttribute& a) {
    return Filled(
        [&](std::u16string& text) { a.GetEnumString(text, static_cast<uint32_t>(value)); });
  });
}
