// The heaven twins of the dashboards on the stage, with the request queue held: they read the heaven's slots
// (eight, on two pages) and cool-down, speak the heaven's requests, art and texts, add a claimed slot's gifts
// as the answer comes, and lead to the heaven's screens and numbers.
#include <string>
#include <vector>

#include "AirshipsScreenFixture.h"
#include "Common/lists/XBasePagerArrows.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "Common/scenes/GuildArgs.h"
#include "Common/scenes/HeavenArgs.h"
#include "Common/scenes/NotAvailableLayer.h"
#include "airships/dashboard/GuildHelpDashBoardRootLayer.h"
#include "airships/dashboard/PlunderDashBoardRootLayer.h"
#include "airships/dashboard/PlunderRewardPopup.h"
#include "engine/render/Label.h"
#include "network/ServerClock.h"
#include "support/HandedAnswer.h"
#include "support/SceneBuilders.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"

namespace airships::test {
namespace {

using Board = PlunderDashBoardRootLayer;
using HelpBoard = GuildHelpDashBoardRootLayer;

// Puts the heaven's two boards on the stage for a guild member with a free, a running and a
// finished heaven slot. The airship's slots and cool-down are filled with contrary values, so a
// board reading the wrong set shows it. Answers are handed to a board directly, and the builders
// of the scenes it leads to can be swapped for recorders, which has to happen after the board
// itself is built.
class HeavenDashBoard : public AirshipsScreenTest {
  protected:
    void SetUp() override {
        AirshipsScreenTest::SetUp();
        const auto now = static_cast<int32_t>(time_error_adjustment());
        player().ui.gno = 7001;
        player().ui.grole = 2;
        // The airship's cool-down runs while the heaven's is 0, so a help countdown taken from the
        // wrong field would be seen running.
        player().ui.rht = now + 600;
        player().ui.hrht = 0;
        // The airship slots would say otherwise: the heaven board must not read them.
        player().plunderRuinSlots = {{.prn = 1, .ps = 1, .pt = now + 600}};
        player().heavenPlunderRuinSlots.clear();
        // The heaven's record derives from xPlunderRuinInfoData, and a designated initializer
        // cannot name members of a base. The lambda fills the base record and moves it into that
        // part, leaving the heaven's own members at their defaults.
        const auto slot = [](xPlunderRuinInfoData data) {
            xHeavenPlunderRuinInfoData heaven;
            static_cast<xPlunderRuinInfoData&>(heaven) = std::move(data);
            return heaven;
        };
        // The state ps is 0 for free, 2 for running with an hour left and 3 for finished, its time
        // just passed. Tests reach these records by index 0 to 2, although prn counts from 1.
        player().heavenPlunderRuinSlots = {
            slot({.prn = 1, .ps = 0}),
            slot({.prn = 2, .prun = 900004, .prnick = "Rowan", .prrn = 3, .prlv = 2, .ps = 2, .pt = now + 3600}),
            slot({.prn = 3,
                  .prun = 900005,
                  .prnick = "Isolde",
                  .prrn = 6,
                  .prlv = 4,
                  .rgd = 500,
                  .ps = 3,
                  .pt = now - 1}),
        };
    }
    Board* open(int32_t from = -1) {
        // With refresh false and the default origin the board shows the slots SetUp stored and
        // asks for nothing. An origin of 68 stands for coming back from the chat.
        director().replaceScene(
            scenes::build(scenes::HeavenPlunderDashBoard{.fromScene = from, .refresh = false, .page = 0}));
        run(0.8);
        return runningRootLayer<HeavenPlunderDashBoardRootLayer>();
    }
    HelpBoard* openHelp(int32_t from = 93) {
        director().replaceScene(scenes::build(scenes::HeavenGuildHelpDashBoard{.fromScene = from}));
        run(0.3);
        HelpBoard* help = runningRootLayer<HeavenGuildHelpDashBoardRootLayer>();
        if (help == nullptr) {
            return nullptr;
        }
        // Noted before the answer is handed over: the heaven's list must have been asked for, and
        // the airship's must not.
        askedHeavensList_ = sent("RequestHeavenGuildHelpInfoList") && !sent("RequestGuildHelpInfoList");
        HttpResponsePacket answer = testing_support::handedAnswer(
            "RequestHeavenGuildHelpInfoList", 6038,
            R"([{"uno":900004,"mhn":3,"um":"Rowan","prc":2},{"uno":900005,"mhn":2,"um":"Isolde","prc":0}])");
        // The queue is held, so no answer comes by itself; without this one the board would have
        // no member rows or buttons to test. The first member has 2 in prc and the second 0.
        help->onHttpRequestCompleted(&client(), &answer);
        run(0.8);
        return help;
    }
    static std::string openMessage(XBaseLayer& layer) {
        // With no message open the result is empty, so a comparison fails cleanly instead of
        // reading through a null pointer.
        const Message* open = layer.messages().current();
        return open != nullptr ? open->text : std::string();
    }
    // Where the screens the boards lead to were asked for, each as its scene number and arguments.
    void recordDestinations() {
        // Notes the scene number followed by its arguments, then hands back a placeholder scene,
        // so the real destination is not built. It writes to the fixture's opened_, so the
        // recorders must not outlive the fixture.
        const auto opened = [this](Scene number, std::vector<int32_t> args) {
            args.insert(args.begin(), static_cast<int32_t>(number));
            opened_.push_back(args);
            return NotAvailableLayer::scene(number);
        };
        // The helper is captured by copy because it is a local that is gone by the time a button
        // calls the builder.
        builders_.set<scenes::HeavenRuinPlunder>([opened](const scenes::HeavenRuinPlunder& a) {
            return opened(Scene::HeavenRuinPlunder, {a.fromScene, a.slotNo});
        });
        builders_.set<scenes::HeavenRuinHelp>(
            [opened](const scenes::HeavenRuinHelp& a) { return opened(Scene::HeavenRuinHelp, {a.memberUserNo}); });
        builders_.set<scenes::HeavenExplore>([opened](const scenes::HeavenExplore& a) {
            return opened(Scene::HeavenExplore, {a.fromScene, a.refresh ? 1 : 0});
        });
        builders_.set<scenes::GuildChatting>(
            [opened](const scenes::GuildChatting& a) { return opened(Scene::GuildChatting, {a.from}); });
        // From here on the two boards' own scenes are recorded as well, so open and openHelp
        // cannot produce a real board again until the builders are restored.
        builders_.set<scenes::HeavenGuildHelpDashBoard>([opened](const scenes::HeavenGuildHelpDashBoard& a) {
            return opened(Scene::HeavenGuildHelpDashBoard, {a.fromScene});
        });
        builders_.set<scenes::HeavenPlunderDashBoard>([opened](const scenes::HeavenPlunderDashBoard& a) {
            return opened(Scene::HeavenPlunderDashBoard, {a.fromScene, a.refresh ? 1 : 0, a.page});
        });
    }
    void TearDown() override {
        // Done before the base fixture is taken down, so that no builder is left pointing to this
        // object.
        builders_.restore();
        AirshipsScreenTest::TearDown();
    }

