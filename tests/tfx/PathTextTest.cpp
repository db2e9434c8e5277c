#include <gtest/gtest.h>

#include <string>

#include "support/TestHome.hpp"
#include "tfx/Exception.hpp"
#include "tfx/osdep/OSException.hpp"
#include "tfx/osdep/Path.hpp"

namespace hv::tfx::osdep::path {
namespace {

std::u16string Text(const String& s) { return std::u16string(s.view()); }

// For the messages of failed expectations; the paths here are ASCII.
std::string Ascii(std::u16string_view s) { return std::string(s.begin(), s.end()); }

struct Unary {
  const char16_t* path;
  const char16_t* expected;
};

struct Binary {
  const char16_t* base;
  const char16_t* relative;
  const char16_t* expected;
};

TEST(PathText, TellsAbsoluteFormsFromRelativeOnes) {
  for (const char* path : {R"(C:\x)", R"(AB:\x)", R"(z:\)", R"(\\server)", R"(\\)", "/", "/usr"}) {
    EXPECT_TRUE(IsAbsolute(path)) << path;
    EXPECT_TRUE(IsAbsolute(Text(String(path)))) << path;
  }
  for (const char* path : {"C:x", "C:", R"(\x)", R"(1:\x)", "", R"(ABC:\x)", "C:/x", "x/y"}) {
    EXPECT_FALSE(IsAbsolute(path)) << path;
    EXPECT_FALSE(IsAbsolute(Text(String(path)))) << path;
  }
}

TEST(PathText, CombinesWithTheSeparatorOfTheBasesForm) {
  const Binary cases[] = {
      {uR"(C:\a)", u"b", uR"(C:\a\b)"},
      {uR"(C:\a\)", u"b", uR"(C:\a\b)"},
      {u"", u"b", u"b"},
      {uR"(C:\a)", uR"(D:\b)", uR"(D:\b)"},
      {uR"(C:\a/)", u"b", uR"(C:\a/\b)"},
      {u"rel", u"b", uR"(rel\b)"},
      {u"/h", u"b", u"/h/b"},
      {uR"(/h\)", u"b", uR"(/h\b)"},
      {uR"(C:\a)", u"/x", u"/x"},
      {u"/h", uR"(\\srv\x)", uR"(\\srv\x)"},
  };
  for (const Binary& c : cases)
    EXPECT_EQ(Text(Combine(c.base, c.relative)), c.expected)
        << Ascii(c.base) << " + " << Ascii(c.relative);
  EXPECT_EQ(std::string(Combine(StringBase<char>("/h"), StringBase<char>("b")).view()), "/h/b");
  EXPECT_EQ(std::string(Combine(StringBase<char>(R"(C:\h)"), StringBase<char>("b")).view()),
            R"(C:\h\b)");
}

TEST(PathText, NormalizesDotsOfAbsolutePaths) {
  const Unary cases[] = {
      {uR"(C:\a\.\b\..\c)", uR"(C:\a\c)"},
      {uR"(C:\a\b\..\)", uR"(C:\a\)"},
      {uR"(C:\.)", uR"(C:\)"},
      {uR"(C:\..)", u""},
      {uR"(C:\a\..\..)", u""},
      {uR"(C:\a\...\b)", u""},
      {uR"(C:\a\\b)", uR"(C:\a\\b)"},
      {uR"(C:\a\\.\b)", uR"(C:\a\\b)"},
      {uR"(C:\a/..\b)", uR"(C:\a/..\b)"},
      {uR"(a\.\b)", u""},
      {uR"(\\srv\a\..\b)", uR"(\\srv\b)"},
      {uR"(\\srv\..\..)", u""},
      {uR"(/a/./b/../c)", u"/a/c"},
      {uR"(/a\b\..)", u"/a"},
      {u"/a/b/../", u"/a/"},
      {u"/.", u"/"},
      {u"/..", u""},
  };
  for (const Unary& c : cases) EXPECT_EQ(Text(Normalize(c.path)), c.expected) << Ascii(c.path);
}

TEST(PathText, SplitsTheLastComponentOff) {
  const Unary names[] = {
      {u"C:", u""},           {u"AB:", u""},      {uR"(C:\a\b.txt)", u"b.txt"}, {uR"(C:\a\)", u""},
      {uR"(C:\a/b)", u"a/b"}, {u"name", u"name"}, {uR"(/x/y\z)", u"z"},         {u"C:x", u"C:x"},
  };
  for (const Unary& c : names) EXPECT_EQ(Text(FileName(c.path)), c.expected) << Ascii(c.path);

  const Unary parents[] = {
      {uR"(C:\a\b)", uR"(C:\a)"},
      {uR"(C:\a)", uR"(C:\)"},
      {uR"(C:\)", uR"(C:\)"},
      {uR"(C:\a\\)", uR"(C:\a)"},
      {u"C:", u"C:"},
      {u"name", u""},
      {u"/a", u"/"},
      {u"/", u"/"},
      {uR"(/a\b)", u"/a"},
      {uR"(C:\a/b)", uR"(C:\)"},
      {uR"(\\srv\share)", uR"(\\srv)"},
  };
  for (const Unary& c : parents) EXPECT_EQ(Text(Parent(c.path)), c.expected) << Ascii(c.path);
}

TEST(PathText, AppendsASeparatorOnlyWhereNoneEnds) {
  const Unary cases[] = {
      {uR"(C:\a)", uR"(C:\a\)"}, {uR"(C:\a\)", uR"(C:\a\)"}, {uR"(C:\a/)", uR"(C:\a/\)"},
      {u"/a", u"/a/"},           {uR"(/a\)", uR"(/a\)"},     {u"rel", uR"(rel\)"},
  };
  for (const Unary& c : cases) {
    String path = c.path;
    AppendSeparator(path);
    EXPECT_EQ(Text(path), c.expected) << Ascii(c.path);
  }
  String empty;
  EXPECT_THROW(AppendSeparator(empty), exception::InvalidArgument);
}

TEST(PathText, MakesAbsoluteAndMovesTheCurrentDirectory) {
  const String home(test::Home().u16string().c_str());
  const String before = SetCurrentDirectory(home);
  EXPECT_EQ(Text(GetCurrentDirectory()), Text(home));
  EXPECT_EQ(Text(MakeAbsolute(u".")), Text(home));
  EXPECT_EQ(Text(MakeAbsolute(u"x")), Text(home) + u"/x");
  EXPECT_EQ(Text(MakeAbsolute(uR"(C:\y)")), uR"(C:\y)");
  EXPECT_EQ(Text(SetCurrentDirectory(before)), Text(home));

  try {
    SetCurrentDirectory(Combine(home, u"missing"));
    FAIL() << "changed into a missing directory";
  } catch (const WinError& e) {
    EXPECT_EQ(e.nativeCode(), 2u);
  }
  EXPECT_EQ(Text(GetCurrentDirectory()), Text(before));
}

}  // namespace
}  // namespace hv::tfx::osdep::path
