#pragma once

#include <cstdint>
#include <string_view>

#include "orv/Unknown.hpp"

namespace hv::orv {

class IAuthentication;
class IContainer;
class IFileControl;
class IStore;
class IStoreList;
class IToolbox;

/// A client's entry into the library: one per environment id in a process. It connects, creates
/// and imports stores, holds the options that tune them, and hands out the small helper objects.
/// Every store it opens keeps a reference to it.
///
/// The operations that open or make stores, and the options, run under the environment's lock,
/// so connects of one environment never interleave. Failures of the store manager reach the
/// caller as `ExceptionUserMsg`, with a text for the person at the client.
class IEnvironment : public IUnknown {
 public:
  static constexpr Guid kIid{
      0x75C70055, 0x0608, 0x4974, {0x91, 0x02, 0x77, 0x54, 0x0A, 0x99, 0xC9, 0x6E}};

  /// A snapshot of the stores connected now, in the order they were opened.
  virtual IStoreList* ListStores() = 0;
  /// Sets the option `name` (compared ignoring case) to the value the container holds; a name
  /// that is no option is ignored.
  virtual void SetParameter(std::u16string_view name, IContainer* value) = 0;
  /// A new container with the value of a readable option; null for any other name.
  virtual IContainer* GetParameter(std::u16string_view name) = 0;
  /// Opens the store defined under `storeName`, or re-uses the one open already.
  /// `authentication` may be null.
  virtual IStore* ConnectStoreName(std::u16string_view storeName,
                                   IAuthentication* authentication) = 0;
  virtual IStore* ConnectParameter(std::u16string_view storeName, std::u16string_view storeType,
                                   std::u16string_view parameter,
                                   IAuthentication* authentication) = 0;
  /// A new, empty authentication object.
  virtual IAuthentication* CreateAuthentication() = 0;
  /// A new container with the stores or instances that the key names.
  virtual IContainer* EvalPersistentKey(std::u16string_view persistentKey) = 0;
  /// A new store with the model of `modelStore`.
  virtual IStore* CreateNew(std::u16string_view storeName, std::u16string_view storeType,
                            std::u16string_view parameter, IStore* modelStore) = 0;
  /// Import mode 0 opens the store; any other mode loads a writable copy whose file is never
  /// written.
  virtual IStore* ImportParameter(std::u16string_view storeName, std::u16string_view storeType,
                                  std::u16string_view parameter, IAuthentication* authentication,
                                  uint32_t importMode) = 0;
  /// Writes `store` as a store of `storeType` where `parameter` says.
  virtual void ExportParameter(IStore* store, std::u16string_view storeType,
                               std::u16string_view parameter, IAuthentication* authentication) = 0;
  /// A new store in memory made from a serialized store's text.
  virtual IStore* DeserializeStore(std::u16string_view serializedStore) = 0;
  /// Registers the model URI file at the absolute path; false when it was only recorded for later.
  virtual bool RegisterUri(std::u16string_view path) = 0;
  /// Opens the file `fileName` (an absolute path) as a store of `storeType`. Mode 0 reads an
  /// existing file; 1 opens it for writing; 2 as 1, and a missing file is made with `model`; 3
  /// always starts from `model` and never re-uses an open store. Any other mode acts as 1.
  /// `model` is a parameter-text fragment; empty gives the built-in model.
  virtual IStore* ConnectFile(std::u16string_view fileName, std::u16string_view storeType,
                              uint32_t mode, std::u16string_view model,
                              IAuthentication* authentication) = 0;
  /// A new file control for the files of `storeType`; empty chooses by each file's extension.
  virtual IFileControl* GetFileControl(std::u16string_view storeType) = 0;
  virtual IStore* DeserializeStoreWithTargetModels(std::u16string_view serializedStore,
                                                   std::u16string_view targetModels) = 0;
  virtual IToolbox* GetToolbox() = 0;
  /// The answer of the format of `storeType` to the version text; 3 when it cannot compare.
  virtual uint32_t CompareVersion(std::u16string_view storeType, std::u16string_view version) = 0;

 protected:
  ~IEnvironment() = default;
};

/// Versions are packed words: major in bits 22 to 27, minor 18 to 21, update 14 to 17, build 0 to
/// 13. None of these takes a lock.
class IEnvironmentInfo : public IUnknown {
 public:
  static constexpr Guid kIid{
      0xE7A7EEEE, 0x8221, 0x4A95, {0x83, 0x0D, 0xFA, 0x75, 0x57, 0x96, 0x9E, 0xC6}};

  /// The library's own packed version.
  virtual uint32_t GetOrvVersion() = 0;
  virtual uint32_t GetEnvironmentId() = 0;
  /// The packed version of the client that made the environment.
  virtual uint32_t GetClientOrvVersion() = 0;

 protected:
  ~IEnvironmentInfo() = default;
};

}  // namespace hv::orv