    testing_support::SceneBuilders builders_;
    std::vector<std::vector<int32_t>> opened_;
    bool askedHeavensList_ = false;
};

TEST_F(HeavenDashBoard, TheHeavenBoardShowsTheHeavensEightSlotsInItsArtAndTexts) {
    Board* board = open();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(sent("RequestHeavenPlunderRuin"));
    EXPECT_NE(testing_support::findLabel(*board, text("heavenplunderdashboardscene_000")), nullptr);
    EXPECT_NE(testing_support::findLabel(*board, text("common_215")), nullptr);
    EXPECT_EQ(board->rowText(0)->string(), text("common_210"));
    EXPECT_NE(testing_support::findSprite(*board, "Airships/ruin_heaven_plunder_icon_blank.png"), nullptr);
    EXPECT_EQ(board->rowText(1)->string(), support::formatText(text("heavenplunderdashboardscene_001"), 2));
    EXPECT_NE(testing_support::findSprite(*board, "Airships/ruin_heaven_plunder_icon_3.png"), nullptr);
    EXPECT_EQ(testing_support::findSprite(*board, "Airships/ruin_plunder_icon_3.png"), nullptr);
    EXPECT_NE(board->button(Board::kSlotTag + 2), nullptr);
    // Tags and rows count from 0, so row 7 is the eighth slot. Only three records exist, yet eight
    // rows are shown and row 8 is null.
    EXPECT_EQ(board->rowText(7)->string(), text("common_208"));
    EXPECT_EQ(board->rowText(8), nullptr);
    // The free slot and the finished one; the airship cool-down does not hold the heaven's help tab.
    EXPECT_EQ(board->badge()->string(), "2");
    EXPECT_FALSE(board->helpCountDown()->isTimeRunning());
    EXPECT_EQ(board->pager()->getTotalScreens(), 2u);
    board->arrows()->rightArrowTouched();
    run(0.5);
    // The pages also count from 0, so screen 1 is the last of two and there is nothing left to its
    // right.
    EXPECT_EQ(board->pager()->getCurrentScreen(), 1u);
    EXPECT_FALSE(board->arrows()->rightArrow()->isVisible());

    // A fresh list is the heaven's.
    director().replaceScene(scenes::build(scenes::HeavenPlunderDashBoard{.fromScene = 17}));
    run(0.3);
    EXPECT_TRUE(sent("RequestHeavenPlunderRuin"));
    EXPECT_FALSE(sent("RequestPlunderRuin"));
    // The old list is dropped as soon as the request goes out, since the held queue has brought no
    // answer yet. The airship's list has to survive it.
    EXPECT_TRUE(player().heavenPlunderRuinSlots.empty());
    EXPECT_FALSE(player().plunderRuinSlots.empty());
}

TEST_F(HeavenDashBoard, TheHelpTabRefusesByTheHeavensCoolDownAndOutsideAGuildInTheHeavensWords) {
    player().ui.hrht = static_cast<int32_t>(time_error_adjustment()) + 300;
    Board* board = open();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->helpCountDown()->isTimeRunning());
    tapButton(board->button(Board::kHelpTabTag));
    EXPECT_EQ(openMessage(*board), text("common_253"));
    ASSERT_TRUE(testing_support::tapLabel(text("common_000")));
    run(0.2);

