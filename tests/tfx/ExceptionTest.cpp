/*
 * Pins down the codes, texts, source locations and class relations of the exceptions. Plain
 * classes carry a fixed text, detailed ones build a message of their own behind it, and
 * WithLocation throws an exception that also knows its file and line. A detailed class can be
 * caught as its plain one, and the two share a code.
 */
#include "tfx/Exception.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tfx/StringBase.hpp"

namespace hv::tfx::exception {
namespace {

// Makes an E by its default constructor. Until WithLocation is used, the line is 0 and the file is
// null.
template <class E>
void ExpectFixed(uint32_t code, const char* text) {
  const E e;
  EXPECT_EQ(e.code(), code) << text;
  EXPECT_STREQ(e.what(), text);
  EXPECT_EQ(e.line(), 0u);
  EXPECT_EQ(e.file(), nullptr);
}

TEST(FoundationException, FixedCodesAndTexts) {
  ExpectFixed<OutOfRange>(0x8abc7007, "Out of range");
  // This code is also that of OutOfRange, so only the type or the text tells the two apart.
  ExpectFixed<BoundExceeded>(0x8abc7007, "A request was made that would exceed the bounds");
  ExpectFixed<ObjectAlreadyExists>(0x8abc7009, "Object already exists");
  ExpectFixed<NonexistentException>(0x8abc700a, "The object does not exist");
  ExpectFixed<InvalidArgument>(0x8abc700f, "Invalid argument(s)");
  ExpectFixed<FileWriteFailed>(0x8abc7011, "Write file operation failed");
  ExpectFixed<FileReadFailed>(0x8abc7012, "Read file operation failed");
  ExpectFixed<DeserializationError>(0x8abc7014, "Failed to deserialize");
  ExpectFixed<BufferOverflow>(0x8abc7017, "Buffer overflowed");
  ExpectFixed<FileAlreadyExists>(0x8abc701b, "File already exists");
  ExpectFixed<InvalidLocale>(0x8abc7024, "Invalid locale");
  ExpectFixed<InvalidSequence>(0x8abc7030, "Invalid UTF8 encoding sequence");
  const Exception base;
  EXPECT_EQ(base.code(), 0xFFFFFFFFu);
  EXPECT_STREQ(base.what(), "unspecified exception");
}

TEST(FoundationException, WithLocationThrowsALocatedCopy) {
  // Stands for the line of the WithLocation call, two below this one. Anything inserted between
  // them, even a comment, makes the test fail.
  const uint32_t line = __LINE__ + 2;
  try {
    WithLocation(InvalidArgument());
  } catch (const Exception& e) {
    EXPECT_EQ(e.code(), 0x8abc700fu);
    EXPECT_EQ(e.line(), line);
    ASSERT_NE(e.file(), nullptr);
    // Only the end of the path is certain, as the folders before it depend on how the build names
    // the source.
    EXPECT_NE(std::strstr(e.file(), "ExceptionTest.cpp"), nullptr);
  }
}

TEST(FoundationException, OwnedMessages) {
  const OutOfRange2 empty("");
  EXPECT_STREQ(empty.what(), "Out of range: ");
  EXPECT_EQ(empty.code(), 0x8abc7007u);
  const OutOfRange2 detail("String offset out of range");
  EXPECT_STREQ(detail.what(), "Out of range: String offset out of range");
  const BoundExceeded2 bound("Resulting string too large");
  EXPECT_STREQ(bound.what(),
               "A request was made that would exceed the bounds: Resulting string too large");
  EXPECT_EQ(bound.code(), 0x8abc7007u);
  const AccessDenied denied(String(u"/tmp/gr\u00FC\u00DF"));
  // The UTF-16 path appears in the message as UTF-8: U+00FC becomes C3 BC and U+00DF becomes C3
  // 9F.
  EXPECT_STREQ(denied.what(), "Access denied: /tmp/gr\xC3\xBC\xC3\x9F");
  EXPECT_EQ(denied.code(), 0x8abc7019u);
}

TEST(FoundationException, CatchingTheBaseCatchesTheDetailedClass) {
  EXPECT_THROW(WithLocation(OutOfRange2("x")), OutOfRange);
  EXPECT_THROW(WithLocation(BoundExceeded2("x")), BoundExceeded);
  EXPECT_THROW(WithLocation(AccessDenied(String(u"p"))), Exception);
  EXPECT_THROW(WithLocation(InvalidLocale()), std::exception);
}

TEST(FoundationException, CopiesOwnTheirMessage) {
  std::string copied;
  {
    const OutOfRange2 original("detail");
    const OutOfRange2 copy(original);  // NOLINT(performance-unnecessary-copy-initialization)
    // Different addresses show that the copy has a buffer of its own and does not lean on the
    // original's lifetime.
    EXPECT_NE(copy.what(), original.what());
    copied = copy.what();
  }
  EXPECT_EQ(copied, "Out of range: detail");
}

}  // namespace
}  // namespace hv::tfx::exception
