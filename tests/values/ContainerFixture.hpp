#pragma once

#include <gtest/gtest.h>

#include "orv/IContainer.hpp"
#include "orv/InterfacePtr.hpp"
#include "values/Container.hpp"

namespace hv::orv::test {

constexpr uint32_t Code(ValueType t) { return static_cast<uint32_t>(t); }

/// A new container for each test, through the factory that the C interface uses.
class ContainerTest : public ::testing::Test {
 protected:
  tInterfacePtr<IContainer> container = tInterfacePtr<IContainer>::Adopt(CreateContainer());
  IContainer& c = *container;

  /// The library's class behind the interface.
  CContainer& Own() { return dynamic_cast<CContainer&>(c); }

  std::vector<int32_t> Int32s() {
    const int32_t* values = c.GetArrayInt32();
    return values == nullptr ? std::vector<int32_t>{} : std::vector(values, values + c.Size());
  }
  std::vector<uint16_t> Flags() {
    const uint16_t* flags = c.GetArrayFlag();
    return std::vector(flags, flags + c.Size());
  }
};

}  // namespace hv::orv::test
