/*
 * Gathers the instances of a document while it is read and builds them in the structure only at
 * the end. `BeginInstance` opens a pending record; each `BeginValue` or `BeginInstanceAttribute`
 * is followed by `Characters`, `Text` or `UnsetText` and closed by `EndValue`, which files the
 * result with the current instance or, for a relation, in one list shared by the document.
 * `Finish` then checks the ids, makes the instances with their plain values, writes the relations
 * once every target exists, and looks for cycles of ownership. A refusal at any point throws, so
 * the later steps do not run.
 */
#include "vrk/plugins/orv/InstanceAssembly.hpp"

#include <algorithm>
#include <limits>
#include <numeric>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "datacache/CErrCodeDa.hpp"
#include "vrk/plugins/orv/Refusal.hpp"
#include "vrk/plugins/orv/ValueTokens.hpp"
#include "vrk/plugins/orv/Vocabulary.hpp"
#include "vrk/plugins/orv/XmlStream.hpp"

namespace vrk::orvdoc {
namespace {

namespace Err = DataCache::Err;
using DataCache::Values;
using hv::tfx::String;
using hv::util::Timestamp;

constexpr std::u16string_view kInstanceAttributesRelation = u"instance_attributes";

std::u16string Describe(const ToEntityDa& entity, int64_t id) {
  return u"instance " + Decimal(id) + u" (" + std::u16string(entity.GetName().view()) + u")";
}

std::u16string Describe(const ToInstDa& instance) {
  return Describe(*instance.GetMyEntity(), instance.GetId());
}

// Gives the end of a sentence whose start the caller writes, as in "the attribute ... of instance
// 7 (...) holds one value at most". Lack of memory is no fault of the document, so it leaves as
// `std::bad_alloc` instead of a refusal.
std::u16string StatusText(cErrCodeDa status) {
  if (status == Err::WrongEntity) return u"refers to an instance of an entity it does not take";
  if (status == Err::RelationConflict) return u"names an instance that is held elsewhere already";
  if (status == Err::LengthFixed) return u"holds one value at most";
  if (status == Err::OutOfRange) return u"holds a value out of its range";
  if (status == Err::InstanceAttributeExists) return u"is given twice";
  if (status == Err::OutOfMemory) throw std::bad_alloc();
  return u"cannot be stored (status " + Decimal(static_cast<int32_t>(status)) + u")";
}

// Hands `f` the typed run inside the variant. `f` is compiled for every alternative, which is why
// callers sort out types with `if constexpr` or `kTypeOf`.
template <class F>
decltype(auto) VisitRun(Values& run, F&& f) {
  return std::visit(std::forward<F>(f), run);
}

}  // namespace

InstanceAssembly::InstanceAssembly(ToStructureDa& structure, DataCache::InstanceKind kind)
    : structure_(structure), kind_(kind) {}

// Zero in `nextId_` means that no next id was given, so a zero in the text must be refused here.
// Whether the number lies above every id is known only in `Finish`, hence the stored line.
void InstanceAssembly::SetNextId(std::u16string_view text) {
  nextIdLine_ = CurrentLine();
  if (!ParseToken(text, nextId_) || nextId_ < 1) {
    Refuse(u"next-id " + Quoted(text) + u" is no id");
  }
}

void InstanceAssembly::BeginInstance(std::u16string_view entityName, std::u16string_view idText) {
  ToEntityDa* entity = structure_.GetEntity(entityName);
  if (entity == nullptr) Refuse(u"the entity " + Quoted(entityName) + u" is not in the model");
  int64_t id = 0;
  if (!ParseToken(idText, id) || id < 1) {
    Refuse(u"the id " + Quoted(idText) + u" is not from 1 to 2^63 - 1");
  }
  // The following calls reach this instance as `pending_.back()`. Its line is stored because
  // `Finish` may refuse it long after the reader has moved on.
  pending_.push_back(Pending{entity, id, CurrentLine(), {}, {}, {}});
}

void InstanceAssembly::BeginValue(std::u16string_view attributeName) {
  Pending& pending = pending_.back();
  // Attribute indices count from 1, with 0 for an unknown name, while `GetAttributeAt` counts from
  // 0.
  const uint32_t index = pending.entity->GetAttributeIndex(attributeName);
  const std::u16string what =
      u"the attribute " + Quoted(attributeName) + u" of " + Describe(*pending.entity, pending.id);
  if (index == 0) Refuse(what + u" is not in the model");
  const DataCache::IAttributeDa& attribute = *pending.entity->GetAttributeAt(index - 1);
  if (attribute.IsId()) Refuse(u"the id has no value element: it is the instance's id");
  // A second `value` must not get through: `WriteValues` and `WriteLinks` write each list from
  // position 1, so it would overwrite the first.
  if (std::ranges::find(pending.given, index) != pending.given.end()) {
    Refuse(what + u" is given twice");
  }
  pending.given.push_back(index);
  attribute_ = &attribute;
  count_ = 0;
  valueLine_ = CurrentLine();
  scalar_ = attribute.IsScalar();
  partial_.clear();
  if (attribute.IsReference()) {
    if (attribute.GetAppName().view() == kInstanceAttributesRelation ||
        attribute.GetBaseName().view() == kInstanceAttributesRelation) {
      Refuse(what + u" holds no references: instance attributes are instance-attribute elements");
    }
    target_ = Target::Relation;
    texts_ = false;
    ids_.clear();
    return;
  }
  target_ = Target::Column;
  // An enumeration is stored as numbers but stands in the document as texts, so it too is read
  // from `s` elements.
  texts_ = attribute.StoredType() == cValTypDa::Text || attribute.HasEnumeration();
  // The run takes the alternative of the stored type now, because `Token` and `Text` append to
  // whatever alternative they find.
  run_ = DataCache::MakeValues(attribute.StoredType());
  unset_.clear();
}

void InstanceAssembly::BeginInstanceAttribute(std::u16string_view name,
                                              std::u16string_view typeName) {
  Pending& pending = pending_.back();
  const std::optional<cValTypDa> type = TypeOfName(typeName);
  if (name.empty())
    Refuse(u"an instance attribute of " + Describe(*pending.entity, pending.id) + u" has no name");
  if (!type)
    Refuse(u"the type " + Quoted(typeName) + u" of an instance attribute is no value type");
  for (const InstanceAttributeValue& given : pending.instanceAttributes) {
    if (given.name.view() == name)
      Refuse(u"the instance attribute " + Quoted(name) + u" is given twice");
  }
  target_ = Target::InstanceAttribute;
  // A null `attribute_` tells `CountOne` and `Text` that no model attribute, and so no
  // enumeration, stands behind the value.
  attribute_ = nullptr;
  texts_ = *type == cValTypDa::Text;
  scalar_ = true;
  count_ = 0;
  valueLine_ = CurrentLine();
  partial_.clear();
  run_ = DataCache::MakeValues(*type);
  unset_.clear();
  instanceAttribute_ = InstanceAttributeValue{String(name), *type, {}, valueLine_};
}

// Splits character data into tokens at blanks. A piece may end inside a token, so the unfinished
// part waits in `partial_`: the pieces "12 3" and "4 " give the tokens 12 and 34. Where texts are
// expected, blanks between the elements are skipped and anything else is refused.
void InstanceAssembly::Characters(std::u16string_view text) {
  if (texts_) {
    if (!std::ranges::all_of(text, IsBlank)) Refuse(u"a text stands outside an <s> element");
    return;
  }
  for (const char16_t c : text) {
    if (!IsBlank(c)) {
      // Tested before the append, so `partial_` never outgrows `kMaxTokenLength`, however long the
      // input runs without a blank.
      if (partial_.size() >= kMaxTokenLength) Refuse(u"a token is longer than any value needs");
      partial_ += c;
    } else if (!partial_.empty()) {
      Token(partial_);
      partial_.clear();
    }
  }
}

void InstanceAssembly::CountOne() {
  if (scalar_ && count_ >= 1) {
    Refuse(attribute_ ? u"the attribute " + Quoted(attribute_->GetAppName().view()) +
                            u" holds one value at most"
                      : u"an instance attribute holds one value");
  }
  // Counts and unset positions are later cast to `int32_t`; this bound keeps those casts exact.
  if (count_ >= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
    Refuse(u"an attribute holds more values than a document can");
  }
  // From here `count_` is the 1-based position of the value about to be added, which `Token` and
  // `UnsetText` record for unset values.
  ++count_;
}

void InstanceAssembly::Token(std::u16string_view token) {
  CountOne();
  if (target_ == Target::Relation) {
    int64_t id = 0;
    if (token == kUnsetToken) Refuse(u"a relation has no unset values");
    if (!ParseToken(token, id) || id < 1) Refuse(u"the reference " + Quoted(token) + u" is no id");
    ids_.push_back(id);
    return;
  }
  // An unset value still adds a default to the run, so that later values keep their positions: 5,
  // unset, 7 gives the run 5, 0, 7 and the unset position 2.
  const bool unset = token == kUnsetToken;
  if (unset) unset_.push_back(static_cast<int32_t>(count_));
  VisitRun(run_, [&](auto& run) {
    using T = typename std::decay_t<decltype(run)>::value_type;
    // Alternatives that are neither numbers nor timestamps must compile but take no tokens; runs
    // of texts are filled by `Text` and `UnsetText`.
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, Timestamp>) {
      T value{};
      if (!unset && !ParseToken(token, value)) {
        Refuse(Quoted(token) + u" is no value of type " +
               std::u16string(TypeName(DataCache::kTypeOf<T>).value_or(u"")));
      }
      run.push_back(value);
    }
  });
}

