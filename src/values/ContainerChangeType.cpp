// Converting a container's values in place, through the foundation's value converter.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "tfx/StringBase.hpp"
#include "util/Timestamp.hpp"
#include "util/conv/ToConvertDa.hpp"
#include "values/Container.hpp"
#include "values/ConversionType.hpp"
#include "values/ValueElements.hpp"

namespace hv::orv {
namespace {

using DataCache::cValTypDa;

// The converter reads and writes times as `Timestamp`, which a time element is word for word:
// the fraction, then the seconds (Timestamp.hpp asserts the same of itself).
static_assert(sizeof(orvTime) == 16 && offsetof(orvTime, fraction) == 0 &&
              offsetof(orvTime, seconds) == 8);

/// Converts `count` elements between the buffers' blocks. The converter's texts are
/// `tfx::String`, so text elements cross through a row of those.
DataCache::cErrCodeDa Convert(void* to, cValTypDa toType, const void* from, cValTypDa fromType,
                              int32_t count) {
  const tfx::String noFormat;
  std::vector<tfx::String> textsIn;
  if (fromType == cValTypDa::Text) {
    const std::span texts(static_cast<const std::u16string*>(from), count);
    textsIn.reserve(texts.size());
    for (const std::u16string& text : texts) textsIn.emplace_back(std::u16string_view(text));
    from = textsIn.data();
  }
  if (toType != cValTypDa::Text) {
    return DataCache::ConvertValues(to, toType, from, fromType, count, noFormat);
  }
  std::vector<tfx::String> textsOut(static_cast<std::size_t>(count));
  const auto status =
      DataCache::ConvertValues(textsOut.data(), toType, from, fromType, count, noFormat);
  auto* out = static_cast<std::u16string*>(to);
  for (const tfx::String& text : textsOut) *out++ = std::u16string(text.view());
  return status;
}

}  // namespace

uint32_t CContainer::ChangeType(uint32_t type) {
  const uint32_t current = value_.GetType();
  const auto code = [](ValueType t) { return static_cast<uint32_t>(t); };
  const auto isInterface = [&](uint32_t t) {
    return t == code(ValueType::Instance) || t == code(ValueType::Store);
  };

  if (current == code(ValueType::None)) {
    value_.SetType(type);
    return current;
  }
  if (type == code(ValueType::None)) {
    Clear();
    return current;
  }
  if (type == code(ValueType::Enum)) {
    ThrowError(u"cannot change type to eEnumOrv", Status::TypeNotAllowed);
  }
  if (type == current) return current;
  if (isInterface(current) || isInterface(type)) {
    ThrowError(u"container: requested impossible Conversion", Status::ContainerConversionFailed);
  }
  if (value_.GetCount() == 0) {
    value_.SetType(type);
    return current;
  }

  const cValTypDa from =
      current == code(ValueType::Enum) ? cValTypDa::Text : ToConversionType(current);
  const cValTypDa to = ToConversionType(type);
  const int32_t count = value_.GetCount();
  // Values that no block can hold in the new type are no exhausted memory.
  if (!ElementsFit(type, static_cast<uint64_t>(count))) {
    ThrowError(u"Data type conversion failed", Status::ContainerConversionFailed);
  }
  ValueArray converted;
  ValueArray::WriteGuard guard(converted);
  void* block = guard.Begin(type, count);
  if (block == nullptr) ThrowError(u"Out of memory", Status::OutOfMemory);
  if (Convert(block, to, value_.GetData(), from, count) != DataCache::cErrCodeDa::Ok) {
    ThrowError(u"Data type conversion failed", Status::ContainerConversionFailed);
  }
  guard.Commit(count);
  value_.Swap(converted);
  return current;
}

}  // namespace hv::orv
