# Run at build time, after romp_tests is linked: lists the tests of one parameterised suite and writes a
# ctest file with one entry per course, each running all of that course's tests in one process (so they
# share one build of the course).
#   -D TEST_EXECUTABLE=... -D SUITE=<fixture> -D NAME=<entry prefix> -D CTEST_FILE=... -D WORKING_DIRECTORY=...
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests "--gtest_filter=*/${SUITE}.*"
                OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} could not list its ${SUITE} tests (${status}):\n${listing}")
endif()

# The listing names the suite on a line of its own ("Catalogue/CourseLayoutTest."), then each test
# indented, ending in its course ("  IsARound.../BumbleMeadow  # GetParam() = BumbleMeadow").
set(prefix "")
set(courses "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #]+/${SUITE})\\.$")
    set(prefix "${CMAKE_MATCH_1}")
  elseif(prefix AND line MATCHES "^  [^ ]+/([A-Za-z0-9_]+)( |$)")
    list(APPEND courses "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES courses)
if(NOT courses)
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no ${SUITE} test for any course")
endif()

set(script "")
foreach(course IN LISTS courses)
  string(APPEND script
    "add_test([==[${NAME}/${course}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${prefix}.*/${course}]==])\n"
    "set_tests_properties([==[${NAME}/${course}]==] PROPERTIES TIMEOUT 300 WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==])\n")
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
