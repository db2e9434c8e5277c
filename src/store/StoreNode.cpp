// The store as the start of node paths.
#include "orv/Exception.hpp"
#include "store/Store.hpp"
#include "tfx/NotBuiltYet.hpp"

namespace hv::orv {

IContainer* CStore::GetValue(std::u16string_view /*path*/) { NotBuiltYet(); }

void CStore::SetValue(std::u16string_view /*path*/, IContainer* /*value*/) { NotBuiltYet(); }

void CStore::GetPersistentKey(std::u16string& /*key*/) { NotBuiltYet(); }

// No node of the library evaluates paths to objects.
IUnknown* CStore::EvalPath(std::u16string_view /*path*/) {
  throw Exception(std::u16string(), Status::NotImplemented);
}

}  // namespace hv::orv
