/*
 * Keeps the numbers in the public C header equal to those of the C++ enums. Value types are
 * compared by the compiler, while status codes are read out of the text of both headers, brought
 * to one spelling and compared as maps, so that a status present on one side only is found too.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "orv/Status.hpp"
#include "orv/ValueType.hpp"
#include "orv/orv.h"

namespace {

// The type codes and the flag are fixed numbers that C clients compile in.
static_assert(ORV_TYPE_NONE == uint32_t(hv::orv::ValueType::None));
// A mismatch stops the build. Nothing here enumerates the types, so a new one is checked only once
// it gets its own line.
static_assert(ORV_TYPE_INT8 == uint32_t(hv::orv::ValueType::Int8));
static_assert(ORV_TYPE_INT16 == uint32_t(hv::orv::ValueType::Int16));
static_assert(ORV_TYPE_INT32 == uint32_t(hv::orv::ValueType::Int32));
static_assert(ORV_TYPE_INT64 == uint32_t(hv::orv::ValueType::Int64));
static_assert(ORV_TYPE_UINT8 == uint32_t(hv::orv::ValueType::UInt8));
static_assert(ORV_TYPE_UINT16 == uint32_t(hv::orv::ValueType::UInt16));
static_assert(ORV_TYPE_UINT32 == uint32_t(hv::orv::ValueType::UInt32));
static_assert(ORV_TYPE_UINT64 == uint32_t(hv::orv::ValueType::UInt64));
static_assert(ORV_TYPE_FLOAT32 == uint32_t(hv::orv::ValueType::Float32));
static_assert(ORV_TYPE_FLOAT64 == uint32_t(hv::orv::ValueType::Float64));
static_assert(ORV_TYPE_STRING == uint32_t(hv::orv::ValueType::String));
static_assert(ORV_TYPE_ENUM == uint32_t(hv::orv::ValueType::Enum));
static_assert(ORV_TYPE_TIME == uint32_t(hv::orv::ValueType::Time));
static_assert(ORV_TYPE_INSTANCE == uint32_t(hv::orv::ValueType::Instance));
static_assert(ORV_TYPE_STORE == uint32_t(hv::orv::ValueType::Store));
static_assert(ORV_FLAG_VALID == hv::orv::kFlagValid);

// A file that cannot be opened fails the test but still gives back an empty text.
std::string ReadSourceFile(const std::string& relativePath) {
  std::ifstream file(std::string(ORV_SOURCE_DIR) + "/" + relativePath);
  EXPECT_TRUE(file) << relativePath;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// "StoreReadOnly" -> "STORE_READ_ONLY", "NotAMeasurement" -> "NOT_A_MEASUREMENT".
std::string UpperSnake(const std::string& camel) {
  std::string snake;
  for (size_t i = 0; i < camel.size(); ++i) {
    const bool upper = std::isupper(static_cast<unsigned char>(camel[i]));
    const bool afterLower = i > 0 && !std::isupper(static_cast<unsigned char>(camel[i - 1]));
    // Splits a run of capitals before its last letter: in "NotAMeasurement" the M follows a
    // capital, and only the lowercase e after it brings the underscore.
    const bool beforeLower =
        i + 1 < camel.size() && std::islower(static_cast<unsigned char>(camel[i + 1]));
    if (upper && i > 0 && (afterLower || beforeLower)) snake += '_';
    snake += static_cast<char>(std::toupper(static_cast<unsigned char>(camel[i])));
  }
  return snake;
}

// The pattern needs two groups, the name and then the number. A name found twice keeps its last
// number.
std::map<std::string, int> Codes(const std::string& text, const std::string& pattern) {
  std::map<std::string, int> codes;
  // The iterator keeps a pointer to the regex, so it must be a named object that outlives the
  // loop.
  const std::regex code(pattern);
  for (std::sregex_iterator it(text.begin(), text.end(), code), end; it != end; ++it) {
    codes[(*it)[1]] = std::stoi((*it)[2]);
  }
  return codes;
}

TEST(StatusCodes, HeaderNamesEveryStatusWithItsValue) {
  std::map<std::string, int> cxx;
  // This pattern takes any word set equal to an integer, even inside a comment, so such text in
  // the header counts as a status.
  for (const auto& [name, value] :
       Codes(ReadSourceFile("include/orv/Status.hpp"), R"((\w+) = (-?\d+))")) {
    cxx[UpperSnake(name)] = value;
  }
  auto c = Codes(ReadSourceFile("include/orv/orv.h"), R"(ORV_STATUS_(\w+) = (-?\d+))");
  EXPECT_EQ(c["SUCCESS"], 0);
  // Success is no entry on the C++ side, so it has to go before the maps can be equal.
  c.erase("SUCCESS");
  EXPECT_EQ(c, cxx);
  // Pins one number itself, since the comparison above would also hold if both headers changed
  // alike.
  EXPECT_EQ(c["STORE_READ_ONLY"], -1302);
  EXPECT_EQ(ORV_STATUS_INVALID_HANDLE, int32_t(hv::orv::Status::InvalidHandle));
}

}  // namespace
