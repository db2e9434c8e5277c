/*
 * Finds enumeration texts and numbers by linear scan, with the attribute's throwing accessors on
 * top. The scans report a miss as an empty optional or a null pointer, which the accessors turn
 * into InvalidEnumValue.
 */
#include "datacache/Attribute.hpp"

#include "datacache/Entity.hpp"
#include "datacache/Structure.hpp"
#include "platform/Collation.hpp"

namespace DataCache {

std::optional<int32_t> Enumeration::ValueOf(std::u16string_view text, bool caseSensitive) const {
  // The first match in model order wins: with "On" = 1 before "ON" = 2, a case-insensitive "on"
  // gives 1.
  for (const Item& item : items_) {
    if (caseSensitive ? item.text.view() == text
                      : hv::platform::EqualIgnoringCase(item.text.view(), text)) {
      return item.value;
    }
  }
  return std::nullopt;
}

const String* Enumeration::TextOf(int32_t value) const noexcept {
  for (const Item& item : items_) {
    if (item.value == value) return &item.text;
  }
  return nullptr;
}

std::span<const Enumeration::Item> IAttributeDa::GetEnumItems() const {
  if (!enumeration_) throw Err::NoEnumeration;
  return enumeration_->Items();
}

int32_t IAttributeDa::GetEnumValue(std::u16string_view text) const {
  if (!enumeration_) throw Err::NoEnumeration;
  const auto value = enumeration_->ValueOf(text, parent_->GetDastru()->IsCaseSensitive());
  if (!value) throw Err::InvalidEnumValue;
  return *value;
}

const String& IAttributeDa::GetEnumString(uint32_t value) const {
  if (!enumeration_) throw Err::NoEnumeration;
  // Values above 2^31 - 1 wrap to negative numbers, so 4294967295 finds the item numbered -1.
  const String* text = enumeration_->TextOf(static_cast<int32_t>(value));
  if (text == nullptr) throw Err::InvalidEnumValue;
  return *text;
}

}  // namespace DataCache
