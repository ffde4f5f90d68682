# Tests are Windows programs run under Wine; each GoogleTest case runs in a
# process of its own.
enable_testing()
include(GoogleTest)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tools/wine-run)

# project_add_test(<target> PREFIX <ctest prefix> SOURCES ... [LIBS ...])
# The prefix is what `ctest -R` selects a subsystem's tests by.
function(project_add_test target)
  cmake_parse_arguments(arg "" "PREFIX" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main ${arg_LIBS})
  gtest_discover_tests(${target}
    TEST_PREFIX "${arg_PREFIX}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "PROJECT_SOURCE_DIR=${CMAKE_SOURCE_DIR};PROJECT_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()
