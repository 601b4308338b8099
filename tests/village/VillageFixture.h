// What the village's tests share: the widget fixture's stage (generated art, stepped clock, empty player and
// tables), settings in memory, a files directory of the test's own, the texts the village's popups read,
// the rows of a small table set, and a recorder of the calls into Java.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "WidgetFixture.h"
#include "data/state/ResultRecords.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/WorldTables.h"
#include "engine/FileUtils.h"
#include "engine/Settings.h"
#include "support/JavaSide.h"
#include "support/TestFiles.h"

namespace village::test {

// Writes down the calls into Java.
class RecordingJava : public JavaSide {
  public:
    // Writes the method name and its arguments into one line parted by spaces, so a test can
    // compare a whole call as text. The signature is left out.
    bool callVoid(std::string_view method, std::string_view, Args args) override {
        std::string call(method);
        for (const Arg& arg : args) {
            // An argument is taken to be either a text or a 32-bit integer; std::get throws on
            // another alternative. Texts are copied, since a view may not outlive the call.
            call += " " + (std::holds_alternative<std::string_view>(arg) ? std::string(std::get<std::string_view>(arg))
                                                                         : std::to_string(std::get<std::int32_t>(arg)));
        }
        calls.push_back(call);
        return true;
    }
    // The two calls that return a value answer with a constant and are not written down, so the
    // list holds void calls only.
    std::optional<std::int32_t> callInt(std::string_view, std::string_view, Args) override { return 0; }
    std::optional<std::string> callString(std::string_view, std::string_view, Args) override { return ""; }
    std::vector<std::string> calls;
};

class VillageTest : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Done here and again in TearDown, so that no setting passes from one test to another
        // through the shared object.
        eng::Settings::shared().reopen({});
        // Must be read before the next line replaces the path, or TearDown would restore the
        // test's own directory.
        previousFiles = eng::FileUtils::shared().writablePath();
        eng::FileUtils::shared().setWritablePath(files.path().string() + "/");
        ex_pEventInfoList->events.clear();
        for (const auto& [key, text] : kTexts) {
            ex_pLanguageDic->set(key, text);
        }
        ex_pUserGameInfo->ui.um = "Mira";
        ex_pUserGameInfo->ui.mhn = 1;
        // The level that tables keyed by level must have a row for; VillageEventClientRows puts
        // its row 12 for this reason.
        ex_pUserGameInfo->ui.mhlv = 12;
        // Hero 1 matches the mhn set above, so the player's main hero can be found in the table.
        putRow(1, HeroTemplate{.herono = 1, .name = "Aldric", .imgpath2 = "Hero/hero_face_1.png"});
        putRow(4, HeroTemplate{.herono = 4, .name = "Wren", .imgpath2 = "Hero/hero_face_4.png"});
    }
    void TearDown() override {
        // The path goes back while the directory still exists: the files member is destroyed with
        // the fixture, after TearDown.
        eng::FileUtils::shared().setWritablePath(previousFiles);
        ex_pEventInfoList->events.clear();
        eng::Settings::shared().reopen({});
        WidgetTest::TearDown();
    }

    // The function-open record with one threshold per feature that the village reads.
    static void putFunctions(FunctionTemplate row) { putRow(0, row); }

    static constexpr std::pair<const char*, const char*> kTexts[] = {
        {"common_000", "OK"},
        {"common_010", "%d min"},
        {"common_012", "%d h"},
        {"common_013", "P%d"},
        {"common_014", "%d d"},
        {"common_023", "New"},
        {"common_078", "Rewards"},
        {"common_079", "Claim"},
        {"common_117", "Go"},
        {"questpopup_000", "Mission"},
        {"questpopup_001", "Level %d needed"},
        {"questpopup_002", "Train"},
        {"questpopup_003", "Train hint"},
        {"questpopup_004", "Dungeon hint"},
        {"eventpopup_000", "Not today"},
        {"stadiumresultpopup_000", "held %s"},
        {"stadiumresultpopup_001", "lost to %s"},
        {"stadiumresultpopup_002", ", -%d gold -%d points"},
        {"stadiumresultpopup_003", ", -%d gold -%d points, G%d P%d"},
        {"rankingchangepopup_000", "up %d"},
        {"rankingchangepopup_001", "down %d"},
        {"rankingchangepopup_002", "G%d"},
        {"encyclopediapopup_000", "Set %d"},
        {"encyclopediapopup_001", "Next %d"},
        {"encyclopediapopup_002", "Info"},
        {"encyclopediapopup_003", "Craft"},
    };

    // GoogleTest builds a new fixture object for each test, so each test gets a directory of its
    // own.
    eng::test::TestDirectory files;
    std::string previousFiles;
};

}  // namespace village::test
