#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "vrk/plugins/orv/XmlStream.hpp"

namespace vrk::orvdoc {

/// The attributes of one start tag, their values unescaped. Construction refuses an attribute
/// that the element does not have.
class TagAttributes {
 public:
  TagAttributes(std::span<const XmlAttribute> given, std::u16string_view element,
                std::initializer_list<std::u16string_view> allowed);

  std::optional<std::u16string> Get(std::u16string_view name) const;
  /// Refuses a missing attribute.
  std::u16string Required(std::u16string_view name) const;
  /// `yes` or `no`; `otherwise` when missing.
  bool Flag(std::u16string_view name, bool otherwise) const;
  std::optional<int32_t> Int32(std::u16string_view name) const;

 private:
  std::span<const XmlAttribute> given_;
  std::u16string_view element_;
};

}  // namespace vrk::orvdoc
