// Evaluates a parsed filter for instances, reading their values through the data cache.

#include <algorithm>
#include <compare>
#include <new>
#include <span>
#include <string>
#include <type_traits>

#include "datacache/Structure.hpp"
#include "orv/Exception.hpp"
#include "vrk/filter/Syntax.hpp"

namespace vrk::filter {
namespace {

using DataCache::cErrCodeDa;
using DataCache::cValTypDa;
using DataCache::Enumeration;
using hv::tfx::String;
using hv::util::Timestamp;
namespace Err = DataCache::Err;

// Values of a list are read this many at a time.
constexpr uint64_t kBlock = 256;

bool Holds(Op op, std::partial_ordering order) {
  switch (op) {
    case Op::Equal:
      return std::is_eq(order);
    case Op::NotEqual:
      return std::is_neq(order);
    case Op::Less:
      return std::is_lt(order);
    case Op::LessEqual:
      return std::is_lteq(order);
    case Op::Greater:
      return std::is_gt(order);
    case Op::GreaterEqual:
      return std::is_gteq(order);
  }
  return false;
}

/// One comparison as it meets the values of one attribute.
struct Test {
  const Comparison& comparison;
  bool caseSensitiveText;
  const Enumeration* enumeration;  ///< of an enumeration attribute, whose values are its numbers

  const Literal& literal() const { return comparison.literal; }

  bool Text(const String& value) const {
    const String& text = literal().text;
    const Op op = comparison.op;
    if (caseSensitiveText) return Holds(op, value.compare(text) <=> 0);
    if (op == Op::Equal) return EqualsNoCase(value, text);
    if (op == Op::NotEqual) return !EqualsNoCase(value, text);
    return Holds(op, value.compareNoCase(text) <=> 0);
  }

  bool Integer(hv::util::Int128 value) const {
    const auto& number = literal().number;
    return number && Holds(comparison.op, CompareExactly(value, *number));
  }

  template <class T>
  requires std::is_integral_v<T>
  bool operator()(T value) const {
    if (enumeration != nullptr && literal().isText) {
      const String* text = enumeration->TextOf(static_cast<int32_t>(value));
      return text != nullptr && Text(*text);
    }
    return Integer(value);
  }
  bool operator()(float value) const {
    const auto& number = literal().number;
    return number && Holds(comparison.op, value <=> number->float32);
  }
  bool operator()(double value) const {
    const auto& number = literal().number;
    return number && Holds(comparison.op, value <=> number->float64);
  }
  bool operator()(const Timestamp& value) const {
    const Literal& l = literal();
    if (l.isText) return l.time && Holds(comparison.op, value <=> *l.time);
    // A number literal always has its number.
    return l.number && Holds(comparison.op, value <=> l.number->time);
  }
  bool operator()(const String& value) const { return Text(value); }
  /// A reference compares by the id of the instance it names.
  bool operator()(const ToInstDa* value) const {
    return value != nullptr && Integer(value->GetId());
  }
};

[[noreturn]] void ReadFailed(const Comparison& comparison, cErrCodeDa status) {
  if (status == Err::OutOfMemory) throw std::bad_alloc();
  const auto number = static_cast<int32_t>(status);
  const std::string digits = std::to_string(number);
  const std::u16string code(digits.begin(), digits.end());
  hv::orv::Status reported = hv::orv::Status::FileError;
  if (status == Err::PluginTimeout) reported = hv::orv::Status::Timeout;
  if (status == Err::PluginPermissionDenied) reported = hv::orv::Status::PermissionDenied;
  throw hv::orv::ExceptionUserMsg(
      u"filter: reading a value failed with data-cache status " + code, reported,
      u"The values of \"" + std::u16string(comparison.name.view()) +
          u"\" could not be read to filter the instances (status " + code + u").");
}

/// Whether one of the set values of the attribute passes the test.
template <class T>
bool AnyValue(ToInstDa& instance, uint32_t index, uint64_t count, const Test& test) {
  const cValTypDa type = DataCache::kTypeOf<T>;
  const auto passes = [&](std::span<T> block, uint64_t first) {
    const cErrCodeDa status =
        instance.GetVal64(index, first + 1, static_cast<int32_t>(block.size()), block.data(), type);
    if (status != Err::Ok) ReadFailed(test.comparison, status);
    for (std::size_t i = 0; i < block.size(); ++i) {
      if (instance.IsValueSet64(index, first + 1 + i) && test(block[i])) return true;
    }
    return false;
  };
  if (count == 1) {
    T value{};
    return passes(std::span<T>(&value, 1), 0);
  }
  std::vector<T> buffer(std::min(count, kBlock));
  for (uint64_t first = 0; first < count; first += kBlock) {
    const auto n = static_cast<std::size_t>(std::min(kBlock, count - first));
    if (passes(std::span<T>(buffer.data(), n), first)) return true;
  }
  return false;
}

bool EntityAttribute(ToInstDa& instance, uint32_t index, const Test& test) {
  const DataCache::IAttributeDa* attribute = instance.GetAttributeInfo(index);
  uint64_t count = 0;
  if (attribute == nullptr || instance.CountValues64(index, count) != Err::Ok || count == 0) {
    return false;
  }
  return DataCache::VisitStoredType(
      attribute->StoredType(),
      [&](auto t) { return AnyValue<typename decltype(t)::type>(instance, index, count, test); },
      [] { return false; });
}

bool InstanceAttribute(ToInstDa& instance, const Test& test) {
  const std::u16string_view name = test.comparison.name.view();
  const cValTypDa type = instance.GetInstanceAttributeType(name);
  return DataCache::VisitStoredType(
      type,
      [&](auto t) {
        typename decltype(t)::type value{};
        const cErrCodeDa status = instance.GetInstanceAttribute(name, &value, type);
        if (status == Err::InstanceAttributeUnset) return false;
        if (status != Err::Ok) ReadFailed(test.comparison, status);
        return test(value);
      },
      [] { return false; });
}

struct Evaluation {
  const Syntax& syntax;
  const std::vector<uint32_t>& binding;
  ToInstDa& instance;

