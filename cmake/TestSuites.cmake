# One CTest test per gtest test suite: a test program starts once per suite rather than once per
# test (a start costs about 0.3 s, most of what a small test takes). The ctest name is the suite's
# (a parameterised suite keeps its prefix, e.g. Methods/KruskalWallis); the gtest output printed
# on a failure or a time-out names the test, and every test has its own time limit inside the
# program (tests/support/testmain.cpp), so a hang still fails with its name.
#
# The suites are listed when ctest starts, from the built program (as gtest_discover_tests does
# in its PRE_TEST mode): ctest reads an include file that lists the program's tests again
# whenever the program is newer than the list it made last.

set(VORN_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/TestSuitesList.cmake)

# vorn_test_suites(target TIMEOUT seconds ENVIRONMENT var=value...): the suite's time limit is the
# limit of one test times the number of tests in the suite (the program stops a single test
# that overruns the limit by itself).
function(vorn_test_suites target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "ENVIRONMENT")
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
    file(GENERATE OUTPUT ${include_file} CONTENT
"set(VORN_SUITES_TARGET [==[${target}]==])
set(VORN_SUITES_EXE [==[$<TARGET_FILE:${target}>]==])
set(VORN_SUITES_LIST [==[${list_file}]==])
set(VORN_SUITES_TIMEOUT [==[${arg_TIMEOUT}]==])
set(VORN_SUITES_ENVIRONMENT [==[${arg_ENVIRONMENT}]==])
include([==[${VORN_TEST_SUITES_SCRIPT}]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
