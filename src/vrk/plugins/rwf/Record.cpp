#include "vrk/plugins/rwf/Record.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "datacache/CErrCodeDa.hpp"
#include "datacache/Entity.hpp"
#include "vrk/plugins/InstanceAttributeNames.hpp"
#include "vrk/plugins/rwf/Bytes.hpp"
#include "vrk/plugins/rwf/TypeNumbers.hpp"
#include "vrk/plugins/rwf/ValueBytes.hpp"

namespace vrk::rwf {
namespace {

using DataCache::IAttributeDa;
using DataCache::Values;
namespace Err = DataCache::Err;

/// The number that opens an instance attribute's entry.
constexpr uint32_t kInstanceAttributeEntry = 0;
/// The shortest a text can be in a blob: its byte count.
constexpr std::size_t kMinTextBytes = sizeof(uint32_t);
/// Reading the store's own values fails only when memory runs out.
constexpr std::u16string_view kUnreadable = u"a value of the store cannot be read";

bool IsInstanceAttributesRelation(const IAttributeDa& attribute) {
  return attribute.GetBaseName() == u"instance_attributes";
}

/// A run of `count` default values of `type`.
Values MakeRun(cValTypDa type, uint64_t count) {
  Values run = DataCache::MakeValues(type);
  std::visit([&](auto& v) { v.resize(static_cast<std::size_t>(count)); }, run);
  return run;
}

void* DataOf(Values& run) {
  return std::visit([](auto& v) -> void* { return v.data(); }, run);
}

/// Appends the values of an entry that holds one: their count, the unset mask, the value. An
/// unset value keeps its place with the type's default (zeros, or the empty text), which
/// `value` then holds.
void PutOneValue(ByteWriter& out, cValTypDa type, Values& value, bool set) {
  out.Put<uint64_t>(1);
  out.Put<uint32_t>(set ? 0 : 1);
  if (!set) out.Put<uint64_t>(1);
  PutValues(out, type, DataOf(value), 1);
}

void PutSingle(ByteWriter& out, ToInstDa& instance, const IAttributeDa& attribute) {
  const cValTypDa type = attribute.StoredType();
  // A loaded column is written as it lies, without a read that converts into a fresh run.
  if (const DataCache::ValueColumn* column = instance.GetColumn(attribute.GetIndex());
      column != nullptr && !column->IsExternal()) {
    const bool set = column->IsSet(0);
    std::visit(
        [&](const auto& values) {
          const typename std::decay_t<decltype(values)>::value_type unsetValue{};
          out.Put<uint64_t>(1);
          out.Put<uint32_t>(set ? 0 : 1);
          if (!set) out.Put<uint64_t>(1);
          PutValues(out, type, set ? &values[0] : &unsetValue, 1);
        },
        column->Data());
    return;
  }
  const bool set = instance.IsValueSet(attribute.GetIndex(), 1) != 0;
  Values value = MakeRun(type, 1);
  if (set) ExpectOk(instance.GetVal(attribute.GetIndex(), 1, 1, DataOf(value), type), kUnreadable);
  PutOneValue(out, type, value, set);
}

void PutRelation(ByteWriter& out, ToInstDa& instance, const IAttributeDa& attribute,
                 int32_t count) {
  out.Put<uint64_t>(static_cast<uint64_t>(count));
  out.Put<uint32_t>(0);
  // A relation is never left in a file: its column holds every target.
  for (const ToInstDa* target : instance.GetColumn(attribute.GetIndex())->Refs()) {
    out.Put<int64_t>(target->GetId());
  }
}

void PutInstanceAttributes(ByteWriter& out, ToInstDa& instance) {
  for (const hv::tfx::String& name : InstanceAttributeNames(instance)) {
    const cValTypDa type = instance.GetInstanceAttributeType(name.view());
    Values value = MakeRun(type, 1);
    const cErrCodeDa status = instance.GetInstanceAttribute(name.view(), DataOf(value), type);
    if (status != Err::Ok && status != Err::InstanceAttributeUnset) ExpectOk(status, kUnreadable);
    const bool set = status == Err::Ok;
    out.Put<uint32_t>(kInstanceAttributeEntry);
    out.Put<uint32_t>(NumberOfType(type));
    out.PutString(name);
    if (!set) value = MakeRun(type, 1);
    PutOneValue(out, type, value, set);
  }
}

/// Reads an entry's unset words, checked against the `count` values they describe: whether any
/// of them is unset.
bool GetUnset(ByteReader& in, uint64_t count) {
  const auto words = in.Get<uint32_t>();
  if (words > (count + 63) / 64 || words > in.Left() / sizeof(uint64_t)) {
    ThrowDamaged(u"an unset mask is longer than its values");
  }
  // A single value has at most one word: only a damaged relation needs a vector.
  uint64_t one = 0;
  std::vector<uint64_t> many;
  if (words > 1) many.resize(words);
  const std::span<uint64_t> unset = words > 1 ? std::span(many) : std::span(&one, words);
  bool any = false;
  for (uint64_t& word : unset) {
    word = in.Get<uint64_t>();
    any = any || word != 0;
  }
  CheckUnsetWords(unset, count);
  return any;
}

/// One value of a record, read from its bytes: a text into a string, any other type into a
/// buffer large enough for the largest fixed-size value.
class OneValue {
 public:
  OneValue(ByteReader& in, cValTypDa type) {
    const std::size_t size = FixedSize(type);
    if (in.Left() < (size == 0 ? kMinTextBytes : size)) {
      ThrowDamaged(u"a record ends before its values");
    }
    data_ = type == cValTypDa::Text ? static_cast<void*>(&text_) : fixed_.data();
    GetValues(in, type, 1, data_);
  }
  const void* Data() const noexcept { return data_; }

