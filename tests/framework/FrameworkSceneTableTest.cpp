/*
 * Checks the table that links scene records, scene numbers and builders. The first test goes
 * through the whole tuple of record types, builds each without a builder and collects the numbers
 * it answers to. The second installs builders that write down their arguments, then feeds them
 * records as back navigation would. Together they show that one registration serves both the
 * forward path and the rebuild from the stack.
 */
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "Common/scenes/NotAvailableLayer.h"
#include "FrameworkFixture.h"
#include "support/SceneBuilders.h"
#include "support/SceneRecords.h"

namespace {

using framework::test::FrameworkTest;

using testing_support::AllSceneRecords;

// Every number of SceneNo.h but the battle's (17), whose record is the combat area's own battle entry, and the
// restart (-100), which is the update gate's record.
constexpr int kNumbers[] = {-1, 0,  1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12, 13, 15, 19, 21, 22, 23, 24,
                            26, 27, 31, 32, 33, 34, 35, 36, 37, 38, 41, 42, 46, 48, 49, 50, 51, 52, 53, 54,
                            55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 72, 73, 74, 75, 76,
                            77, 78, 79, 80, 81, 82, 83, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97};

// A record always has kScene, while the other constants are optional. They are looked up at
// compile time, so a record type without one still compiles and just adds fewer numbers.
template <typename Args>
void noteNumbers(std::set<int>& numbers) {
    numbers.insert(sceneNumber(Args::kScene));
    if constexpr (requires { Args::kStackNo; }) {
        numbers.insert(sceneNumber(Args::kStackNo));
    }
    if constexpr (requires { Args::kAlsoStackNo; }) {
        numbers.insert(sceneNumber(Args::kAlsoStackNo));
    }
    if constexpr (requires { Args::kFromNo; }) {
        numbers.insert(sceneNumber(Args::kFromNo));
    }
}

class FrameworkSceneTable : public FrameworkTest {
  protected:
    // The builders set in a test refer to its local variables, which are gone by now, so they are
    // removed before the base teardown runs.
    void TearDown() override {
        builders.restore();
        FrameworkTest::TearDown();
    }
    testing_support::SceneBuilders builders;
};

TEST_F(FrameworkSceneTable, EveryNumberHasARecordAndAnUnbuiltOneOpensTheNoticeUnderItsNumber) {
    std::set<int> covered;
    std::vector<std::string> wrong;
    // The tuple is unpacked and the inner lambda is called once for each record through a comma
    // fold; decltype then recovers the record type that the builder table is keyed by.
    std::apply(
        [&](auto... record) {
            (
                [&](auto args) {
                    using Args = decltype(args);
                    noteNumbers<Args>(covered);
                    // An empty builder removes the entry, so build has to fall back to the notice.
                    builders.set<Args>({});
                    const eng::RefPtr<eng::Scene> scene = scenes::build(args);
                    auto* notice = dynamic_cast<NotAvailableLayer*>(scene->getChildByTag(0));
                    if (notice == nullptr || notice->sceneNo() != Args::kScene) {
                        // Failures are collected instead of stopping the loop, so one run names
                        // all the wrong scenes.
                        wrong.push_back(std::to_string(sceneNumber(Args::kScene)));
                    }
                }(record),
                ...);
        },
        AllSceneRecords{});
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    // The check goes one way: a number missing from the records fails, while an extra number in
    // the records passes.
    for (const int number : kNumbers) {
        EXPECT_TRUE(covered.count(number)) << "no record for scene " << number;
    }
}

TEST_F(FrameworkSceneTable, ABuilderAlsoRebuildsItsRecordFromTheBackStack) {
    std::vector<std::string> built;
    builders.set<scenes::Village>([&](const scenes::Village& args) {
        built.push_back("village " + std::to_string(args.fromScene) + " " + std::to_string(args.questNo));
        return NotAvailableLayer::scene(Scene::Village);
    });
    builders.set<scenes::Shop>([&](const scenes::Shop& args) {
        built.push_back("shop " + std::to_string(args.fromScene) + " " + std::to_string(args.pageKind) + " " +
                        std::to_string(args.tab) + (args.flag ? " flag" : ""));
        return NotAvailableLayer::scene(Scene::Shop);
    });
    builders.set<scenes::Stadium>([&](const scenes::Stadium&) {
        built.push_back("stadium");
        return NotAvailableLayer::scene(Scene::Stadium);
    });
    builders.set<scenes::DivineAnimalDegree>([&](const scenes::DivineAnimalDegree& args) {
        built.push_back("degree " + std::to_string(args.degree) + " " + std::to_string(args.page) + " " +
                        std::to_string(args.summonPosition));
        return NotAvailableLayer::scene(Scene::DivineAnimalDegree);
    });

    const SCENEDATA records[] = {
        scenes::stackRecord(scenes::Shop{.fromScene = 21, .pageKind = 0, .flag = true, .tab = 2}),
        // The black-market page pushes 35, which rebuilds the shop too.
        scenes::stackRecord(scenes::Shop{.fromScene = 6, .pageKind = 1}, Scene::BlackMarket),
        // The arena pushes its number, but back navigation opens the village for it.
        scenes::stackRecord(scenes::Stadium{.fromScene = 33}),
        scenes::stackRecord(scenes::DivineAnimalDegree{.degree = 3, .page = 2, .summonPosition = 5}),
        // The pub has no builder here: its number rebuilds the village, as an unknown number does.
        scenes::stackRecord(scenes::Pub{}),
        SCENEDATA::make(14),
    };
    for (const SCENEDATA& record : records) {
        scenes::buildFromStack(record);
    }
    // One entry per record, in order. The stadium's builder never runs, since its record opens the
    // village. Of the degree record only the 3 survives the stack: page 2 and summonPosition 5
    // went in, and 0 and -1 come back.
    EXPECT_EQ(built, (std::vector<std::string>{"shop 21 0 2 flag", "shop 6 1 0", "village 0 0", "degree 3 0 -1",
                                               "village 0 0", "village 0 0"}));

    // Taking the builder away takes the rebuild with it.
    builders.set<scenes::Shop>({});
    built.clear();
    // The same record that gave "shop 21 0 2 flag" now gives the default village, and its 21 is
    // not passed on as fromScene.
    scenes::buildFromStack(records[0]);
    EXPECT_EQ(built, std::vector<std::string>{"village 0 0"});
}

}  // namespace
