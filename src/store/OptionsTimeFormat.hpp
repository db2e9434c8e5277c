#pragma once

#include <string_view>

#include "tfx/StringBase.hpp"

// Clients write time formats with D, M and Y for day, month and year and m for minutes; the data
// cache reads d, m, y and n. Each character is mapped once, so the month and minute letters never
// run into each other: "DD.MM.YYYY hh:mm:ss" and "dd.mm.yyyy hh:nn:ss" are one format.
namespace hv::orv {

tfx::String TimeFormatFromClient(std::u16string_view clientFormat);
tfx::String TimeFormatToClient(std::u16string_view dataCacheFormat);

}  // namespace hv::orv
