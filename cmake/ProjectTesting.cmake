# Tests are Windows programs run under Wine. Starting a Wine process costs far
# more than most test cases (about two seconds where Wine's 32-bit side runs
# under QEMU), so the suites of a program share a process: CTest runs batches of
# suites of about PROJECT_TEST_BATCH_SECONDS of measured work each
# (tests/suite-costs.tsv, written by tools/test-times from a run), and the
# costliest first. A suite that costs more runs alone. tools/run-test-suite
# passes a test only when the program also printed GoogleTest's summary, and
# names the failing suites and cases when it fails.
enable_testing()
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tools/wine-run)
set(PROJECT_TEST_ENVIRONMENT "PROJECT_SOURCE_DIR=${CMAKE_SOURCE_DIR};PROJECT_BINARY_DIR=${CMAKE_BINARY_DIR}")
set(PROJECT_TEST_BATCH_SECONDS 60 CACHE STRING "Measured seconds of suites that share one test process")
set(PROJECT_SUITE_COSTS ${CMAKE_SOURCE_DIR}/tests/suite-costs.tsv)
set(PROJECT_TEST_RUNNER ${CMAKE_SOURCE_DIR}/tools/run-test-suite)
# CTest's time-out of a batch of suites and of a plain test. The runner ends a
# program that hangs a minute before, so that the run is accounted for.
set(PROJECT_SUITE_TIMEOUT 1200)
set(PROJECT_PLAIN_TEST_TIMEOUT 600)

# project_add_test(<target> PREFIX <ctest prefix> SOURCES ... [LIBS ...]
#                  [OWN_DESKTOP] [ALONE <suite>...] [SUITE_PER_PROCESS]
#                  [PROPERTIES <CTest test property> <value> ...])
# The prefix is what `ctest -R` selects a folder's tests by: the folder's path
# with `_` for `/` and `-` (a `tests` subfolder takes its parent's), followed by
# `_<family>` where one folder makes several programs; see
# project_check_test_prefix. The program's
# suites become CTest tests with the given properties (for example RUN_SERIAL
# TRUE): <prefix>.<suite> for a suite that runs alone, <prefix>.<target>[.<n>]
# for a batch; `ctest -L <suite>` selects the test that runs a suite.
# ALONE names suites that cannot share a process with the program's other
# suites (they change state the others see, or need a fresh process);
# SUITE_PER_PROCESS gives every suite of the program a process of its own.
# OWN_DESKTOP runs each suite on a desktop of its own: the focus, the
# foreground window, the keyboard state and the cursor otherwise belong to every
# program of the Wine session, and suites that use them would have to run alone.
# The clipboard stays shared: its users also take the CTest resource lock
# `clipboard`.
# A test name starts with its folder's path, so `ctest -R ^canvas` selects every
# canvas test and `ctest -R ^plug_ins_interactive_knobwell` Knobwell's; a test
# prefixed otherwise would silently fall outside its folder's selection.
function(project_check_test_prefix prefix)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "(.)/tests$" "\\1" folder "${folder}")
  string(REGEX REPLACE "[/-]" "_" expected "${folder}")
  if(NOT prefix STREQUAL expected AND NOT prefix MATCHES "^${expected}_")
    message(FATAL_ERROR "test prefix ${prefix} does not start with its folder's ${expected}")
  endif()
endfunction()

function(project_add_test target)
  cmake_parse_arguments(arg "OWN_DESKTOP;SUITE_PER_PROCESS" "PREFIX" "SOURCES;LIBS;PROPERTIES;ALONE" ${ARGN})
  if(NOT arg_PREFIX)
    message(FATAL_ERROR "project_add_test(${target}): PREFIX is required")
  endif()
  project_check_test_prefix(${arg_PREFIX})
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main ${arg_LIBS})
  set(launcher "")
  if(arg_OWN_DESKTOP)
    set(launcher "$<TARGET_FILE:run_in_own_desktop>")
    add_dependencies(${target} run_in_own_desktop)
  endif()
  project_take_timeout(arg_PROPERTIES timeout)
  project_discover_suites(${target} ${arg_PREFIX} "${arg_PROPERTIES}" "${launcher}" "${arg_ALONE}"
    "${arg_SUITE_PER_PROCESS}" ${timeout})
