// The list of the server's data tables, by the index the loading lists use: names, the parser of each,
// the order of the full parse and the gap checks with their messages.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "data/tables/TableRecord.h"
#include "data/tables/XBaseXMLParser.h"

class xTemplateData;

namespace tables {

struct DataTable {
    const TableLayout* layout;
    // A new parser filling the store (the server texts' parser fills the game's dictionary instead).
    std::unique_ptr<XBaseXMLParser> (*makeParser)(xTemplateData& store);
};

inline constexpr int kMultiLangTable = 39;
inline constexpr int kProhibitTable = 49;

// All fifty tables, in index order.
const std::array<DataTable, 50>& dataTables();

// The order in which loading parses the tables. The forbidden words are not among them: the guild chat
// board reads them when it opens.
inline constexpr std::array<int, 49> kParseOrder = {0,  1,  2,  3,  4,  5,  6,  7,  12, 13, 8,  14, 15, 16, 11, 10, 17,
                                                    18, 9,  19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                                                    34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48};

// The gap check of a table after its full parse: the message to show, or nothing when the table has no
// gap check or no hole.
std::optional<std::string> gapCheckMessage(const xTemplateData& store, int tableIndex);

}  // namespace tables
