# orv_built_in_files(<target> <folder>)
#
# Compiles every file below <folder> into <target> as a byte array, so that the library finds
# its models with no installation. The table is made again whenever one of the files changes;
# adding or removing a file makes CMake configure again.
function(orv_built_in_files target folder)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_built_in_files.cpp)
  set(script ${PROJECT_SOURCE_DIR}/cmake/GenerateBuiltInFiles.cmake)
  file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${folder})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DROOT=${folder} -DOUTPUT=${output} -P ${script}
    DEPENDS ${files} ${script}
    COMMENT "Compiling the files of ${shown}/ into ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