endfunction()

# A program's own TIMEOUT among its properties is the time-out of each of its
# batches. It is taken out of the list into <timeout_var> (the default when
# none is given), so that the runner ends a hung program a minute before the
# limit CTest will really apply, not before the default one.
function(project_take_timeout properties_var timeout_var)
  set(properties "${${properties_var}}")
  set(timeout ${PROJECT_SUITE_TIMEOUT})
  list(FIND properties TIMEOUT at)
  if(NOT at EQUAL -1)
    math(EXPR value_at "${at} + 1")
    list(GET properties ${value_at} timeout)
    list(REMOVE_AT properties ${at} ${value_at})
  endif()
  set(${properties_var} "${properties}" PARENT_SCOPE)
  set(${timeout_var} ${timeout} PARENT_SCOPE)
endfunction()

# Suites are listed when CTest runs, not when the program is built, so a build
# never starts Wine; the list is made again only when the program changed.
function(project_discover_suites target prefix properties launcher alone every_suite_alone timeout)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(discover_program [==[$<TARGET_FILE:${target}>]==])
set(discover_prefix [==[${prefix}]==])
set(discover_target [==[${target}]==])
set(discover_batches [==[${CMAKE_SOURCE_DIR}/tools/test-batches]==])
set(discover_costs [==[${PROJECT_SUITE_COSTS}]==])
set(discover_batch_seconds [==[${PROJECT_TEST_BATCH_SECONDS}]==])
set(discover_alone [==[${alone}]==])
set(discover_every_suite_alone [==[${every_suite_alone}]==])
set(discover_runner [==[${PROJECT_TEST_RUNNER}]==])
set(discover_timeout [==[${timeout}]==])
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

# project_add_plain_test(NAME <name> COMMAND <command> [<argument>...]), for a
# test that is not a GoogleTest program (a golden file, a benchmark run, an
# outside check). A program of the build is named by its target, and it runs
# under the emulator; any other command by its full path. The test gets the
# seconds it took in the measured run (tests/suite-costs.tsv, where
# tools/test-times writes them under the test's own name) as its COST, so CTest
# starts the long ones first and none of them is left to run alone at the end.
# It runs through the test runner as the suites do: its output goes to a file,
# so a process it leaves behind cannot hold CTest's pipe open, and a failed or
# hung run is written to Testing/failed-runs.log, where the run's account
# finds it.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SUITE_COSTS})
function(project_add_plain_test)
  cmake_parse_arguments(arg "" "NAME" "COMMAND" ${ARGN})
  if(NOT arg_NAME OR NOT arg_COMMAND OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "project_add_plain_test: NAME <name> COMMAND <command>... only, not ${ARGN}")
  endif()
  string(REGEX REPLACE "[.].*" "" prefix "${arg_NAME}")
  project_check_test_prefix(${prefix})
  # add_test would run a program of the build under the emulator itself; behind
  # the runner it is named so. The target may be defined later in the
  # configuration, so it is told by the path.
  list(POP_FRONT arg_COMMAND program)
  if(NOT IS_ABSOLUTE "${program}")
    set(program ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${program}>)
  endif()
  add_test(NAME ${arg_NAME} COMMAND ${PROJECT_TEST_RUNNER} --plain --timeout ${PROJECT_PLAIN_TEST_TIMEOUT} ${arg_NAME}
    ${program} ${arg_COMMAND})
  set_tests_properties(${arg_NAME} PROPERTIES TIMEOUT ${PROJECT_PLAIN_TEST_TIMEOUT}
    ENVIRONMENT "${PROJECT_TEST_ENVIRONMENT}")
  string(REGEX REPLACE "([][.+*?^$()|\\\\])" "\\\\\\1" pattern "${arg_NAME}")
  file(STRINGS ${PROJECT_SUITE_COSTS} measured REGEX "^${pattern}\t")
  if(measured MATCHES "\t([0-9.]+)$")
    set_tests_properties(${arg_NAME} PROPERTIES COST ${CMAKE_MATCH_1})
  endif()
endfunction()
