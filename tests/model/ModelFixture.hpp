#pragma once

// What the model tests share: a store of the built-in model on a fresh store manager, in an RWF
// file of the test's home folder, and short ways to its entities and instances.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "datacache/Structure.hpp"
#include "orv/Exception.hpp"
#include "orv/IEntity.hpp"
#include "orv/IInstance.hpp"
#include "orv/IStore.hpp"
#include "orv/InterfacePtr.hpp"
#include "store/Environment.hpp"
#include "store/EnvironmentVersion.hpp"
#include "store/Store.hpp"
#include "store/StoreLock.hpp"
#include "support/TestHome.hpp"
#include "vrk/StoreFormat.hpp"
#include "vrk/StoreManager.hpp"

namespace hv::orv::test {

/// The code and message of the `Exception` that `call` throws; code 0 when it throws none.
struct Failure {
  int32_t code = 0;
  std::u16string message;
};

template <class F>
Failure FailureOf(F&& call) {
  try {
    call();
  } catch (const Exception& e) {
    return {static_cast<int32_t>(e.Code()), e.Message()};
  }
  return {};
}

inline int32_t Code(Status status) { return static_cast<int32_t>(status); }

/// Whether a message ends in `text` (messages start with the place they were raised).
inline bool EndsWith(std::u16string_view message, std::u16string_view text) {
  return message.size() >= text.size() && message.substr(message.size() - text.size()) == text;
}

/// The count of an object's references now.
inline uint32_t CountOf(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

inline std::string Narrow(std::u16string_view text) {
  return std::string(text.begin(), text.end());
}

/// A store of an environment of its own, so that tests can choose the client version.
struct OpenStore {
  tInterfacePtr<CEnvironment> environment;
  tInterfacePtr<IStore> store;

  CStore& Store() const { return *dynamic_cast<CStore*>(store.Get()); }
  ToStructureDa& Structure() const { return *Store().GetDataCache(); }

  /// The entity's one wrapper, by its name in the model.
  tInterfacePtr<IEntity> Entity(std::u16string_view name) const {
    std::scoped_lock lock(Store().GetLock());
    return tInterfacePtr<IEntity>::Adopt(Store().WrapEntityDa(Structure().GetEntity(name)));
  }
  /// A new data-cache instance of the entity, with that name.
  ToInstDa* NewInstDa(std::u16string_view entity, std::u16string_view name = u"") const {
    std::scoped_lock lock(Store().GetLock());
    ToInstDa* created = nullptr;
    EXPECT_EQ(Structure().CreateInstance(*Structure().GetEntity(entity), created),
              DataCache::Err::Ok);
    const tfx::String text(name);
    EXPECT_EQ(created->SetVal(u"name", 1, 1, &text, DataCache::cValTypDa::Text),
              DataCache::Err::Ok);
    return created;
  }
  /// The instance's one wrapper.
  tInterfacePtr<IInstance> Wrap(ToInstDa* instance) const {
    std::scoped_lock lock(Store().GetLock());
    return tInterfacePtr<IInstance>::Adopt(Store().WrapInstDa(instance));
  }
};

/// Whether a store's file went.
struct StoreEnd {
  bool ended = false;
};

/// An RWF file that reports its end.
class WatchedFile final : public vrk::StoreFile {
 public:
  WatchedFile(std::unique_ptr<vrk::StoreFile> inner, std::shared_ptr<StoreEnd> end)
      : inner_(std::move(inner)), end_(std::move(end)) {}
  ~WatchedFile() override { end_->ended = true; }

  tfx::String FilePath() const override { return inner_->FilePath(); }
  bool IsReadOnly() const override { return inner_->IsReadOnly(); }
  bool CanWrite() const override { return inner_->CanWrite(); }
  void Commit(ToStructureDa& structure) override { inner_->Commit(structure); }
  void Refresh(ToStructureDa& structure) override { inner_->Refresh(structure); }
  void PrepareInstance(ToInstDa& instance) override { inner_->PrepareInstance(instance); }

 private:
  std::unique_ptr<vrk::StoreFile> inner_;
  std::shared_ptr<StoreEnd> end_;
};

/// RWF stores whose files report their end.
class WatchedFormat final : public vrk::StoreFormat {
 public:
  explicit WatchedFormat(std::shared_ptr<StoreEnd> end)
      : inner_(vrk::FindStoreFormat(u"RWF")), end_(std::move(end)) {}

  std::unique_ptr<vrk::StoreFile> Open(const vrk::StoreRequest& request, vrk::OpenMode mode,
                                       ToStructureDa& structure) override {
    return std::make_unique<WatchedFile>(inner_->Open(request, mode, structure), end_);
  }
  std::unique_ptr<vrk::StoreFile> Create(const vrk::StoreRequest& request,
                                         ToStructureDa& structure) override {
    return std::make_unique<WatchedFile>(inner_->Create(request, structure), end_);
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

 private:
  std::shared_ptr<vrk::StoreFormat> inner_;
  std::shared_ptr<StoreEnd> end_;
};

/// The store type of `WatchStoreEnd`.
inline constexpr std::u16string_view kWatchedType = u"WatchedRWF";

/// Registers `kWatchedType`, whose stores report their end in the result.
inline std::shared_ptr<StoreEnd> WatchStoreEnd() {
  auto end = std::make_shared<StoreEnd>();
  vrk::RegisterStoreType(
      {std::u16string(kWatchedType), u"", u"", std::make_shared<WatchedFormat>(end)});
  return end;
}

/// A fresh store manager for each test, and a store of the built-in model.
class ModelTest : public testing::Test {
 protected:
  ModelTest() { vrkInit(0); }
  ~ModelTest() override {
    main_ = {};
    vrkCleanup();
  }

  /// A new store in a file of its own, of the built-in model or the model at `model` (a
  /// namespace URI or a model file), for a client of `clientVersion`.
  static OpenStore Open(uint32_t clientVersion = kOrvVersion,
                        std::u16string_view model = vrk::kBuiltInModelUri,
                        std::u16string_view type = u"RWF") {
    static int files = 0;
    OpenStore opened;
    opened.environment = tInterfacePtr<CEnvironment>::Adopt(new CEnvironment(1, clientVersion));
    const std::u16string parameter =
        u"<filename>" + hv::test::HomePath("store" + std::to_string(++files) + ".rwf") +
        u"</filename><model>" + std::u16string(model) + u"</model>";
    opened.store = tInterfacePtr<IStore>::Adopt(
        opened.environment->ConnectParameter(u"", type, parameter, nullptr));
    return opened;
  }

  const OpenStore& Main() {
    if (!main_.store) main_ = Open();
    return main_;
  }

 private:
  OpenStore main_;
};

}  // namespace hv::orv::test
