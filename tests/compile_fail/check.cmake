# Builds TARGET in BUILD_DIR. EXPECTED "-": the build must succeed; otherwise it must fail with
# output matching the regular expression EXPECTED.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(EXPECTED STREQUAL "-")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TARGET} must compile but did not:\n${output}")
  endif()
  return()
endif()
if(result EQUAL 0)
  message(FATAL_ERROR "${TARGET} compiled, but the misuse it holds must be refused")
endif()
if(NOT output MATCHES "${EXPECTED}")
  message(FATAL_ERROR "${TARGET} failed, but not with the expected complaint (${EXPECTED}):\n${output}")
endif()
string(REGEX MATCH "[^\n]*error:[^\n]*" first_error "${output}")
message(STATUS "refused as expected: ${first_error}")