 private:
  alignas(16) std::array<std::byte, 16> fixed_{};
  hv::tfx::String text_;
  void* data_;
};

/// Reads a record entry by entry, checking each, and hands each to `visit`:
/// `Value(index, type, value, set)`, `Relation(index, ids)` with the ids' bytes, and
/// `InstanceAttribute(name, type, value, set)`. Throws `Damaged`.
template <class Visitor>
void WalkRecord(std::span<const std::byte> bytes, const ToEntityDa& entity, Visitor&& visit) {
  ByteReader in(bytes);
  uint32_t last = 0;
  bool inInstanceAttributes = false;
  while (!in.AtEnd()) {
    const auto number = in.Get<uint32_t>();
    if (number == kInstanceAttributeEntry) {
      inInstanceAttributes = true;
      const std::optional<cValTypDa> type = TypeOfNumber(in.Get<uint32_t>());
      if (!type) ThrowDamaged(u"an instance attribute has an unknown value type");
      const hv::tfx::String name = in.GetString();
      if (in.Get<uint64_t>() != 1) ThrowDamaged(u"an instance attribute holds more than one value");
      const bool set = !GetUnset(in, 1);
      const OneValue value(in, *type);
      visit.InstanceAttribute(name, *type, value.Data(), set);
      continue;
    }
    if (inInstanceAttributes || number <= last || number > entity.CountAttributes()) {
      ThrowDamaged(u"a record names its attributes out of order or ones its entity lacks");
    }
    last = number;
    const IAttributeDa& attribute = *entity.GetAttributeAt(number - 1);
    if (!InRecord(attribute) || IsInstanceAttributesRelation(attribute)) {
      ThrowDamaged(u"a record holds an attribute that the file keeps elsewhere");
    }
    const auto count = in.Get<uint64_t>();
    if (count == 0 || (attribute.IsScalar() && count != 1)) {
      ThrowDamaged(u"a record gives an attribute more values than it takes, or none");
    }
    // Every reference takes its 8 bytes: the count is checked before anything is sized by it.
    if (attribute.IsReference() && count > in.Left() / sizeof(int64_t)) {
      ThrowDamaged(u"a record ends before its values");
    }
    const bool unset = GetUnset(in, count);
    if (attribute.IsReference()) {
      if (unset) ThrowDamaged(u"a record has an unset reference");
      if (count > in.Left() / sizeof(int64_t)) ThrowDamaged(u"a record ends before its values");
      visit.Relation(number, in.Take(count, sizeof(int64_t)));
    } else {
      const OneValue value(in, attribute.StoredType());
      visit.Value(number, attribute.StoredType(), value.Data(), !unset);
    }
  }
}

/// What a visitor does with the entries it does not take.
struct IgnoreEntries {
  void Value(uint32_t /*index*/, cValTypDa /*type*/, const void* /*value*/, bool /*set*/) {}
  void Relation(uint32_t /*index*/, std::span<const std::byte> /*ids*/) {}
  void InstanceAttribute(const hv::tfx::String& /*name*/, cValTypDa /*type*/, const void* /*value*/,
                         bool /*set*/) {}
};

}  // namespace

bool InRecord(const IAttributeDa& attribute) {
  return !attribute.IsId() && (attribute.IsScalar() || attribute.IsReference());
}

bool IsListAttribute(const IAttributeDa& attribute) {
  return !attribute.IsId() && !InRecord(attribute);
}

void EncodeRecord(ToInstDa& instance, std::vector<std::byte>& record) {
  record.clear();
  ByteWriter out(record);
  const ToEntityDa& entity = *instance.GetMyEntity();
  for (uint32_t index = 1; index <= entity.CountAttributes(); ++index) {
    const IAttributeDa& attribute = *entity.GetAttributeAt(index - 1);
    if (!InRecord(attribute) || IsInstanceAttributesRelation(attribute)) continue;
    const int32_t count = instance.CountValues(index);
    if (count == 0) continue;
    out.Put<uint32_t>(index);
    if (attribute.IsReference()) {
      PutRelation(out, instance, attribute, count);
    } else {
      PutSingle(out, instance, attribute);
    }
  }
  PutInstanceAttributes(out, instance);
}

void CheckRecord(std::span<const std::byte> record, const ToEntityDa& entity) {
  WalkRecord(record, entity, IgnoreEntries{});
}

void ApplyValues(std::span<const std::byte> record, ToInstDa& instance) {
  struct SingleValues : IgnoreEntries {
    ToInstDa& instance;
    void Value(uint32_t index, cValTypDa type, const void* value, bool set) {
      // The value as it lies, straight into the instance's column: no conversion, no undo.
      Values run = DataCache::MakeValues(type);
      std::visit(
          [&](auto& values) {
            using T = typename std::decay_t<decltype(values)>::value_type;
            values.push_back(*static_cast<const T*>(value));
          },
          run);
      DataCache::SetMask unset;
      if (!set) unset.Unset(0, 1, 1);
      ExpectOk(instance.AssignFileValues(index, std::move(run), std::move(unset)),
               u"a record holds a value that its attribute does not take");
    }
    void InstanceAttribute(const hv::tfx::String& name, cValTypDa type, const void* value,
                           bool set) {
      ExpectOk(instance.CreateInstanceAttribute(name.view(), type),
               u"an instance attribute is named twice, or has no name");
      if (set) {
        ExpectOk(instance.SetInstanceAttribute(name.view(), value, type),
                 u"an instance attribute holds a value of another type");
      }
    }
  };
  WalkRecord(record, *instance.GetMyEntity(), SingleValues{{}, instance});
}

void ApplyRelations(std::span<const std::byte> record, ToInstDa& instance,
                    const InstanceOfId& find) {
  struct Relations : IgnoreEntries {
    ToInstDa& instance;
    const InstanceOfId& find;
    std::vector<ToInstDa*> targets;
    void Relation(uint32_t index, std::span<const std::byte> ids) {
      targets.clear();
      ByteReader in(ids);
      while (!in.AtEnd()) {
        ToInstDa* target = find(in.Get<int64_t>());
        if (target == nullptr) ThrowDamaged(u"a relation refers to an instance the file lacks");
        targets.push_back(target);
      }
      // The other end of the relation may have given this end already: then the two agree.
      if (const DataCache::ValueColumn* column = instance.GetColumn(index);
          column != nullptr && std::ranges::equal(column->Refs(), targets)) {
        return;
      }
      const cErrCodeDa status = instance.SetVal(index, 1, static_cast<int32_t>(targets.size()),
                                                targets.data(), cValTypDa::Instance);
      if (status == Err::RelationConflict) {
        ThrowDamaged(u"the two ends of a relation do not agree");
      }
      ExpectOk(status, u"a relation refers to an instance of an entity it does not take");
    }
  };
  WalkRecord(record, *instance.GetMyEntity(), Relations{{}, instance, find, {}});
}

}  // namespace vrk::rwf
