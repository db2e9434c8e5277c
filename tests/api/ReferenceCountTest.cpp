/*
 * Checks that reference counts follow the object and not the handle type: a plain container counts
 * up and down, and a model handle raises the count of the store it came from.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "api/ApiFixture.hpp"
#include "orv/orv.h"

namespace hv::orv::test {
namespace {

TEST(ReferenceCount, CountsOnAnyHandle) {
  int32_t status = 0;
  const orvContainer container = orvCreateContainer(&status);
  EXPECT_EQ(orvAddRef(container), 2u);
  EXPECT_EQ(orvRelease(container), 1u);
  // This gives back the reference from creation, so the handle is not used again.
  EXPECT_EQ(orvRelease(container), 0u);
  EXPECT_EQ(orvAddRef(nullptr), 0u);
  EXPECT_EQ(orvRelease(nullptr), 0u);
}

using Faces = LibraryTest;

TEST_F(Faces, StoreAndModelShareOneCount) {
  int32_t status = 0;
  Held<orvStore> store = NewRwfStore("a.rwf", status);
  ASSERT_EQ(status, 0);
  // Taken as a baseline, because only the difference that the model handle makes is tested.
  const uint32_t alone = CountOf(store);
  Held<orvModel> model(orvStoreGetModel(store, &status));
  ASSERT_EQ(status, 0);
  EXPECT_EQ(CountOf(store), alone + 1);
  EXPECT_EQ(CountOf(model), alone + 1);

  // The model handle reaches the store's undo, as any handle of the store does.
  orvUndoInitialize(model, 0, 0, &status);
  orvUndoBegin(model, &status);
  EXPECT_EQ(orvUndoGetState(store, &status), 0x33333333u) << "recording";
  EXPECT_EQ(status, 0);
  model = {};
  EXPECT_EQ(CountOf(store), alone);
}

}  // namespace
}  // namespace hv::orv::test
