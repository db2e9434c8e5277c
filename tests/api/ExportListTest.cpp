/*
 * Reads the linker script src/api/orv.map and the header include/orv/orv.h as text from under
 * ORV_SOURCE_DIR and checks that they name the same functions, so that neither gains or loses one
 * alone. Regular expressions pull the names from both, and the first test compares them as sets
 * once duplicates are reported. The second test looks at the script alone, for its order and its
 * closing wildcard.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadSourceFile(const std::string& relativePath) {
  std::ifstream file(std::string(ORV_SOURCE_DIR) + "/" + relativePath);
  EXPECT_TRUE(file) << relativePath;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The names that the linker script exports: one "name;" a line between "global:" and "local:".
std::vector<std::string> ExportedNames() {
  std::istringstream lines(ReadSourceFile("src/api/orv.map"));
  // The whole line must fit, so "Init;" gives a name while "global:" or a line with two names
  // gives none.
  static const std::regex name(R"(^\s*([A-Za-z_]\w*);\s*$)");
  std::vector<std::string> names;
  bool inGlobal = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("global:") != std::string::npos) inGlobal = true;
    if (line.find("local:") != std::string::npos) inGlobal = false;
    if (std::smatch match; inGlobal && std::regex_match(line, match, name)) {
      names.push_back(match[1]);
    }
  }
  return names;
}

// The functions that the header declares: every "ORV_API ... name(" outside the preprocessor
// lines and comments.
std::vector<std::string> DeclaredNames() {
  std::string text = ReadSourceFile("include/orv/orv.h");
  text = std::regex_replace(text, std::regex(R"(/\*[\s\S]*?\*/|//[^\n]*)"), " ");
  // The multiline flag lets ^ match at the start of any line. Without it a later "#define ORV_API
  // ..." would stay in the text and could be taken for a declaration.
  text = std::regex_replace(text, std::regex(R"(^\s*#[^\n]*)", std::regex::multiline), " ");
  // The name is the word just before the first parenthesis: "ORV_API orvString
  // orvStoreGetName(orvStore" gives orvStoreGetName, not the return type.
  static const std::regex declaration(R"(\bORV_API\b[^;(]*?\b([A-Za-z_]\w*)\s*\()");
  std::vector<std::string> names;
  for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) {
    names.push_back((*it)[1]);
  }
  return names;
}

// A set alone would hide a repeated name, so a failed insertion is reported with the file it came
// from.
std::set<std::string> Unique(const std::vector<std::string>& names, const char* where) {
  std::set<std::string> unique;
  for (const auto& name : names)
    EXPECT_TRUE(unique.insert(name).second) << name << " twice in " << where;
  return unique;
}

TEST(ExportList, MapAndHeaderNameTheSameFunctions) {
  const auto exported = Unique(ExportedNames(), "orv.map");
  const auto declared = Unique(DeclaredNames(), "orv.h");
  for (const auto& name : exported) EXPECT_TRUE(declared.contains(name)) << name << " not declared";
  for (const auto& name : declared) EXPECT_TRUE(exported.contains(name)) << name << " not exported";
  // Two empty sets would also be equal, so the count guards against patterns that find nothing. It
  // changes with the number of exported functions.
  EXPECT_EQ(exported.size(), 295u);
  EXPECT_TRUE(declared.contains("Init") && declared.contains("orvContainerSetStore"));
}

TEST(ExportList, MapIsSortedAndHidesTheRest) {
  const auto names = ExportedNames();
  // The order is that of std::string, by character code, so the capital of "Init" sorts before
  // names that begin with "orv".
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_NE(ReadSourceFile("src/api/orv.map").find("local:\n    *;"), std::string::npos);
}

}  // namespace
