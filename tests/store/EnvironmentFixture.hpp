#pragma once

// What the environment's tests share: an environment on a started store manager, real RWF and
// ORV files in the test's home folder, and a format that records what reaches the store manager.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datacache/Structure.hpp"
#include "orv/Exception.hpp"
#include "orv/IAuthentication.hpp"
#include "orv/IContainer.hpp"
#include "orv/IStore.hpp"
#include "orv/InterfacePtr.hpp"
#include "orv/Query.hpp"
#include "store/ConnectTexts.hpp"
#include "store/Environment.hpp"
#include "store/EnvironmentVersion.hpp"
#include "store/IStoreInternal.hpp"
#include "support/TestHome.hpp"
#include "values/Container.hpp"
#include "vrk/StoreFormat.hpp"
#include "vrk/StoreManager.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv::test {

/// The code of the `Exception` that `call` throws, 0 when it throws none.
template <class F>
int32_t CodeOf(F&& call) {
  try {
    call();
  } catch (const Exception& e) {
    return static_cast<int32_t>(e.Code());
  }
  return 0;
}

/// The message of the `Exception` that `call` throws, empty when it throws none.
template <class F>
std::u16string MessageOf(F&& call) {
  try {
    call();
  } catch (const Exception& e) {
    return e.Message();
  }
  return {};
}

inline bool EndsWithText(std::u16string_view text, std::u16string_view tail) {
  return text.ends_with(tail);
}

inline int32_t Code(Status status) { return static_cast<int32_t>(status); }

/// The count of an object's references now.
inline uint32_t CountOf(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

inline std::string Narrow(std::u16string_view text) {
  return std::string(text.begin(), text.end());
}

/// What a store manager's open was given.
struct RecordedOpen {
  std::u16string name;
  std::u16string type;
  std::u16string parameter;
  std::u16string credentials;
};

/// A file of another format whose commit may be refused: `CanWrite` answers `writable`.
class WrappedFile final : public vrk::StoreFile {
 public:
  WrappedFile(std::unique_ptr<vrk::StoreFile> inner, bool writable)
      : inner_(std::move(inner)), writable_(writable) {}

  tfx::String FilePath() const override { return inner_->FilePath(); }
  bool IsReadOnly() const override { return inner_->IsReadOnly(); }
  bool CanWrite() const override { return writable_ && inner_->CanWrite(); }
  void Commit(ToStructureDa& structure) override { inner_->Commit(structure); }
  void Refresh(ToStructureDa& structure) override { inner_->Refresh(structure); }
  void PrepareInstance(ToInstDa& instance) override { inner_->PrepareInstance(instance); }

 private:
  std::unique_ptr<vrk::StoreFile> inner_;
  bool writable_;
};

/// Another format's stores, with every open and creation recorded.
class RecordingFormat final : public vrk::StoreFormat {
 public:
  RecordingFormat(std::shared_ptr<vrk::StoreFormat> inner, bool writable)
      : inner_(std::move(inner)), writable_(writable) {}

  std::unique_ptr<vrk::StoreFile> Open(const vrk::StoreRequest& request, vrk::OpenMode mode,
                                       ToStructureDa& structure) override {
    Record(request);
    return std::make_unique<WrappedFile>(inner_->Open(request, mode, structure), writable_);
  }
  std::unique_ptr<vrk::StoreFile> Create(const vrk::StoreRequest& request,
                                         ToStructureDa& structure) override {
    Record(request);
    return std::make_unique<WrappedFile>(inner_->Create(request, structure), writable_);
  }
  void Export(ToStructureDa& source, const vrk::StoreRequest& target) override {
    inner_->Export(source, target);
  }
  void Move(std::u16string_view source, std::u16string_view destination) override {
    inner_->Move(source, destination);
  }
  void ListFiles(std::u16string_view path, std::vector<tfx::String>& names) override {
    inner_->ListFiles(path, names);
  }

  const std::vector<RecordedOpen>& Opens() const { return opens_; }

 private:
  void Record(const vrk::StoreRequest& r) {
    opens_.push_back({std::u16string(r.name), std::u16string(r.type), std::u16string(r.parameter),
                      std::u16string(r.credentials)});
  }

  std::shared_ptr<vrk::StoreFormat> inner_;
  bool writable_;
  std::vector<RecordedOpen> opens_;
};

/// A fresh store manager for each test, and an environment of the library's own version.
class EnvironmentTest : public testing::Test {
 protected:
  EnvironmentTest() { vrkInit(0); }
  ~EnvironmentTest() override {
    environment_.Reset();
    vrkCleanup();
  }

  static tInterfacePtr<CEnvironment> NewEnvironment(uint32_t id = 1,
                                                    uint32_t clientVersion = kOrvVersion) {
    return tInterfacePtr<CEnvironment>::Adopt(new CEnvironment(id, clientVersion));
  }

  /// Registers `type` as a recording wrapper of the built-in format of `innerType`.
  static std::shared_ptr<RecordingFormat> Record(std::u16string_view type,
                                                 std::u16string_view innerType,
                                                 bool writable = true) {
    auto format = std::make_shared<RecordingFormat>(vrk::FindStoreFormat(innerType), writable);
    vrk::RegisterStoreType({std::u16string(type), u"", u"", format});
    return format;
  }

  /// An RWF file of the built-in model with no instances, made through the store manager.
  static std::u16string MakeRwfFile(std::string_view name) {
    const std::u16string path = hv::test::HomePath(name);
    MakeFile(path, u"RWF");
    return path;
  }
  static void MakeFile(std::u16string_view path, std::u16string_view type) {
    tfx::String parameter = MakeFilenameParameter(path, false);
    parameter += tfx::String(u"<model>" + std::u16string(vrk::kBuiltInModelUri) + u"</model>");
    vrk::iVrk* store = vrk::OpenStoreU(u"", tfx::String(type), parameter, u"", nullptr, 0, 0);
    store->Commit();
    store->Release();
  }

  tInterfacePtr<IStore> ConnectFile(std::u16string_view path, uint32_t mode,
                                    std::u16string_view type = u"RWF",
                                    std::u16string_view model = u"") {
    return tInterfacePtr<IStore>::Adopt(
        environment_->ConnectFile(path, type, mode, model, nullptr));
  }

  static uint32_t StoreIdOf(IStore* store) { return Query<IStoreInternal>(store)->GetStoreId(); }

  /// A container holding one Int32.
  static tInterfacePtr<IContainer> Int32(int32_t value) {
    tInterfacePtr<IContainer> container = tInterfacePtr<IContainer>::Adopt(CreateContainer());
    container->SetScalarInt32(value);
    return container;
  }

  tInterfacePtr<CEnvironment> environment_ = NewEnvironment();
};

}  // namespace hv::orv::test