// Callers must ask `TakesTexts` first: `std::get` throws when the run is not of the expected
// alternative. An enumeration text must match an item exactly, and the item's number is what gets
// stored.
void InstanceAssembly::Text(std::u16string text) {
  CountOne();
  if (attribute_ != nullptr && attribute_->HasEnumeration()) {
    const auto items = attribute_->GetEnumItems();
    const auto item = std::ranges::find_if(
        items, [&](const DataCache::Enumeration::Item& i) { return i.text.view() == text; });
    if (item == items.end()) {
      Refuse(Quoted(text) + u" is not a text of the enumeration of " +
             Quoted(attribute_->GetAppName().view()));
    }
    std::get<DataCache::Run<int32_t>>(run_).push_back(item->value);
    return;
  }
  std::get<DataCache::Run<String>>(run_).push_back(String(std::u16string_view(text)));
}

void InstanceAssembly::UnsetText() {
  CountOne();
  unset_.push_back(static_cast<int32_t>(count_));
  VisitRun(run_, [](auto& run) { run.emplace_back(); });
}

void InstanceAssembly::EndValue() {
  // No blank needs to follow the last token: after "1 2" the 2 is still in `partial_` and is
  // counted and parsed only here.
  if (!partial_.empty()) {
    Token(partial_);
    partial_.clear();
  }
  Pending& pending = pending_.back();
  switch (target_) {
    case Target::Column:
      pending.columns.push_back(Column{attribute_->GetIndex(), std::move(run_), std::move(unset_)});
      break;
    case Target::Relation:
      // The link names its instance by position, since a pointer into `pending_` would dangle when
      // the vector grows. The same position finds the instance in `made` later.
      links_.push_back(
          Link{pending_.size() - 1, attribute_->GetIndex(), std::move(ids_), valueLine_});
      break;
    case Target::InstanceAttribute:
      // An unset or missing value leaves `value` empty, dropping the default that `UnsetText` or
      // `Token` added. `WriteValues` then creates the attribute without setting it.
      if (count_ == 1 && unset_.empty()) instanceAttribute_.value = std::move(run_);
      pending.instanceAttributes.push_back(std::move(instanceAttribute_));
      break;
    case Target::None:
      break;
  }
  run_ = Values();
  unset_.clear();
  ids_.clear();
  target_ = Target::None;
  texts_ = false;
}

