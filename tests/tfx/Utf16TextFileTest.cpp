/*
 * Writes and reads real files in the test home and compares their raw bytes with the text passed
 * in or out. Writing produces little-endian UTF-16 units after an FF FE mark; reading takes a file
 * that begins with that mark as units and any other as one character per byte. Files are closed
 * before their bytes are compared or the next object opens them.
 */
#include "tfx/osdep/Utf16TextFile.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orv/Exception.hpp"
#include "support/TestHome.hpp"

namespace hv::tfx::osdep {
namespace {

using Mode = Utf16TextFile::Mode;

String InHome(std::string_view name) { return String(test::HomePath(name).c_str()); }

std::u16string Text(const String& s) { return std::u16string(s.view()); }

// A file's raw content with the texts that successive reads must return. The ReadAll test uses
// only the first entry.
struct Lines {
  std::string bytes;
  std::vector<std::u16string> lines;  // then the empty text
};

TEST(Utf16TextFile, WritesTheMarkOnceThenLittleEndianUnits) {
  {
    Utf16TextFile file(InHome("t.txt"), Mode::Write);
    // Write returns the number of units, not bytes: the euro sign below counts as 1 though it
    // fills two bytes.
    EXPECT_EQ(file.Write(u"ab"), 2);
    EXPECT_EQ(file.Write(u"\u20AC"), 1);
    EXPECT_TRUE(file.Close());
  }
  // The length is explicit because the content has NULs: 2 for the mark, 4 for "ab", 2 for the
  // euro sign. The literal is split since the 'a' would otherwise be read as another hex digit of
  // \xFE.
  EXPECT_EQ(test::ReadFile("t.txt"), std::string("\xFF\xFE"
                                                 "a\0b\0\xAC\x20",
                                                 8));

  Utf16TextFile empty(InHome("e.txt"), Mode::Write);
  // Even an empty write puts the mark into the file.
  EXPECT_EQ(empty.Write(u""), 0);
  empty.Close();
  EXPECT_EQ(test::ReadFile("e.txt"), "\xFF\xFE");

  // A new object writes its own mark without regard to the one already there, so the file ends up
  // as 2 + 2 + 2 bytes.
  Utf16TextFile append(InHome("e.txt"), Mode::Append);
  append.Write(u"c");
  append.Close();
  EXPECT_EQ(test::ReadFile("e.txt"), std::string("\xFF\xFE\xFF\xFE"
                                                 "c\0",
                                                 6));
}

TEST(Utf16TextFile, ReadsLinesOfBytesOrOfUnits) {
  // ReadLine ends the last line with a newline even if the file has none, so "A\nB" gives "A\n"
  // and "B\n". After a final newline there is still one empty line, returned as "\n", and an empty
  // file gives the same. Only then does the empty text signal the end. A single FF is no mark and
  // reads as U+00FF.
  const Lines cases[] = {
      {"A\nB", {u"A\n", u"B\n"}},
      {std::string("\xFF\xFE"
                   "A\0\n\0",
                   6),
       {u"A\n", u"\n"}},
      {"\xFF", {u"\u00FF\n"}},
      {"\xE4\n", {u"\u00E4\n", u"\n"}},
      {"\nA", {u"\n", u"A\n"}},
      {"\xFF\n", {u"\u00FF\n", u"\n"}},
      {"", {u"\n"}},
      {std::string("\xFF\xFE"
                   "A\0B",
                   5),
       {u"A\n"}},  // a lone last byte is no unit
      {std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), {u"\U0001F600\n"}},
  };
  for (const Lines& c : cases) {
    test::WriteFile("t.txt", c.bytes);
    Utf16TextFile file(InHome("t.txt"), Mode::Read);
    for (const std::u16string& line : c.lines) EXPECT_EQ(Text(file.ReadLine()), line) << c.bytes;
    EXPECT_EQ(Text(file.ReadLine()), u"") << c.bytes;
    file.Close();
  }
}

TEST(Utf16TextFile, ReadsAllOfBytesOrOfUnits) {
  // Unlike ReadLine, ReadAll adds no newline, so an empty file gives the empty text at once.
  const Lines cases[] = {
      {"\nAB", {u"\nAB"}},
      {"\xE4\xFF", {u"\u00E4\u00FF"}},
      {std::string("\xFF\xFE"
                   "A\0B\0C",
                   7),
       {u"AB"}},
      {"", {u""}},
  };
  for (const Lines& c : cases) {
    test::WriteFile("t.txt", c.bytes);
    Utf16TextFile file(InHome("t.txt"), Mode::Read);
    EXPECT_EQ(Text(file.ReadAll()), c.lines.front()) << c.bytes;
    EXPECT_EQ(Text(file.ReadAll()), u"") << c.bytes;
    file.Close();
  }
}

TEST(Utf16TextFile, ReadsBackEveryUnitOfALongText) {
  std::u16string all;
  for (int round = 0; round < 2; ++round) {
    // The counter is wider than a unit: a char16_t would wrap from 0xFFFF to 0 and the loop would
    // never end. Two rounds give 131072 units, among them NULs, lone surrogates and U+FEFF inside
    // the text.
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) all += static_cast<char16_t>(unit);
  }
  const String text(all.data(), static_cast<uint32_t>(all.size()));
  Utf16TextFile writer(InHome("t.txt"), Mode::Write);
  ASSERT_EQ(writer.Write(text), static_cast<int32_t>(all.size()));
  writer.Close();

  Utf16TextFile reader(InHome("t.txt"), Mode::Read);
  // Compared inside EXPECT_TRUE so that a failure doesn't print both long texts.
  EXPECT_TRUE(Text(reader.ReadAll()) == all);
  reader.Close();
}

TEST(Utf16TextFile, WritesNoMarkAfterReadingBytes) {
  test::WriteFile("t.txt", "A\n");
  Utf16TextFile file(InHome("t.txt"), Mode::ReadUpdate);
  EXPECT_EQ(Text(file.ReadLine()), u"A\n");
  // The mark is left out once something has been read, yet the text still goes out as units: 'B'
  // becomes two bytes behind the two single-byte characters.
  EXPECT_EQ(file.Write(u"B"), 1);
  file.Close();
  EXPECT_EQ(test::ReadFile("t.txt"), std::string("A\nB\0", 4));
}

TEST(Utf16TextFile, FailsToOpenAMissingFileAndToWriteAReadOnlyOne) {
  try {
    Utf16TextFile file(InHome("missing/t.txt"), Mode::Write);
    FAIL() << "opened a file in a missing directory";
  } catch (const orv::Exception& e) {
    EXPECT_EQ(e.Code(), orv::Status::FileError);
    // Only the end is compared, which leaves room for a prefix before the text.
    EXPECT_TRUE(e.Message().ends_with(u"cannot open file")) << testing::PrintToString(e.Message());
  }
  test::WriteFile("t.txt", "");
  Utf16TextFile file(InHome("t.txt"), Mode::Read);
  // A failed write is reported by the return value, while a failed open throws.
  EXPECT_EQ(file.Write(u"ab"), -1);
  file.Close();
}

}  // namespace
}  // namespace hv::tfx::osdep
