#pragma once

#include <string_view>

#include "orv/IContainer.hpp"
#include "orv/InterfacePtr.hpp"

namespace hv::orv {

class CEnvironment;

/// The stores or instances that a persistent key names, in a new container: of stores when the
/// key holds basepoints only, else of instances. The stores are connected through the
/// environment; with `reuse` an open store of the same name, type and parameter text serves
/// again. A basepoint whose parameter text asks for a new store of a model (that of a store made
/// on a new file) names the store that made the file while that is open, and otherwise that
/// file, opened as it is: a key never starts a store anew.
///
/// A key is outside input. Nothing outside its text is read: a document type declaration is
/// refused, so no entity but the predefined ones can occur, and elements nest only to a bound.
/// A key the parser refuses fails with -1005; one that names nothing with -501; the failures of
/// connecting and finding pass unchanged. A failed evaluation keeps no reference to what it
/// opened, so a store that nobody else holds is closed again.
///
/// The caller holds the environment's lock.
tInterfacePtr<IContainer> EvalPersistentKeyXml(CEnvironment& environment, bool reuse,
                                               std::u16string_view key);

}  // namespace hv::orv
