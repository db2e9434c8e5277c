#pragma once

#include <optional>
#include <string_view>

#include "datacache/Attribute.hpp"
#include "datacache/BaseType.hpp"
#include "util/conv/ValueTypeDa.hpp"

// The names of the document's elements and attributes, and the texts of its enumerated
// attribute values, in one place for the reader and the writer.
namespace vrk::orvdoc {

using DataCache::cErrCodeDa;
using DataCache::cValTypDa;

inline constexpr std::u16string_view kFormatVersion = u"1";

namespace element {
inline constexpr std::u16string_view kRoot = u"orv";
inline constexpr std::u16string_view kUse = u"use";
inline constexpr std::u16string_view kModel = u"model";
inline constexpr std::u16string_view kEntity = u"entity";
inline constexpr std::u16string_view kId = u"id";
inline constexpr std::u16string_view kAttribute = u"attribute";
inline constexpr std::u16string_view kItem = u"item";
inline constexpr std::u16string_view kRelation = u"relation";
inline constexpr std::u16string_view kInstances = u"instances";
inline constexpr std::u16string_view kInstance = u"instance";
inline constexpr std::u16string_view kValue = u"value";
inline constexpr std::u16string_view kInstanceAttribute = u"instance-attribute";
inline constexpr std::u16string_view kText = u"s";
inline constexpr std::u16string_view kUnsetText = u"unset";
}  // namespace element

namespace attribute {
inline constexpr std::u16string_view kVersion = u"version";
inline constexpr std::u16string_view kNamespace = u"namespace";
inline constexpr std::u16string_view kFile = u"file";
inline constexpr std::u16string_view kName = u"name";
inline constexpr std::u16string_view kSupertype = u"supertype";
inline constexpr std::u16string_view kBaseType = u"basetype";
inline constexpr std::u16string_view kBase = u"base";
inline constexpr std::u16string_view kType = u"type";
inline constexpr std::u16string_view kList = u"list";
inline constexpr std::u16string_view kOptional = u"optional";
inline constexpr std::u16string_view kMin = u"min";
inline constexpr std::u16string_view kMax = u"max";
inline constexpr std::u16string_view kText = u"text";
inline constexpr std::u16string_view kNumber = u"number";
inline constexpr std::u16string_view kTo = u"to";
inline constexpr std::u16string_view kKind = u"kind";
inline constexpr std::u16string_view kInverse = u"inverse";
inline constexpr std::u16string_view kNextId = u"next-id";
inline constexpr std::u16string_view kEntity = u"entity";
inline constexpr std::u16string_view kId = u"id";
inline constexpr std::u16string_view kAttribute = u"attribute";
}  // namespace attribute

inline constexpr std::u16string_view kYes = u"yes";
inline constexpr std::u16string_view kNo = u"no";
/// `max` without a limit.
inline constexpr std::u16string_view kUnlimited = u"*";
/// An unset value among tokens.
inline constexpr std::u16string_view kUnsetToken = u"~";

/// The name of a value type in `type`; none for a reference or a type the format cannot keep.
std::optional<std::u16string_view> TypeName(cValTypDa type);
std::optional<cValTypDa> TypeOfName(std::u16string_view name);

std::u16string_view BaseTypeName(DataCache::BaseType type);
std::optional<DataCache::BaseType> BaseTypeOfName(std::u16string_view name);

/// `plain`, `owning` or `owned-by`.
std::u16string_view KindName(DataCache::RelationKind kind);
std::optional<DataCache::RelationKind> KindOfName(std::u16string_view name);

}  // namespace vrk::orvdoc
