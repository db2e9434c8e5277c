#pragma once

#include <cstdint>
#include <string_view>

#include "tfx/StringBase.hpp"
#include "xml/ToAttributeMap.hpp"
#include "xml/ToXMLScanner.hpp"

// The password of a store in its parameter text: the first element `pwd`. Its attributes, read
// as decimal numbers (0 when absent):
//   c  1: the content is the scrambled form (see PasswordScrambler.hpp); else the password itself
//   s  not 0: the password is kept when the text is stored; 0: `StripUnsavedPassword` removes it
//   e  1, with s 0: this text carries a password that is not to be kept
// Written as <pwd c="1" e="1" s="0">...</pwd>. The plain form is written unescaped like every
// content but the file name, so it cannot carry "</pwd>"; and since contents are read trimmed,
// it loses the spaces and tabs at its ends. The scrambled form keeps both, within limits of its
// own.
//
// No function here reports a failure, and none puts a password into an exception message.
namespace hv::orv {

/// The password of the text that `holder` holds, read through its trim flag; empty when there
/// is none. `save` is set to `s` when the element exists and left as it is otherwise.
tfx::String ReadPasswordParameter(const ToXMLScanner& holder, int32_t& save);
tfx::String ReadPasswordParameter(const ToXMLScanner& holder);

/// `s` and `c` of the text's `pwd` element.
int32_t ReadPasswordSaveFlag(std::u16string_view text);
int32_t ReadPasswordScrambleFlag(std::u16string_view text);

/// Appends the element: `c` and `s` by the flags, `e` when not saved, beside further attributes,
/// whose `c`, `e` and `s` these replace. Always true.
bool AppendPasswordElement(tfx::String& out, std::u16string_view password, bool save,
                           bool scrambled, const ToAttributeMap& further = {});

/// The text without the password of an unsaved `pwd` element, and without that element's `e`;
/// any other text as it is.
tfx::String StripUnsavedPassword(std::u16string_view text);
/// Whether the text has an unsaved `pwd` element whose password was left out (no `e` of 1).
bool IsPasswordMissing(std::u16string_view text);
/// Puts the password, scrambled when `c` says so, into the `pwd` element of a text where it is
/// missing; false, leaving the text, elsewhere.
bool InsertPassword(tfx::String& text, std::u16string_view password);
/// `InsertPassword` with the password of `source`; true, changing nothing, for an empty source.
bool TransferPassword(tfx::String& target, std::u16string_view source);

}  // namespace hv::orv
