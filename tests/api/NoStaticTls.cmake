# Fails when LIBRARY asks for the static thread-storage block: a process that has used that block
# up, as an interpreter with many modules has, could then not load the library at run time.
execute_process(COMMAND readelf --dynamic ${LIBRARY} OUTPUT_VARIABLE dynamic
  COMMAND_ERROR_IS_FATAL ANY)
if(dynamic MATCHES "STATIC_TLS")
  message(FATAL_ERROR "${LIBRARY} needs static thread storage and may fail to load with dlopen")
endif()
