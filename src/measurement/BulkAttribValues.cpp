// An attribute's bulk: reading and writing ranges of values, and initialising the attribute.
#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

#include "datacache/Instance.hpp"
#include "measurement/BulkAttrib.hpp"
#include "measurement/BulkElements.hpp"
#include "model/Instance.hpp"
#include "orv/ValueType.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "values/Container.hpp"
#include "values/ConversionType.hpp"

namespace hv::orv {

namespace {

using DataCache::cErrCodeDa;
using DataCache::cValTypDa;
using DataCache::ToInstDa;

// Carries ranges of values between containers and the data cache, and resizes and fills the
// attribute. `ReadValues` and `WriteValues` rely on the lock their public callers hold, while
// `InitializeEx` takes it itself. A read builds its container from the retrieval type; a write
// derives its type from the container it is given. Plain elements go through `ReadElements` or
// `WriteElements`, whose callback makes the data-cache call, whereas instances are translated
// between interface objects and data-cache pointers.
constexpr auto kInt32Max = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());

constexpr uint32_t Code(ValueType type) { return static_cast<uint32_t>(type); }

/// The data-cache instances of an instance container's elements, in order: each must be a live
/// instance of `store`.
std::vector<ToInstDa*> InstancesOf(CContainer& container, const CStore& store) {
  std::vector<ToInstDa*> targets;
  for (IUnknown** element = container.InstancesBegin(); element != container.InstancesEnd();
       ++element) {
    CInstance* instance = CInstance::From(static_cast<IInstance*>(*element));
    // An object that is not a `CInstance` and an instance of another store get the same error.
    // Stores are compared by address.
    if (instance == nullptr || &instance->GetStoreRaw() != &store) {
      ThrowError(u"illegal instance", Status::InvalidInstance);
    }
    targets.push_back(instance->CheckInstanceAlive());
  }
  return targets;
}

}  // namespace

// Counts reach the data cache as 32-bit numbers; a larger one is refused here, before it could
// wrap round. A range past the end is refused before anything is allocated for it. Called with
// the store lock held.
IContainer* CBulkAttrib::ReadValues(uint64_t start, uint64_t count) {
  const uint64_t length = GetLength();
  // A count of 0 means up to the end: with length 10, start 4 reads 6 values, start 10 reads none,
  // and start 11 throws before the subtraction could wrap.
  if (count == 0) {
    if (start > length) ThrowError(u"illegal index, not enough data", Status::BulkReadFailed);
    count = length - start;
  }
  // Placed after the 0 has been resolved, so a read to the end obeys the limit as well: 2147483647
  // values pass, one more throws.
  if (count > kInt32Max) {
    ThrowError(u"Bulk: More than max int32 values requested ", Status::BulkTooLarge);
  }
  CheckRangeToRead(start, count, length);
  // Made before the early return, so an empty read also delivers a container of the retrieval
  // type.
  auto container = tInterfacePtr<IContainer>::Adopt(CreateTypedContainer(retrievalType_, 0));
  if (count == 0) return container.Detach();

  ToInstDa& instance = InstDa();
  const auto n = static_cast<int32_t>(count);
  const auto failed = [] {
    ThrowError(u"Bulk::GetValues failed for attribute ", Status::BulkReadFailed);
  };
  if (retrievalType_ == Code(ValueType::Instance)) {
    std::vector<ToInstDa*> targets(count, nullptr);
    if (instance.GetVal64(attributeIndex_, start + 1, n, targets.data(), cValTypDa::Instance) !=
        DataCache::Err::Ok) {
      failed();
    }
    // `wrappers` owns one reference for each element and `faces` lists the same objects as plain
    // pointers, so `wrappers` has to live until `SetInstances` has returned. If wrapping throws
    // halfway, the references taken so far are released.
    std::vector<tInterfacePtr<IInstance>> wrappers;
    std::vector<IInstance*> faces;
    wrappers.reserve(targets.size());
    for (ToInstDa* target : targets) {
      wrappers.push_back(tInterfacePtr<IInstance>::Adopt(Store().WrapInstDa(target)));
      faces.push_back(wrappers.back().Get());
    }
    auto& own = static_cast<CContainer&>(*container);
    if (!own.GetValueArray().SetInstances(n, faces.data())) {
      ThrowError(u"Out of memory", Status::OutOfMemory);
    }
    return container.Detach();
  }
  // The container was created with 0 elements, so it has to grow before the pointer to its data is
  // fetched for writing.
  container->Resize(static_cast<uint32_t>(count));
  void* data = static_cast<CContainer&>(*container).GetCheckedData(retrievalType_);
  // The callback has to fill the `elements` it is handed and not `data`, because `ReadElements`
  // decides which buffer the data cache writes to.
  const cErrCodeDa status =
      ReadElements(data, conversionType_, static_cast<uint32_t>(count), [&](void* elements) {
        return instance.GetVal64(attributeIndex_, start + 1, n, elements, conversionType_);
      });
  if (status != DataCache::Err::Ok) failed();
  return container.Detach();
}

