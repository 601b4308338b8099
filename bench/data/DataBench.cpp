// Prints one line per figure, "name<TAB>ratio<TAB>limit", and exits non-zero when a ratio is above its
// limit. Both sides first run a few times untimed, so that both start warm; then they take turns in short runs,
// many rounds over, so that both meet the same load on the machine, and the figure is the median of the
// rounds' ratios.
//
// - tables: every sample table with its rows repeated until all tables come to about 5 MB, read by the
//   game's table parsers into a fresh store, against expat parsing the same texts with no handlers.
// - user data: the well-stocked starting account with its lists filled (1000 items, 200 heroes, 100 pets,
//   100 quests, 50 friends), parsed and applied to the player state, against cJSON parsing the same text.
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
#include <malloc.h>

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

// Heap that is kept when freed, far more than either side uses at once.
constexpr int kKeptHeap = 256 * 1024 * 1024;

double seconds(const std::function<void()>& work, int runs) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) {
        work();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The medians of one run of each side, and of the rounds' ratios.
struct Timed {
    double game = 0;
    double bare = 0;
    double ratio = 0;
};

struct Rounds {
    int warm;    // untimed runs of each side, taking turns, before the first round
    int rounds;  // rounds, each a short run of either side
    int runs;    // runs of a side in its turn of a round
};

// A burst of load on a shared machine meets a round's two turns alike, and a round that it spoils is one of
// many, which the median leaves out. The side that goes first changes from round to round.
Timed interleaved(const Rounds& plan, const std::function<void()>& game, const std::function<void()>& bare) {
    for (int i = 0; i < plan.warm; ++i) {
        game();
        bare();
    }
    std::vector<double> games;
    std::vector<double> bares;
    std::vector<double> ratios;
    for (int round = 0; round < plan.rounds; ++round) {
        double gameTime = 0;
        double bareTime = 0;
        if (round % 2 == 0) {
            gameTime = seconds(game, plan.runs);
            bareTime = seconds(bare, plan.runs);
        } else {
            bareTime = seconds(bare, plan.runs);
            gameTime = seconds(game, plan.runs);
        }
        games.push_back(gameTime);
        bares.push_back(bareTime);
        ratios.push_back(gameTime / bareTime);
    }
    return {.game = median(games), .bare = median(bares), .ratio = median(ratios)};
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
    // What one side frees stays in the heap for the next run of either. Left to itself, glibc gives the free
    // top of the heap back to the system past a threshold that it moves as it sees large blocks freed, and
    // the side that ran next paid the page faults of growing it again.
    mallopt(M_TRIM_THRESHOLD, kKeptHeap);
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
    constexpr Rounds kTableRounds{.warm = 3, .rounds = 31, .runs = 1};
    const Timed tablesTimed = interleaved(
        kTableRounds,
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
    std::printf("# tables: %.1f MB, game %.1f ms, bare expat %.1f ms (medians of %d rounds)\n", bytes / 1048576.0,
                tablesTimed.game * 1000, tablesTimed.bare * 1000, kTableRounds.rounds);
    // Ten runs of the whole bench on four quiet cores gave 1.17 to 1.30. The game's side moves memory where
    // expat only reads, so it slows more when the machine's memory is shared with a busy neighbour: the
    // figures above 1.22 came in runs where both sides took up to twice their usual time.
    figures.push_back({"loading all tables / bare expat", tablesTimed.ratio, 1.35});

    // Both sides parse with cJSON. glibc keeps small freed blocks in last-in-first-out lists that are merged
    // only when a large block is freed, which the game's side does and the bare side does not: cJSON's nodes
    // after a bare delete lay scattered as that delete left them, and the figure swung between 0.7 and 1.4
    // from process to process. Without those lists both sides allocate from merged free space alike.
    mallopt(M_MXFAST, 0);
    const std::string userData = fullUserData();
    constexpr Rounds kUserRounds{.warm = 10, .rounds = 51, .runs = 4};
    const Timed userTimed = interleaved(
        kUserRounds,
        [&] {
            auto info = std::make_unique<xUserGameInfo>();
            const JsonDocument document = JsonDocument::parse(userData);
            applyUserData(document.root(), *info);
        },
        [&] { cJSON_Delete(cJSON_Parse(userData.c_str())); });
    std::printf("# user data: %.0f KB, applied %.2f ms, bare cJSON %.2f ms (medians of %d rounds)\n",
                userData.size() / 1024.0, userTimed.game * 1000, userTimed.bare * 1000, kUserRounds.rounds);
    // Ten runs of the whole bench on four quiet cores gave 1.10 to 1.20.
    figures.push_back({"applying full user data / bare cJSON", userTimed.ratio, 1.25});

    int misses = 0;
    for (const Figure& figure : figures) {
        const bool ok = figure.ratio <= figure.limit;
        misses += ok ? 0 : 1;
        std::printf("%s\t%.2f\t%.2f\t%s\n", figure.name, figure.ratio, figure.limit, ok ? "ok" : "MISS");
    }
    return misses == 0 ? 0 : 1;
}
