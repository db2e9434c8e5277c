// Stores whose store object is not held in a data cache. The store manager's own stores always
// are, so such a store object is a real one that answers otherwise when asked.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>

#include "StoreFixture.hpp"
#include "orv/Query.hpp"

namespace hv::orv::test {
namespace {

/// A real store object of the store manager in all but one answer: it is not cached.
class UncachedStoreObject final : public vrk::iVrk {
 public:
  /// Takes over the reference to `inner`.
  explicit UncachedStoreObject(vrk::iVrk* inner) : inner_(inner) {}

  bool IsCached() const override { return false; }

  vrk::iService* GetService(uint32_t kind) override { return inner_->GetService(kind); }
  uint32_t AddRef() noexcept override { return ++count_; }
  uint32_t Release() noexcept override {
    const uint32_t left = --count_;
    if (left == 0) {
      inner_->Release();
      delete this;
    }
    return left;
  }
  void ChangeParameter(const vrk::String& parameter, bool legacy) override {
    inner_->ChangeParameter(parameter, legacy);
  }
  vrk::String GetType() const override { return inner_->GetType(); }
  vrk::String GetName() const override { return inner_->GetName(); }
  ToInstDa* EvalInstKey(const vrk::String& key, bool lock, bool load) override {
    return inner_->EvalInstKey(key, lock, load);
  }
  vrk::String GetParameter() const override { return inner_->GetParameter(); }
  void GetDescriptions(vrk::String& shortText, vrk::String& longText) const override {
    inner_->GetDescriptions(shortText, longText);
  }
  ToStructureDa* GetDataCache() override { return inner_->GetDataCache(); }
  void Rollback(bool toStep, uint32_t step) override { inner_->Rollback(toStep, step); }
  void Commit() override { inner_->Commit(); }
  intptr_t CallOperation(intptr_t first, intptr_t second) override {
    return inner_->CallOperation(first, second);
  }
  void PrepareInstance(ToInstDa* instance) override { inner_->PrepareInstance(instance); }
  void AnnounceChange(ToInstDa* instance) noexcept override { inner_->AnnounceChange(instance); }
  void GetInstanceKey(vrk::String& key, ToInstDa* instance, bool unused) override {
    inner_->GetInstanceKey(key, instance, unused);
  }
  vrk::String GetInstanceFileName(ToInstDa* instance) override {
    return inner_->GetInstanceFileName(instance);
  }
  vrk::String GetInstanceFilePath(ToInstDa* instance) override {
    return inner_->GetInstanceFilePath(instance);
  }
  void QueryInstances(const vrk::String& entity, const vrk::String& filter, uint32_t limit,
                      uint32_t language, uint32_t mode, InstDaVector& found) override {
    inner_->QueryInstances(entity, filter, limit, language, mode, found);
  }
  bool IsReadOnly() const override { return inner_->IsReadOnly(); }
  void DeleteInstance(ToInstDa* instance, bool owned, bool references, bool notify) override {
    inner_->DeleteInstance(instance, owned, references, notify);
  }
  ToInstDa* GetValueInstance(ToInstDa* localColumn, uint32_t mode) override {
    return inner_->GetValueInstance(localColumn, mode);
  }
  void CommitInstance(ToInstDa* instance) override { inner_->CommitInstance(instance); }
  ToInstDa* CreateChild(ToInstDa* parent, ToEntityDa* entity,
                        const vrk::String& relation) override {
    return inner_->CreateChild(parent, entity, relation);
  }
  void AddChild(ToInstDa* parent, const vrk::String& relation, ToInstDa* child) override {
    inner_->AddChild(parent, relation, child);
  }
  void AddChildAt(ToInstDa* parent, const vrk::String& relation, ToInstDa* child,
                  uint32_t position) override {
    inner_->AddChildAt(parent, relation, child, position);
  }
  void RemoveChild(ToInstDa* parent, const vrk::String& relation, ToInstDa* child) override {
    inner_->RemoveChild(parent, relation, child);
  }
  void FilterInstances(InstDaVector& instances, const vrk::String& filter,
                       uint32_t language) override {
    inner_->FilterInstances(instances, filter, language);
  }
  void CreateInstanceAttribute(ToInstDa* instance, const vrk::String& name,
                               uint32_t valueType) override {
    inner_->CreateInstanceAttribute(instance, name, valueType);
  }
  void ListInstanceAttributeNames(ToInstDa* instance, tfx::Vector<vrk::String>& names) override {
    inner_->ListInstanceAttributeNames(instance, names);
  }
  uint16_t GetMatrixType(ToInstDa* measurement) override {
    return inner_->GetMatrixType(measurement);
  }
  intptr_t GetFlagValue() const override { return inner_->GetFlagValue(); }
  void SetFilterCaseSensitive(bool caseSensitive) override {
    inner_->SetFilterCaseSensitive(caseSensitive);
  }
  ToInstDa* CreateInstance(ToEntityDa* entity) override { return inner_->CreateInstance(entity); }
  void ExportParameter(const vrk::String& type, const vrk::String& parameter,
                       const vrk::String& credentials) override {
    inner_->ExportParameter(type, parameter, credentials);
  }
  void Serialize(const vrk::String& path) override { inner_->Serialize(path); }
  void GetPluginProperty(intptr_t key, vrk::String& text) override {
    inner_->GetPluginProperty(key, text);
  }
  void TranslateQuery(vrk::String& query, const vrk::String& entity,
                      const vrk::String& filter) override {
    inner_->TranslateQuery(query, entity, filter);
  }

