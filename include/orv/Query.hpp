#pragma once

#include "orv/InterfacePtr.hpp"
#include "orv/Unknown.hpp"

namespace hv::orv {

/// The face `I` of the object behind `from`, held with a reference of its own; null when the
/// object lacks it or `from` is null.
template <class I, class From>
tInterfacePtr<I> Query(From* from) {
  void* face = nullptr;
  if (from == nullptr || from->QueryInterface(I::kIid, &face) != QueryResult::Ok) return {};
  return tInterfacePtr<I>::Adopt(static_cast<I*>(face));
}

}  // namespace hv::orv
