#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/FileStamp.hpp"
#include "vrk/plugins/orv/DocumentWriter.hpp"

namespace vrk::orvdoc {

/// Replaces the document at `path`, or makes it, with the text that `produce` hands its sink,
/// written as UTF-16 behind a byte-order mark: atomically (a temporary file beside it, flushed
/// to the disk, renamed over it) and durably (the folder flushed too). The new file keeps the
/// access of the one it replaces (`GiveAccessOf`). Commits of stores and processes on one folder
/// take turns under a lock on the folder.
///
/// With `expected`, the file must still have that stamp, or still be missing when the stamp
/// says so; otherwise -4200 (a `CommitConflict`) says that another store or process changed it,
/// and nothing is written. Every failure is -4200, names the file and leaves it as it was. Gives
/// the new file's stamp.
hv::platform::FileStamp ReplaceDocument(std::u16string_view path,
                                        const std::optional<hv::platform::FileStamp>& expected,
                                        const std::function<void(const TextSink&)>& produce);

}  // namespace vrk::orvdoc
