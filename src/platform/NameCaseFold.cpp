#include "platform/NameCaseFold.hpp"

#include <unicode/stringoptions.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <new>

namespace hv::platform {

std::u16string FoldNameCase(std::u16string_view name) {
  std::u16string folded(name);
  if (std::all_of(name.begin(), name.end(), [](char16_t c) { return c < 0x80; })) {
    for (char16_t& c : folded) {
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return folded;
  }
  // Mostly a folding is as long as its text; a second round takes the length the first reported.
  for (;;) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        u_strFoldCase(folded.data(), static_cast<int32_t>(folded.size()), name.data(),
                      static_cast<int32_t>(name.size()), U_FOLD_CASE_DEFAULT, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR && static_cast<std::size_t>(length) > folded.size()) {
      folded.resize(static_cast<std::size_t>(length));
      continue;
    }
    if (status == U_MEMORY_ALLOCATION_ERROR) throw std::bad_alloc();
    if (U_FAILURE(status)) return std::u16string(name);
    folded.resize(static_cast<std::size_t>(length));
    return folded;
  }
}

}  // namespace hv::platform
