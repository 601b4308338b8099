// Damaged copies of every sample table, parsed by that table's own parser: none may crash or write outside
// its table (the sanitizers watch every access).
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "data/tables/DataTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Log.h"

namespace {

// A file that can't be opened gives an empty string and no error, so the caller has to check for
// that. Binary mode hands the bytes over as they are stored.
std::string readSample(std::string_view fileName) {
    std::ifstream in(std::string(SOLVANE_SOURCE_ROOT) + "/content/tables/" + std::string(fileName), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Cuts the text, flips bytes, or swaps a value for an extreme number.
std::string damage(std::string text, std::mt19937& random) {
    // Without this, size() - 1 below would wrap round to the largest size_t.
    if (text.empty()) {
        return text;
    }
    std::uniform_int_distribution<size_t> at(0, text.size() - 1);
    switch (random() % 3) {
        case 0:
            // The new length is at most size() - 1, so at least one byte is always cut.
            text.resize(at(random));
            break;
        case 1:
            for (int flips = 0; flips < 8; ++flips) {
                // The literal holds 11 bytes and its terminator, so % 12 stays inside it and a
                // zero byte can come from index 8 or 11.
                text[at(random)] = "<>\"=/-9 \0\xff&"[random() % 12];
            }
            break;
        default: {
            const char* extremes[] = {"-1", "99999999999999999999", "-2147483649", "1e400", "", "0x10", "nan"};
            for (int swaps = 0; swaps < 20; ++swaps) {
                // Earlier swaps may have shortened the text below the chosen start; find then
                // returns npos and the loop ends.
                const size_t quote = text.find("=\"", at(random));
                // npos + 2 would wrap to 1 and search from the front, so a failed first search is
                // passed on as it is.
                const size_t end = quote == std::string::npos ? quote : text.find('"', quote + 2);
                if (end == std::string::npos) {
                    break;
                }
                // Only the text between the quotes changes, so the markup stays intact and the
                // extreme value gets as far as the number conversion.
                text.replace(quote + 2, end - quote - 2, extremes[random() % 7]);
            }
        }
    }
    return text;
}

}  // namespace

TEST(DataTableMutation, DamagedSampleTablesNeverCrashNorWriteOutside) {
    eng::LogSink previous = eng::setLogSink([](eng::LogLevel, std::string_view) {});
    // The fixed seed repeats the same damage on each run with the same library.
    std::mt19937 random(20261228);
    for (const tables::DataTable& table : tables::dataTables()) {
        const std::string sample = readSample(table.layout->fileName);
        // An empty sample would pass through damage unchanged and test nothing.
        ASSERT_FALSE(sample.empty()) << table.layout->fileName;
        for (int round = 0; round < 20; ++round) {
            // A new store for each round keeps one round's rows out of the next. It is declared
            // before the parser, so it outlives it.
            xTemplateData store;
            const auto parser = table.makeParser(store);
            // The result is ignored because damaged text may rightly be refused. The gap check
            // afterwards walks whatever rows did get in.
            parser->isXMLParsingText(damage(sample, random), false);
            (void)tables::gapCheckMessage(store, table.layout->index);
        }
    }
    // This dictionary is shared beyond the test, so texts left by the damaged tables must not
    // reach later tests.
    ex_pLanguageDic->clear();
    eng::setLogSink(std::move(previous));
}
