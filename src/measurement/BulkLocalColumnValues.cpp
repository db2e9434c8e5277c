// A local column's bulk: reading and writing ranges of values and flags, and initialising the
// value sequence.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>

#include "datacache/Instance.hpp"
#include "measurement/BulkElements.hpp"
#include "measurement/BulkLocalColumnObject.hpp"
#include "orv/Exception.hpp"
#include "orv/ValueType.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "values/Container.hpp"
#include "values/ConversionType.hpp"
#include "values/ElementType.hpp"
#include "values/ValueArray.hpp"

namespace hv::orv {

namespace {

using DataCache::cErrCodeDa;
using DataCache::cValTypDa;
using DataCache::ToInstDa;

constexpr auto kInt32Max = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());

constexpr uint32_t Code(ValueType type) { return static_cast<uint32_t>(type); }

CContainer& OwnContainer(IContainer* values) {
  auto* own = dynamic_cast<CContainer*>(values);
  if (own == nullptr) ThrowError(u"The container object is not valid", Status::InvalidContainer);
  return *own;
}

/// The type code in which a container's values are written: an enumeration's texts as texts.
/// A value sequence holds no instances, and instance elements are interface pointers, not the
/// data cache's own: such a container is refused before anything is touched.
uint32_t WrittenType(CContainer& container) {
  const uint32_t type = container.GetType();
  if (type == Code(ValueType::Enum)) return Code(ValueType::String);
  if (type == Code(ValueType::Instance)) {
    ThrowError(u"illegal type conversion", Status::IllegalConversion);
  }
  return type;
}

/// A count that cannot be read at once: more than the data cache's 32-bit counts take, or the
/// remainder from a start beyond the end.
[[noreturn]] void TooManyValues() {
  ThrowError(u"Bulk: More than max int32 values requested ", Status::BulkTooLarge);
}

[[noreturn]] void ReadFailed() {
  ThrowError(u"Bulk::GetValues failed for attribute ", Status::BulkReadFailed);
}

}  // namespace

bool CBulkLocalColumn::ReadRawValues(uint64_t start, uint64_t count, uint32_t /*retrievalType*/,
                                     cValTypDa conversion, void* buffer) {
  ToInstDa& values = ValueInstanceDa();
  const auto n = static_cast<int32_t>(count);
  const cErrCodeDa status =
      ReadElements(buffer, conversion, static_cast<uint32_t>(count), [&](void* elements) {
        return values.GetVal64(ValuesIndex(), start + 1, n, elements, conversion);
      });
  return status == DataCache::Err::Ok;
}

// The data cache converts straight into the block of the container handed out, in one pass;
// only texts cross through a row of the data cache's own strings. The range is tested against
// the length first: a block is allocated only for values that are there.
IContainer* CBulkLocalColumn::ReadValuesAndFlags(uint64_t start, uint64_t count) {
  const uint64_t length = GetLength();
  const bool toTheEnd = count == 0;
  EnsureValueInstance(u"Bulk: No data available", Status::BulkNoData, 0);
  if (toTheEnd) {
    if (start > length) TooManyValues();
    count = length - start;
  }
  if (count > kInt32Max) TooManyValues();
  CheckRangeToRead(start, count, length);
  if (count == 0) return CreateTypedContainer(RetrievalType(), 0);
  if (ElementSize(RetrievalType()) == 0) {
    ThrowError(u"Container does not contain the correct datatype", Status::ContainerTypeMismatch);
  }
  CheckWindowFits(RetrievalType(), count);
  ValueArray values;
  ValueArray::WriteGuard write(values);
  const auto n = static_cast<int32_t>(count);
  // A read that succeeds fills every element; one that fails aborts the write.
  void* block = write.BeginOverwrite(RetrievalType(), n);
  if (block == nullptr) ThrowError(u"Out of memory", Status::OutOfMemory);
  if (!ReadRawValues(start, count, RetrievalType(), RetrievalConversion(), block)) ReadFailed();
  write.Commit(n);

  ValueArray flags;
  ReadFlags(start, count, flags);
  return CreateContainerWithFlags(values, &flags);
}

void CBulkLocalColumn::ReadFlags(uint64_t start, uint64_t count, ValueArray& flags) {
  if (!FlagsEnabled() || FlagsIndex() == 0) return;
  // Counted afresh: writes through the handed-out accessor functions bypass the bulk's count.
  ToInstDa& column = LocalColumnDa();
  uint64_t stored = 0;
  column.CountValues64(FlagsIndex(), stored);
  if (start >= stored) return;
  count = std::min(count, stored - start);
  ValueArray::WriteGuard write(flags);
  const auto n = static_cast<int32_t>(count);
  void* block = write.BeginOverwrite(Code(ValueType::UInt16), n);
  if (block == nullptr && n > 0) ThrowError(u"Out of memory", Status::OutOfMemory);
  if (column.GetVal64(FlagsIndex(), start + 1, n, block, cValTypDa::Int16) != DataCache::Err::Ok) {
    ReadFailed();
  }
  write.Commit(n);
}

