// The plunder and guild-help dashboards on the stage, with the request queue held: the row each slot state
// gives, the badge over every slot, the pages, the guild-help tab's refusals, a claim that frees its slot at
// once and takes no input until its answer, a reward applied as its answer comes (a count-down's rebuild in
// between loses nothing), and the reward popup's look for both realms.
#include <functional>
#include <string>
#include <vector>

#include "AirshipsScreenFixture.h"
#include "Common/lists/XBasePagerArrows.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "airships/dashboard/GuildHelpDashBoardRootLayer.h"
#include "airships/dashboard/PlunderDashBoardRootLayer.h"
#include "airships/dashboard/PlunderRewardPopup.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "network/ServerClock.h"
#include "network/commands/AirshipsNetwork.h"
#include "support/HandedAnswer.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"

namespace airships::test {
namespace {

using Board = PlunderDashBoardRootLayer;

// The slots are written straight into the client's player before a board is built. Requests are
// not answered by themselves: a test looks for them with sent() and hands the layer an answer of
// its own.
class PlunderDashBoard : public AirshipsScreenTest {
  protected:
    void SetUp() override {
        AirshipsScreenTest::SetUp();
        // Slot times are points on this adjusted clock, so an offset alone decides whether a slot
        // is still running: +600 waits, -5 is over.
        const auto now = static_cast<int32_t>(time_error_adjustment());
        player().ui.gno = 7001;
        // Role 2 in a guild and an rht of 0 let the guild-help tab open; the test of its refusals
        // changes these two.
        player().ui.grole = 2;
        player().ui.rht = 0;
        // Slot 1 free, 2 waiting, 3 plundering, 4 done, 5 with its wait over, 6 in a state the board does not
        // know; none beyond.
        player().plunderRuinSlots = {
            {.prn = 1, .ps = 0},
            {.prn = 2, .ps = 1, .pt = now + 600},
            {.prn = 3, .prun = 900004, .prnick = "Rowan", .prrn = 4, .prlv = 2, .ps = 2, .pt = now + 3600},
            {.prn = 4, .prun = 900005, .prnick = "Isolde", .prrn = 7, .prlv = 3, .rgd = 800, .ps = 3, .pt = now - 1},
            {.prn = 5, .ps = 1, .pt = now - 5},
            {.prn = 6, .ps = 4},
        };
    }
    // By default the board is built from the stored slots without asking for a list. The run lets
    // the scene change finish before its root layer is fetched, and callers assert that the result
    // is not null.
    Board* open(bool request = false, int32_t page = 0) {
        director().replaceScene(
            scenes::build(scenes::PlunderDashBoard{.fromScene = -1, .refresh = request, .page = page}));
        run(0.8);
        return runningRootLayer<Board>();
    }
    // Gives an empty string when no message is open, so a comparison fails cleanly instead of
    // reading through a null pointer.
    static std::string openMessage(XBaseLayer& layer) {
        const Message* open = layer.messages().current();
        return open != nullptr ? open->text : std::string();
    }
};

TEST_F(PlunderDashBoard, EachSlotStateGivesItsRowAndTheBadgeCountsEveryReadySlot) {
    Board* board = open();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(sent("RequestPlunderRuin"));
    // Rows count from 0, so row 0 is slot 1. A free slot has a button to plunder with, and a done
    // one a button to claim with; a waiting or plundering slot has none.
    EXPECT_EQ(board->rowText(0)->string(), text("common_210"));
    EXPECT_NE(board->button(Board::kSlotTag + 0), nullptr);
    EXPECT_EQ(board->rowText(1)->string(), text("common_212"));
    EXPECT_EQ(board->button(Board::kSlotTag + 1), nullptr);
    EXPECT_EQ(board->rowText(2)->string(), support::formatText(text("plunderdashboardscene_001"), 2));
    EXPECT_EQ(board->button(Board::kSlotTag + 2), nullptr);
    EXPECT_NE(board->button(Board::kSlotTag + 3), nullptr);
    // Its wait over, slot 5 may plunder again.
    EXPECT_EQ(board->rowText(4)->string(), text("common_210"));
    EXPECT_NE(board->button(Board::kSlotTag + 4), nullptr);
    // A state the board does not know leaves its row without any text, unlike a slot beyond the
    // list, which shows the locked text.
    EXPECT_EQ(board->rowText(5), nullptr);
    EXPECT_EQ(board->rowText(6)->string(), text("common_208"));
    EXPECT_EQ(board->rowText(9)->string(), text("common_208"));
    // The three ready slots are 1 (free), 4 (done) and 5 (wait over). The first page shows four
    // rows, so counting only the visible ones would give 2.
    EXPECT_EQ(board->badge()->string(), "3");

    // Ten slots on three pages; the last holds two rows.
    EXPECT_EQ(board->pager()->getTotalScreens(), 3u);
    // Each touch needs its own run, so that the scroll has ended before the next. Screens count
    // from 0, so 2 is the last of three, where the right arrow hides.
    board->arrows()->rightArrowTouched();
    run(0.5);
    board->arrows()->rightArrowTouched();
    run(0.5);
    EXPECT_EQ(board->pager()->getCurrentScreen(), 2u);
    EXPECT_FALSE(board->arrows()->rightArrow()->isVisible());
    EXPECT_TRUE(board->arrows()->leftArrow()->isVisible());
}

TEST_F(PlunderDashBoard, AFreshListIsAskedForAndAnEmptyOneShowsLockedSlots) {
    // Built here and not through open(), which runs 0.8 seconds: the state of interest is the one
    // after 0.3, with the request out and no answer yet.
    director().replaceScene(scenes::build(scenes::PlunderDashBoard{.fromScene = -1, .refresh = true, .page = 0}));
    run(0.3);
    Board* board = runningRootLayer<Board>();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(sent("RequestPlunderRuin"));
    // The spinner's first quarter turn keeps touches off.
    EXPECT_FALSE(board->IsTouchEnable());
    // The empty array replaces the six stored slots, so row 0, free in the set-up, turns locked
    // and the badge has nothing left to count.
    HttpResponsePacket answer = testing_support::handedAnswer("RequestPlunderRuin", 6032, "[]");
    board->onHttpRequestCompleted(&client(), &answer);
    run(1.2);
    EXPECT_TRUE(board->IsTouchEnable());
    EXPECT_EQ(board->rowText(0)->string(), text("common_208"));
    EXPECT_FALSE(board->badge()->isVisible());
}

TEST_F(PlunderDashBoard, TheGuildHelpTabRefusesOutsideAGuildAndDuringItsCoolDown) {
    // The cool-down is an end time, here 300 seconds ahead.
    player().ui.rht = static_cast<int32_t>(time_error_adjustment()) + 300;
    Board* board = open();
    ASSERT_NE(board, nullptr);
    tapButton(board->button(Board::kHelpTabTag));
    EXPECT_EQ(openMessage(*board), text("common_223"));
    // The message has to be closed before the next board is opened and its own message is read.
    ASSERT_TRUE(testing_support::tapLabel(text("common_000")));
    run(0.2);

    // Role 1 counts as outside the guild even though gno is still set. The cool-down is still
    // running too, yet the tab answers with the guild message, so the guild is looked at first.
    player().ui.grole = 1;
    board = open();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->button(Board::kChatTag)->isVisible());
    tapButton(board->button(Board::kHelpTabTag));
    EXPECT_EQ(openMessage(*board), text("common_222"));
}

TEST_F(PlunderDashBoard, AClaimFreesItsSlotAtOnceAndItsRewardOutlivesARebuild) {
    Board* board = open();
    ASSERT_NE(board, nullptr);
    // Both values are taken before the tap, because the answer adds to them directly.
    const int64_t gold = player().ui.gd;
    const int32_t honour = player().ui.hr;
    tapButton(board->button(Board::kSlotTag + 3));
    EXPECT_TRUE(sent("RequestPlunderRuinReward"));
    // The slot is freed as the request goes out, before any answer, so a board rebuilt in between
    // cannot offer the same claim again.
    EXPECT_EQ(player().plunderRuinSlots[3].ps, 0);
    // No second claim, nor any other touch, until the answer.
    run(1.0);
    EXPECT_FALSE(board->IsTouchEnable());

    HttpResponsePacket answer =
        testing_support::handedAnswer("RequestPlunderRuinReward", 8071, R"({"prt":1,"rgd":800,"rhr":6})");
    board->onHttpRequestCompleted(&client(), &answer);
    // Gold and honour are checked with no run after the answer: they are added inside the callback
    // itself and do not wait for the popup, which needs the 0.7 seconds below.
    EXPECT_EQ(player().ui.gd, gold + 800);
    EXPECT_EQ(player().ui.hr, honour + 6);
    run(0.7);
    ASSERT_NE(board->rewardPopup(), nullptr);
    EXPECT_NE(testing_support::findLabel(*board->rewardPopup(), text("plunderrewardpopupscene_001")), nullptr);
    EXPECT_NE(testing_support::findLabel(*board->rewardPopup(), "+800"), nullptr);
    // The back key closes the popup, and the board is built again from the stored list.
    director().backKey();
    run(0.8);
    Board* again = runningRootLayer<Board>();
    ASSERT_NE(again, nullptr);
    // Closing the popup builds a new board, so everything after this goes through the new pointer.
    // Its row 3 is free because the stored slot kept ps 0.
    EXPECT_NE(again, board);
    EXPECT_FALSE(sent("RequestPlunderRuin"));
    EXPECT_EQ(again->rowText(3)->string(), text("common_210"));
}

TEST_F(PlunderDashBoard, TheRewardPopupShowsTheLinesOfItsKindAndUpToThreeGifts) {
    const PlunderRewardLook second = plunderRewardLook(xPlunderRuinRewardData{.m_nPrt = 2, .m_nRewardGold = 5});
    EXPECT_EQ(second.firstLine, "plunderrewardpopupscene_003");
    EXPECT_EQ(second.secondLine, "plunderrewardpopupscene_004");
    // Kind 3 has no lines of its own, and its first line stays empty.
    const PlunderRewardLook third = plunderRewardLook(xPlunderRuinRewardData{.m_nPrt = 3});
    EXPECT_TRUE(third.firstLine.empty());

    xHeavenPlunderRuinRewardListData heaven{.m_nPrt = 1};
    // Gifts keep their places and do not move up. The first has a count of 0 and leaves box 0
    // empty, the second fills box 1, and type 4 leaves box 2 empty. The fourth gift is of a paying
    // type but has no box left, so it is dropped.
    heaven.m_arrGift = {{.m_nGiftType = 6, .m_nCount = 0},
                        {.m_nGiftType = 12, .m_nPrimaryNo = 2001, .m_nCount = 3},
                        {.m_nGiftType = 4, .m_nCount = 9},
                        {.m_nGiftType = 13, .m_nCount = 7}};
    const PlunderRewardLook gifts = plunderRewardLook(heaven);
    EXPECT_FALSE(gifts.boxes[0].has_value());
    ASSERT_TRUE(gifts.boxes[1].has_value());
    // The picture's path is made from the gift's primary number, here 2001.
    EXPECT_EQ(gifts.boxes[1]->image, "Character/da_2001_i.png");
    EXPECT_EQ(gifts.boxes[1]->nameKey, "common_221");
    EXPECT_FALSE(gifts.boxes[2].has_value());
}

TEST_F(PlunderDashBoard, AGiftWithoutItsPictureEndsTheGiftsButNotTheBoxes) {
    PlunderRewardLook look;
    // The first box names a file that does not exist, while the second draws from the atlas and
    // could be shown by itself.
    look.boxes[0] = PlunderRewardBox{.image = "Item/divine_no_such_picture.png", .nameKey = "common_220", .count = 4};
    look.boxes[1] = PlunderRewardBox{.atlasLetter = 'h', .nameKey = "common_037", .count = 5};
    const eng::RefPtr<PlunderRewardPopup> popup = PlunderRewardPopup::create([] {}, look);
    ASSERT_TRUE(popup);
    int boxes = 0;
    // A std::function and not a plain lambda, because the walk through the children calls itself
    // by name. It counts box frames by the path of their texture.
    const std::function<void(const eng::Node&)> count = [&](const eng::Node& node) {
        if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node);
            sprite && sprite->texture() && sprite->texture()->path().ends_with("Common/common_reward_iconbox.png")) {
            ++boxes;
        }
        for (const auto& child : node.children()) {
            count(*child);
        }
    };
    count(*popup);
    // All three frames are drawn whatever the gifts do. Neither count label appears, not even the
    // +5 of the good second gift, because the gifts stop at the first missing picture.
    EXPECT_EQ(boxes, 3);
    EXPECT_EQ(testing_support::findLabel(*popup, "+4"), nullptr);
    EXPECT_EQ(testing_support::findLabel(*popup, "+5"), nullptr);
}