// Writes each column with one call from position 1 and then unsets the recorded positions. The
// order matters, because the run holds defaults at those positions: for 5, 0, 7 with position 2
// unset, all three are written and the second is taken back.
void InstanceAssembly::WriteValues(ToInstDa& instance, Pending& pending) {
  for (Column& column : pending.columns) {
    const auto count = static_cast<int32_t>(DataCache::SizeOf(column.values));
    cErrCodeDa status = Err::Ok;
    if (count > 0) {
      status = VisitRun(column.values, [&](auto& run) {
        using T = typename std::decay_t<decltype(run)>::value_type;
        return instance.SetVal(column.index, 1, count, run.data(), DataCache::kTypeOf<T>);
      });
    }
    // Stops at the first failure, so the status reported below is that of the call that failed.
    for (auto position = column.unset.begin(); status == Err::Ok && position != column.unset.end();
         ++position) {
      status = instance.UnSetValue(column.index, *position);
    }
    if (status != Err::Ok) {
      Refuse(u"the attribute " +
                 Quoted(instance.GetAttributeInfo(column.index)->GetAppName().view()) + u" of " +
                 Describe(instance) + u" " + StatusText(status),
             pending.line);
    }
    // Releases the run as soon as it is stored, so that the values of a large document are not all
    // held twice.
    column.values = Values();
  }
  for (InstanceAttributeValue& value : pending.instanceAttributes) {
    cErrCodeDa status = instance.CreateInstanceAttribute(value.name.view(), value.type);
    if (status == Err::Ok && DataCache::SizeOf(value.value) == 1) {
      status = VisitRun(value.value, [&](auto& run) {
        return instance.SetInstanceAttribute(value.name.view(), run.data(), value.type);
      });
    }
    if (status != Err::Ok) {
      Refuse(u"the instance attribute " + Quoted(value.name.view()) + u" of " + Describe(instance) +
                 u" " + StatusText(status),
             value.line);
    }
  }
  pending.columns.clear();
  pending.instanceAttributes.clear();
}

