/*
 * Turns a list of texts into a container by way of a local value array, throwing `OutOfMemory`
 * when filling the array fails.
 */
#include "model/StringContainer.hpp"

#include "tfx/ThrowError.hpp"
#include "values/Container.hpp"
#include "values/ValueArray.hpp"

namespace hv::orv {

IContainer* CreateStringContainer(const std::vector<std::u16string>& texts) {
  ValueArray values;
  if (!values.SetStrings(static_cast<int32_t>(texts.size()), texts.data())) {
    ThrowError(u"Out of memory", Status::OutOfMemory);
  }
  return CreateContainerWithFlags(values, nullptr);
}

}  // namespace hv::orv
