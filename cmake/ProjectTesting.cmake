# Tests are Windows programs run under Wine. Starting a Wine process costs far
# more than most test cases (up to a second where Wine's 32-bit side runs under
# QEMU), so CTest runs one process per GoogleTest suite rather than one per
# case: suites still run in parallel and fail by name, and GoogleTest's brief
# output names every failing case inside them. tools/run-test-suite passes a
# suite only when the program also printed GoogleTest's summary.
enable_testing()
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tools/wine-run)
set(PROJECT_TEST_ENVIRONMENT "PROJECT_SOURCE_DIR=${CMAKE_SOURCE_DIR};PROJECT_BINARY_DIR=${CMAKE_BINARY_DIR}")

# project_add_test(<target> PREFIX <ctest prefix> SOURCES ... [LIBS ...]
#                  [OWN_DESKTOP] [PROPERTIES <CTest test property> <value> ...])
# The prefix is what `ctest -R` selects a subsystem's tests by; each suite of
# the program becomes the CTest test <prefix>.<suite>, with the given
# properties (for example RUN_SERIAL TRUE).
# OWN_DESKTOP runs each suite on a desktop of its own: the focus, the
# foreground window, the keyboard state and the cursor otherwise belong to every
# program of the Wine session, and suites that use them would have to run alone.
# The clipboard stays shared: its users also take the CTest resource lock
# `clipboard`.
function(project_add_test target)
  cmake_parse_arguments(arg "OWN_DESKTOP" "PREFIX" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  if(NOT arg_PREFIX)
    message(FATAL_ERROR "project_add_test(${target}): PREFIX is required")
  endif()
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main ${arg_LIBS})
  set(launcher "")
  if(arg_OWN_DESKTOP)
    set(launcher "$<TARGET_FILE:run_in_own_desktop>")
    add_dependencies(${target} run_in_own_desktop)
  endif()
  project_discover_suites(${target} ${arg_PREFIX} "${arg_PROPERTIES}" "${launcher}")
endfunction()

# Suites are listed when CTest runs, not when the program is built, so a build
# never starts Wine; the list is made again only when the program changed.
function(project_discover_suites target prefix properties launcher)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(discover_program [==[$<TARGET_FILE:${target}>]==])
set(discover_prefix [==[${prefix}]==])
set(discover_runner [==[${CMAKE_SOURCE_DIR}/tools/run-test-suite]==])
set(discover_emulator [==[${CMAKE_CROSSCOMPILING_EMULATOR}]==])
set(discover_environment [==[${PROJECT_TEST_ENVIRONMENT}]==])
set(discover_properties [==[${properties}]==])
set(discover_launcher [==[${launcher}]==])
set(discover_list_file [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake]==])
set(discover_settings_file [==[${include_file}]==])
include([==[${CMAKE_SOURCE_DIR}/cmake/DiscoverTestSuites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