// Works in two passes over the links. All relations are written before any is compared, because
// writing one end can change what the other end holds.
void InstanceAssembly::WriteLinks(const std::vector<ToInstDa*>& made) {
  std::unordered_map<int64_t, ToInstDa*> byId;
  byId.reserve(made.size());
  for (ToInstDa* instance : made) byId.emplace(instance->GetId(), instance);
  std::vector<ToInstDa*> targets;
  // Fills the shared `targets` with the instances of one link in document order; the next call
  // overwrites them.
  auto resolve = [&](const Link& link) {
    targets.clear();
    for (const int64_t id : link.ids) {
      const auto found = byId.find(id);
      if (found == byId.end()) {
        Refuse(u"a reference names the id " + Decimal(id) + u", which the document does not have",
               link.line);
      }
      targets.push_back(found->second);
    }
  };
  auto what = [&](const Link& link) {
    ToInstDa& owner = *made[link.instance];
    return u"the relation " + Quoted(owner.GetAttributeInfo(link.index)->GetAppName().view()) +
           u" of " + Describe(owner);
  };
  for (const Link& link : links_) {
    resolve(link);
    ToInstDa& owner = *made[link.instance];
    const auto count = static_cast<int32_t>(targets.size());
    cErrCodeDa status = Err::Ok;
    if (count > 0) status = owner.SetVal(link.index, 1, count, targets.data(), cValTypDa::Instance);
    // Sets the length to that of the given list. For an empty list this is the only write, as
    // `SetVal` is skipped.
    if (status == Err::Ok) status = owner.SetChannelLength(link.index, count);
    if (status != Err::Ok) Refuse(what(link) + u" " + StatusText(status), link.line);
  }
  // Where a document gives both ends of a relation, the ends must agree: each given list is
  // what the relation holds once all are written.
  std::vector<ToInstDa*> held;
  for (const Link& link : links_) {
    resolve(link);
    ToInstDa& owner = *made[link.instance];
    const int32_t count = owner.CountValues(link.index);
    held.assign(static_cast<std::size_t>(count), nullptr);
    if (count > 0) owner.GetVal(link.index, 1, count, held.data(), cValTypDa::Instance);
    // Compares length, members and order: a list given as 3 5 but held as 5 3 is refused.
    if (held != targets) {
      Refuse(what(link) + u" disagrees with the other end of the relation", link.line);
    }
  }
}