// A write changes the values first and the length after; a length change that the data cache
// refuses is reported, with the values already written left as they are.
void CBulkAttrib::WriteValues(uint64_t start, IContainer* values, bool setLength) {
  // `PrepareWrite` makes the same test, but here it comes before the container is examined, so a
  // read-only store is reported first.
  if (readOnly_) ThrowError(u"store is readonly", Status::StoreReadOnly);
  CContainer& container = ContainerToWrite(values);
  ToInstDa& instance = InstDa();
  PrepareWrite(instance);

  const uint32_t n = container.Size();
  const uint32_t type = TypeToWrite(container.GetType());
  // Follows the type being written and not `conversionType_`, so `SetRetrievalType` has no effect
  // on this conversion.
  const cValTypDa conversion = ToConversionType(type);
  if (start > kInt32Max - n) {
    ThrowError(u"Bulk: More than max int32 values requested ", Status::BulkTooLarge);
  }
  // Start 4 with 3 values writes the 1-based positions 5 to 7 and gives a new length of 7.
  const auto first = static_cast<int32_t>(start + 1);
  const auto newLength = static_cast<int32_t>(start + n);
  const auto failed = [] { ThrowError(u"Bulk::SetValues failed", Status::BulkWriteFailed); };

  // An empty container writes no values, yet `SetValues` still goes on to set the length, here to
  // 0.
  if (n > 0) {
    cErrCodeDa status = DataCache::Err::Ok;
    if (type == Code(ValueType::Instance)) {
      // The whole list is checked and built before `SetVal` runs, so one unfit element stops the
      // write before any value changes.
      const std::vector<ToInstDa*> targets = InstancesOf(container, Store());
      status = instance.SetVal(attributeIndex_, first, static_cast<int32_t>(n), targets.data(),
                               cValTypDa::Instance);
    } else {
      status =
          WriteElements(container.GetCheckedData(type), conversion, n, [&](const void* elements) {
            return instance.SetVal(attributeIndex_, first, static_cast<int32_t>(n), elements,
                                   conversion);
          });
    }
    if (status != DataCache::Err::Ok) failed();
  }
  if (setLength && instance.SetChannelLength(attributeIndex_, newLength) != DataCache::Err::Ok) {
    failed();
  }
}

void CBulkAttrib::InitializeEx(uint64_t newBulkLength, uint64_t beginInitializingHere,
                               IContainer* initialValue) {
  const std::scoped_lock lock(Lock());
  if (readOnly_) ThrowError(u"store is readonly", Status::StoreReadOnly);
  CContainer& container = ContainerToWrite(initialValue);
  // Equal numbers pass: 5 and 5 set the length to 5 and then fill 0 values. The test also keeps
  // the later subtraction from wrapping, and together with the next one it bounds the start.
  if (beginInitializingHere > newBulkLength) {
    ThrowError(u"beginInitializingHere <= newBulkLength", Status::InvalidArgument);
  }
  if (newBulkLength > kInt32Max) {
    ThrowError(u"the size of an attribute is too large", Status::BulkTooLarge);
  }
  const uint32_t type = TypeToWrite(container.GetType());
  const cValTypDa conversion = ToConversionType(type);
  ToInstDa& instance = InstDa();
  // Called after the arguments have been checked, so a refused length or start is neither
  // announced nor committed.
  PrepareWrite(instance);
  // Taken before the length changes, so that an unfit container changes nothing.
  const void* fill = container.GetCheckedData(type);
  const auto length = static_cast<int32_t>(newBulkLength);

  if (beginInitializingHere == 0) {
    // An element count of 1 means that the first value of the container fills the whole range.
    // From 0, one call receives both the length and the value, so no separate length change is
    // needed.
    CheckInitialization(WriteElements(fill, conversion, 1,
                                      [&](const void* value) {
                                        return instance.InitChannelValues(attributeIndex_, length,
                                                                          value, conversion);
                                      }),
                        u"IBulk::Initialization failed");
    return;
  }
  // The length is set before the tail is filled, so that the positions to fill exist. If the
  // filling then fails, the length is not set back here.
  CheckInitialization(instance.SetChannelLength(attributeIndex_, length),
                      u"IBulk::Initialization failed (set length)");
  // With a new length of 10 and a start of 4, `first` is 5 and `count` is 6, so positions 5 to 10
  // are filled and 1 to 4 are left out of the fill.
  const auto first = static_cast<int32_t>(beginInitializingHere + 1);
  const auto count = static_cast<int32_t>(newBulkLength - beginInitializingHere);
  CheckInitialization(WriteElements(fill, conversion, 1,
                                    [&](const void* value) {
                                      return instance.InitChannelValues(attributeIndex_, first,
                                                                        count, value, conversion);
                                    }),
                      u"IBulk::Initialization failed (set values)");
}

}  // namespace hv::orv