 private:
  ~UncachedStoreObject() = default;

  vrk::iVrk* inner_;
  std::atomic<uint32_t> count_ = 1;
};

class UncachedStoreTest : public StoreTest {
 protected:
  /// A new store of the environment, empty and writable, whose store object is not cached.
  static tInterfacePtr<IStore> OpenUncached(CEnvironment& environment, std::string_view name) {
    tfx::String parameter = MakeFilenameParameter(hv::test::HomePath(name), false);
    parameter += tfx::String(DefaultModelElement());
    const std::scoped_lock lock(environment.GetLock());
    vrk::iVrk* inner =
        vrk::OpenStoreU(u"", u"RWF", parameter, u"", environment.GetDataCacheTemplate(),
                        environment.GetEnvironmentId(), kOrvVersion);
    CStore* store =
        CStore::Create(environment, environment.NextStoreId(), new UncachedStoreObject(inner));
    environment.AppendOpenStore(store);
    return tInterfacePtr<IStore>::Adopt(store);
  }
};

// Undo is refused unless the environment lets the data cache decide; serialising and emptying
// are refused in every environment, and change nothing.
TEST_F(UncachedStoreTest, RefusesWhatNeedsACacheOutsideTheEnvironmentsThatSkipTheTest) {
  struct Case {
    uint32_t environmentId;
    bool recordsUndo;
  };
  for (const Case c : {Case{1, false}, Case{99, true}, Case{102, true}}) {
    SCOPED_TRACE(c.environmentId);
    const tInterfacePtr<CEnvironment> environment = NewEnvironment(c.environmentId);
    const std::string name = "uncached" + std::to_string(c.environmentId);
    const tInterfacePtr<IStore> store = OpenUncached(*environment, name + ".rwf");
    const tInterfacePtr<IUndo> undo = Query<IUndo>(store.Get());
    const tInterfacePtr<IInstance> test = NewInstance(store.Get());

    if (c.recordsUndo) {
      EXPECT_EQ(CodeOf([&] { store->BeginTransaction(); }), 0);
      EXPECT_EQ(undo->GetState(), IUndo::Recording);
    } else {
      EXPECT_PRED2(EndsWithText, MessageOf([&] { undo->Initialize(10, 0); }),
                   u"this store does not support undo");
      EXPECT_EQ(CodeOf([&] { store->BeginTransaction(); }), Code(Status::UndoNotSupported));
      EXPECT_EQ(undo->GetState(), IUndo::NotInitialized);
    }

    const std::u16string serialized = hv::test::HomePath(name + ".orv");
    EXPECT_PRED2(EndsWithText, MessageOf([&] { store->Serialize(serialized); }),
                 u"Serialize is only supported by cached stores");
    EXPECT_EQ(CodeOf([&] { store->Serialize(serialized); }), Code(Status::NotImplemented));
    EXPECT_FALSE(std::filesystem::exists(hv::test::Home() / (name + ".orv")));

    EXPECT_PRED2(EndsWithText, MessageOf([&] { store->DeleteAllInstances(); }),
                 u"DeleteAllInstances is only supported by cached stores");
    EXPECT_EQ(CodeOf([&] { store->DeleteAllInstances(); }), Code(Status::NotImplemented));
    EXPECT_EQ(CodeOf([&] { test->GetKey(); }), 0) << "the instance is still there";
  }
}

}  // namespace
}  // namespace hv::orv::test
