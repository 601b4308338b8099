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

# solvane_module(NAME DIR dir [DEPS target...] [LIBS lib...])
#
# Builds every .cpp below DIR into a static library. Its headers are reached as "<NAME>/File.h"
# through an include root of its own, so a folder that does not name another as a dependency
# cannot include that folder's headers: a wrong include fails the build.
function(solvane_module name)
  cmake_parse_arguments(M "" "DIR;PREFIX" "DEPS;LIBS;EXCLUDE" ${ARGN})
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
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${M_DEPS} ${M_LIBS})
  endif()
endfunction()

# solvane_discover_tests(TARGET): ctest runs each GoogleTest case of TARGET with no display and no sound card.
# The discovery script passes each entry of a list-valued property on as a property of its own, so the
# environment is set by a file that ctest reads after the discovered tests.
#
# The address sanitizer of GCC 12 guesses where a thread's dynamic TLS block begins from a header it expects
# before the block; the C library has long allocated those blocks with malloc instead, so a block that happens
# to start 16 bytes into a page yields a made-up range, and the leak checker crashes scanning it at exit
# ("Tracer caught signal 11") after the test has passed. Not following __tls_get_addr loses nothing: the
# blocks are ordinary heap chunks, reached from the thread's static TLS like any other.
function(solvane_discover_tests name)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_LIST ${name}_TESTS)
  set(environment "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;SOLVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
                  "SOLVANE_BUILD_DIR=${CMAKE_BINARY_DIR}")
  if(SOLVANE_SANITIZE OR SOLVANE_FUZZ)
    list(APPEND environment "ASAN_OPTIONS=intercept_tls_get_addr=0")
  endif()
  if(SOLVANE_THREADS)
    list(APPEND environment "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/thread-sanitizer.supp")
  endif()
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake
    CONTENT "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${environment}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
endfunction()

# solvane_tests(NAME [DEPS target...]): one GoogleTest program from every .cpp in this folder.
function(solvane_tests name)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE SOLVANE_SOURCE_ROOT="${CMAKE_SOURCE_DIR}"
                                             SOLVANE_BUILD_ROOT="${CMAKE_BINARY_DIR}")
  solvane_discover_tests(${name})
endfunction()
