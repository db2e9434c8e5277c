#pragma once

#include "orv/IStore.hpp"
#include "orv/InterfacePtr.hpp"
#include "tfx/StringBase.hpp"
#include "xml/XmlTextWriter.hpp"

namespace hv::orv {

class IInstance;

/// Builds the text of a persistent key: an `addressgroup` document in which each store is a
/// basepoint (its name, type and parameter text, enough to connect it again) and each instance
/// an address that names its store's basepoint and holds the instance's key.
///
/// A local object of one key request: the producer holds whatever store lock it needs, and
/// the stores and instances are asked for their texts under their own locks.
class AddressGroupWriter {
 public:
  AddressGroupWriter();

  /// A basepoint of its own for the store, even when the store was just written.
  void AddStore(IStore& store);
  /// An address of the instance, under the basepoint of its store; consecutive instances of one
  /// store share one basepoint.
  void AddInstance(IInstance& instance);

  /// The finished document; every element still open is closed.
  tfx::String GetDocument();

 private:
  /// Closes the current address list and opens one with a basepoint for `store`.
  void StartBasepoint(IStore& store);

  XmlTextWriter xml_;
  // The store of the open address list. Held so that no other store can take its address
  // while the writer compares against it.
  tInterfacePtr<IStore> current_;
};

}  // namespace hv::orv
