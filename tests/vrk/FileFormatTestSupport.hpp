#pragma once

// What the tests of both file formats share: the parameter that names a store's file, the user
// text of a failure, and typed access to instances and their values.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "datacache/CErrCodeDa.hpp"
#include "datacache/Structure.hpp"
#include "orv/Exception.hpp"
#include "orv/Status.hpp"

namespace vrk::test {

/// ASCII of a text for a failure message; any other unit is "?".
inline std::string Narrow(std::u16string_view text) {
  std::string narrow;
  for (char16_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
  return narrow;
}

/// The user text of the `ExceptionUserMsg` that `call` throws, with a failure unless it throws
/// one of `code`.
template <class F>
std::u16string FailureOf(F&& call, hv::orv::Status code) {
  try {
    call();
  } catch (const hv::orv::ExceptionUserMsg& e) {
    EXPECT_EQ(e.Code(), code) << Narrow(e.UserText());
    return e.UserText();
  }
  ADD_FAILURE() << "no failure";
  return {};
}

/// A parameter text that names a file, decoded by the store as the library writes it.
inline std::u16string FileParameter(std::u16string_view path, bool readOnly = false) {
  return (readOnly ? u"<filename readonly='yes'>" : u"<filename>") + std::u16string(path) +
         u"</filename>";
}

template <class T>
constexpr DataCache::cValTypDa TypeOf() {
  return DataCache::kTypeOf<T>;
}

template <class T>
void SetValues(ToInstDa& instance, std::u16string_view attribute, const std::vector<T>& values,
               int32_t first = 1) {
  ASSERT_EQ(instance.SetVal(attribute, first, static_cast<int32_t>(values.size()), values.data(),
                            TypeOf<T>()),
            DataCache::Err::Ok)
      << Narrow(attribute);
}

template <class T>
std::vector<T> ValuesOf(ToInstDa& instance, std::u16string_view attribute) {
  const int32_t count = instance.CountValues(attribute);
  std::vector<T> values(static_cast<std::size_t>(count));
  if (count > 0) {
    EXPECT_EQ(instance.GetVal(attribute, 1, count, values.data(), TypeOf<T>()), DataCache::Err::Ok)
        << Narrow(attribute);
  }
  return values;
}

/// The bytes of values, so that NaNs and -0.0 compare as they are stored.
template <class T>
std::string BytesOf(const std::vector<T>& values) {
  if constexpr (std::is_same_v<T, hv::tfx::String>) {
    std::string bytes;
    for (const hv::tfx::String& v : values) {
      bytes.append(reinterpret_cast<const char*>(v.c_str()), v.length() * sizeof(char16_t));
      bytes += "|" + std::to_string(v.length()) + "|";
    }
    return bytes;
  } else {
    std::string bytes(values.size() * sizeof(T), '\0');
    if (!values.empty()) std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
  }
}

inline ToInstDa* Make(ToStructureDa& structure, std::u16string_view entity) {
  ToEntityDa* found = structure.GetEntity(entity);
  EXPECT_NE(found, nullptr) << Narrow(entity);
  ToInstDa* made = nullptr;
  if (found != nullptr) {
    EXPECT_EQ(structure.CreateInstance(*found, made), DataCache::Err::Ok);
  }
  return made;
}

/// The live instances of an entity and its subtypes, in creation order.
inline std::vector<ToInstDa*> All(const ToStructureDa& structure, std::u16string_view entity) {
  const ToEntityDa* found = structure.GetEntity(entity);
  return found ? structure.CollectInstances(*found, true) : std::vector<ToInstDa*>{};
}

inline ToInstDa* ById(const ToStructureDa& structure, int64_t id) {
  for (uint32_t e = 1; e <= structure.CountEntities(); ++e) {
    for (ToInstDa* instance : structure.CollectInstances(*structure.GetEntity(e), false)) {
      if (instance->GetId() == id) return instance;
    }
  }
  return nullptr;
}

inline std::vector<int64_t> IdsOf(ToInstDa& instance, std::u16string_view relation) {
  std::vector<int64_t> ids;
  for (ToInstDa* target : ValuesOf<ToInstDa*>(instance, relation)) ids.push_back(target->GetId());
  return ids;
}

}  // namespace vrk::test
