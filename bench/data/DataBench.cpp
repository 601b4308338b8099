// Prints one line per figure, "name<TAB>ratio<TAB>limit", and exits non-zero when a ratio is above its
// limit. Each side is timed as the best of several runs in the same process, the sides taking turns.
//
// - tables: every sample table with its rows repeated until all tables come to about 5 MB, read by the
//   game's table parsers into a fresh store, against expat parsing the same texts with no handlers.
// - user data: the well-stocked starting account with its lists filled (1000 items, 200 heroes, 100 pets, 100 quests,
// 50 friends),
//   parsed and applied to the player state, against cJSON parsing the same text.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <cjson/cJSON.h>
#include <expat.h>

#include "data/json/JsonValue.h"
#include "data/state/UserData.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/DataTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Log.h"
#include "localserver/Json.h"
#include "localserver/PlayerStore.h"
#include "localserver/accounts/StartingAccounts.h"

namespace {

struct Best {
    double game = 1e9;
    double bare = 1e9;
};

double seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best run of each side. The sides take turns of a few runs each, so that a burst of load on a shared
// machine meets both alike and not the whole of one side, while each side runs warm within its turn (one
// run each in turn leaves each side the other's caches and heap).
Best bestInTurns(int turns, int runsPerTurn, const std::function<void()>& game, const std::function<void()>& bare) {
    Best best;
    for (int turn = 0; turn < turns; ++turn) {
        for (int i = 0; i < runsPerTurn; ++i) {
            best.game = std::min(best.game, seconds(game));
        }
        for (int i = 0; i < runsPerTurn; ++i) {
            best.bare = std::min(best.bare, seconds(bare));
        }
    }
    return best;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TableText {
    const tables::DataTable* table;
    std::string text;
};

// Where the table's first row element starts; npos for a table without rows (its texts are elements of
// their own). The list element's name often begins with the row's ("itemtemplatelist" and
// "itemtemplate"), so the name must end there.
size_t firstRow(const TableText& entry) {
    if (entry.table->layout->rowElement.empty()) {
        return std::string::npos;
    }
    const std::string open = "<" + std::string(entry.table->layout->rowElement);
    for (size_t at = entry.text.find(open); at != std::string::npos; at = entry.text.find(open, at + 1)) {
        const char after = at + open.size() < entry.text.size() ? entry.text[at + open.size()] : '\0';
        if (after == ' ' || after == '\t' || after == '\n' || after == '\r' || after == '/' || after == '>') {
            return at;
        }
    }
    return std::string::npos;
}

// Repeats each table's rows (from its first row to the end of its list) so that all come to about `total`.
std::vector<TableText> blownUpTables(size_t total) {
    std::vector<TableText> texts;
    size_t rows = 0;
    size_t plain = 0;
    for (const tables::DataTable& table : tables::dataTables()) {
        if (table.makeParser == nullptr) {
            continue;
        }
        std::string text =
            readFile(std::string(SOLVANE_SOURCE_ROOT) + "/content/tables/" + std::string(table.layout->fileName));
        plain += text.size();
        texts.push_back({&table, std::move(text)});
    }
    for (TableText& entry : texts) {
        const size_t first = firstRow(entry);
        const size_t end = entry.text.rfind("</" + std::string(entry.table->layout->listElement));
        if (first != std::string::npos && end != std::string::npos && first < end) {
            rows += end - first;
        }
    }
    const size_t repeat = rows == 0 ? 1 : std::max<size_t>(1, (total - std::min(total, plain)) / rows + 1);
    for (TableText& entry : texts) {
        const size_t first = firstRow(entry);
        const size_t end = entry.text.rfind("</" + std::string(entry.table->layout->listElement));
        if (first == std::string::npos || end == std::string::npos || first >= end) {
            continue;
        }
        const std::string segment = entry.text.substr(first, end - first);
        std::string grown = entry.text.substr(0, end);
        grown.reserve(entry.text.size() + segment.size() * repeat);
        for (size_t i = 1; i < repeat; ++i) {
            grown += segment;
        }
        grown += entry.text.substr(end);
        entry.text = std::move(grown);
    }
    return texts;
}

// The starting veteran's user data with each list repeated up to `count` entries, numbered apart.
std::string fullUserData() {
    const auto player = server::startingPlayer(std::string(server::kVeteranMemberId), 2, 1700000000, 1700050000);
    const struct {
        const char* key;
        int count;
    } lists[] = {{"il", 1000}, {"hl", 200}, {"opl", 100}, {"ql", 100}, {"friends", 50}};
    const server::JsonPtr answer(player->userDataAnswer());
    for (const auto& list : lists) {
        cJSON* array = cJSON_GetObjectItemCaseSensitive(answer.get(), list.key);
        const int have = cJSON_GetArraySize(array);
        for (int i = have; have > 0 && i < list.count; ++i) {
            cJSON* copy = cJSON_Duplicate(cJSON_GetArrayItem(array, i % have), true);
            // The first member of an owned record is its serial number; keep them apart.
            if (copy->child != nullptr && cJSON_IsNumber(copy->child)) {
                cJSON_SetNumberValue(copy->child, 100000 + i);
            }
            cJSON_AddItemToArray(array, copy);
        }
    }
    return server::printJson(answer.get());
}

struct Figure {
    const char* name;
    double ratio;
    double limit;
};

}  // namespace

int main() {
    eng::setLogSink([](eng::LogLevel, std::string_view) {});
    std::vector<Figure> figures;

    const std::vector<TableText> texts = blownUpTables(5 * 1024 * 1024);
    size_t bytes = 0;
    for (const TableText& entry : texts) {
        bytes += entry.text.size();
        // A text that does not parse would time an error's path on both sides.
        XML_Parser parser = XML_ParserCreate("UTF-8");
        const bool parses =
            XML_Parse(parser, entry.text.data(), static_cast<int>(entry.text.size()), XML_TRUE) == XML_STATUS_OK;
        XML_ParserFree(parser);
        if (!parses) {
            std::printf("# tables: %s, blown up, is not well-formed\n",
                        std::string(entry.table->layout->fileName).c_str());
            return 1;
        }
    }
    const Best tablesBest = bestInTurns(
        10, 2,
        [&] {
            auto store = std::make_unique<xTemplateData>();
            for (const TableText& entry : texts) {
                entry.table->makeParser(*store)->isXMLParsingText(entry.text, false);
            }
        },
        [&] {
            for (const TableText& entry : texts) {
                XML_Parser parser = XML_ParserCreate("UTF-8");
                XML_Parse(parser, entry.text.data(), static_cast<int>(entry.text.size()), XML_TRUE);
                XML_ParserFree(parser);
            }
        });
    const double game = tablesBest.game;
    const double expat = tablesBest.bare;
    std::printf("# tables: %.1f MB, game %.1f ms, bare expat %.1f ms\n", bytes / 1048576.0, game * 1000, expat * 1000);
    figures.push_back({"loading all tables / bare expat", game / expat, 1.25});

    const std::string userData = fullUserData();
    const Best userBest = bestInTurns(
        10, 4,
        [&] {
            auto info = std::make_unique<xUserGameInfo>();
            const JsonDocument document = JsonDocument::parse(userData);
            applyUserData(document.root(), *info);
        },
        [&] { cJSON_Delete(cJSON_Parse(userData.c_str())); });
    const double apply = userBest.game;
    const double cjson = userBest.bare;
    std::printf("# user data: %.0f KB, applied %.2f ms, bare cJSON %.2f ms\n", userData.size() / 1024.0, apply * 1000,
                cjson * 1000);
    figures.push_back({"applying full user data / bare cJSON", apply / cjson, 1.5});

    int misses = 0;
    for (const Figure& figure : figures) {
        const bool ok = figure.ratio <= figure.limit;
        misses += ok ? 0 : 1;
        std::printf("%s\t%.2f\t%.2f\t%s\n", figure.name, figure.ratio, figure.limit, ok ? "ok" : "MISS");
    }
    return misses == 0 ? 0 : 1;
}
