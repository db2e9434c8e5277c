#pragma once

#include <string>
#include <string_view>

namespace vrk::rwf {

/// What a store parameter text says of a store file.
struct StoreParameter {
  std::u16string fileName;
  bool readOnly = false;
};

/// Reads the `filename` element of a parameter text.
StoreParameter ReadParameter(std::u16string_view text);

/// The file name of a parameter; throws -1900 when it names none.
std::u16string RequireFileName(const StoreParameter& parameter);
std::u16string RequireFileName(std::u16string_view text);

}  // namespace vrk::rwf
