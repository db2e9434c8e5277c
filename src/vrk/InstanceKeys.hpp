#pragma once

#include <string_view>

#include "datacache/Structure.hpp"
#include "tfx/StringBase.hpp"

// An instance key names an instance within its store for good: "<id>@<entity>", the id in
// decimal and the entity's name. Ids are never reused and files keep them, so a key stays valid
// across commits and later runs; and it starts with a digit, never with the tag of a scrambled
// key.
namespace vrk {

hv::tfx::String MakeInstanceKey(const ToInstDa& instance);
/// The live instance the key names in `structure`, null when there is none or the text is no key.
ToInstDa* FindInstanceByKey(const ToStructureDa& structure, std::u16string_view key);

}  // namespace vrk
