# Compiler, linker and output settings shared by every deliverable.

if(NOT CMAKE_CROSSCOMPILING OR NOT WIN32)
  message(FATAL_ERROR "Configure with cmake/toolchain-i686-mingw32.cmake (see the presets).")
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

# Every program and DLL lands in one folder so that Wine finds the project's
# DLLs and the compiler runtime beside each binary.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)

# Debug information at level 1: function names and line tables, which is what
# Wine's backtrace of a crash shows, without the types and variables that made
# up nine tenths of every binary (brivane.exe: 55 of its 59 MB) and most of
# the time of linking some three hundred programs on every build. DWARF 4,
# because Wine's debugger reads no DWARF 5 (the compiler's default) and showed
# bare addresses.
foreach(lang C CXX)
  set(CMAKE_${lang}_FLAGS_RELWITHDEBINFO "-O2 -g1 -gdwarf-4 -DNDEBUG")
endforeach()

# Binding procedures by name or ordinal casts FARPROC all the time.
add_compile_options(-Wall -Wextra -Wno-cast-function-type $<$<COMPILE_LANGUAGE:CXX>:-Wno-unused-parameter>)
# A warning in our own code fails the build, so it is seen where it is made. Only
# with the compiler scripts/setup installs (Debian 12's mingw-w64 GCC 12), whose
# warnings the code is kept clear of: another version warns of other things, and
# a build with it should not stop for them. The dependencies setup cross-builds
# never read this file, and third-party headers come in as system headers.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-Werror>)
endif()
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE _WIN32_WINNT=0x0601)

# libstdc++ is linked into each module, but libgcc stays shared: with a static
# libgcc in both an EXE and a DLL, an exception thrown in the DLL cannot unwind
# into the EXE and the process ends in terminate. Our interfaces throw across
# DLL boundaries.
add_link_options(-static-libstdc++ -shared-libgcc)

# Sections start on page boundaries in the file as in memory. Wine maps such an
# image's sections from the file and touches only the pages used; with the
# linker's default of 512 it reads every section in whole, the debug
# information too, at each load: 70 MB for each start of a test host whose
# plug-in loads BrivaneModel.dll, so a storm of host restarts spent most of its
# time copying debug information it never read (2.6 times as many restarts a
# minute with 32-bit code emulated). Windows loads either alike.
add_link_options(-Wl,--file-alignment,4096)

# The compiler runtime DLLs travel with the binaries.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_dw2-1.dll
  OUTPUT_VARIABLE libgcc_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
find_file(WINPTHREAD_DLL libwinpthread-1.dll
  PATHS /usr/${CMAKE_C_COMPILER_TARGET} /usr/i686-w64-mingw32/lib NO_DEFAULT_PATH)
file(MAKE_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
foreach(dll IN ITEMS ${libgcc_dll} ${WINPTHREAD_DLL})
  if(NOT EXISTS ${dll})
    message(FATAL_ERROR "compiler runtime DLL not found: ${dll}")
  endif()
  file(COPY ${dll} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
endforeach()

# Dependencies: zlib from the mingw-w64 package, the rest cross-built by
# scripts/setup into DEPS_PREFIX.
if(DEFINED ENV{DEPS_PREFIX})
  set(DEPS_PREFIX $ENV{DEPS_PREFIX} CACHE PATH "cross-built dependencies")
endif()
list(APPEND CMAKE_PREFIX_PATH ${DEPS_PREFIX})
# zlib goes into each module: Windows has no zlib1.dll of its own (Wine does).
set(ZLIB_USE_STATIC_LIBS ON)
if(ZLIB_LIBRARY_RELEASE MATCHES "\\.dll\\.a$")
  # A build tree configured before this rule found the import library.
  unset(ZLIB_LIBRARY_RELEASE CACHE)
  unset(ZLIB_LIBRARY CACHE)
endif()
find_package(ZLIB REQUIRED)
if(ZLIB_LIBRARIES MATCHES "\\.dll\\.a$")
  message(FATAL_ERROR "zlib resolved to an import library (${ZLIB_LIBRARIES}); remove the build tree's CMakeCache.txt")
endif()
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(GTest CONFIG REQUIRED)

# Header-only Boost from Debian, through a folder that holds nothing but boost/.
add_library(boost_headers INTERFACE)
target_include_directories(boost_headers SYSTEM INTERFACE ${DEPS_PREFIX}/boost-include)
target_compile_definitions(boost_headers INTERFACE BOOST_ALL_NO_LIB)
add_library(Boost::headers ALIAS boost_headers)

# Adds every subfolder of the current folder that has a CMakeLists.txt, so a
# new benchmark, tool or stand-in joins the build without touching its parent.
function(add_project_subfolders)
  cmake_parse_arguments(arg "" "" "EXCEPT" ${ARGN})
  file(GLOB subfolders LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(folder IN LISTS subfolders)
    get_filename_component(name ${folder} NAME)
    if(IS_DIRECTORY ${folder} AND EXISTS ${folder}/CMakeLists.txt AND NOT name IN_LIST arg_EXCEPT)
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()
