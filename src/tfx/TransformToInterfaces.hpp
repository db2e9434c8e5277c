#pragma once

#include <functional>
#include <type_traits>

#include "orv/InterfacePtr.hpp"
#include "tfx/Vector.hpp"

namespace hv::orv {

/// Appends to `target` the interface that `bind` makes of each data-cache pointer of
/// [first, last), in order, and returns `target`. `bind` is an object with one of its member
/// functions, such as `std::bind_front(&CStore::WrapEntity, store)`, and returns an interface
/// holder with a reference of its own; the vector keeps that reference. An empty range leaves
/// `target` as it was.
template <class Iterator, class I, class Bind>
tfx::Vector<tInterfacePtr<I>>& TransformToInterfaces(Iterator first, Iterator last,
                                                     tfx::Vector<tInterfacePtr<I>>& target,
                                                     Bind&& bind) {
  using Made = std::invoke_result_t<Bind&, decltype(*first)>;
  static_assert(!std::is_pointer_v<std::remove_cvref_t<Made>>,
                "the binder returns an interface holder: a raw pointer would not say who owns it");
  for (; first != last; ++first) target.push_back(tInterfacePtr<I>(std::invoke(bind, *first)));
  return target;
}

}  // namespace hv::orv
