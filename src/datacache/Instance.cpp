/*
 * Holds the parts of an instance that look up, create and fill its columns, along with its mark
 * for a whole rewrite. Values that come from a file go straight into the column here, bypassing
 * Edits, so they leave no undo record and no change mark. Running out of memory becomes a status
 * at the public calls, while ColumnSlot lets it through as an exception.
 */
#include "datacache/Instance.hpp"

#include "datacache/Edits.hpp"
#include "datacache/Structure.hpp"

namespace DataCache {

ToInstDa::ToInstDa(ToStructureDa& structure, ToEntityDa& entity, int64_t id, uint64_t sequence,
                   InstanceKind kind)
    : structure_(&structure), entity_(&entity), id_(id), sequence_(sequence), kind_(kind) {}

ToInstDa::~ToInstDa() = default;

int32_t ToInstDa::IsKindOf(const ToEntityDa* entity) const noexcept {
  return entity_->IsKindOf(entity);
}

const IAttributeDa* ToInstDa::Attribute(uint32_t index) const noexcept {
  return index == 0 ? nullptr : entity_->GetAttributeAt(index - 1);
}

const IAttributeDa* ToInstDa::GetAttributeInfo(uint32_t index) const noexcept {
  return Attribute(index);
}

bool ToInstDa::CaseSensitive() const noexcept { return structure_->IsCaseSensitive(); }

cErrCodeDa ToInstDa::MarkAsNewInstance(bool whole) {
  try {
    // Without a change set from MarksOf nothing is marked, and the result is still Ok.
    if (InstanceChanges* changes = structure_->MarksOf(*this)) changes->whole = whole;
    return Err::Ok;
  } catch (const std::bad_alloc&) {
    return Err::OutOfMemory;
  }
}

cErrCodeDa ToInstDa::MakeExternNoDataCopy() noexcept {
  for (auto& column : columns_) {
    // Slots of attributes that never got a column are null.
    if (column) column->DropToSource();
  }
  return Err::Ok;
}

ValueColumn& ToInstDa::ColumnSlot(const IAttributeDa& attribute) {
  // The first column made sizes the list for all attributes at once, so attribute 3 is found in
  // slot 2 from then on. The columns are allocated one by one, and a returned reference stays good
  // when other slots are filled.
  if (columns_.empty()) columns_.resize(entity_->CountAttributes());
  auto& slot = columns_[attribute.GetIndex() - 1];
  if (!slot) {
    slot = std::make_unique<ValueColumn>(attribute.StoredType(), attribute.GapsAreValidFlags());
  }
  return *slot;
}

cErrCodeDa ToInstDa::LoadValues(uint32_t index) {
  if (Attribute(index) == nullptr) return Err::NoSuchAttribute;
  ValueColumn* column = FindColumn(index);
  try {
    // An attribute without a column has nothing to load, which counts as success, and no column is
    // made for it.
    return column ? column->Load() : Err::Ok;
  } catch (const std::bad_alloc&) {
    return Err::OutOfMemory;
  }
}

cErrCodeDa ToInstDa::AssignFileValues(uint32_t index, Values&& values, SetMask unset) {
  const IAttributeDa* attribute = Attribute(index);
  if (attribute == nullptr) return Err::NoSuchAttribute;
  // The type check must precede the enumeration check below, whose std::get throws if `values`
  // does not hold int32_t numbers.
  if (attribute->IsReference() || attribute->IsId() || TypeOf(values) != attribute->StoredType()) {
    return Err::PairNotSupported;
  }
  if (deleted_) return Err::InstanceDeleted;
  if (const Enumeration* enumeration = attribute->GetEnumeration()) {
    // The numbers are checked regardless of `unset`, and before ColumnSlot, so a refused call
    // leaves the instance as it was.
    for (const int32_t number : std::get<Run<int32_t>>(values)) {
      if (enumeration->TextOf(number) == nullptr) return Err::OutOfRange;
    }
  }
  try {
    ColumnSlot(*attribute).AssignLoaded(std::move(values), std::move(unset));
    return Err::Ok;
  } catch (const std::bad_alloc&) {
    return Err::OutOfMemory;
  }
}

cErrCodeDa ToInstDa::AttachExternalValues(uint32_t index, uint64_t length, SetMask unset,
                                          std::shared_ptr<IValueSource> source) {
  const IAttributeDa* attribute = Attribute(index);
  if (attribute == nullptr) return Err::NoSuchAttribute;
  if (attribute->IsReference() || attribute->IsId() || !source) return Err::PairNotSupported;
  if (deleted_) return Err::InstanceDeleted;
  try {
    // The column takes over this call's share of the source; no value is read here.
    ColumnSlot(*attribute).AttachSource(std::move(source), length, std::move(unset));
    return Err::Ok;
  } catch (const std::bad_alloc&) {
    return Err::OutOfMemory;
  }
}

}  // namespace DataCache
