/*
 * Translates between enumerators and the words the document writes for them, in both directions,
 * from three constant tables. Each public function hands its table to one of two linear searches,
 * by enumerator or by word, so reading and writing share a single spelling. Words match exactly,
 * letter case included.
 */
#include "vrk/plugins/orv/Vocabulary.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace vrk::orvdoc {
namespace {

using DataCache::BaseType;
using DataCache::RelationKind;

// `Text` is the one enumerator here whose word differs, `String`. The 12 has to equal the number
// of rows: with a row missing, the last pair would be zero-filled and the search by word would
// find its empty name.
constexpr std::array<std::pair<cValTypDa, std::u16string_view>, 12> kTypes = {{
    {cValTypDa::Int8, u"Int8"},
    {cValTypDa::Int16, u"Int16"},
    {cValTypDa::Int32, u"Int32"},
    {cValTypDa::Int64, u"Int64"},
    {cValTypDa::UInt8, u"UInt8"},
    {cValTypDa::UInt16, u"UInt16"},
    {cValTypDa::UInt32, u"UInt32"},
    {cValTypDa::UInt64, u"UInt64"},
    {cValTypDa::Float32, u"Float32"},
    {cValTypDa::Float64, u"Float64"},
    {cValTypDa::Text, u"String"},
    {cValTypDa::Time, u"Time"},
}};

constexpr std::array<std::pair<BaseType, std::u16string_view>, 8> kBaseTypes = {{
    {BaseType::Test, u"test"},
    {BaseType::SubMatrix, u"submatrix"},
    {BaseType::LocalColumn, u"local_column"},
    {BaseType::Unit, u"unit"},
    {BaseType::MeasurementQuantity, u"measurement_quantity"},
    {BaseType::Measurement, u"measurement"},
    {BaseType::Environment, u"environment"},
    {BaseType::PhysicalDimension, u"physical_dimension"},
}};

constexpr std::array<std::pair<RelationKind, std::u16string_view>, 3> kKinds = {{
    {RelationKind::Reference, u"plain"},
    {RelationKind::Owning, u"owning"},
    {RelationKind::OwnedBy, u"owned-by"},
}};

// The view it returns points at a string literal, so it stays valid for the whole run of the
// program.
template <class Table, class Key>
auto NameOf(const Table& table, Key key) -> std::optional<std::u16string_view> {
  const auto found = std::ranges::find(table, key, &Table::value_type::first);
  if (found == table.end()) return std::nullopt;
  return found->second;
}

template <class Table>
auto KeyOf(const Table& table, std::u16string_view name)
    -> std::optional<typename Table::value_type::first_type> {
  const auto found = std::ranges::find(table, name, &Table::value_type::second);
  if (found == table.end()) return std::nullopt;
  return found->first;
}

}  // namespace

std::optional<std::u16string_view> TypeName(cValTypDa type) { return NameOf(kTypes, type); }
std::optional<cValTypDa> TypeOfName(std::u16string_view name) { return KeyOf(kTypes, name); }

// A base type outside the table gives an empty text, which no row holds, so that text never reads
// back as a different base type.
std::u16string_view BaseTypeName(BaseType type) { return NameOf(kBaseTypes, type).value_or(u""); }
std::optional<BaseType> BaseTypeOfName(std::u16string_view name) { return KeyOf(kBaseTypes, name); }

std::u16string_view KindName(RelationKind kind) { return NameOf(kKinds, kind).value_or(u"plain"); }
std::optional<RelationKind> KindOfName(std::u16string_view name) { return KeyOf(kKinds, name); }

}  // namespace vrk::orvdoc