IContainer* CBulkLocalColumn::GetValues() {
  const std::scoped_lock lock(Lock());
  uint64_t length = 0;
  try {
    length = GetLength();
  } catch (const Exception&) {
    ThrowError(u"Bulk: No data available", Status::BulkNoData);
  }
  return ReadValuesAndFlags(0, length);
}

IContainer* CBulkLocalColumn::GetValuesSubset(uint64_t start, uint64_t count) {
  const std::scoped_lock lock(Lock());
  return ReadValuesAndFlags(start, count);
}

void CBulkLocalColumn::SetValues(IContainer* values) {
  const std::scoped_lock lock(Lock());
  WriteValues(0, values, true);
}

void CBulkLocalColumn::SetValuesSubset(uint64_t start, IContainer* values) {
  const std::scoped_lock lock(Lock());
  WriteValues(start, values, false);
}

// Values first, then the length, then the flags; a refusal of any of them is reported, with
// what was written before it left as it is.
void CBulkLocalColumn::WriteValues(uint64_t start, IContainer* values, bool setLength) {
  if (IsReadOnly()) ThrowError(u"store is readonly", Status::StoreReadOnly);
  CContainer& container = OwnContainer(values);
  const uint32_t n = container.Size();
  const uint32_t type = WrittenType(container);
  const cValTypDa conversion = ToConversionType(type);
  ToInstDa& instance = EnsureValueInstance(u"Bulk::SetValues failed: cannot create value sequence",
                                           Status::BulkWriteFailed, type);
  PrepareWrite();
  const void* data = container.GetCheckedData(type);
  if (start > kInt32Max - n) {
    ThrowError(u"Bulk: More than max int32 values requested ", Status::BulkTooLarge);
  }
  const auto first = static_cast<int32_t>(start + 1);
  const auto written = [] { ThrowError(u"Bulk::SetValues failed", Status::BulkWriteFailed); };
  if (WriteElements(data, conversion, n, [&](const void* elements) {
        return instance.SetVal(ValuesIndex(), first, static_cast<int32_t>(n), elements, conversion);
      }) != DataCache::Err::Ok) {
    written();
  }
  if (setLength && instance.SetChannelLength(ValuesIndex(), static_cast<int32_t>(start + n)) !=
                       DataCache::Err::Ok) {
    written();
  }
  WriteFlags(start, container, n, setLength);
}

void CBulkLocalColumn::WriteFlags(uint64_t start, CContainer& container, uint32_t n,
                                  bool setLength) {
  if (!FlagsEnabled() || FlagsIndex() == 0) return;
  ToInstDa& column = LocalColumnDa();
  if (column.CountValues(FlagsIndex()) == 0 && !container.HasFlags()) return;
  const auto first = static_cast<int32_t>(start + 1);
  const auto failed = [] { ThrowError(u"Bulk::SetValues failed", Status::BulkWriteFailed); };
  if (column.SetVal(FlagsIndex(), first, static_cast<int32_t>(n), container.GetArrayFlag(),
                    cValTypDa::Int16) != DataCache::Err::Ok) {
    failed();
  }
  if (setLength && column.SetChannelLength(FlagsIndex(), static_cast<int32_t>(start + n)) !=
                       DataCache::Err::Ok) {
    failed();
  }
}

void CBulkLocalColumn::InitializeEx(uint64_t newBulkLength, uint64_t beginInitializingHere,
                                    IContainer* initialValue) {
  const std::scoped_lock lock(Lock());
  if (IsReadOnly()) ThrowError(u"store is readonly", Status::StoreReadOnly);
  CContainer& container = OwnContainer(initialValue);
  if (beginInitializingHere > newBulkLength) {
    ThrowError(u"beginInitializingHere <= newBulkLength", Status::InvalidArgument);
  }
  if (newBulkLength > kInt32Max) {
    ThrowError(u"the size of an attribute is too large", Status::BulkTooLarge);
  }
  const uint32_t type = WrittenType(container);
  const cValTypDa conversion = ToConversionType(type);
  ToInstDa& instance = EnsureValueInstance(u"Bulk::Initialize failed: cannot create value sequence",
                                           Status::BulkWriteFailed, type);
  PrepareWrite();
  // Taken before the length changes, so that an unfit container changes nothing.
  const void* fill = container.GetCheckedData(type);
  const auto length = static_cast<int32_t>(newBulkLength);
  const uint32_t index = ValuesIndex();

  if (beginInitializingHere == 0) {
    CheckInitialization(WriteElements(fill, conversion, 1,
                                      [&](const void* value) {
                                        return instance.InitChannelValues(index, length, value,
                                                                          conversion);
                                      }),
                        u"IBulk::Initialization failed");
    return;
  }
  CheckInitialization(instance.SetChannelLength(index, length), u"IBulk::Initialization failed");
  const auto first = static_cast<int32_t>(beginInitializingHere + 1);
  const auto count = static_cast<int32_t>(newBulkLength - beginInitializingHere);
  CheckInitialization(WriteElements(fill, conversion, 1,
                                    [&](const void* value) {
                                      return instance.InitChannelValues(index, first, count, value,
                                                                        conversion);
                                    }),
                      u"IBulk::Initialization failed (set values)");
}

}  // namespace hv::orv