    // The cool-down set above is still running, so both reasons to refuse now apply; the missing
    // guild is told first.
    player().ui.grole = 1;
    board = open();
    ASSERT_NE(board, nullptr);
    tapButton(board->button(Board::kHelpTabTag));
    EXPECT_EQ(openMessage(*board), text("common_252"));
}

TEST_F(HeavenDashBoard, AClaimAddsEachHeavenGiftAsItsAnswerComesAndShowsTheFirstThree) {
    // The starting amounts make adding differ from setting: 3 more of item 2 must give 1 + 3 = 4,
    // and beast 1001 must keep its 2.
    player().ownDivineBeasts = {{.odbno = 1001, .dbpc = 2}};
    player().divineItemStock[2] = 1;
    const int64_t gold = player().ui.gd;
    const int32_t stones = player().ui.sps;
    Board* board = open();
    ASSERT_NE(board, nullptr);
    tapButton(board->button(Board::kSlotTag + 2));
    EXPECT_TRUE(sent("RequestHeavenPlunderRuinReward"));
    // The slot is freed when the request is sent, before any answer, and the airship's slot of
    // state 1 stays as it was.
    EXPECT_EQ(player().heavenPlunderRuinSlots[2].ps, 0);
    EXPECT_EQ(player().plunderRuinSlots[0].ps, 1);
    run(1.0);
    // A second has passed without an answer and the board still takes no touch, so the claim
    // cannot be sent twice.
    EXPECT_FALSE(board->IsTouchEnable());

    // Kind 6 is gold, 11 a divine item, 12 a divine beast by its number and 13 adds to sps. The
    // entry for 1001 has a count of 0 and changes nothing, and the last one, of kind 5, must be
    // ignored.
    HttpResponsePacket answer = testing_support::handedAnswer(
        "RequestHeavenPlunderRuinReward", 8072,
        R"({"prt":1,"rl":[{"rgt":6,"rpn":0,"rcnt":500,"etc1":0},{"rgt":11,"rpn":2,"rcnt":3,"etc1":0},)"
        R"({"rgt":12,"rpn":1002,"rcnt":4,"etc1":0},{"rgt":13,"rpn":0,"rcnt":6,"etc1":0},)"
        R"({"rgt":12,"rpn":1001,"rcnt":0,"etc1":0},{"rgt":5,"rpn":0,"rcnt":9,"etc1":0}]})");
    const int32_t ruby = player().ui.rb;
    board->onHttpRequestCompleted(&client(), &answer);
    EXPECT_EQ(player().ui.gd, gold + 500);
    EXPECT_EQ(player().divineItemStock[2], 4);
    // Beast 1002 was not owned before, so its gift creates the record with a dbpc of 4.
    ASSERT_NE(player().getDivineBeastOwnBeastNo(1002), nullptr);
    EXPECT_EQ(player().getDivineBeastOwnBeastNo(1002)->dbpc, 4);
    EXPECT_EQ(player().getDivineBeastOwnBeastNo(1001)->dbpc, 2);
    EXPECT_EQ(player().ui.sps, stones + 6);
    // Kinds 1 to 5 are not the heaven's.
    EXPECT_EQ(player().ui.rb, ruby);
    run(0.7);
    ASSERT_NE(board->rewardPopup(), nullptr);
    // The popup names only three gifts, though the fourth, the 6 of kind 13, has already been
    // added.
    for (const char* name : {"common_037", "common_220", "common_221"}) {
        EXPECT_NE(testing_support::findLabel(*board->rewardPopup(), text(name)), nullptr) << name;
    }
    EXPECT_EQ(testing_support::findLabel(*board->rewardPopup(), text("common_201")), nullptr);
    board->rewardPopup()->mainButtonTouched(PlunderRewardPopup::kMainTag);
    run(0.5);
    // Closing the popup builds the board anew, so the old pointer serves only for the comparison
    // and the rows are read from the new one.
    Board* again = runningRootLayer<HeavenPlunderDashBoardRootLayer>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, board);
    EXPECT_EQ(again->rowText(2)->string(), text("common_210"));
}