TEST_F(PlunderDashBoard, TheHelpBoardListsMembersAndOffersHelpWhereACountStands) {
    director().replaceScene(scenes::build(scenes::GuildHelpDashBoard{.fromScene = 0}));
    run(0.8);
    GuildHelpDashBoardRootLayer* help = runningRootLayer<GuildHelpDashBoardRootLayer>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(sent("RequestGuildHelpInfoList"));
    // This badge comes from the player's own slots, the same three ready ones as on the plunder
    // board, and is there before the member list arrives.
    EXPECT_EQ(help->badge()->string(), "3");
    HttpResponsePacket answer = testing_support::handedAnswer(
        "RequestGuildHelpInfoList", 6034,
        R"([{"uno":900004,"mhn":3,"um":"Rowan","prc":2},{"uno":900005,"mhn":2,"um":"Isolde","prc":0},)"
        R"({"uno":900006,"mhn":6,"um":"Corwin","prc":1},{"uno":900007,"mhn":4,"um":"Brisa","prc":0},)"
        R"({"uno":900008,"mhn":1,"um":"Halvard","prc":1}])");
    help->onHttpRequestCompleted(&client(), &answer);
    run(0.8);
    ASSERT_TRUE(help->IsTouchEnable());
    EXPECT_EQ(help->countText(0)->string(), support::formatText(text("common_219"), 2));
    // A count of 0 shows as a dash, and its help button still exists but is hidden, so the test
    // asks for visibility and not for null.
    EXPECT_EQ(help->countText(1)->string(), "-");
    EXPECT_FALSE(help->button(GuildHelpDashBoardRootLayer::kHelpTag + 1)->isVisible());
    // Five members need a second page, so a single touch of the right arrow reaches the end.
    EXPECT_EQ(help->pager()->getTotalScreens(), 2u);
    help->arrows()->rightArrowTouched();
    run(0.5);
    EXPECT_FALSE(help->arrows()->rightArrow()->isVisible());
}

}  // namespace
}  // namespace airships::test
