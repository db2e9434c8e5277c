/*
 * Takes a path from a set of instances to the values of one attribute, or writes that attribute on
 * a single instance. Eval extracts the instances from the array, asks each for its bulk, has
 * Narrow apply filter and index to each bulk's values separately, and swaps the result into the
 * caller's array. That array holds the references that keep the instances alive, so it must not be
 * replaced before their last use. Set shares the extraction but hands its value straight to the
 * bulk.
 */
#include "path/PathTokenAttribute.hpp"

#include <cstdint>
#include <limits>
#include <vector>

#include "orv/IBulk.hpp"
#include "orv/IContainer.hpp"
#include "orv/IInstance.hpp"
#include "orv/IStore.hpp"
#include "orv/InterfacePtr.hpp"
#include "path/PathEvaluator.hpp"
#include "path/PathValueCopy.hpp"
#include "tfx/ThrowError.hpp"
#include "values/Container.hpp"
#include "values/ElementType.hpp"
#include "values/ValueArray.hpp"

namespace hv::orv {
namespace {

constexpr auto Code(ValueType type) { return static_cast<uint32_t>(type); }

/// The instances of an instance array, without the null slots: an unset reference reaches
/// nothing. Each stays held by the array, which the caller keeps until it is done with them.
std::vector<IInstance*> InstancesOf(const ValueArray& values) {
  if (values.GetType() != Code(ValueType::Instance)) {
    ThrowError(u"Container is not of correct type", Status::ContainerTypeMismatch);
  }
  std::vector<IInstance*> instances;
  auto* const elements = values.Elements<IUnknown*>();
  for (int32_t i = 0; i < values.GetCount(); ++i) {
    // The downcast relies on the type check above; the elements themselves carry no proof of being
    // instances.
    if (elements[i] != nullptr) instances.push_back(static_cast<IInstance*>(elements[i]));
  }
  return instances;
}

/// The value buffer of a container that a bulk made; the library's bulks make only its own.
ValueArray& ArrayOf(IContainer& container) {
  auto* const own = dynamic_cast<CContainer*>(&container);
  if (own == nullptr) ThrowError(u"a bulk gave a foreign container", Status::InternalError);
  return own->GetValueArray();
}

}  // namespace

// The filter runs before the index, so positions count only the instances that passed: "[0]" gives
// the first match, not the first value. Values of other types skip the filter but still get the
// index.
void tPathTokenAttribute::Narrow(ValueArray& read, IInstance& instance) {
  if (read.GetType() == Code(ValueType::Instance) && !GetFilter().empty()) {
    const auto store = tInterfacePtr<IStore>::Adopt(instance.GetStore());
    FilterInstanceValues(store.Get(), read, GetFilter());
  }
  if (index_ != nullptr) index_->Eval(read);
}

void tPathTokenAttribute::Eval(ValueArray& values) {
  if (values.IsEmpty()) return;
  const std::vector<IInstance*> instances = InstancesOf(values);
  if (instances.empty()) {
    values.Clear();
    values.SetType(Code(ValueType::Instance));
    return;
  }

  // With one instance nothing needs joining: the array that the bulk filled is swapped out without
  // copying its elements.
  if (instances.size() == 1) {
    const auto bulk = tInterfacePtr<IBulk>::Adopt(instances.front()->GetBulk(GetAttributeName()));
    const auto read = tInterfacePtr<IContainer>::Adopt(bulk->GetValues());
    ValueArray& array = ArrayOf(*read);
    Narrow(array, *instances.front());
    values.Swap(array);
    return;
  }

  // Every instance must have the attribute before any value is read.
  std::vector<tInterfacePtr<IBulk>> bulks;
  bulks.reserve(instances.size());
  // Summed in 64 bits so that the range check below sees the true total and not a wrapped one.
  uint64_t total = 0;
  for (IInstance* instance : instances) {
    bulks.push_back(tInterfacePtr<IBulk>::Adopt(instance->GetBulk(GetAttributeName())));
    total += bulks.back()->Size();
  }
  // The first bulk decides the element type, and the others are asked to deliver it too.
  // Enumerations are joined as strings and marked as enumeration once the array is complete.
  const uint32_t stored = bulks.front()->GetType();
  const bool enumeration = stored == Code(ValueType::Enum);
  const uint32_t type = enumeration ? Code(ValueType::String) : stored;
  if (ElementSize(type) == 0) {
    values.Clear();
    return;
  }

  ValueArray joined;
  joined.SetType(type);
  if (total > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ||
      !joined.Resize(static_cast<int32_t>(total))) {
    ThrowError(u"Out of memory", Status::OutOfMemory);
  }
  int32_t offset = 0;
  for (size_t i = 0; i < bulks.size(); ++i) {
    IBulk& bulk = *bulks[i];
    if (bulk.Size() == 0) continue;
    bulk.SetRetrievalType(type);
    const auto read = tInterfacePtr<IContainer>::Adopt(bulk.GetValues());
    ValueArray& array = ArrayOf(*read);
    Narrow(array, *instances[i]);
    // `array` may be empty and untyped here, when the index ran after a filter that let nothing
    // pass; CopyValuesAt accepts a count of zero before it compares types.
    CopyValuesAt(joined, offset, array);
    offset += array.GetCount();
  }
  // `total` counted the values before narrowing. Two bulks of 3 and 2 values under "[0]" reserve 5
  // slots but fill 2, so the array is cut to 2.
  if (offset != joined.GetCount() && !joined.Resize(offset)) {
    ThrowError(u"Out of memory", Status::OutOfMemory);
  }
  if (enumeration) joined.MarkEnum();
  values.Swap(joined);
}

void tPathTokenAttribute::Set(ValueArray& values, IContainer* value) {
  // A count of one is asked first, then the type: an unset reference is no instance.
  const bool instances = values.GetType() == Code(ValueType::Instance);
  const std::vector<IInstance*> found = instances ? InstancesOf(values) : std::vector<IInstance*>();
  // Null slots do not count, so one instance beside an unset reference can be written. Three
  // strings fail here on their count, a single string only at the type check below.
  if ((instances ? found.size() : static_cast<size_t>(values.GetCount())) != 1) {
    ThrowError(u"SetValue operations are only allowed on a single instance",
               Status::PathNotSingleInstance);
  }
  if (!instances) ThrowError(u"Container is not of correct type", Status::ContainerTypeMismatch);
  const auto bulk = tInterfacePtr<IBulk>::Adopt(found.front()->GetBulk(GetAttributeName()));
  bulk->SetValues(value);
}

}  // namespace hv::orv