TEST_F(HeavenDashBoard, TheHeavenHelpBoardListsByTheHeavensRequestAndCountsTheHeavensSlots) {
    HelpBoard* help = openHelp();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(askedHeavensList_);
    EXPECT_NE(testing_support::findLabel(*help, text("common_251")), nullptr);
    EXPECT_NE(testing_support::findLabel(*help, text("heavenplunderdashboardscene_000")), nullptr);
    EXPECT_NE(testing_support::findLabel(*help, text("common_215")), nullptr);
    // The badge counts the player's own heaven slots, the free one and the finished one, and not
    // the two members listed.
    EXPECT_EQ(help->badge()->string(), "2");
    EXPECT_EQ(help->countText(0)->string(), support::formatText(text("common_219"), 2));
    // The second member has 0 in prc, so the help button exists but is hidden.
    EXPECT_FALSE(help->button(HelpBoard::kHelpTag + 1)->isVisible());
}

// Each button of the twins leads to the heaven's screen, under the heaven's numbers.
TEST_F(HeavenDashBoard, EachButtonLeadsToTheHeavensScreenUnderTheHeavensNumbers) {
    struct Case {
        const char* what;
        bool help;
        int32_t from;
        int tag;
        // The expected scene number comes first, then the arguments in the order
        // recordDestinations writes them. pushed is what must lie on top of the scene stack
        // afterwards, and stays empty where nothing is pushed.
        std::vector<int32_t> opened;
        SCENEDATA pushed;
    };
    // 93 is the plunder board and 94 the help board. Coming from the chat, 68, turns the last
    // argument of the close into 1, which asks for a refresh. Slot tag 0 opens with slot number 1,
    // and help tag 0 with the first member's number, 900004.
    const Case cases[] = {
        {"help tab", false, -1, Board::kHelpTabTag, {94, 93}, {}},
        {"explore button", false, -1, Board::kSlotTag + 0, {89, 93, 1}, {}},
        {"close", false, -1, Board::kCloseTag, {77, 93, 0}, {}},
        {"close after the chat", false, 68, Board::kCloseTag, {77, 93, 1}, {}},
        {"chat", false, -1, Board::kChatTag, {68, 93}, SCENEDATA::make(93, {68})},
        {"help board's plunder tab", true, 93, HelpBoard::kPlunderTabTag, {93, 94, 0, 0}, {}},
        {"help button", true, 93, HelpBoard::kHelpTag + 0, {90, 900004}, {}},
        {"help board's close after the chat", true, 68, HelpBoard::kCloseTag, {77, 94, 1}, {}},
        {"help board's chat", true, 93, HelpBoard::kChatTag, {68, 0}, SCENEDATA::make(94, {68})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The chat cases push an entry, which would otherwise still be on top when the next case
        // checks the stack.
        XBaseSceneManager::create()->stackClear();
        // The last case left recorders in place of the boards' builders; without this the next
        // open would get a placeholder and return no board.
        builders_.restore();
        opened_.clear();
        XBaseLayer* layer = nullptr;
        ButtonSet::Button* button = nullptr;
        if (c.help) {
            HelpBoard* help = openHelp(c.from);
            ASSERT_NE(help, nullptr);
            layer = help;
            button = help->button(c.tag);
        } else {
            Board* board = open(c.from);
            ASSERT_NE(board, nullptr);
            layer = board;
            button = board->button(c.tag);
        }
        ASSERT_NE(layer, nullptr);
        // Set only once the board stands, so that opening it is not recorded and the list holds
        // nothing but what the button asked for.
        recordDestinations();
        tapButton(button);
        run(0.5);
        // Comparing the whole list also catches a button that opens two screens or none.
        EXPECT_EQ(opened_, std::vector<std::vector<int32_t>>{c.opened});
        EXPECT_EQ(XBaseSceneManager::create()->getTopStackData().value, c.pushed.value);
    }
}

}  // namespace
}  // namespace airships::test
