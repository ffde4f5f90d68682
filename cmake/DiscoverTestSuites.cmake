# Run by CTest (through TEST_INCLUDE_FILES) for one GoogleTest program: lists the
# program's suites once per build of it and declares one test per suite.
# Inputs: discover_program, discover_prefix, discover_runner, discover_emulator,
# discover_environment, discover_properties (extra property-value pairs),
# discover_launcher (a program the test program runs under, or empty),
# discover_settings_file (the file that set these), discover_list_file.

function(write_suite_list)
  if(NOT EXISTS "${discover_program}")
    # Not built (a partial build): say so by a test that fails, not by silence.
    file(WRITE "${discover_list_file}"
      "add_test([==[${discover_prefix}.NOT_BUILT]==] \"${CMAKE_COMMAND}\" -E false)\n")
    return()
  endif()
  execute_process(COMMAND "${discover_emulator}" "${discover_program}" --gtest_list_tests
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 300)
  if(NOT result EQUAL 0)
    string(REPLACE "\n" " " errors "${errors}")
    message(WARNING "Listing the suites of ${discover_program} failed (${result}): ${errors}")
    file(WRITE "${discover_list_file}"
      "add_test([==[${discover_prefix}.LISTING_FAILED]==] \"${CMAKE_COMMAND}\" -E false)\n")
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
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    # Suite lines start in the first column and end in '.', before an optional
    # "  # TypeParam = ..." comment; case lines are indented.
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      set(name "${discover_prefix}.${suite}")
      string(APPEND content
        "add_test([==[${name}]==] [==[${discover_runner}]==] [==[${discover_emulator}]==] ${launcher}[==[${discover_program}]==] "
        "[==[--gtest_filter=${suite}.*]==] --gtest_brief=1 --gtest_color=no)\n"
        "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT [==[${discover_environment}]==] "
        "TIMEOUT 1200${extra_properties})\n")
    endif()
  endforeach()
  if(content STREQUAL "")
    set(content "add_test([==[${discover_prefix}.NO_SUITES]==] \"${CMAKE_COMMAND}\" -E false)\n")
  endif()
  file(WRITE "${discover_list_file}" "${content}")
endfunction()

# Listed again when the program, its settings or this script changed.
if(NOT EXISTS "${discover_list_file}" OR "${discover_program}" IS_NEWER_THAN "${discover_list_file}"
   OR "${discover_settings_file}" IS_NEWER_THAN "${discover_list_file}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${discover_list_file}")
  write_suite_list()
endif()
include("${discover_list_file}")