// Walks the owning relations depth first, on a stack of its own so that a long chain cannot
// exhaust the call stack. An instance is Open while the walk is below it and Done afterwards. If 1
// owns 2 and 2 owns 1, the walk meets 1 while it is Open and refuses; an instance met again when
// Done closes no cycle and is skipped.
void InstanceAssembly::CheckOwnership(const std::vector<ToInstDa*>& made) {
  // Owning relations form no cycle: deleting an instance must end.
  enum class Mark : uint8_t { Unseen, Open, Done };
  std::unordered_map<const ToInstDa*, Mark> marks;
  marks.reserve(made.size());
  auto ownedBy = [&](ToInstDa& instance, std::vector<ToInstDa*>& out) {
    out.clear();
    const ToEntityDa& entity = *instance.GetMyEntity();
    for (uint32_t index = 1; index <= entity.CountAttributes(); ++index) {
      if (entity.GetAttributeAt(index - 1)->GetRelationKind() != DataCache::RelationKind::Owning)
        continue;
      const int32_t count = instance.CountValues(index);
      if (count <= 0) continue;
      const std::size_t start = out.size();
      out.resize(start + static_cast<std::size_t>(count));
      instance.GetVal(index, 1, count, out.data() + start, cValTypDa::Instance);
    }
  };
  struct Frame {
    ToInstDa* instance;
    std::vector<ToInstDa*> owned;
    std::size_t next = 0;
  };
  for (std::size_t i = 0; i < made.size(); ++i) {
    // Looking up a new instance inserts it with the zero mark, so `Unseen` must stay the first
    // enumerator.
    if (marks[made[i]] != Mark::Unseen) continue;
    std::vector<Frame> stack;
    stack.push_back(Frame{made[i], {}});
    ownedBy(*made[i], stack.back().owned);
    marks[made[i]] = Mark::Open;
    while (!stack.empty()) {
      Frame& top = stack.back();
      if (top.next == top.owned.size()) {
        marks[top.instance] = Mark::Done;
        stack.pop_back();
        continue;
      }
      // Advances `next` before going deeper, so the walk resumes behind this child. The push below
      // may move the frames, after which `top` must not be used; `mark` stays valid, as map
      // references survive inserts.
      ToInstDa* next = top.owned[top.next++];
      Mark& mark = marks[next];
      if (mark == Mark::Open) {
        // The line is that of the instance the walk started from, which need not be the one named.
        Refuse(Describe(*next) + u" owns itself through the instances it owns", pending_[i].line);
      }
      if (mark == Mark::Done) continue;
      mark = Mark::Open;
      stack.push_back(Frame{next, {}});
      ownedBy(*next, stack.back().owned);
    }
  }
}

void InstanceAssembly::Finish() {
  // Sorts positions instead of `pending_` itself, because the links refer to instances by their
  // position in the document.
  std::vector<std::size_t> order(pending_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::ranges::sort(order, {}, [&](std::size_t i) { return pending_[i].id; });
  for (std::size_t k = 1; k < order.size(); ++k) {
    const Pending& second = pending_[order[k]];
    // Equal ids are neighbours after sorting, so comparing each with the one before finds every
    // duplicate.
    if (pending_[order[k - 1]].id == second.id) {
      Refuse(u"the id " + Decimal(second.id) + u" is given twice", second.line);
    }
  }
  // Without a given next id, the one after the largest is taken: 10 for the ids 3 and 9, and 1 for
  // no instances. The largest 64-bit id is refused first, as adding 1 would overflow. A given next
  // id equal to the largest is refused too.
  const int64_t largest = order.empty() ? 0 : pending_[order.back()].id;
  if (nextId_ == 0) {
    if (largest == std::numeric_limits<int64_t>::max()) {
      Refuse(u"the id " + Decimal(largest) + u" leaves no id for a new instance");
    }
    nextId_ = largest + 1;
  } else if (nextId_ <= largest) {
    Refuse(u"next-id " + Decimal(nextId_) + u" is not above every id", nextIdLine_);
  }

  // Lives until `Finish` is left, by a refusal as well, and so covers the instances, values,
  // relations and next id.
  const ToStructureDa::LoadScope loading(structure_);
  std::vector<ToInstDa*> made(pending_.size(), nullptr);
  // Makes instances by ascending id but stores each at its document position, where `WriteLinks`
  // and `CheckOwnership` look for it.
  for (const std::size_t i : order) {
    Pending& pending = pending_[i];
    const cErrCodeDa status = structure_.LoadInstance(*pending.entity, pending.id, kind_, made[i]);
    if (status != Err::Ok) {
      Refuse(Describe(*pending.entity, pending.id) + u" " + StatusText(status), pending.line);
    }
    WriteValues(*made[i], pending);
  }
  WriteLinks(made);
  CheckOwnership(made);
  structure_.SetNextInstanceId(nextId_);
}

}  // namespace vrk::orvdoc
