#include "vrk/plugins/rwf/ColumnView.hpp"

#include "vrk/plugins/rwf/Damaged.hpp"

namespace vrk::rwf {

ColumnView::ColumnView(ToInstDa& instance, uint32_t index)
    : instance_(instance),
      index_(index),
      type_(instance.GetAttributeInfo(index)->StoredType()),
      column_(instance.GetColumn(index)),
      scratch_(DataCache::MakeValues(type_)) {
  if (column_ != nullptr) {
    length_ = column_->Length();
    unset_ = column_->Mask();
  }
}

const void* ColumnView::Read(uint64_t first, uint64_t count) {
  // Loaded values without an unset one among them go to the file as they lie.
  if (column_ != nullptr && !column_->IsExternal() && !unset_.AnyUnset(first, count)) {
    return std::visit([&](const auto& values) -> const void* { return values.data() + first; },
                      column_->Data());
  }
  return std::visit(
      [&](auto& values) -> const void* {
        values.resize(static_cast<std::size_t>(count));
        ExpectOk(instance_.GetVal64(index_, first + 1, static_cast<int32_t>(count), values.data(),
                                    type_),
                 u"the values of a list cannot be read");
        // The marker a read gives an unset value is the reader's: the file keeps zeros.
        unset_.ForEachUnset(first, count, [&](uint64_t position) {
          using T = typename std::decay_t<decltype(values)>::value_type;
          values[static_cast<std::size_t>(position - first)] = T();
        });
        return values.data();
      },
      scratch_);
}

}  // namespace vrk::rwf