  bool Evaluate(const Node& node) const {
    switch (node.kind) {
      case Node::Kind::Compare:
        return Compare(node.comparison);
      case Node::Kind::And:
        return std::all_of(node.operands.begin(), node.operands.end(),
                           [this](const Node& n) { return Evaluate(n); });
      case Node::Kind::Or:
        return std::any_of(node.operands.begin(), node.operands.end(),
                           [this](const Node& n) { return Evaluate(n); });
      case Node::Kind::Not:
        return !Evaluate(node.operands.front());
    }
    return false;
  }

  bool Compare(uint32_t number) const {
    const Comparison& comparison = syntax.comparisons[number];
    const uint32_t index = binding[number];
    if (index == 0) return InstanceAttribute(instance, {comparison, CaseSensitive(), nullptr});
    const DataCache::IAttributeDa* attribute = instance.GetAttributeInfo(index);
    const Enumeration* enumeration = attribute ? attribute->GetEnumeration() : nullptr;
    return EntityAttribute(instance, index, {comparison, CaseSensitive(), enumeration});
  }

  bool CaseSensitive() const { return syntax.settings.caseSensitiveText; }
};

}  // namespace

const std::vector<uint32_t>& FilterScan::Binding(const ToEntityDa& entity) {
  if (&entity == lastEntity_) return *lastBinding_;
  auto found = bindings_.find(&entity);
  if (found == bindings_.end()) {
    const DataCache::ToNameMapDa& names = *entity.GetDastru()->GetNameMap();
    std::vector<uint32_t> binding;
    for (const Comparison& comparison : filter_.syntax_->comparisons) {
      uint32_t index = entity.GetAttributeIndex(comparison.name.view());
      if (index == 0) {
        const String internal = names.ConvertAttributeNameEx(&entity, comparison.name.view());
        if (!internal.empty()) index = entity.GetAttributeIndex(internal.view());
      }
      binding.push_back(index);
    }
    found = bindings_.emplace(&entity, std::move(binding)).first;
  }
  lastEntity_ = &entity;
  lastBinding_ = &found->second;
  return found->second;
}

bool FilterScan::Matches(ToInstDa& instance) {
  const Syntax& syntax = *filter_.syntax_;
  if (!syntax.root) return true;
  return Evaluation{syntax, Binding(*instance.GetMyEntity()), instance}.Evaluate(*syntax.root);
}

bool Filter::Matches(ToInstDa& instance) const { return FilterScan(*this).Matches(instance); }

}  // namespace vrk::filter
