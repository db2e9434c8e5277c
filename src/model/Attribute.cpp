/*
 * Presents a data cache attribute descriptor through the `IAttribute` interface. Questions to the
 * descriptor mostly go through `AskDescriptor`, which turns a thrown data cache code into a status
 * with a text. Several answers come from functions that take the descriptor as an argument and use
 * no member, and the methods pass `attribute_` to them. Answers that need a wrapped entity or
 * another attribute are made under the store lock and returned as references that the caller must
 * release.
 */
#include "model/Attribute.hpp"

#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "datacache/Attribute.hpp"
#include "model/StringContainer.hpp"
#include "orv/IEntity.hpp"
#include "orv/ValueType.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "values/ConversionType.hpp"

namespace hv::orv {

namespace {

using DataCache::cErrCodeDa;
using DataCache::IAttributeDa;

/// Runs a question to the descriptor, turning the data cache's failure into `code` with `text`.
template <class F>
decltype(auto) AskDescriptor(F&& ask, std::u16string_view text, Status code) {
  // The result of `ask` is passed on as it is, so a question may also return nothing, as the one
  // for the cardinality does. Only a thrown `cErrCodeDa` is translated; other exceptions go
  // through unchanged.
  try {
    return ask();
  } catch (cErrCodeDa) {
    ThrowError(text, code);
  }
}

constexpr std::u16string_view kMalign = u"data model is malign";

}  // namespace

CAttribute::CAttribute(CStore& store, const IAttributeDa& attribute)
    : store_(&store), attribute_(attribute) {}

CAttribute::~CAttribute() = default;

tInterfacePtr<IAttribute> CAttribute::Create(CStore& store, const IAttributeDa& attribute) {
  auto* created = new (std::nothrow) CAttribute(store, attribute);
  // The non-throwing `new` reports exhaustion as null, which becomes a status here like other
  // failures. The adopted pointer then owns the first reference.
  if (created == nullptr) ThrowError(u"Out of memory", Status::OutOfMemory);
  return tInterfacePtr<IAttribute>::Adopt(created);
}

uint32_t CAttribute::TypeOf(const IAttributeDa& attribute) {
  // An enumeration is held as text; its type is the enumeration's.
  const auto [type, enumerated] =
      AskDescriptor([&] { return std::pair(attribute.GetType(), attribute.HasEnumeration()); },
                    kMalign, Status::InternalError);
  // Text with an enumeration gives `ValueType::Enum`, while text without one takes the ordinary
  // mapping below. Testing after that mapping would be too late, as the mapping sees only the type
  // and not the enumeration.
  if (type == DataCache::cValTypDa::Text && enumerated) {
    return static_cast<uint32_t>(ValueType::Enum);
  }
  return AttributeTypeToContainerType(type);
}

void CAttribute::BaseNameOf(const IAttributeDa& attribute, std::u16string& name) {
  name =
      AskDescriptor([&] { return attribute.GetBaseName().view(); }, kMalign, Status::InternalError);
}

tInterfacePtr<IEntity> CAttribute::ReferenceOf(CStore& store, const IAttributeDa& attribute) {
  // The lock spans both the question and the wrapping, so the entity is wrapped under the same
  // lock under which it was found.
  std::scoped_lock lock(store.GetLock());
  DataCache::ToEntityDa* referenced =
      AskDescriptor([&] { return attribute.GetReferencedEntity(); }, u"", Status::InvalidEnumValue);
  return tInterfacePtr<IEntity>::Adopt(store.WrapEntityDa(referenced));
}

IContainer* CAttribute::EnumStringsOf(const IAttributeDa& attribute) {
  // An attribute without an enumeration gets `Status::NoEnumeration`, which lets callers tell it
  // from a failure while the items are read.
  if (!attribute.HasEnumeration()) {
    ThrowError(u"error retrieving enum values", Status::NoEnumeration);
  }
  std::vector<std::u16string> texts = AskDescriptor(
      [&] {
        // The texts are copied into a local list, so a failure part of the way through leaves no
        // half-filled container behind.
        std::vector<std::u16string> items;
        for (const auto& item : attribute.GetEnumItems()) items.emplace_back(item.text.view());
        return items;
      },
      u"", Status::InvalidEnumValue);
  return CreateStringContainer(texts);
}

void CAttribute::GetAppName(std::u16string& name) {
  name =
      AskDescriptor([&] { return attribute_.GetAppName().view(); }, kMalign, Status::InternalError);
}

void CAttribute::GetBaseName(std::u16string& name) { BaseNameOf(attribute_, name); }

uint32_t CAttribute::GetType() { return TypeOf(attribute_); }

void CAttribute::GetCardinality(int32_t& minimum, int32_t& maximum) {
  // The descriptor writes straight into the caller's two variables; there is no intermediate copy.
  AskDescriptor([&] { attribute_.GetCardinality(minimum, maximum); }, kMalign,
                Status::InternalError);
}

bool CAttribute::IsOptional() {
  return AskDescriptor([&] { return attribute_.IsOptional(); }, kMalign, Status::InternalError);
}

bool CAttribute::IsScalar() {
  return AskDescriptor([&] { return attribute_.IsScalar(); }, kMalign, Status::InternalError);
}

// `Detach` gives up the smart pointer's reference without releasing it, which passes it to the
// caller.
IEntity* CAttribute::GetReference() { return ReferenceOf(*store_, attribute_).Detach(); }

IEntity* CAttribute::GetParentEntity() {
  std::scoped_lock lock(store_->GetLock());
  DataCache::ToEntityDa* parent =
      AskDescriptor([&] { return attribute_.GetParentEntity(); }, kMalign, Status::InternalError);
  return store_->WrapEntityDa(parent);
}

IContainer* CAttribute::GetEnumStrings() { return EnumStringsOf(attribute_); }

int32_t CAttribute::GetEnumValue(std::u16string_view text) {
  // The two refusals differ on purpose of use: `NoEnumeration` means the attribute can never
  // answer, `InvalidEnumValue` that this text is not one of its items. `GetEnumString` keeps the
  // same split for the opposite direction.
  if (!attribute_.HasEnumeration())
    ThrowError(u"attribute is no enumeration", Status::NoEnumeration);
  return AskDescriptor([&] { return attribute_.GetEnumValue(text); }, u"enum value is not valid",
                       Status::InvalidEnumValue);
}

void CAttribute::GetEnumString(std::u16string& text, uint32_t value) {
  if (!attribute_.HasEnumeration())
    ThrowError(u"attribute is no enumeration", Status::NoEnumeration);
  // The view is copied into `text` only when the question succeeds, so a refused number leaves the
  // caller's string unchanged.
  text = AskDescriptor([&] { return attribute_.GetEnumString(value).view(); },
                       u"enum value is not valid", Status::InvalidEnumValue);
}

IAttribute* CAttribute::GetReferencedAttribute() {
  std::scoped_lock lock(store_->GetLock());
  // Type and inverse are fetched in one question, so a failure of either gives the same status.
  const auto [type, inverse] =
      AskDescriptor([&] { return std::pair(attribute_.GetType(), attribute_.GetInverse()); }, u"",
                    Status::InvalidEnumValue);
  if (type != DataCache::cValTypDa::Instance) {
    ThrowError(u"not a reference attribute", Status::InvalidEnumValue);
  }
  // A reference attribute without an inverse is a normal case and gives null, not an error.
  // Otherwise each call makes a new `CAttribute` for the inverse, so two results for the same
  // attribute are different objects and cannot be compared by pointer.
  return inverse == nullptr ? nullptr : Create(*store_, *inverse).Detach();
}

}  // namespace hv::orv
