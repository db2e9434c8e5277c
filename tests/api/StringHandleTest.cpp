/*
 * Drives the string handles of the C interface: creating them from wide and UTF-8 text, replacing
 * and reading the text, releasing them and using them as container elements. Errors travel in an
 * in-out `status`: a create, assign or read call that finds it non-zero does no work and leaves
 * the value alone, so it goes back to 0 before the next failure is probed. `Held` and `Text` wrap
 * handles that belong to the test, while a container's element handle stays bare.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "api/ApiFixture.hpp"
#include "orv/orv.h"

namespace hv::orv::test {
namespace {

// Copies the characters, so the result outlives the handle. The status is dropped: a failed read
// shows only as an empty text.
std::u16string CStr(orvString handle) {
  int32_t status = 0;
  return orvStringCStrW(handle, &status);
}

TEST(StringHandle, CreateCopiesTheText) {
  int32_t status = 0;
  struct Case {
    orvString handle;
    std::u16string text;
  };
  char16_t wide[] = u"abc";
  // UTF-8 becomes UTF-16: the four bytes F0 9F 98 80 are the one code point U+1F600, which takes
  // two char16_t units. Null gives an empty string, not an error.
  const Case cases[] = {
      {orvStringCreateW(wide, &status), u"abc"},
      {orvStringCreateW(nullptr, &status), u""},
      {orvStringCreateA("m\xC2\xB2 \xF0\x9F\x98\x80", &status), u"m\u00B2 \U0001F600"},
      {orvStringCreateA(nullptr, &status), u""},
  };
  wide[0] = u'X';  // the handle holds a copy
  EXPECT_EQ(status, 0);
  for (const Case& c : cases) {
    ASSERT_NE(c.handle, nullptr);
    EXPECT_EQ(CStr(c.handle), c.text);
    orvStringFree(c.handle);
  }
}

TEST(StringHandle, AssignReplacesTheText) {
  const Text text(u"first");
  int32_t status = 0;
  orvStringAssignA(text, "\xC3\xA4nderung", &status);
  EXPECT_EQ(text.Value(), u"\u00E4nderung");
  orvStringAssignW(text, nullptr, &status);
  EXPECT_EQ(text.Value(), u"");
  EXPECT_EQ(status, 0);

  // The -1010 set here is not cleared, because the next assignment must find it and be skipped.
  orvStringAssignW(nullptr, u"x", &status);
  EXPECT_EQ(status, -1010);
  orvStringAssignW(text, u"ignored", &status);
  EXPECT_EQ(text.Value(), u"") << "an earlier error stops it";
}

TEST(StringHandle, FailedCallsGiveNoHandleAndAnEmptyText) {
  int32_t status = -5;
  EXPECT_EQ(orvStringCreateW(u"x", &status), nullptr);
  EXPECT_EQ(orvStringCreateA("x", nullptr), nullptr);
  const Text text(u"kept");
  const char16_t* chars = orvStringCStrW(text, &status);
  ASSERT_NE(chars, nullptr);
  EXPECT_EQ(std::u16string(chars), u"");
  EXPECT_EQ(status, -5);

  status = 0;
  chars = orvStringCStrW(nullptr, &status);
  ASSERT_NE(chars, nullptr);
  EXPECT_EQ(std::u16string(chars), u"");
  EXPECT_EQ(status, -1010);
  orvStringFree(nullptr);
}

// A String container with the texts "a" and "".
Held<orvContainer> TwoTexts() {
  int32_t status = 0;
  Held<orvContainer> container(orvCreateContainer(&status));
  orvContainerSetScalarString(container, Text(u"a"), &status);
  orvContainerResize(container, 2, &status);
  EXPECT_EQ(status, 0);
  return container;
}

TEST(StringHandle, ContainerElementsAreTheContainersOwn) {
  const Held<orvContainer> container = TwoTexts();
  int32_t status = 0;
  // Borrowed from the container, so it is neither wrapped nor freed. Element 1 exists, empty,
  // since the resize to 2.
  const orvString element = orvContainerGetStringByIndex(container, 1, &status);
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(CStr(element), u"");
  orvContainerSetStringByIndex(container, 1, Text(u"second"), &status);
  EXPECT_EQ(CStr(element), u"second") << "the handle is the element itself";
  EXPECT_EQ(status, 0);
  const Text first = Text::Adopt(orvContainerGetScalarString(container, &status));
  EXPECT_EQ(first.Value(), u"a");
}

TEST(StringHandle, ContainerElementIndexAndTypeAreChecked) {
  const Held<orvContainer> container = TwoTexts();
  int32_t status = 0;
  // With two elements, index 1 is the last one and 2 the first out of range.
  EXPECT_EQ(orvContainerGetStringByIndex(container, 2, &status), nullptr);
  EXPECT_EQ(status, -1102);
  status = 0;
  orvContainerSetStringByIndex(container, 2, Text(u"x"), &status);
  EXPECT_EQ(status, -1102);
  status = 0;
  orvContainerSetStringByIndex(container, 1, nullptr, &status);
  EXPECT_EQ(status, -1007);
  status = 0;
  EXPECT_EQ(orvContainerSize(container, &status), 2u);
  EXPECT_EQ(CStr(orvContainerGetStringByIndex(container, 1, &status)), u"");

  // Index 0 is in range here, so only the element type can be the reason for the refusal.
  const Held<orvContainer> numbers(orvCreateContainer(&status));
  orvContainerSetScalarFloat64(numbers, 1.0, &status);
  EXPECT_EQ(orvContainerGetStringByIndex(numbers, 0, &status), nullptr);
  EXPECT_EQ(status, -1100);
}

}  // namespace
}  // namespace hv::orv::test
