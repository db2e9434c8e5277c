/*
 * Reads, writes, resizes, clears and counts the values of an instance's attributes. The public
 * calls resolve an index or name to an attribute and pass the work on to Read, Write, CutOrExtend
 * or UnsetFrom, with positions turned from 1-based to 0-based on the way. These four treat three
 * kinds apart: the id comes from `id_` and cannot be changed, references are changed through
 * Relations, and other values live in a column. Before such a column is changed, Edits::Prepare
 * must have supplied it inside Guarded.
 */
#include <limits>

#include "datacache/Conversion.hpp"
#include "datacache/Edits.hpp"
#include "datacache/Operation.hpp"
#include "datacache/Relations.hpp"

namespace DataCache {
namespace {

constexpr int32_t kMaxCount = std::numeric_limits<int32_t>::max();

/// `n` copies of the run's first value.
void Repeat(Values& run, uint64_t n) {
  std::visit(
      [&](auto& v) {
        // Copied out because assign overwrites the element it would be reading from. The run must
        // hold at least one value; Write returns earlier for a count of 0.
        const auto value = v.front();
        v.assign(n, value);
      },
      run);
}

}  // namespace

// The id counts as one value and an attribute without a column as none, so the length can be asked
// before a column exists.
uint64_t ToInstDa::Length(const IAttributeDa& attribute) const noexcept {
  if (attribute.IsId()) return 1;
  const ValueColumn* column = FindColumn(attribute.GetIndex());
  return column ? column->Length() : 0;
}

// `first` is 0-based here. The type pair is checked before the range, so a read of no values still
// reports a pair that cannot be converted.
cErrCodeDa ToInstDa::Read(const IAttributeDa& attribute, uint64_t first, int32_t count,
                          void* buffer, cValTypDa type) {
  if (count < 0) return Err::BadCount;
  const auto n = static_cast<uint64_t>(count);
  const ToConvertDa& converter = structure_->GetConverter();
  if (attribute.IsId()) {
    // The id is a single value at offset 0. A count of 0 passes and reaches ConvertRun with
    // nothing to convert.
    if (n != 0 && (first > 0 || n > 1)) return Err::NoData;
    return ConvertRun(converter, buffer, type, &id_, cValTypDa::Int64, n);
  }
  const Enumeration* enumeration = attribute.GetEnumeration();
  const bool asText = enumeration != nullptr && type == cValTypDa::Text;
  // A run of zero values moves no data and only asks whether the pair converts, which is why the
  // buffer can serve as its own source. Enumeration numbers read as text skip this, since they are
  // looked up and not converted.
  if (!asText &&
      ConvertRun(converter, buffer, type, buffer, attribute.StoredType(), 0) != Err::Ok) {
    return Err::PairNotSupported;
  }
  if (n == 0) return Err::Ok;
  const uint64_t length = Length(attribute);
  // Subtracting avoids the overflow that first + n could have: with length 10, first 8 and n 3, 3
  // exceeds 2 and gives NoData. The first test keeps the subtraction from wrapping.
  if (first > length || n > length - first) return Err::NoData;
  // The column exists here: without one the length is 0, and as n is at least 1, NoData has
  // already been returned.
  const ValueColumn& column = *FindColumn(attribute.GetIndex());
  const uint64_t block = structure_->GetExternBlockSize();
  if (!asText) return column.Read(first, n, buffer, type, converter, block);
  std::vector<int32_t> numbers(n);
  const cErrCodeDa status =
      column.Read(first, n, numbers.data(), cValTypDa::Int32, converter, block);
  if (status != Err::Ok) return status;
  String* texts = static_cast<String*>(buffer);
  for (uint64_t i = 0; i < n; ++i) {
    // Both an unset position and a number without a text yield the converter's no-value text, not
    // an error.
    const String* text = column.IsSet(first + i) ? enumeration->TextOf(numbers[i]) : nullptr;
    texts[i] = text ? *text : converter.noValueText;
  }
  return Err::Ok;
}

cErrCodeDa ToInstDa::GetVal(uint32_t index, int32_t first, int32_t count, void* buffer,
                            cValTypDa type) {
  // Tested before the cast, which would turn a negative position into a huge one. An unknown
  // attribute takes precedence over the bad position.
  if (first < 1) return Attribute(index) ? Err::BadPosition : Err::NoSuchAttribute;
  return GetVal64(index, static_cast<uint64_t>(first), count, buffer, type);
}

cErrCodeDa ToInstDa::GetVal(std::u16string_view name, int32_t first, int32_t count, void* buffer,
                            cValTypDa type) {
  return GetVal(GetChannelIndex(name), first, count, buffer, type);
}

cErrCodeDa ToInstDa::GetVal64(uint32_t index, uint64_t first, int32_t count, void* buffer,
                              cValTypDa type) {
  const IAttributeDa* attribute = Attribute(index);
  if (attribute == nullptr) return Err::NoSuchAttribute;
  if (first == 0) return Err::BadPosition;
  try {
    // Read does not catch a failed allocation itself, for instance of the numbers behind
    // enumeration texts, so it is turned into a code here.
    return Read(*attribute, first - 1, count, buffer, type);
  } catch (const std::bad_alloc&) {
    return Err::OutOfMemory;
  }
}

// Replaces `run` with `count` values in the attribute's stored type. After an error the run may be
// partly filled, so it is usable only after Ok.
cErrCodeDa ToInstDa::ToStored(const IAttributeDa& attribute, const void* data, cValTypDa type,
                              uint64_t count, Values& run) const {
  const ToConvertDa& converter = structure_->GetConverter();
  run = MakeValues(attribute.StoredType());
  // Enumerations are kept out of this shortcut because their numbers must be checked even when the
  // type already matches.
  if (type == attribute.StoredType() && attribute.GetEnumeration() == nullptr) {
    // Nothing to convert, nothing that can fail: one copy.
    std::visit(
        [&](auto& v) {
          using T = typename std::decay_t<decltype(v)>::value_type;
          const T* values = static_cast<const T*>(data);
          v.assign(values, values + count);
        },
        run);
    return Err::Ok;
  }
  std::visit([&](auto& v) { v.resize(count); }, run);
  if (const Enumeration* enumeration = attribute.GetEnumeration()) {
    // Relies on enumeration attributes being stored as Int32; std::get throws for another kind of
    // run.
    auto& numbers = std::get<Run<int32_t>>(run);
    if (type == cValTypDa::Text) {
      const String* texts = static_cast<const String*>(data);
      for (uint64_t i = 0; i < count; ++i) {
        const auto value = enumeration->ValueOf(texts[i].view(), CaseSensitive());
        if (!value) return Err::OutOfRange;
        numbers[i] = *value;
      }
      return Err::Ok;
    }
    const cErrCodeDa status =
        ConvertRun(converter, numbers.data(), cValTypDa::Int32, data, type, count);
    if (status != Err::Ok) return status;
    // Conversion alone accepts numbers the enumeration does not have, so membership is tested
    // apart: if 7 has no text, the whole run is refused.
    for (const int32_t number : numbers) {
      if (enumeration->TextOf(number) == nullptr) return Err::OutOfRange;
    }
    return Err::Ok;
  }
  return std::visit(
      [&](auto& v) {
        return ConvertRun(converter, v.data(), attribute.StoredType(), data, type, count);
      },
      run);
}

// Shared by SetVal and InitChannelValues. With `oneValue`, `data` points to a single value that is
// repeated over `count` positions, otherwise to `count` values. `first` is still 1-based here.
cErrCodeDa ToInstDa::Write(const IAttributeDa& attribute, int32_t first, int32_t count,
                           const void* data, cValTypDa type, bool oneValue) {
  if (deleted_) return Err::InstanceDeleted;
  if (attribute.IsId()) return Err::AttributeReadOnly;
  if (first < 1) return Err::BadPosition;
  if (count < 0) return Err::BadCount;
  const auto at = static_cast<uint64_t>(first - 1);
  const auto n = static_cast<uint64_t>(count);
  if (attribute.IsReference()) {
    if (type != cValTypDa::Instance) return Err::PairNotSupported;
    // Zero references succeed before `data` is looked at, so it may be null in that case.
    if (n == 0) return Err::Ok;
    // No file keeps references there: the instance attributes are kept in types of their own.
    if (attribute.CarriesInstanceAttributes()) return Err::AttributeReadOnly;
    if (data == nullptr) return Err::WrongEntity;
    return Guarded(*structure_, true, [&] {
      const auto* given = static_cast<ToInstDa* const*>(data);
      const std::vector<ToInstDa*> targets =
          oneValue ? std::vector<ToInstDa*>(n, given[0]) : std::vector<ToInstDa*>(given, given + n);
      return Relations::Write(*this, attribute, at, targets);
    });
  }
  // A scalar has one position: first 1 with count 1 gives 1 and passes, first 2 with count 1 gives
  // 2 and is refused. A count of 0 passes whatever `first` is.
  if (attribute.IsScalar() && n > 0 && at + n > 1) return Err::LengthFixed;
  return Guarded(*structure_, false, [&] {
    // Converted aside first: a value that fails leaves the column untouched.
    Values run;
    // For a repeated value a single conversion is enough, however large the count. A count of 0
    // still goes through ToStored, so a type that cannot be converted is reported before the early
    // return.
    const cErrCodeDa converted =
        ToStored(attribute, data, type, oneValue ? std::min<uint64_t>(n, 1) : n, run);
    if (converted != Err::Ok || n == 0) return converted;
    if (oneValue) Repeat(run, n);
    ValueColumn* column = nullptr;
    // `column` is filled in by Prepare and may be used only after Ok.
    const cErrCodeDa prepared = Edits::Prepare(*this, attribute, column);
    if (prepared != Err::Ok) return prepared;
    Edits::Put(*this, attribute, *column, at, std::move(run));
    return Err::Ok;
  });
}

cErrCodeDa ToInstDa::SetVal(uint32_t index, int32_t first, int32_t count, const void* data,
                            cValTypDa type) {
  const IAttributeDa* attribute = Attribute(index);
  if (attribute == nullptr) return Err::NoSuchAttribute;
  return Write(*attribute, first, count, data, type, false);
}

cErrCodeDa ToInstDa::SetVal(std::u16string_view name, int32_t first, int32_t count,
                            const void* data, cValTypDa type) {
  return SetVal(GetChannelIndex(name), first, count, data, type);
}

cErrCodeDa ToInstDa::SetValI(uint32_t index, int32_t value, int32_t first, int32_t count) {
  // The address of the parameter is enough, because Write converts the value into a run of its own
  // before it returns.
  return InitChannelValues(index, first, count, &value, cValTypDa::Int32);
}

cErrCodeDa ToInstDa::InitChannelValues(uint32_t index, int32_t first, int32_t count,
                                       const void* value, cValTypDa type) {
  const IAttributeDa* attribute = Attribute(index);
  if (attribute == nullptr) return Err::NoSuchAttribute;
  return Write(*attribute, first, count, value, type, true);
}

// Unlike the overload with a first position, this one also sets the attribute's length: with 10
// values and a length of 4, positions 1 to 4 are written and the other six are cut. A length of 0
// writes nothing and empties the attribute.
cErrCodeDa ToInstDa::InitChannelValues(uint32_t index, int32_t length, const void* value,
                                       cValTypDa type) {
  const IAttributeDa* attribute = Attribute(index);
  if (attribute == nullptr) return Err::NoSuchAttribute;
  if (length < 0) return Err::BadCount;
  // The outer Guarded spans both steps, each of which may open its own inside it. The length is
  // left alone when writing failed.
  return Guarded(*structure_, true, [&] {
    const cErrCodeDa written = Write(*attribute, 1, length, value, type, true);
    return written != Err::Ok ? written : CutOrExtend(*attribute, static_cast<uint64_t>(length));
  });
}

// The id accepts only its fixed length of 1, as a call without effect, and a scalar accepts 0 or
// 1. References are handed to Relations whatever their present length.
cErrCodeDa ToInstDa::CutOrExtend(const IAttributeDa& attribute, uint64_t length) {
  if (deleted_) return Err::InstanceDeleted;
  if (attribute.IsId()) return length == 1 ? Err::Ok : Err::LengthFixed;
  if (attribute.IsScalar() && length > 1) return Err::LengthFixed;
  if (attribute.IsReference()) {
    return Guarded(*structure_, true, [&] { return Relations::Cut(*this, attribute, length); });
  }
  // An unchanged length ends here, before an operation is opened or a column prepared.
  if (Length(attribute) == length) return Err::Ok;
  return Guarded(*structure_, false, [&] {
    ValueColumn* column = nullptr;
    const cErrCodeDa prepared = Edits::Prepare(*this, attribute, column);
    if (prepared != Err::Ok) return prepared;
    Edits::Resize(*this, attribute, *column, length);
    return Err::Ok;
  });
}

cErrCodeDa ToInstDa::SetChannelLength(uint32_t index, int32_t length) {
  const IAttributeDa* attribute = Attribute(index);
  if (attribute == nullptr) return Err::NoSuchAttribute;
  // Must come before the cast, which would make a huge length of a negative one.
  if (length < 0) return Err::BadCount;
  return CutOrExtend(*attribute, static_cast<uint64_t>(length));
}

cErrCodeDa ToInstDa::SetChannelLength(std::u16string_view name, int32_t length) {
  return SetChannelLength(GetChannelIndex(name), length);
}

int32_t ToInstDa::CountValues(uint32_t index) {
  int32_t count = 0;
  // The status is dropped: an unknown attribute gives 0, and a length beyond int32_t gives the
  // largest int32_t.
  CountValues(index, count);
  return count;
}

int32_t ToInstDa::CountValues(std::u16string_view name) {
  return CountValues(GetChannelIndex(name));
}

cErrCodeDa ToInstDa::CountValues(uint32_t index, int32_t& count) {
  count = 0;
  uint64_t length = 0;
  const cErrCodeDa status = CountValues64(index, length);
  if (status != Err::Ok) return status;
  // The count saturates and the code tells that it did: a length of 3000000000 gives 2147483647
  // with OutOfRange.
  if (length > static_cast<uint64_t>(kMaxCount)) {
    count = kMaxCount;
    return Err::OutOfRange;
  }
  count = static_cast<int32_t>(length);
  return Err::Ok;
}

cErrCodeDa ToInstDa::CountValues64(uint32_t index, uint64_t& count) {
  count = 0;
  const IAttributeDa* attribute = Attribute(index);
  if (attribute == nullptr) return Err::NoSuchAttribute;
  // This is the length, so unset positions within it count too; IsValueSet tells about a single
  // position.
  count = Length(*attribute);
  return Err::Ok;
}

int32_t ToInstDa::IsValueSet(uint32_t index, int32_t position) {
  // The first test shields the cast: a negative position ends here with 0.
  return position >= 1 && IsValueSet64(index, static_cast<uint64_t>(position));
}

bool ToInstDa::IsValueSet64(uint32_t index, uint64_t position) {
  const IAttributeDa* attribute = Attribute(index);
  if (attribute == nullptr || position == 0) return false;
  if (attribute->IsId()) return position == 1;
  const ValueColumn* column = FindColumn(index);
  return column != nullptr && column->IsSet(position - 1);
}

cErrCodeDa ToInstDa::UnSetValue(uint32_t index, int32_t position) {
  const IAttributeDa* attribute = Attribute(index);
  if (attribute == nullptr) return Err::NoSuchAttribute;
  if (position < 1) return Err::BadPosition;
  const auto at = static_cast<uint64_t>(position - 1);
  // A half-open range of one offset: position 3 becomes 2 to 3.
  return UnsetFrom(*attribute, at, at + 1);
}

cErrCodeDa ToInstDa::UnSetValuesBehind(uint32_t index, int32_t position) {
  const IAttributeDa* attribute = Attribute(index);
  if (attribute == nullptr) return Err::NoSuchAttribute;
  if (position < 1) return Err::BadPosition;
  // The position itself stays set. Taken as a 0-based offset, the 1-based number already points to
  // the value after it: with 5 values and position 3, offsets 3 and 4 are unset. UnsetFrom trims
  // the open end to the length.
  return UnsetFrom(*attribute, static_cast<uint64_t>(position),
                   std::numeric_limits<uint64_t>::max());
}

// Takes a half-open range of 0-based offsets. The kind of attribute is checked before the range,
// so the id and references are refused even where nothing would be unset.
cErrCodeDa ToInstDa::UnsetFrom(const IAttributeDa& attribute, uint64_t first, uint64_t end) {
  if (deleted_) return Err::InstanceDeleted;
  if (attribute.IsId()) return Err::AttributeReadOnly;
  if (attribute.IsReference()) return Err::PairNotSupported;
  end = std::min(end, Length(attribute));
  if (first >= end) return Err::Ok;  // past the end nothing is set
  return Guarded(*structure_, false, [&] {
    ValueColumn* column = nullptr;
    const cErrCodeDa prepared = Edits::Prepare(*this, attribute, column);
    if (prepared != Err::Ok) return prepared;
    Edits::Unset(*this, attribute, *column, first, end - first);
    return Err::Ok;
  });
}

uint32_t ToInstDa::GetChannelIndex(std::u16string_view name) const {
  // Calls by name resolve through this and then share the checks of the calls by index.
  return entity_->GetAttributeIndex(name);
}

cValTypDa ToInstDa::GetValueTypeE(uint32_t index) const {
  const IAttributeDa* attribute = Attribute(index);
  // An unknown attribute gives the zero type, as there is no error code to return.
  return attribute ? attribute->GetType() : cValTypDa{0};
}

cValTypDa ToInstDa::GetValueTypeE(std::u16string_view name) const {
  return GetValueTypeE(GetChannelIndex(name));
}

int32_t ToInstDa::IsThereAChannel(uint32_t index) const {
  const IAttributeDa* attribute = Attribute(index);
  // An attribute the entity has but that holds no positions gives 0, the same as an unknown one;
  // the id gives 1.
  return attribute != nullptr && Length(*attribute) > 0;
}

}  // namespace DataCache
