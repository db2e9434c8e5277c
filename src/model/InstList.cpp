/*
 * Keeps an ordered list of instances that callers read by index or through a cursor and edit in
 * place. Reads give the caller a reference of its own, so an instance outlives its removal from
 * the list. Edits by position check their range before they change anything. InsertAt and DeleteAt
 * shift the cursor to follow its element, while PushBack, Move, Swap and Clear leave it at the
 * same number.
 */
#include "model/InstList.hpp"

#include <algorithm>
#include <new>
#include <utility>

#include "orv/Exception.hpp"
#include "store/PersistentKeyWriter.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {

namespace {

constexpr std::u16string_view kIllegalIndex = u"illegal index when accessing an inst list";

void CheckInstance(const IInstance* instance) {
  if (instance == nullptr) ThrowError(u"illegal instance", Status::InvalidInstance);
}

/// Values by path are refused with an empty message.
[[noreturn]] void RefusePath() { throw Exception(std::u16string(), Status::NotImplemented); }

}  // namespace

CInstList::~CInstList() {
  // The last element goes first.
  while (!items_.empty()) items_.pop_back();
}

tInterfacePtr<CInstList> CInstList::CreateEmpty() {
  auto* created = new (std::nothrow) CInstList();
  if (created == nullptr) ThrowError(u"Cannot create empty inst list", Status::OutOfMemory);
  return tInterfacePtr<CInstList>::Adopt(created);
}

tInterfacePtr<CInstList> CInstList::CreateFromArray(IInstance* const* instances, uint32_t count) {
  auto* created = new (std::nothrow) CInstList();
  if (created == nullptr) ThrowError(u"Out of memory", Status::OutOfMemory);
  tInterfacePtr<CInstList> list = tInterfacePtr<CInstList>::Adopt(created);
  list->items_.reserve(count);
  // With a zero count the array is not read, so it may be null.
  for (uint32_t i = 0; i < count; ++i)
    list->items_.push_back(tInterfacePtr<IInstance>(instances[i]));
  return list;
}

tInterfacePtr<CInstList> CInstList::CreateCopy(std::span<IInstance* const> instances) {
  return CreateFromArray(instances.data(), static_cast<uint32_t>(instances.size()));
}

CInstList* CInstList::From(IInstList* list) noexcept { return dynamic_cast<CInstList*>(list); }

uint32_t CInstList::Size() { return items_.size(); }

IInstance* CInstList::GetNext() {
  if (cursor_ >= items_.size()) return nullptr;
  return tInterfacePtr<IInstance>(items_[cursor_++]).Detach();
}

IInstance* CInstList::GetAt(uint32_t position) {
  if (position >= items_.size()) ThrowError(kIllegalIndex, Status::InstListIndexOutOfRange);
  return tInterfacePtr<IInstance>(items_[position]).Detach();
}

void CInstList::Rewind() { cursor_ = 0; }

void CInstList::Clear() {
  // First to last; the cursor stays where it was.
  Items released;
  // Emptying the list before the references go means that code run by a final release already
  // finds it empty.
  released.swap(items_);
  for (auto& item : released) item.Reset();
}

void CInstList::PushBack(IInstance* instance) {
  CheckInstance(instance);
  items_.push_back(tInterfacePtr<IInstance>(instance));
}

// `to` counts positions before the move and may equal the size. In A B C D, Move(0, 3) gives B C A
// D and Move(3, 1) gives A D B C; Move(1, 2) changes nothing, since B already stands before C.
void CInstList::Move(uint32_t from, uint32_t to) {
  const uint32_t size = items_.size();
  if (from >= size || to > size) ThrowError(kIllegalIndex, Status::InstListIndexOutOfRange);
  if (from == to) return;
  // The element lands in front of the one that stood at `to`, or at the end.
  auto* const begin = items_.begin();
  if (from < to) {
    std::rotate(begin + from, begin + from + 1, begin + to);
  } else {
    std::rotate(begin + to, begin + from, begin + from + 1);
  }
}

// With the cursor at 2, inserting at 2 moves it to 3, so GetNext skips the new element and still
// returns the one it would have. Inserting at the end after a full read is likewise not seen by
// GetNext, whereas a plain PushBack is.
void CInstList::InsertAt(IInstance* instance, uint32_t position) {
  CheckInstance(instance);
  if (position > items_.size()) {
    ThrowError(u"InsertAt: illegal index when accessing inst list",
               Status::InstListIndexOutOfRange);
  }
  if (position == items_.size()) {
    PushBack(instance);
  } else {
    items_.insert(position, tInterfacePtr<IInstance>(instance));
  }
  // The cursor stays with the element it stood at.
  if (position <= cursor_) ++cursor_;
}

void CInstList::DeleteAt(uint32_t position) {
  if (position >= items_.size()) {
    ThrowError(u"DeleteAt: illegal index when accessing inst list",
               Status::InstListIndexOutOfRange);
  }
  items_.erase(position);
  // Deleting 0 with the cursor at 2 makes it 1, the same element's new place. Deleting at the
  // cursor leaves it, and the following element is next.
  if (position < cursor_) --cursor_;
}

void CInstList::Swap(uint32_t first, uint32_t second) {
  const uint32_t size = items_.size();
  if (first >= size || second >= size) ThrowError(kIllegalIndex, Status::InstListIndexOutOfRange);
  if (first != second) std::swap(items_[first], items_[second]);
}

IContainer* CInstList::GetValue(std::u16string_view /*path*/) { RefusePath(); }

void CInstList::SetValue(std::u16string_view /*path*/, IContainer* /*value*/) { RefusePath(); }

IUnknown* CInstList::EvalPath(std::u16string_view /*path*/) { RefusePath(); }

// Each instance's key is taken under its own store's lock; the list itself needs none.
void CInstList::GetPersistentKey(std::u16string& key) {
  AddressGroupWriter writer;
  for (const tInterfacePtr<IInstance>& item : items_) {
    // Null entries can come from CreateFromArray and add nothing to the key.
    if (item) writer.AddInstance(*item);
  }
  key = std::u16string(writer.GetDocument().view());
}

}  // namespace hv::orv
