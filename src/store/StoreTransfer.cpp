// Copying, serialising and emptying a store's instances.
#include "store/Store.hpp"
#include "tfx/NotBuiltYet.hpp"

namespace hv::orv {

IInstance* CStore::DuplicateInstanceTree(IInstance* /*root*/) { NotBuiltYet(); }

void CStore::Serialize(std::u16string_view /*path*/) { NotBuiltYet(); }

void CStore::DeleteAllInstances() { NotBuiltYet(); }

}  // namespace hv::orv
