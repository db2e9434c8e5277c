#include "store/DeserializeFile.hpp"

#include <optional>
#include <string>
#include <utility>

#include "orv/Exception.hpp"
#include "platform/FileSystem.hpp"
#include "platform/SystemError.hpp"
#include "platform/TempFile.hpp"
#include "tfx/ThrowError.hpp"
#include "tfx/osdep/Utf16TextFile.hpp"

namespace hv::orv {

DeserializeFile::DeserializeFile() : folder_(platform::MakePrivateTempDirectory()) {
  if (folder_.empty()) ThrowError(u"cannot open file", Status::FileError);
  std::optional<platform::TempFile> file = platform::TempFile::Create(folder_, "store-");
  if (!file) {
    platform::RemoveDirectory(folder_);
    ThrowError(u"cannot open file", Status::FileError);
  }
  file_ = file->Path();
  // Paths in the temporary folder are host paths, which the library takes as they are.
  path_ = tfx::String(file_.data(), file_.data() + file_.size());
}

// A removal that fails is not reported: the caller's outcome is the import's, and whatever is
// left lies in a folder that only the user may enter.
DeserializeFile::~DeserializeFile() {
  platform::RemoveFile(file_);
  platform::RemoveDirectory(folder_);
}

void DeserializeFile::Write(const tfx::String& text) const {
  tfx::osdep::Utf16TextFile file(path_, tfx::osdep::Utf16TextFile::Mode::Write);
  const bool written = file.Write(text) >= 0;
  // Closed even after a failed write: what the stream still buffers may fail only here.
  if (file.Close() && written) return;
  // A store read from part of its text could hold part of its data; the cause goes to the
  // client, since a full disk or a file-size limit is the user's to mend.
  std::u16string cause = u"the serialized store cannot be written to a temporary file";
  const std::string reason = platform::ErrnoText(platform::LastErrno());
  if (!reason.empty()) {
    cause += u": ";
    cause += tfx::String(reason.c_str()).view();
  }
  throw ExceptionUserMsg(u"cannot write file", Status::FileError, std::move(cause));
}

}  // namespace hv::orv
