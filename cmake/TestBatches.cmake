# Run after a test program is built (cmake -P): asks the program for its GoogleTest cases and writes the ctest
# file that runs them in batches, each batch one process over the cases of one suite in their order.
#
#   PROGRAM     the test program
#   DIRECTORY   where its cases run
#   OUTPUT      the ctest file to write
#   LIST        the variable that the ctest file sets to every test it adds
#   BATCH       at most this many cases in one process (1: a process for each case)
#   ALONE       a regular expression; a case whose whole name matches it runs in a process of its own
#
# A batch is named after its first case, with the number of cases that follow it: "Suite.First (+7)".
cmake_minimum_required(VERSION 3.20)

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests WORKING_DIRECTORY "${DIRECTORY}" TIMEOUT 60
                OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} could not list its cases (${listed}):\n${listing}")
endif()

set(script "")
set(names "")
set(batch "")
set(batch_suite "")

# Adds the batch gathered so far as one ctest test.
macro(flush_batch)
  list(LENGTH batch count)
  if(count GREATER 0)
    list(GET batch 0 first)
    math(EXPR more "${count} - 1")
    if(more EQUAL 0)
      set(name "${first}")
    else()
      set(name "${first} (+${more})")
    endif()
    list(JOIN batch ":" filter)
    string(APPEND script "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n")
    string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${DIRECTORY}]==]")
    # A case that skips itself is reported as skipped; in a batch the other cases' verdict decides.
    if(more EQUAL 0)
      string(APPEND script " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
    endif()
    string(APPEND script ")\n")
    list(APPEND names "${name}")
    set(batch "")
  endif()
endmacro()

string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # Comments follow a name after two spaces: "  # GetParam() = ..." or "  # TypeParam = ...".
  string(REGEX REPLACE "  +#.*$" "" line "${line}")
  if(line MATCHES "^([^ ]+)\\.$")
    flush_batch()
    set(batch_suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([^ ]+)$" AND batch_suite)
    set(case "${batch_suite}.${CMAKE_MATCH_1}")
    if(ALONE AND case MATCHES "${ALONE}")
      flush_batch()
      list(APPEND batch "${case}")
      flush_batch()
    else()
      list(APPEND batch "${case}")
      list(LENGTH batch count)
      if(count GREATER_EQUAL BATCH)
        flush_batch()
      endif()
    endif()
  endif()
endforeach()
flush_batch()

list(JOIN names "]==] [==[" quoted)
string(APPEND script "set(${LIST} [==[${quoted}]==])\n")
file(WRITE "${OUTPUT}" "${script}")
