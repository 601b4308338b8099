# Shared build rules: warnings, sanitizers, and one target per source folder.

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 optimising reports overlaps that cannot happen in the standard library's inlined string joins
    # ("." + std::to_string(n)); a false alarm of that compiler, not of this code.
    add_compile_options(-Wno-restrict)
  endif()
  if(SOLVANE_WERROR)
    add_compile_options(-Werror)
  endif()
  if(SOLVANE_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
  elseif(SOLVANE_THREADS)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
  elseif(SOLVANE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()

find_program(SOLVANE_MOLD mold)
if(SOLVANE_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# The precompiled headers: the standard library and the engine's core, which nearly every source file reads
# (a small popup read 85,000 lines, nearly all of them the standard library's). Each is built once, by a target
# of its own, and every target with the same compile flags reuses it. A header that changes often stays out,
# since a change to any of these rebuilds everything; the project headers here need only the engine's root.
set(SOLVANE_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <filesystem> <fstream> <functional>
  <initializer_list> <limits> <map> <memory> <mutex> <optional> <set> <span> <string> <string_view> <tuple>
  <type_traits> <unordered_map> <utility> <variant> <vector> <fmt/format.h>
  [["engine/Geometry.h"]] [["engine/Ref.h"]] [["engine/Node.h"]] [["engine/Layer.h"]] [["engine/Scene.h"]]
  [["engine/Actions.h"]] [["engine/Ease.h"]] [["engine/Director.h"]] [["engine/Log.h"]] [["engine/Settings.h"]]
  [["engine/render/Sprite.h"]] [["engine/render/Label.h"]] [["engine/render/LabelAtlas.h"]]
  [["engine/animation/AnimationNode.h"]])

# solvane_precompiled_header(NAME [HEADERS header...] [LIBS lib...] [PROGRAMS]): an object library of one empty
# source that builds the precompiled header of SOLVANE_PCH_HEADERS and HEADERS; targets take it with
# solvane_use_pch. PROGRAMS builds it as programs are compiled (position-independent for an executable).
function(solvane_precompiled_header name)
  cmake_parse_arguments(P "PROGRAMS" "" "HEADERS;LIBS" ${ARGN})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// The object of the precompiled header's own target.\n")
  endif()
  add_library(${name} OBJECT ${source})
  target_include_directories(${name} PRIVATE ${CMAKE_BINARY_DIR}/include-roots/engine)
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  if(P_PROGRAMS)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${name} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
  endif()
  target_precompile_headers(${name} PRIVATE ${SOLVANE_PCH_HEADERS} ${P_HEADERS})
endfunction()

# solvane_use_pch(TARGET [PCH name]): TARGET's sources begin with the shared precompiled header (solvane_pch
# unless named). The target must have the compile flags and definitions of the header's own target: GCC
# refuses a header built without a macro that the source defines (SDL's -D_DEFAULT_SOURCE, for one).
function(solvane_use_pch target)
  cmake_parse_arguments(U "" "PCH" "" ${ARGN})
  if(NOT U_PCH)
    set(U_PCH solvane_pch)
  endif()
  if(SOLVANE_PCH)
    target_precompile_headers(${target} REUSE_FROM ${U_PCH})
  endif()
endfunction()

# solvane_module(NAME DIR dir [DEPS target...] [LIBS lib...] [NO_PCH])
#
# Builds every .cpp below DIR into a static library. Its headers are reached as "<NAME>/File.h"
# through an include root of its own, so a folder that does not name another as a dependency
# cannot include that folder's headers: a wrong include fails the build.
function(solvane_module name)
  cmake_parse_arguments(M "NO_PCH" "DIR;PREFIX" "DEPS;LIBS;EXCLUDE" ${ARGN})
  if(NOT M_DIR)
    set(M_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(NOT M_PREFIX)
    set(M_PREFIX ${name})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${M_DIR}/*.cpp ${M_DIR}/*.c)
  foreach(pattern ${M_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  set(root ${CMAKE_BINARY_DIR}/include-roots/${name})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${M_PREFIX})
    file(CREATE_LINK ${M_DIR} ${root}/${M_PREFIX} SYMBOLIC)
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${M_DEPS} ${M_LIBS})
    if(NOT M_NO_PCH)
      solvane_use_pch(${name})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${M_DEPS} ${M_LIBS})
  endif()
endfunction()

# solvane_discover_tests(TARGET [ALONE regex]): ctest runs the GoogleTest cases of TARGET with no display and no
# sound card, SOLVANE_TEST_BATCH cases of one suite to a process. A process's start and end cost more than most
# cases (under the sanitizers about a quarter of a second of processor time each), so one for every case was a
# third of the tests' time; the cases still run in their order, each with its own set-up. A case matching ALONE
# (a long one) has a process of its own, so that the runner can spread those first. With SOLVANE_TEST_BATCH 1
# every case is a ctest test of its own again, for running one by name.
#
# The address sanitizer of GCC 12 guesses where a thread's dynamic TLS block begins from a header it expects
# before the block; the C library has long allocated those blocks with malloc instead, so a block that happens
# to start 16 bytes into a page yields a made-up range, and the leak checker crashes scanning it at exit
# ("Tracer caught signal 11") after the test has passed. Not following __tls_get_addr loses nothing: the
# blocks are ordinary heap chunks, reached from the thread's static TLS like any other.
set(SOLVANE_TEST_BATCH 8 CACHE STRING "GoogleTest cases of one suite that ctest runs in one process")
function(solvane_discover_tests name)
  cmake_parse_arguments(D "" "ALONE" "" ${ARGN})
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_batches.cmake)
  add_custom_command(TARGET ${name} POST_BUILD BYPRODUCTS ${ctest_file}
    COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${name}> -D DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}
            -D OUTPUT=${ctest_file} -D LIST=${name}_TESTS -D BATCH=${SOLVANE_TEST_BATCH} "-D ALONE=${D_ALONE}"
            -P ${CMAKE_SOURCE_DIR}/cmake/TestBatches.cmake
    VERBATIM)
  set(environment "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;SOLVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
                  "SOLVANE_BUILD_DIR=${CMAKE_BINARY_DIR}")
  if(SOLVANE_SANITIZE OR SOLVANE_FUZZ)
    list(APPEND environment "ASAN_OPTIONS=intercept_tls_get_addr=0")
  endif()
  if(SOLVANE_THREADS)
    list(APPEND environment "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/thread-sanitizer.supp")
  endif()
  # Until the program is built there is nothing to list: ctest then reports the program as not built.
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake CONTENT
"if(EXISTS \"${ctest_file}\")
  include(\"${ctest_file}\")
  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${environment}\")
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
endfunction()

set(SOLVANE_TEST_UNITY 4 CACHE STRING "Test sources compiled as one unit (1: each alone)")
# solvane_tests(NAME [DEPS target...] [ALONE regex]): one GoogleTest program from every .cpp in this folder, its
# long cases (ALONE) each in a process of its own. A program on the shared fixtures reuses the precompiled header
# built with their flags (SDL's; the driver's add SDL_mixer's).
function(solvane_tests name)
  cmake_parse_arguments(T "" "ALONE" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Most of a test source's compile time goes to the code of the templates and inline functions it uses (the
  # library's, GoogleTest's, the fixtures'), which every object generates again; compiled by fours, each is
  # generated once for four sources, which saves about a third of the tests' build. So names at file scope,
  # in an unnamed namespace too, differ between the sources of one program. GCC's warning about a test whose
  # fixture lies in an unnamed namespace applies only outside the main file, which every source now is.
  if(SOLVANE_TEST_UNITY GREATER 1)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${SOLVANE_TEST_UNITY})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  if("test_driver" IN_LIST T_DEPS)
    solvane_use_pch(${name} PCH solvane_driver_pch)
  elseif("test_support" IN_LIST T_DEPS)
    solvane_use_pch(${name} PCH solvane_test_pch)
  endif()
  target_compile_definitions(${name} PRIVATE SOLVANE_SOURCE_ROOT="${CMAKE_SOURCE_DIR}"
                                             SOLVANE_BUILD_ROOT="${CMAKE_BINARY_DIR}")
  # ctest starts a program for each batch of its cases, so a program's start is paid some hundreds of times. Under
  # the sanitizers a position-independent test program carries millions of relative relocations (the checks'
  # static data), which the loader writes into every page of its data at each start; linked at a fixed address
  # it starts in about half the processor time. Only the link changes: the objects stay as they are.
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_link_options(${name} PRIVATE -no-pie)
  endif()
  solvane_discover_tests(${name} ALONE "${T_ALONE}")
  set_property(GLOBAL APPEND PROPERTY SOLVANE_TEST_PROGRAMS ${name})
endfunction()
