/*
 * Carries out a client's operations on one store: a data-cache structure in memory and, depending
 * on the origin, a file behind it. Changing operations first check their arguments and the
 * read-only flag, then pass the work to the structure, and Check turns a bad status into an
 * exception that names the store. Commit and Refresh are the path to the file, steered by origin_
 * and by whether the structure has changes. Exports take another path: they look up a format by
 * store type and hand it the structure.
 */
#include "vrk/Store.hpp"

#include <new>
#include <string>
#include <utility>

#include "platform/FileSystem.hpp"
#include "platform/Writability.hpp"
#include "tfx/osdep/NarrowPath.hpp"
#include "tfx/osdep/Path.hpp"
#include "vrk/InstanceKeys.hpp"
#include "vrk/StatusCodes.hpp"
#include "vrk/StoreError.hpp"
#include "vrk/StoreTypes.hpp"
#include "xml/OptionReaders.hpp"
#include "xml/OptionWriters.hpp"

namespace vrk {

using hv::orv::Status;

namespace {

String FileNameOf(std::u16string_view parameter) {
  return hv::orv::ReadFilenameParameter(hv::orv::ToXMLScanner(parameter, false, true));
}

/// The path as the platform's file functions take it.
std::string LibraryPath(std::u16string_view path) {
  const hv::tfx::StringBase<char> narrow = hv::tfx::osdep::NarrowPath(path);
  return std::string(narrow.c_str(), narrow.length());
}

}  // namespace

// Members are initialised in the order of their declaration. HeldFile reads origin_ and file_, so
// fileClaim_ has to stay declared after both.
Store::Store(StoreParts parts)
    : name_(parts.name),
      type_(parts.type),
      parameter_(parts.parameter),
      definition_(std::move(parts.definition)),
      origin_(parts.origin),
      file_(std::move(parts.file)),
      structure_(std::move(parts.structure)),
      properties_(*this),
      fileClaim_(HeldFile()) {
  readOnly_ = WritesFile() && file_ != nullptr && file_->IsReadOnly();
  structure_->SetReadOnly(readOnly_);
  structure_->SetInstanceObserver([this](ToInstDa& instance, DataCache::InstanceEvent event) {
    observers_.Notify(instance, event);
  });
  // A refused refresh leaves this hook as an exception, not as a status; the hook itself returns
  // nothing but Ok.
  structure_->SetRefreshHook([this](ToStructureDa&) {
    Refresh();
    return DataCache::Err::Ok;
  });
}

// The hooks go before the structure: deleting the structure reports nothing to anyone.
Store::~Store() {
  // observers_ is declared after structure_ and so is destroyed before it. An event from the dying
  // structure would otherwise reach a registry that no longer exists.
  structure_->SetInstanceObserver({});
  structure_->SetRefreshHook({});
}

iService* Store::GetService(uint32_t kind) {
  if (kind == iPropertyService::kKind) return &properties_;
  if (kind == iObserverRegistry::kKind) return &observers_;
  return nullptr;
}

std::string Store::HeldFile() const {
  if (!WritesFile() || file_ == nullptr) return {};
  return LibraryPath(file_->FilePath().view());
}

String Store::Label() const {
  if (file_ != nullptr) {
    String path = file_->FilePath();
    if (!path.empty()) return path;
  }
  return name_.empty() ? type_ : name_;
}

void Store::Fail(Status code, std::u16string_view cause) const {
  ThrowStoreError(code, Label().view(), cause);
}

void Store::RefuseIfReadOnly() const {
  if (readOnly_) Fail(Status::StoreReadOnly, u"the store is read-only");
}

ToInstDa& Store::Own(ToInstDa* instance, std::u16string_view role) const {
  // This test comes first because it also catches null, which the next one would dereference.
  if (!Holds(instance)) {
    Fail(Status::InvalidInstance, std::u16string(role) + u" is no instance of this store");
  }
  if (instance->IsDeleted()) Fail(Status::InstanceDeleted, std::u16string(role) + u" was deleted");
  return *instance;
}

ToEntityDa& Store::OwnEntity(ToEntityDa* entity) const {
  if (entity == nullptr || entity->GetDastru() != structure_.get()) {
    Fail(Status::InvalidEntity, u"the entity is not one of this store");
  }
  return *entity;
}

// The text carries the data cache's own status number, while the exception's code is the one
// translated for clients.
void Store::Check(DataCache::cErrCodeDa status, std::u16string_view operation) const {
  if (status == DataCache::Err::Ok) return;
  std::u16string cause(operation);
  if (status == DataCache::Err::NoIdLeft) {
    // The store's limit rather than a fault, so the user is told what it is.
    cause += u" failed: the store has no id left for a new instance";
  } else {
    cause += u" failed (status ";
    // The digits and a minus sign are plain ASCII, so each char widens to exactly one UTF-16 unit.
    for (const char c : std::to_string(static_cast<int>(status))) cause += static_cast<char16_t>(c);
    cause += u")";
  }
  Fail(ClientStatus(status), cause);
}

bool Store::CanWrite() const {
  // A store that writes no file answers true, since its commit returns without trying to write.
  return !WritesFile() || (!writeFailed_ && file_ != nullptr && file_->CanWrite());
}

void Store::ChangeParameter(const String& parameter, bool /*legacy*/) {
  // The file is the store's identity; a store moves only through the file interface.
  if (FileNameOf(parameter) != FileNameOf(parameter_)) {
    Fail(Status::InvalidArgument, u"a new parameter text must name the store's own file");
  }
  // Only the kept text changes: file_ and readOnly_ stay as they were set at construction.
  parameter_ = parameter;
}

ToInstDa* Store::EvalInstKey(const String& key, bool /*lock*/, bool /*load*/) {
  return FindInstanceByKey(*structure_, key.view());
}

void Store::GetDescriptions(String& shortText, String& longText) const {
  shortText = type_;
  longText = type_;
  longText += u" ";
  longText += Label();
}

void Store::Rollback(bool toStep, uint32_t step) {
  Check(toStep ? structure_->RollbackToStep(step) : structure_->RollbackAll(), u"the rollback");
}

bool Store::HasChanges() {
  if (structure_->HasChanges()) return true;
  // Refresh depends on this, because the file's Refresh expects a structure without leftover
  // marks.
  structure_->ResetModified();
  return false;
}

void Store::Commit() {
  // For these stores a commit is a quiet no-op, not an error, even when the structure has changes.
  if (readOnly_ || file_ == nullptr || !WritesFile()) return;
  // A store made with a model has its file made at the first commit, even an empty one.
  if (origin_ == StoreOrigin::File && !HasChanges()) return;
  try {
    file_->Commit(*structure_);
  } catch (const CommitConflict&) {
    throw;
  } catch (const std::bad_alloc&) {
    // Memory ran short, not the file: the next commit may well write it.
    throw;
  } catch (...) {
    // CanWrite now answers false until a commit succeeds. Commit itself does not test the flag, so
    // a client may simply try again.
    writeFailed_ = true;
    throw;
  }
  writeFailed_ = false;
  // The marks go only after the write has succeeded; cleared earlier, they would be missing when a
  // failed commit is repeated.
  structure_->ResetModified();
  // From now on a created store behaves like an opened one: commits without changes are skipped
  // and Refresh reads the file.
  origin_ = StoreOrigin::File;
}

void Store::Refresh() {
  // A created store is passed over until its first commit, as a file at its path is not yet its
  // own content but something it will replace.
  if (file_ == nullptr || origin_ != StoreOrigin::File) return;
  if (HasChanges()) Fail(Status::FileError, u"the store has changes that are not committed");
  file_->Refresh(*structure_);
}

// The argument is ignored: the whole store is committed, including changes to other instances.
void Store::CommitInstance(ToInstDa* /*instance*/) { Commit(); }

ToInstDa* Store::CreateInstance(ToEntityDa* entity) {
  ToEntityDa& ours = OwnEntity(entity);
  RefuseIfReadOnly();
  ToInstDa* created = nullptr;
  Check(structure_->CreateInstance(ours, created), u"creating an instance");
  return created;
}

void Store::ExportParameter(const String& type, const String& parameter,
                            const String& credentials) {
  // The definition held here shares ownership of the format, which therefore outlives the export
  // even if the type is unregistered meanwhile.
  const std::optional<StoreTypeDefinition> target = FindStoreType(type.view());
  if (!target) {
    ThrowStoreError(Status::PluginNotAvailable, type.view(), u"unknown store type");
  }
  target->format->Export(*structure_,
                         {name_.view(), type.view(), parameter.view(), credentials.view()});
}

void Store::Serialize(const String& path) {
  if (!hv::tfx::osdep::path::IsAbsolute(path.view())) {
    ThrowStoreError(Status::InvalidArgument, path.view(), u"the path is not absolute");
  }
  // A serialisation replaces the file through its folder: neither a store that holds the file
  // nor the file's own permissions would stop it otherwise.
  const std::string file = LibraryPath(path.view());
  if (IsOpenStoreFile(file)) {
    ThrowStoreError(Status::FileError, path.view(),
                    u"the file belongs to a store that is open in this process; serialising never "
                    u"replaces it");
  }
  // A missing file has no permissions to ask about, so only an existing one is tested.
  if (hv::platform::KindOf(file) != hv::platform::EntryKind::Missing &&
      !hv::platform::MayWrite(file)) {
    ThrowStoreError(Status::FileError, path.view(),
                    u"this user may not write the file; serialising never replaces it");
  }
  constexpr std::u16string_view kSerialType = u"ORV";
  const std::shared_ptr<StoreFormat> format = FindStoreFormat(kSerialType);
  if (format == nullptr) {
    ThrowStoreError(Status::PluginNotAvailable, path.view(), u"the ORV format is not installed");
  }
  // A format takes its file from a parameter text, not from a bare path, so the path is wrapped
  // first.
  String parameter;
  hv::orv::AppendFilenameElement(parameter, path.view());
  format->Export(*structure_, {name_.view(), kSerialType, parameter.view(), u""});
}

// For the entity "Part" and the filter "Id=3" the query becomes "Part(Id=3)"; without a filter it
// is just "Part". The query is overwritten first, so it must not be the same object as the filter.
void Store::TranslateQuery(String& query, const String& entity, const String& filter) {
  query = entity;
  if (filter.empty()) return;
  query += u"(";
  query += filter;
  query += u")";
}

String Store::GetInstanceFilePath(ToInstDa* instance) {
  // Called only for its checks: the path is the same for all instances of the store.
  Own(instance, u"the instance");
  return file_ != nullptr ? file_->FilePath() : String();
}

String Store::GetInstanceFileName(ToInstDa* instance) {
  return hv::tfx::osdep::path::FileName(GetInstanceFilePath(instance));
}

void Store::GetInstanceKey(String& key, ToInstDa* instance, bool /*unused*/) {
  // Holds is used here instead of Own, so a deleted instance still gets its key.
  if (!Holds(instance)) Fail(Status::InvalidInstance, u"the instance is no instance of this store");
  key = MakeInstanceKey(*instance);
}

void Store::PrepareInstance(ToInstDa* instance) {
  // A null or foreign instance is passed over in silence here, where the other operations throw.
  if (file_ != nullptr && Holds(instance)) {
    file_->PrepareInstance(*instance);
  }
}

}  // namespace vrk
