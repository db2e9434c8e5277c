# cmake -DROOT=<folder> -DOUTPUT=<file.cpp> -P GenerateBuiltInFiles.cmake
#
# Writes a C++ source that holds every file below ROOT, ordered by path, as the table that
# src/vrk/BuiltInFiles.cpp reads. Paths are relative to ROOT, with "/" between folders.
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*)
list(SORT files)

set(arrays "")
set(paths "")
set(contents "")
set(sizes "")
set(index 0)
string(REPEAT "0x..," 16 line)
foreach(file IN LISTS files)
  if(file MATCHES "[\"\\\\]" OR NOT file MATCHES "^[ -~]+$")
    message(FATAL_ERROR "${ROOT}/${file}: a built-in file's path must be printable ASCII without quotes or backslashes")
  endif()
  file(READ ${ROOT}/${file} hex HEX)
  file(SIZE ${ROOT}/${file} size)
  if(size EQUAL 0)
    message(FATAL_ERROR "${ROOT}/${file}: a built-in file must not be empty")
  endif()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Sixteen bytes a line keep the generated source readable.
  string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
  string(APPEND arrays "constexpr unsigned char kFile${index}[] = {\n${bytes}\n};\n")
  string(APPEND paths "    u\"${file}\",\n")
  string(APPEND contents "    kFile${index},\n")
  string(APPEND sizes "    ${size},\n")
  math(EXPR index "${index} + 1")
endforeach()
if(index EQUAL 0)
  message(FATAL_ERROR "${ROOT} holds no files")
endif()

set(source "// Made by cmake/GenerateBuiltInFiles.cmake from the files below data/: edit those.
#include <cstddef>

namespace vrk::generated {
namespace {
${arrays}}  // namespace

extern const std::size_t kFileCount = ${index};
extern const char16_t* const kFilePaths[] = {
${paths}};
extern const unsigned char* const kFileContents[] = {
${contents}};
extern const std::size_t kFileSizes[] = {
${sizes}};

}  // namespace vrk::generated
")

file(WRITE ${OUTPUT} "${source}")
