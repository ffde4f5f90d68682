# Golden tests of imports: the dump of a document, compared with a golden file kept beside the
# test.
#
# Wine takes its ANSI code page from the locale; the tests of imports pin it, so that paths and
# 8-bit names map the same way on every machine.
set(IMPORT_TEST_LOCALE "LC_ALL=C.UTF-8")

# add_import_golden_test(NAME <n> FILE <document> | FIXTURE <description> [FILES <file>...]
#                        [OPTIONS <option>...] [SHOW <Class>...] [MODULE <target>] [PREFIX <ctest prefix>])
# Copies the document and the files into a scratch folder, side by side, and imports the
# document with the module (default TessarineReader) and the options of `brivane import`, in now
# mode and then in late mode; each dump must equal <n>.golden beside the calling CMakeLists.txt
# (the test prints diff -u otherwise). With UPDATE_GOLDEN=1 in the environment the now-mode dump
# rewrites the golden instead. SHOW keeps the golden to the classes it is about. Paths are
# relative to the calling folder. The test is <PREFIX>.golden.<n> (PREFIX default: the module).
# FIXTURE instead of FILE names a tsfixture description: the test writes the document <n>.q65
# from it with the tsfixture tool in its scratch folder first, so no generated document is kept.
function(add_import_golden_test)
  cmake_parse_arguments(arg "" "NAME;FILE;FIXTURE;MODULE;PREFIX" "FILES;OPTIONS;SHOW" ${ARGN})
  if(NOT arg_NAME OR (NOT arg_FILE AND NOT arg_FIXTURE) OR (arg_FILE AND arg_FIXTURE))
    message(FATAL_ERROR "add_import_golden_test: NAME and one of FILE and FIXTURE are required")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_import_golden_test(${arg_NAME}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_MODULE)
    set(arg_MODULE TessarineReader)
  endif()
  if(NOT arg_PREFIX)
    set(arg_PREFIX ${arg_MODULE})
  endif()
  set(driver_arguments
    --module $<TARGET_FILE:${arg_MODULE}>
    --golden ${CMAKE_CURRENT_SOURCE_DIR}/${arg_NAME}.golden)
  if(arg_FIXTURE)
    cmake_path(ABSOLUTE_PATH arg_FIXTURE BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE description)
    list(APPEND driver_arguments --fixture ${description} --fixture-tool $<TARGET_FILE:tsfixture>
      --document ${arg_NAME}.q65)
  else()
    cmake_path(ABSOLUTE_PATH arg_FILE BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE document)
    list(APPEND driver_arguments --document ${document})
  endif()
  foreach(file IN LISTS arg_FILES)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE beside)
    list(APPEND driver_arguments --beside ${beside})
  endforeach()
  set(import_options ${arg_OPTIONS})
  if(arg_SHOW)
    list(JOIN arg_SHOW "," show)
    list(APPEND import_options --show ${show})
  endif()
  project_check_test_prefix(${arg_PREFIX})
  set(test ${arg_PREFIX}.golden.${arg_NAME})
  project_add_plain_test(NAME ${test} COMMAND marvosa_import_golden ${driver_arguments} -- ${import_options})
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "${IMPORT_TEST_LOCALE}")
endfunction()
