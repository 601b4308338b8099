// The requests that the fault sweeps play. A sweep hands its table of requests to the instantiation through
// sweptRequests(), so that the requests listed are exactly the rows instantiated:
//
//     INSTANTIATE_TEST_SUITE_P(Requests, PetFaultSweep,
//                              ::testing::Combine(testing_support::sweptRequests("PetFaultSweep", kRequests),
//                                                 ::testing::ValuesIn(kFaults)));
//
// A program started with SOLVANE_SWEPT_REQUESTS set to a file appends a line per row as it registers its cases
// (`--gtest_list_tests` is enough): "<sweep>\t<command>", or "<sweep>\tGET <path>" for a GET. The check that
// every request a screen sends has a row reads these lines from every test program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace testing_support {

// Notes one row: a command by number, or a GET by its path (command 0).
void noteSweptRequest(std::string_view sweep, std::int32_t command, std::string_view path = {});

namespace detail {
template <typename Row>
std::string_view pathOf(const Row& row) {
    if constexpr (requires { row.path; }) {
        return row.path;
    } else {
        return {};
    }
}
}  // namespace detail

// The rows of a sweep's table, noted as they are handed to the instantiation.
template <typename Row>
auto sweptRequests(std::string_view sweep, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        noteSweptRequest(sweep, row.command, detail::pathOf(row));
    }
    return ::testing::ValuesIn(rows);
}
template <typename Row, std::size_t N>
auto sweptRequests(std::string_view sweep, const Row (&rows)[N]) {
    return sweptRequests(sweep, std::vector<Row>(rows, rows + N));
}

// A sweep of one request whose cases are its faults alone.
template <typename Generator>
Generator sweptRequest(std::string_view sweep, std::int32_t command, Generator faults) {
    noteSweptRequest(sweep, command);
    return faults;
}

// One swept row as a program lists it.
struct SweptRow {
    std::string sweep;
    std::int32_t command = 0;
    std::string path;  // a GET's; empty for a command
};
// Reads the lines that programs wrote; a line that is not a row is left out.
std::vector<SweptRow> readSweptRows(const std::string& file);

}  // namespace testing_support
