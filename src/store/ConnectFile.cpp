// Connecting a store by the name of its file.

#include "orv/IStore.hpp"
#include "platform/FileSystem.hpp"
#include "store/ConnectTexts.hpp"
#include "store/Environment.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "tfx/osdep/NarrowPath.hpp"
#include "tfx/osdep/Path.hpp"
#include "xml/OptionReaders.hpp"
#include "xml/ToXMLScanner.hpp"

namespace hv::orv {
namespace {

/// The modes of `ConnectFile`; any other number acts as `Write`.
enum FileMode : uint32_t {
  kReadOnly = 0,
  kWrite = 1,
  /// Writes; a missing file is made with the model.
  kWriteOrCreate = 2,
  /// Always a new store of the model, never one that is open already.
  kCreate = 3,
};

/// The store property that is non-zero when the store cannot write its file.
constexpr uint32_t kPropertyNotWritable = 2;

bool Exists(std::u16string_view fileName) {
  return platform::KindOf(tfx::osdep::NarrowPath(fileName).view()) != platform::EntryKind::Missing;
}

}  // namespace

IStore* CEnvironment::ConnectFile(std::u16string_view fileName, std::u16string_view storeType,
                                  uint32_t mode, std::u16string_view model,
                                  IAuthentication* /*authentication*/) {
  const std::scoped_lock lock(lock_);
  if (!tfx::osdep::path::IsAbsolute(fileName)) {
    ThrowError(u"filename must be an absolute path", Status::InvalidArgument);
  }
  const tfx::String type(storeType);
  tInterfacePtr<IStore> store;
  if (options_.performAlreadyOpenCheck && mode != kCreate) {
    store = FindOpenFileStore(fileName, type, mode);
  }
  if (!store) {
    const bool exists = Exists(fileName);
    if (mode == kReadOnly && !exists) ThrowError(u"file does not exist", Status::FileNotFound);
    tfx::String parameter = MakeFilenameParameter(fileName, mode == kReadOnly);
    if (mode == kCreate || (mode == kWriteOrCreate && !exists)) {
      parameter += tfx::String(model.empty() ? DefaultModelElement() : model);
    }
    // The file road hands the store manager no credentials: a file needs none, and a client's
    // password has no business in a file store's open.
    store = OpenStore(tfx::String(), type, parameter, nullptr);
  }
  if (mode != kReadOnly && store->GetProperty(kPropertyNotWritable) != 0) {
    ThrowError(u"Cannot get write access to file", Status::StoreReadOnly);
  }
  return store.Detach();
}

tInterfacePtr<IStore> CEnvironment::FindOpenFileStore(std::u16string_view fileName,
                                                      const tfx::String& storeType, uint32_t mode) {
  const tfx::String wanted(fileName);
  for (CStore* store : openStores_) {
    if (!tfx::EqualsNoCase(tfx::String(store->GetType()), storeType)) continue;
    const std::u16string parameter = store->GetParameter();
    bool readOnly = false;
    const tfx::String openFile =
        ReadFilenameParameter(ToXMLScanner(parameter, false, true), readOnly);
    if (!IsSameStoreFile(openFile, wanted)) continue;
    // A read-only store serves only a read-only request; the search goes on for another.
    if (readOnly && mode != kReadOnly) continue;
    return tInterfacePtr<IStore>(store);
  }
  return {};
}

}  // namespace hv::orv
