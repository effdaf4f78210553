# Small helpers shared by every target of the project.

# Warnings and sanitizers, applied per target. With VDK_WERROR a warning in the project's own
# sources fails the build (system headers are included as such and stay quiet).
option(VDK_WERROR "Treat warnings in the project's own sources as errors" OFF)
# The fuzz build's list of functions without coverage hooks; another list (an empty file) builds
# the fuzz targets fully instrumented, to compare what the fuzzers reach.
set(VDK_FUZZ_IGNORELIST ${PROJECT_SOURCE_DIR}/cmake/fuzz_coverage_ignore.txt
    CACHE FILEPATH "Functions the fuzz build leaves without coverage hooks")
function(vdk_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(VDK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(VDK_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(VDK_SANITIZE_THREAD)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
  if(VDK_FUZZ)
    # The functions left without coverage hooks. ccache does not read the list: its copy is
    # named by its contents, so that a changed list compiles anew.
    set(list ${VDK_FUZZ_IGNORELIST})
    file(SHA1 ${list} hash)
    string(SUBSTRING ${hash} 0 12 hash)
    set(copy ${CMAKE_BINARY_DIR}/fuzz_coverage_ignore-${hash}.txt)
    configure_file(${list} ${copy} COPYONLY)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link
                                             -fsanitize-coverage-ignorelist=${copy})
  endif()
endfunction()

# Compiles a big target's sources in batches: one compiler run parses the shared headers once for
# all sources of a batch. Each batch is named with vdk_unity_batch; a source in none compiles
# alone. -DVDK_UNITY_BUILD=OFF compiles every source alone.
option(VDK_UNITY_BUILD "Compile the big targets' sources in batches" ON)
function(vdk_unity_build target)
  if(VDK_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  endif()
endfunction()

# Adds one batch of sources to a target (paths relative to the calling folder); a source in no
# batch is added to the target as usual and compiles alone. The sources of a batch share no
# file-local name: none defines in an anonymous namespace, as static or constexpr, by a
# using-declaration or as a macro left defined a name that another source of the batch, or a
# project header that it includes, uses unqualified. Sources with using-directives at namespace
# scope share a batch only with sources that have the same ones, and only when every project
# header they include was read before in the batch. Otherwise a name could resolve to another
# source's entity. scripts/unity_check.py <build folder> checks the batches.
#   vdk_unity_batch(${VDK_AREA} items_0 value.cpp valueAclr.cpp)
function(vdk_unity_batch target name)
  if(TARGET ${target})
    target_sources(${target} PRIVATE ${ARGN})
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target}
      PROPERTIES UNITY_GROUP ${target}_${name})
  endif()
endfunction()

# Precompiled headers shared by a group of targets compiled with the same flags: the first target
# of the group compiles them, the others reuse that one. A source that would read them as text
# first anyway parses them once per target instead of once per compiler run. C sources skip
# them. -DVDK_PCH=OFF compiles without (each source still includes what it uses).
#   vdk_precompile(medax_values medax <string> [["Serialization/Members.h"]])
option(VDK_PCH "Precompile the headers that a group of targets shares" ON)
function(vdk_precompile target group)
  if(NOT VDK_PCH)
    return()
  endif()
  get_property(first GLOBAL PROPERTY VDK_PCH_${group})
  if(first)
    target_precompile_headers(${target} REUSE_FROM ${first})
  else()
    set(headers "")
    foreach(h ${ARGN})
      list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${h}>")
    endforeach()
    target_precompile_headers(${target} PRIVATE ${headers})
    set_property(GLOBAL PROPERTY VDK_PCH_${group} ${target})
  endif()
  get_target_property(sources ${target} SOURCES)
  foreach(s ${sources})
    if(s MATCHES "\\.c$")
      set_source_files_properties(${s} TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

# A program that only the main build's tests start (the fixture and seed writers, dump tools):
# the sanitizer and fuzz builds, whose tests never start it, leave it out of their default build
# (a test program that starts it still has it built first).
function(vdk_main_build_tool target)
  if(VDK_SANITIZE OR VDK_FUZZ)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()

# A shared library with one public door: hidden visibility, only the listed exports visible.
# Its door is flat C exports (no C++ symbol leaves it) unless CXX_API is given.
#   vdk_add_library(kxgen SOURCES a.cpp b.cpp LIBS platform)
function(vdk_add_library name)
  cmake_parse_arguments(ARG "CXX_API" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  # The library's own pure-virtual handler (see the file): fewer symbol look-ups when it loads.
  add_library(${name} SHARED ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/pure_virtual.cpp)
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                     PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  target_compile_definitions(${name} PRIVATE VDK_LIBRARY_VERSION="${PROJECT_VERSION}")
  vdk_target_defaults(${name})
  if(NOT ARG_CXX_API)
    set(map ${CMAKE_SOURCE_DIR}/cmake/c_exports.map)
    target_link_options(${name} PRIVATE -Wl,--version-script=${map})
    set_target_properties(${name} PROPERTIES LINK_DEPENDS ${map})
  endif()
  # A library never reaches the program or Qt: every symbol resolves at link time. (Not under the
  # sanitizers: clang links their run-time into executables only.)
  if(NOT VDK_SANITIZE AND NOT VDK_FUZZ AND NOT VDK_SANITIZE_THREAD)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# A GoogleTest program run by ctest as one test. Every test links the shared test helpers
# (vdk_test_support, libs/platform/testsupport).
#   vdk_add_test(kxgen_tests SOURCES t.cpp LIBS kxgen [LABELS slow] [ALWAYS] [SHARDS n] [COST c])
# SHARDS n registers the program as n ctest tests (<name>_1of<n> ...), each running every n-th of
# its tests (GoogleTest's sharding), so that ctest -j runs a long program's parts side by side;
# together they run every test once. COST c (seconds, roughly) makes ctest start them before the
# quick ones when it has no timings of its own yet (a fresh build folder), so that they do not
# finish last.
# With -DVDK_LIB_TESTS=OFF the test programs of the libraries and tools are left out of the
# default build and of ctest (scripts/test runs them in its sanitizer build); they stay targets of
# their own (cmake --build build --target kxgen_tests). The program's tests (VDK_PROGRAM_TESTS,
# set by app/) and those marked ALWAYS are built either way.
option(VDK_LIB_TESTS "Build and register the test programs of the libraries and tools" ON)
function(vdk_add_test name)
  if(NOT VDK_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "NO_PCH;ALWAYS" "TIMEOUT;SHARDS;COST" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  if(NOT VDK_LIB_TESTS AND NOT VDK_PROGRAM_TESTS AND NOT ARG_ALWAYS)
    # Still a target, so that the calls that follow (dependencies, include folders) apply.
    add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} vdk_test_support GTest::gtest GTest::gmock
                                          GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE VDK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                               VDK_BIN_DIR="${VDK_OUTPUT_DIR}")
    vdk_target_defaults(${name})
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vdk_test_support GTest::gtest GTest::gmock
                                        GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VDK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             VDK_BIN_DIR="${VDK_OUTPUT_DIR}")
  vdk_target_defaults(${name})
  # No test source declares a Qt meta-object class (Q_OBJECT): no moc step, and no empty moc
  # source compiled with the precompiled headers. A test that declares one sets AUTOMOC ON.
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  # A test's own sources are most of the build's compile time: they build without optimisation
  # and with line tables only (a folder whose tests run long loops of their own can set
  # VDK_TEST_OPTIMIZE, -O1 say, for the main build). The code under test keeps the build's flags
  # in the libraries it links.
  if(VDK_SANITIZE OR NOT VDK_TEST_OPTIMIZE)
    target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O0 -g1>)
  else()
    target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:${VDK_TEST_OPTIMIZE} -g1>)
  endif()
  # The test framework precompiled once for the test programs of a group (VDK_TEST_PCH_GROUP,
  # "none" for none; its headers in VDK_TEST_PCH_HEADERS: the areas' tests add Qt's). The
  # programs of a group must have the same compile flags and definitions.
  if(NOT ARG_NO_PCH AND NOT VDK_TEST_PCH_GROUP STREQUAL "none")
    if(NOT VDK_TEST_PCH_GROUP)
      set(VDK_TEST_PCH_GROUP library_tests)
    endif()
    vdk_precompile(${name} ${VDK_TEST_PCH_GROUP}
      <gtest/gtest.h> <gmock/gmock.h> <string> <vector> <memory> <functional> <filesystem>
      ${VDK_TEST_PCH_HEADERS})
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  set(env "QT_QPA_PLATFORM=offscreen;VDK_BIN_DIR=${VDK_OUTPUT_DIR};${ARG_ENV}")
  set(tests "")
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
    list(APPEND tests ${name})
  else()
    foreach(i RANGE 1 ${ARG_SHARDS})
      math(EXPR index "${i} - 1")
      set(test ${name}_${i}of${ARG_SHARDS})
      add_test(NAME ${test} COMMAND ${name} --gtest_brief=1)
      set_tests_properties(${test} PROPERTIES ENVIRONMENT
        "${env};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
      list(APPEND tests ${test})
    endforeach()
  endif()
  set_tests_properties(${tests} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  if(ARG_COST)
    set_tests_properties(${tests} PROPERTIES COST ${ARG_COST})
  endif()
  if(ARG_LABELS)
    set_tests_properties(${tests} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# A test that compares the dynamic symbols of a library (nm -D) with its export list.
#   vdk_add_export_test(kxgen HEADER kxgen/kxgen.h LIST KXGEN_EXPORTS)
function(vdk_add_export_test library)
  if(NOT VDK_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "HEADER;LIST" "" ${ARGN})
  # It checks the library each build makes, so every build runs it. Its own definitions name the
  # library: g++ takes no precompiled header made with other definitions of a macro, so there it
  # compiles without. clang takes one made without them: where the library tests are built (they
  # make the group's precompiled headers, before any export test), it shares theirs.
  set(pch NO_PCH)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND VDK_LIB_TESTS)
    set(pch "")
  endif()
  vdk_add_test(${library}_export_list
    SOURCES ${CMAKE_SOURCE_DIR}/cmake/export_list_test.cpp
    LIBS ${library}
    ${pch} ALWAYS)
  target_compile_definitions(${library}_export_list PRIVATE
    VDK_EXPORT_HEADER="${ARG_HEADER}" VDK_EXPORT_LIST=${ARG_LIST}
    VDK_EXPORT_LIBRARY="$<TARGET_FILE:${library}>")
endfunction()

# A libFuzzer target, built only with -DVDK_FUZZ=ON (clang). Each is run briefly as a ctest test
# with its seed folder when one exists (seeds/<name>/ beside the source). The run time of each
# target is read when the test runs, from VDK_FUZZ_SECONDS_EACH (scripts/test shares one budget
# among all targets), else 20 s. MAX_LEN bounds the inputs it makes (libFuzzer's -max_len; by
# default the largest seed's size): a target whose seeds are whole large files keeps its
# mutations small and fast, the large seeds then count by their first MAX_LEN bytes. SEEDS names
# another seed folder (targets of one source that share their seeds).
#   vdk_add_fuzzer(fuzz_pcx SOURCES fuzz_pcx.cpp LIBS kximg [MAX_LEN 65536] [SEEDS folder])
function(vdk_add_fuzzer name)
  if(NOT VDK_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "MAX_LEN;SEEDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  vdk_target_defaults(${name})
  # No fuzz target declares a Qt meta-object class: no moc step, which would also hold its
  # compilation back until the libraries it links were built.
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  # A fuzz target of the program's areas compiles with their flags and definitions: it reuses
  # their precompiled headers (Qt's), as its own source reads them first anyway.
  if(ARG_LIBS MATCHES "(^|;)vdkview_" AND TARGET vdkview_shell)
    vdk_precompile(${name} app_areas)
  endif()
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(corpus ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
  file(MAKE_DIRECTORY ${corpus})
  set(seeds "")
  if(ARG_SEEDS)
    set(seeds ${ARG_SEEDS})
  elseif(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/seeds/${name})
    set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/seeds/${name})
  endif()
  set(flags "")
  if(ARG_MAX_LEN)
    set(flags -max_len=${ARG_MAX_LEN})
  endif()
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/cmake/run_fuzzer.sh $<TARGET_FILE:${name}>
                                 ${flags} ${corpus} ${seeds})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600)
endfunction()

# The compiled sources that several fuzz targets share (linked into each with LIBS), compiled once
# with the targets' flags. A target tells them apart by a small source of its own compiled with
# its own definitions (the value of a constant that the shared sources declare).
#   vdk_add_fuzzer_objects(fuzz_x_objects SOURCES fuzz_x.cpp LIBS medax_core)
function(vdk_add_fuzzer_objects name)
  if(NOT VDK_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  vdk_target_defaults(${name})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()

# A Google Benchmark program; built with the main build and smoke-run by ctest (no speed assertions).
function(vdk_add_bench name)
  if(NOT VDK_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  vdk_target_defaults(${name})
  # A benchmark of the program's areas compiles with their flags and definitions: it reuses their
  # precompiled headers (Qt's), as its own source reads them first anyway.
  if(ARG_LIBS MATCHES "(^|;)vdkview_" AND TARGET vdkview_shell)
    vdk_precompile(${name} app_areas)
  endif()
  if(VDK_BUILD_TESTS)
    add_test(NAME ${name}_smoke COMMAND ${name} --benchmark_min_time=0.01)
    # A smoke run checks that each benchmark runs and finds its figures, not how fast: the other
    # work between turns (bench::TakeTurns) runs in its first rounds only.
    set_tests_properties(${name}_smoke PROPERTIES LABELS bench TIMEOUT 600
                         ENVIRONMENT VDK_BENCH_SMOKE=1)
  endif()
endfunction()
