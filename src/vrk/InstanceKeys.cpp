/*
 * Builds instance keys and resolves them again. Resolving splits the key, parses the id, looks up
 * the entity and then searches that entity's instances one by one, so its cost grows with their
 * number; a failure at any step gives null.
 */
#include "vrk/InstanceKeys.hpp"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace vrk {
namespace {

constexpr char16_t kSeparator = u'@';

std::optional<int64_t> ParseId(std::u16string_view digits) {
  if (digits.empty()) return std::nullopt;
  int64_t id = 0;
  for (const char16_t c : digits) {
    if (c < u'0' || c > u'9') return std::nullopt;
    const int digit = c - u'0';
    // Tests before multiplying, since signed overflow is undefined. With id 922337203685477580 a
    // further digit 7 still fits, giving the largest int64_t, while an 8 is refused.
    if (id > (std::numeric_limits<int64_t>::max() - digit) / 10) return std::nullopt;
    id = id * 10 + digit;
  }
  return id;
}

}  // namespace

hv::tfx::String MakeInstanceKey(const ToInstDa& instance) {
  std::u16string key;
  for (const char c : std::to_string(instance.GetId())) key.push_back(static_cast<char16_t>(c));
  key.push_back(kSeparator);
  key.append(instance.GetMyEntity()->GetName().view());
  return hv::tfx::String(std::u16string_view(key));
}

ToInstDa* FindInstanceByKey(const ToStructureDa& structure, std::u16string_view key) {
  // The first separator splits the key, so an entity name may itself contain one.
  const std::size_t separator = key.find(kSeparator);
  if (separator == std::u16string_view::npos) return nullptr;
  const std::optional<int64_t> id = ParseId(key.substr(0, separator));
  if (!id) return nullptr;
  const ToEntityDa* entity = structure.GetEntity(key.substr(separator + 1));
  if (entity == nullptr) return nullptr;
  for (ToInstDa* instance : structure.CollectInstances(*entity, false)) {
    if (instance->GetId() == *id) return instance;
  }
  return nullptr;
}

}  // namespace vrk
