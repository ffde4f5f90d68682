# Run by CTest (through TEST_INCLUDE_FILES) for one GoogleTest program: lists the
# program's suites once per build of it and declares its tests: batches of suites
# that share a process (tools/test-batches plans them).
# Inputs: discover_program, discover_prefix, discover_runner, discover_emulator,
# discover_environment, discover_properties (extra property-value pairs),
# discover_launcher (a program the test program runs under, or empty),
# discover_settings_file (the file that set these), discover_list_file,
# discover_target (the program's target name), discover_batches (tools/test-batches),
# discover_costs (the measured suite costs), discover_timeout (each test's
# time-out, which the runner also keeps), discover_alone (suites that run in a
# process of their own), discover_every_suite_alone, discover_batch_seconds.

# The program's only test is then <prefix>.<kind>, which fails, so a program
# whose suites are unknown never vanishes from the run.
function(write_failing_test kind warning)
  if(warning)
    string(REPLACE "\n" " " warning "${warning}")
    message(WARNING "${warning}")
  endif()
  file(WRITE "${discover_list_file}"
    "add_test([==[${discover_prefix}.${kind}]==] \"${CMAKE_COMMAND}\" -E false)\n")
endfunction()

function(write_suite_list)
  if(NOT EXISTS "${discover_program}")
    # Not built (a partial build): say so by a test that fails, not by silence.
    write_failing_test(NOT_BUILT "")
    return()
  endif()
  set(listing_file "${discover_list_file}.listing")
  execute_process(COMMAND "${discover_emulator}" "${discover_program}" --gtest_list_tests
    OUTPUT_FILE "${listing_file}" ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 300)
  if(NOT result EQUAL 0)
    write_failing_test(LISTING_FAILED "Listing the suites of ${discover_program} failed (${result}): ${errors}")
    return()
  endif()
  # The suites share processes in batches planned from their measured costs.
  set(every_suite_alone "")
  if(discover_every_suite_alone)
    set(every_suite_alone --every-suite-alone)
  endif()
  execute_process(COMMAND "${discover_batches}" --prefix "${discover_prefix}" --target "${discover_target}"
      --costs "${discover_costs}" --alone "${discover_alone}" ${every_suite_alone}
      --batch-seconds "${discover_batch_seconds}"
    INPUT_FILE "${listing_file}" OUTPUT_VARIABLE batches ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    write_failing_test(LISTING_FAILED "Planning the tests of ${discover_program} failed (${result}): ${errors}")
    return()
  endif()
  set(extra_properties "")
  foreach(item IN LISTS discover_properties)
    string(APPEND extra_properties " [==[${item}]==]")
  endforeach()
  set(launcher "")
  if(discover_launcher)
    set(launcher "[==[${discover_launcher}]==] ")
  endif()
  set(content "")
  string(REPLACE "\n" ";" lines "${batches}")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([^\t]+)\t([^\t]+)\t(.+)$")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    set(cost "${CMAKE_MATCH_2}")
    string(REPLACE " " ";" suites "${CMAKE_MATCH_3}")
    set(filter "")
    foreach(suite IN LISTS suites)
      string(APPEND filter "${suite}.*:")
    endforeach()
    string(REGEX REPLACE ":$" "" filter "${filter}")
    # The suites are labels too, so `ctest -L <suite>` finds the test that runs one.
    string(REPLACE ";" "\\;" labels "${suites}")
    string(APPEND content
      "add_test([==[${name}]==] [==[${discover_runner}]==] --timeout \${discover_timeout} [==[${name}]==] "
      "[==[${discover_emulator}]==] ${launcher}[==[${discover_program}]==] "
      "[==[--gtest_filter=${filter}]==] --gtest_color=no)\n"
      "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT [==[${discover_environment}]==] "
      "COST ${cost} LABELS [==[${labels}]==] TIMEOUT \${discover_timeout}${extra_properties})\n")
  endforeach()
  if(content STREQUAL "")
    write_failing_test(NO_SUITES "")
    return()
  endif()
  file(WRITE "${discover_list_file}" "${content}")
endfunction()

# Listed again when the program, its settings or this script changed, and
# whenever the last listing failed: a listing can fail for a passing reason (a
# Wine server ended under it), and the failing placeholder would otherwise stay
# until the program is built again.
set(listed_before "")
if(EXISTS "${discover_list_file}")
  file(STRINGS "${discover_list_file}" listed_before REGEX "[.]LISTING_FAILED]" LIMIT_COUNT 1)
endif()
if(NOT EXISTS "${discover_list_file}" OR listed_before OR "${discover_program}" IS_NEWER_THAN "${discover_list_file}"
   OR "${discover_settings_file}" IS_NEWER_THAN "${discover_list_file}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${discover_list_file}"
   OR "${discover_costs}" IS_NEWER_THAN "${discover_list_file}"
   OR "${discover_batches}" IS_NEWER_THAN "${discover_list_file}")
  write_suite_list()
endif()
# The list names the time-out by variable: it is kept from run to run, and
# `scripts/test --long` runs every storm, sweep and scan about ten times as
# deep, so each batch gets ten times as long.
if("$ENV{PROJECT_TEST_DEPTH}" STREQUAL "long")
  math(EXPR discover_timeout "${discover_timeout} * 10")
endif()
# The test command lists every program at once first (cmake -P with
# discover_list_only), where add_test does not exist.
if(NOT discover_list_only)
  include("${discover_list_file}")
endif()
