// The store's navigator configuration and display names.
#include "store/Store.hpp"
#include "tfx/NotBuiltYet.hpp"

namespace hv::orv {

IStore* CStore::GetNavigatorConfig(std::u16string_view /*name*/) { NotBuiltYet(); }

IDisplayNames* CStore::GetDisplayNames(std::u16string_view /*languageKey*/) { NotBuiltYet(); }

}  // namespace hv::orv
