// The versions of model namespaces: their numbers, and which version serves for which.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "model/NamespaceUri.hpp"

namespace hv::orv {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\n' || c == u'\r' || c == u'\t'; }

/// A whole unsigned decimal number that fits 32 bits.
bool ReadNumber(std::u16string_view token, uint32_t& number) {
  if (token.empty() || IsBlank(token.front()) || IsBlank(token.back())) return false;
  uint64_t value = 0;
  for (const char16_t c : token) {
    if (c < u'0' || c > u'9') return false;
    value = value * 10 + static_cast<uint64_t>(c - u'0');
    // Tested after each digit, so the 64-bit value cannot overflow on a long token: 4294967295
    // passes, 4294967296 fails. `number` is untouched on failure.
    if (value > std::numeric_limits<uint32_t>::max()) return false;
  }
  number = static_cast<uint32_t>(value);
  return true;
}

struct ParsedVersion {
  tfx::String base;
  std::vector<uint32_t> numbers;
};

/// Both parsed and of one base (ignoring case).
bool ParseBoth(const tfx::String& a, const tfx::String& b, ParsedVersion& va, ParsedVersion& vb) {
  // True also promises that both number lists are non-empty, on which `IsCompatibleNamespace`
  // relies when it takes their first elements.
  return uriHelper::ParseNamespaceVersion(a, va.base, va.numbers) &&
         uriHelper::ParseNamespaceVersion(b, vb.base, vb.numbers) &&
         tfx::EqualsNoCase(va.base, vb.base);
}

}  // namespace

bool uriHelper::ParseNamespaceVersion(const tfx::String& uri, tfx::String& base,
                                      std::vector<uint32_t>& numbers) {
  // The outputs count only when the result is true: "1_x" fails but leaves 1 in `numbers` and
  // `base` set.
  numbers.clear();
  const std::u16string_view text = uri.view();
  const std::size_t slash = text.rfind(u'/');
  if (!IsModelNamespace(uri) || slash == std::u16string_view::npos) return false;
  base = tfx::String(text.substr(0, slash));
  std::u16string_view version = text.substr(slash + 1);
  while (!version.empty()) {
    // Without a further "_" the token reaches to the end. "1__0" is read as 1, an empty token that
    // is skipped, and 0.
    const std::size_t end = std::min(version.find(u'_'), version.size());
    // Runs of "_" and one at either end give no token.
    if (end != 0) {
      uint32_t number = 0;
      if (!ReadNumber(version.substr(0, end), number)) return false;
      numbers.push_back(number);
    }
    version.remove_prefix(std::min(end + 1, version.size()));
  }
  // A URI that ends with "/" has an empty last segment and so no version.
  return !numbers.empty();
}

bool uriHelper::IsNewerNamespace(const tfx::String& a, const tfx::String& b) {
  // Equal texts are accepted before parsing, so this holds for URIs that are no model namespace as
  // well.
  if (tfx::EqualsNoCase(a, b)) return true;
  ParsedVersion va;
  ParsedVersion vb;
  if (!ParseBoth(a, b, va, vb)) return false;
  const std::size_t shorter = std::min(va.numbers.size(), vb.numbers.size());
  for (std::size_t i = 0; i < shorter; ++i) {
    // The first difference decides, by number and not by text: 1_10 is newer than 1_9.
    if (va.numbers[i] != vb.numbers[i]) return vb.numbers[i] < va.numbers[i];
  }
  // With an equal start the longer version counts as newer, even when it only adds zeros.
  if (va.numbers.size() > vb.numbers.size()) return true;
  if (vb.numbers.size() > va.numbers.size()) {
    // 1_0_0 is no newer than 1_0, but no older either.
    return std::all_of(vb.numbers.begin() + static_cast<std::ptrdiff_t>(shorter), vb.numbers.end(),
                       [](uint32_t n) { return n == 0; });
  }
  return false;
}

bool uriHelper::IsCompatibleNamespace(const tfx::String& a, const tfx::String& b) {
  if (tfx::EqualsNoCase(a, b)) return true;
  ParsedVersion va;
  ParsedVersion vb;
  if (!ParseBoth(a, b, va, vb)) return false;
  // Another major version never serves.
  if (va.numbers.front() != vb.numbers.front()) return false;
  const std::size_t shorter = std::min(va.numbers.size(), vb.numbers.size());
  for (std::size_t i = 1; i < shorter; ++i) {
    // The comparison runs opposite to `IsNewerNamespace`, since `b` is the model: a store of 1_2
    // can be read with 1_3, one of 1_3 not with 1_2.
    if (va.numbers[i] != vb.numbers[i]) return vb.numbers[i] > va.numbers[i];
  }
  // Extra zeros are not looked at here: a store of 1_0 is served by 1_0_0, but not the reverse.
  return vb.numbers.size() >= va.numbers.size();
}

}  // namespace hv::orv
