#include "model/NamespaceUri.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datacache/OrvInfo.hpp"
#include "support/TestHome.hpp"
#include "tfx/osdep/Path.hpp"
#include "vrk/BuiltInFiles.hpp"

namespace hv::orv {
namespace {

std::u16string Wide(const tfx::String& text) { return std::u16string(text.view()); }
tfx::String Text(std::u16string_view text) { return tfx::String(text); }
std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

/// An installation at a fixed ORV directory; counts the references the resolver holds.
class Installation final : public DataCache::IOrvInfoDa {
 public:
  explicit Installation(std::u16string orvDir) : orvDir_(std::move(orvDir)) {}
  uint32_t AddRef() noexcept override { return ++references; }
  uint32_t Release() noexcept override { return --references; }
  bool QueryInterface(const DataCache::Guid& /*id*/, void** out) noexcept override {
    *out = nullptr;
    return false;
  }
  void GetBinDir(tfx::String& directory) override { directory = tfx::String(); }
  void GetOrvDir(tfx::String& directory) override { directory = Text(orvDir_); }

  uint32_t references = 0;

 private:
  std::u16string orvDir_;
};

constexpr std::u16string_view kBuiltIn = u"http://orv.example/DataModels/ORV/RWF/1_0";

TEST(NamespaceUri, ResolvesModelNamespacesIntoTheInstallationAndOtherTextsAsPaths) {
  Installation host(u"/opt/orv/");
  Installation drive(u"C:\\orv\\");
  const std::u16string cwd(tfx::osdep::path::GetCurrentDirectory().view());
  struct Case {
    Installation* info;
    std::u16string_view uri;
    std::u16string resolved;
  };
  const Case cases[] = {
      {&host, kBuiltIn, u"/opt/orv/DataModels/ORV/RWF/1_0/ORV_RWF_1_0"},
      // The prefix matches ignoring case; the directory keeps the URI's spelling.
      {&host, u"HTTP://orv.example/datamodels/Lab/1_0", u"/opt/orv/datamodels/Lab/1_0/Lab_1_0"},
      {&host, u"http://orv.example/DataModels/Foo", u"/opt/orv/DataModels/Foo/Foo"},
      {&host, u"http://orv.example/DataModels/Foo/", u"/opt/orv/DataModels/Foo/Foo_"},
      {&drive, kBuiltIn, u"C:\\orv\\DataModels\\ORV\\RWF\\1_0\\ORV_RWF_1_0"},
      // Without an installation the model file is relative, and stays so.
      {nullptr, kBuiltIn, u"DataModels/ORV/RWF/1_0/ORV_RWF_1_0"},
      // The prefix alone is no model namespace: a URI, only unescaped.
      {&host, u"http://orv.example/DataModels/", u"http://orv.example/DataModels/"},
      {&host, u"http://other.example/a%20b/c", u"http://other.example/a b/c"},
      {&host, u"C:\\data\\my%20file.rwf", u"C:\\data\\my file.rwf"},
      {&host, u"/data/my%20file%2520x.rwf", u"/data/my file%20x.rwf"},
      {&host, u"sub\\..\\x.rwf", cwd + u"/x.rwf"},
  };
  for (const Case& c : cases) {
    const uriHelper resolver(c.info, Text(c.uri), tfx::String());
    EXPECT_EQ(Wide(resolver.GetResolvedPath()), c.resolved) << Narrow(c.uri);
    if (c.info != nullptr) {
      EXPECT_EQ(c.info->references, 1U) << "held while the resolver lives";
    }
  }
  EXPECT_EQ(host.references, 0U);
  EXPECT_EQ(Wide(uriHelper(&host, Text(kBuiltIn), Text(u".xml")).ResolvePath()),
            u"/opt/orv/DataModels/ORV/RWF/1_0/ORV_RWF_1_0.xml");
}

TEST(NamespaceUri, ASiblingReplacesTheExtensionOrFollowsThePath) {
  Installation host(u"/opt/orv/");
  const struct {
    std::u16string_view uri;
    std::u16string_view sibling;
  } cases[] = {
      {kBuiltIn, u"/opt/orv/DataModels/ORV/RWF/1_0/ORV_RWF_1_0_de.oxf"},
      {u"http://other.example/models/view.v2", u"http://other.example/models/view_de.oxf"},
      {u"/data/store.rwf", u"/data/store_de.oxf"},
      {u"C:\\data\\run.1\\store", u"C:\\data\\run.1\\store_de.oxf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Wide(uriHelper(&host, Text(c.uri), tfx::String()).GetSiblingPath(Text(u"_de.oxf"))),
              c.sibling)
        << Narrow(c.uri);
  }
}

TEST(NamespaceUri, TheAnalysisApplicationsExtendedModelIsTakenWhereItIsInstalled) {
  const std::u16string orvDir = hv::test::HomePath("");
  Installation installed(orvDir);
  constexpr std::u16string_view kView = u"http://orv.example/DataModels/Varda/View/1_0";
  constexpr std::u16string_view kReport = u"http://orv.example/DataModels/Varda/Report/1_0";
  const auto sibling = [&](std::u16string_view uri) {
    return Wide(uriHelper(&installed, Text(uri), tfx::String()).GetSiblingPath(Text(u"_de.oxf")));
  };
  EXPECT_EQ(sibling(kView), orvDir + u"DataModels/Varda/View/1_0/Varda_View_1_0_de.oxf");
  hv::test::WriteFile("DataModels/Varda/View/1_0/Varda_View_1_0a.xml", "<orv version=\"1\"/>");
  hv::test::WriteFile("DataModels/Varda/Report/1_0/Varda_Report_1_0a.xml", "<orv version=\"1\"/>");
  hv::test::WriteFile("DataModels/Lab/View/1_0/Lab_View_1_0a.xml", "<orv version=\"1\"/>");
  EXPECT_EQ(sibling(kView), orvDir + u"DataModels/Varda/View/1_0/Varda_View_1_0a_de.oxf");
  EXPECT_EQ(sibling(kReport), orvDir + u"DataModels/Varda/Report/1_0/Varda_Report_1_0a_de.oxf");
  // Only those two namespaces are probed.
  EXPECT_EQ(sibling(u"http://orv.example/DataModels/Lab/View/1_0"),
            orvDir + u"DataModels/Lab/View/1_0/Lab_View_1_0_de.oxf");
}

TEST(NamespaceUri, SplitsPathsIntoPartsThatMakeThePathAgain) {
  const struct {
    std::u16string_view path;
    std::u16string_view drive, directory, name, extension;
    bool complete;
  } cases[] = {
      {u"C:\\a\\b.txt", u"C:", u"\\a\\", u"b", u".txt", true},
      {u"/a.b/c", u"", u"/a.b/", u"c", u"", false},
      {u"http://orv.example/DataModels/X/1_0", u"http:", u"//orv.example/DataModels/X/", u"1_0",
       u"", false},
      {u"name.ext", u"", u"", u"name", u".ext", false},
      {u"C:name", u"C:", u"", u"name", u"", false},
      {u"", u"", u"", u"", u"", false},
  };
  for (const auto& c : cases) {
    tfx::String drive, directory, name, extension;
    EXPECT_EQ(uriHelper::SplitPath(Text(c.path), drive, directory, name, extension), c.complete)
        << Narrow(c.path);
    EXPECT_EQ(Wide(drive), c.drive) << Narrow(c.path);
    EXPECT_EQ(Wide(directory), c.directory) << Narrow(c.path);
    EXPECT_EQ(Wide(name), c.name) << Narrow(c.path);
    EXPECT_EQ(Wide(extension), c.extension) << Narrow(c.path);
    tfx::String folder, file;
    uriHelper::SplitPath(Text(c.path), folder, file);
    EXPECT_EQ(Wide(folder + file), c.path);
  }
  EXPECT_EQ(Wide(uriHelper(nullptr, Text(u"C:\\a\\b.txt"), tfx::String()).GetBase()), u"C:\\a\\");
  EXPECT_EQ(Wide(uriHelper(nullptr, Text(u"/a/b.txt"), tfx::String()).GetExtension()), u".txt");
  EXPECT_EQ(Wide(uriHelper(nullptr, Text(u"/a/b"), Text(u"c.d"), tfx::String()).GetBase()),
            u"/a/b/");
}

TEST(NamespaceUri, EndsTextsWithTheirKindOfSeparatorAndMakesFileUris) {
  const struct {
    std::u16string_view text, separated;
  } separators[] = {
      {u"", u""},
      {u"http://a", u"http://a/"},
      {u"http://a/", u"http://a/"},
      {u"C:\\a", u"C:\\a\\"},
      {u"/a", u"/a/"},
      {u"/a\\", u"/a\\"},
  };
  for (const auto& c : separators) {
    tfx::String text = Text(c.text);
    uriHelper::EnsureTrailingSeparator(text);
    EXPECT_EQ(Wide(text), c.separated) << Narrow(c.text);
  }
  EXPECT_EQ(Wide(uriHelper::ToFileUri(Text(u"C:\\a b\\x%y"))), u"file:///C:/a%20b/x%25y");
  EXPECT_EQ(Wide(uriHelper::ToFileUri(Text(u"/a b/x"))), u"file:///a%20b/x");
  EXPECT_EQ(Wide(uriHelper::ToFileUri(Text(u"http://h/a b"))), u"http://h/a%20b");
}

TEST(NamespaceUri, IsAModelNamespaceExactlyWhereTheStoreManagerFindsAModelFile) {
  const struct {
    std::u16string_view uri;
    bool model;
  } cases[] = {
      {kBuiltIn, true},
      {u"HTTP://ORV.EXAMPLE/datamodels/x", true},
      {u"http://orv.example/DataModels/", false},
      {u"http://other.example/DataModels/x", false},
      // Only ASCII letters fold: a long s is no "s".
      {u"http://orv.example/DataModel\u017F/X", false},
      {u"http://orv.example/DataModel\u017F/ORV/RWF/1_0", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(uriHelper::IsModelNamespace(Text(c.uri)), c.model) << Narrow(c.uri);
    EXPECT_EQ(!vrk::ModelFilePath(c.uri).empty(), c.model) << Narrow(c.uri);
  }
}

TEST(NamespaceUri, ReadsVersionsOnlyWhenEveryTokenIsANumber) {
  const std::u16string x = u"http://orv.example/DataModels/X";
  const struct {
    std::u16string uri;
    bool parsed;
    std::vector<uint32_t> numbers;
  } cases[] = {
      {x + u"/1_0", true, {1, 0}},
      {x + u"/1__2", true, {1, 2}},
      {x + u"/_3_", true, {3}},
      {x + u"/4294967295", true, {4294967295U}},
      {x + u"/4294967296", false, {}},
      {x + u"/1_x", false, {}},
      {x + u"/1_ 2", false, {}},
      {x + u"/___", false, {}},
      {u"http://other.example/X/1_0", false, {}},
  };
  for (const auto& c : cases) {
    tfx::String base;
    std::vector<uint32_t> numbers;
    EXPECT_EQ(uriHelper::ParseNamespaceVersion(Text(c.uri), base, numbers), c.parsed)
        << Narrow(c.uri);
    if (c.parsed) {
      EXPECT_EQ(numbers, c.numbers) << Narrow(c.uri);
      EXPECT_EQ(Wide(base), x);
    }
  }
}

TEST(NamespaceUri, ComparesVersionsOfOneModel) {
  const std::u16string x = u"http://orv.example/DataModels/X/";
  const struct {
    std::u16string a, b;
    bool newer, compatible;
  } cases[] = {
      {x + u"1_0", x + u"1_0", true, true},
      {x + u"1_0", u"HTTP://ORV.EXAMPLE/DATAMODELS/X/1_0", true, true},
      {x + u"1_2", x + u"1_1", true, false},
      {x + u"1_1", x + u"1_2", false, true},
      {x + u"2_0", x + u"1_9", true, false},
      {x + u"1_0", x + u"2_0", false, false},
      {x + u"1_0_1", x + u"1_0", true, false},
      {x + u"1_0", x + u"1_0_0", true, true},
      {x + u"1_0", x + u"1_0_1", false, true},
      {x + u"1_0", u"http://orv.example/DataModels/Y/1_0", false, false},
      {x + u"1_0", x + u"one", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(uriHelper::IsNewerNamespace(Text(c.a), Text(c.b)), c.newer)
        << Narrow(c.a) << " " << Narrow(c.b);
    EXPECT_EQ(uriHelper::IsCompatibleNamespace(Text(c.a), Text(c.b)), c.compatible)
        << Narrow(c.a) << " " << Narrow(c.b);
  }
}

}  // namespace
}  // namespace hv::orv
