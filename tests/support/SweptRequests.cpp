/*
 * Writes and reads back one tab-separated line per request, so a change to the format on one side
 * needs the same change on the other.
 */
#include "support/SweptRequests.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace testing_support {

void noteSweptRequest(std::string_view sweep, std::int32_t command, std::string_view path) {
    const char* file = std::getenv("SOLVANE_SWEPT_REQUESTS");
    if (file == nullptr || *file == '\0') {
        return;
    }
    // Append mode keeps the rows that earlier calls wrote.
    std::ofstream out(file, std::ios::app);
    out << sweep << '\t' << (command > 0 ? std::to_string(command) : "GET " + std::string(path)) << '\n';
}

std::vector<SweptRow> readSweptRows(const std::string& file) {
    std::vector<SweptRow> rows;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || tab + 1 == line.size()) {
            continue;
        }
        SweptRow row{.sweep = line.substr(0, tab)};
        const std::string request = line.substr(tab + 1);
        if (request.starts_with("GET ")) {
            // The command stays 0, which marks the row as a GET.
            row.path = request.substr(4);
        } else {
            // atoi gives 0 for text without a leading number, so "Pet\tabc" is dropped below,
            // while "Pet\t1101" yields command 1101.
            row.command = std::atoi(request.c_str());
            if (row.command <= 0) {
                continue;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace testing_support
