// The friend list on the screen itself, with the list answer handed over: the cells by level without the
// built-in friend, the badges, giving and taking a gift through the cell's button, a removal before and
// after its period, and the empty list.
#include <string>

#include "FriendScreenFixture.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "friend/FriendListRootLayer.h"
#include "network/http/HttpPacket.h"
#include "support/HandedAnswer.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"

namespace friends::test {
namespace {

// Opens the friend list with a ready-made answer instead of a network reply, so each test decides
// exactly which rows the screen works on. A test builds the rows with friendJson, passes them to
// openList, then acts on the returned screen and compares its cells, labels and badges with the
// player's own records.
class FriendListScreen : public FriendScreenTest {
  protected:
    FriendListRootLayer* openList(const std::string& rd) {
        FriendListRootLayer* screen = openScreen<FriendListRootLayer>(FriendListRootLayer::scene());
        if (screen == nullptr) {
            return nullptr;
        }
        // The screen has to ask for the list by itself on opening. This is checked before the
        // queue is released, since the request can't be found there afterwards.
        EXPECT_TRUE(queued(FriendListRootLayer::kListTag));
        client().releaseAllRequestQueue();
        HttpResponsePacket packet = testing_support::handedAnswer(FriendListRootLayer::kListTag, 7006, rd);
        screen->onHttpRequestCompleted(&client(), &packet);
        // Gives the screen some frames to put the answer on view before a test looks for labels or
        // taps buttons.
        run(0.2);
        return screen;
    }
    // Builds one row of the answer; the fields that don't vary between these tests are fixed. The
    // nick goes in unescaped, so a quote or backslash in it would break the JSON. friendJson(51,
    // "Cleo", 12, ...) yields uno 51, mbid "m51" and mhlv 12.
    static std::string friendJson(int uno, const char* nick, int level, int state, int64_t tsd, int64_t gdrt, int tda) {
        return R"({"uno":)" + std::to_string(uno) + R"(,"mbid":"m)" + std::to_string(uno) + R"(","nick":")" + nick +
               R"(","mhn":1,"mhlv":)" + std::to_string(level) + R"(,"state":)" + std::to_string(state) + R"(,"tsd":)" +
               std::to_string(tsd) + R"(,"atc":0,"atcrt":0,"atwc":0,"atlc":0,"gdrt":)" + std::to_string(gdrt) +
               R"(,"tda":)" + std::to_string(tda) + "}";
    }
    static const SettingTemplate& settings() { return ex_pTemplateData->setting(); }
};

TEST_F(FriendListScreen, ListsFriendsByLevelWithTheirGiftsAndLeavesTheBuiltInFriendOut) {
    const int64_t t = now();
    // The rows arrive out of level order. Three of the six become cells: uno 1 is left out
    // although its state is 2, Esk has state 3 and Fen state 1.
    FriendListRootLayer* screen =
        openList("[" + friendJson(1, "Solvane", 1, 2, t, 0, 1) + "," + friendJson(50, "Bram", 30, 2, t, t + 3600, 0) +
                 "," + friendJson(51, "Cleo", 12, 2, t, t + 3600, 1) + "," + friendJson(52, "Dara", 20, 2, t, 0, 0) +
                 "," + friendJson(53, "Esk", 9, 3, t, 0, 0) + "," + friendJson(54, "Fen", 9, 1, t, 0, 0) + "]");
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->cells().size(), 3u);
    EXPECT_EQ(screen->cells()[0].userNo, 51);
    EXPECT_EQ(screen->cells()[0].gift, rules::GiftState::Take);  // a gift to take though given today
    EXPECT_EQ(screen->cells()[1].userNo, 52);
    // The gift state comes from tda and gdrt together. Cleo has tda 1, which wins over her gdrt
    // still ahead; Dara has tda 0 and gdrt 0, so she can be given to; Bram has tda 0 and a gdrt an
    // hour ahead, so nothing is open.
    EXPECT_EQ(screen->cells()[1].gift, rules::GiftState::Give);
    EXPECT_EQ(screen->cells()[2].userNo, 50);
    EXPECT_EQ(screen->cells()[2].gift, rules::GiftState::None);
    // Cleo's gift only: the built-in friend's is not counted here.
    EXPECT_TRUE(screen->isBadgeShown(FriendFrameLayer::kListTab));
    EXPECT_EQ(screen->badgeLabel(FriendFrameLayer::kListTab)->string(), "1");
    // Esk, the one row with state 3, makes up this count.
    EXPECT_EQ(screen->badgeLabel(FriendFrameLayer::kRequestsTab)->string(), "1");
    EXPECT_EQ(screen->friendCountLabel()->string(),
              support::formatText(ex_pLanguageDic->text("common_187"), 3, settings().maxfriendcnt));
    // The table fills from the bottom: the lowest level stands lowest, the highest at the top.
    const eng::Label* cleo = testing_support::findLabel(*director().runningScene(), "Cleo");
    const eng::Label* dara = testing_support::findLabel(*director().runningScene(), "Dara");
    const eng::Label* bram = testing_support::findLabel(*director().runningScene(), "Bram");
    // The labels are dereferenced below, so a missing one has to stop the test here.
    ASSERT_TRUE(cleo && dara && bram);
    EXPECT_LT(testing_support::middleOf(*cleo).y, testing_support::middleOf(*dara).y);
    EXPECT_LT(testing_support::middleOf(*dara).y, testing_support::middleOf(*bram).y);
    // The whole running scene is searched, so the built-in friend's name may not show up outside
    // the table either.
    EXPECT_EQ(testing_support::findLabel(*director().runningScene(), "Solvane"), nullptr);
    EXPECT_FALSE(screen->showsEmptyList());
}

TEST_F(FriendListScreen, GivingAndTakingThroughTheCellButtonsChangeThePlayerFirst) {
    const int64_t t = now();
    FriendListRootLayer* screen = openList("[" + friendJson(51, "Cleo", 12, 2, t, t + 3600, 1) + "," +
                                           friendJson(52, "Dara", 20, 2, t, 0, 0) + "]");
    ASSERT_NE(screen, nullptr);
    // Dara's give button (cell 1).
    ButtonSet::Button* give = screen->cellButtons().find(1 * 100 + FriendListRootLayer::kGiftKind);
    ASSERT_NE(give, nullptr);
    tapNode(*give->sprite());
    // No answer is handed over after the tap, so this and the following checks show the change
    // made ahead of the server. 30 is the player's dia before the gift.
    EXPECT_EQ(player().ui.dia, 30 + settings().gifttofrienddiacount);
    EXPECT_EQ(player().getFriendShipDataAtUserNo(52)->gdrt, rules::nextLocalMidnight(t));
    EXPECT_EQ(screen->cells()[1].gift, rules::GiftState::None);
    // With gdrt now at the next midnight the state falls to None and the button is gone, so a
    // second tap can't give again.
    EXPECT_EQ(screen->cellButtons().find(1 * 100 + FriendListRootLayer::kGiftKind), nullptr);
    EXPECT_TRUE(queued(FriendListRootLayer::kGiveTag));
    run(2.0);  // the dia rises and fades
    // Cleo's gift: taken, and the give button waits for the gift time.
    ButtonSet::Button* take = screen->cellButtons().find(0 * 100 + FriendListRootLayer::kGiftKind);
    ASSERT_NE(take, nullptr);
    tapNode(*take->sprite());
    // The full value is compared, not a difference, which relies on the player starting with no
    // ee.
    EXPECT_EQ(player().ui.ee, settings().normaldungeonclearenergy);
    EXPECT_EQ(player().ui.deegc, 1);
    EXPECT_EQ(player().getFriendShipDataAtUserNo(51)->tda, 0);
    // Taking clears tda but leaves gdrt an hour ahead, hence None and not Give.
    EXPECT_EQ(screen->cells()[0].gift, rules::GiftState::None);
    EXPECT_FALSE(screen->isBadgeShown(FriendFrameLayer::kListTab));
    EXPECT_TRUE(queued(FriendListRootLayer::kTakeTag));
    const int32_t energy = settings().normaldungeonclearenergy;
    EXPECT_EQ(screen->giftEnergyLabel()->string(), support::formatText(ex_pLanguageDic->text("friendlistscene_007"),
                                                                       energy, settings().maxfriendcnt * energy));
}

TEST_F(FriendListScreen, ARemovalWaitsForItsPeriodThenEmptiesTheList) {
    const int64_t period = settings().frienddeletableperiodsecs;
    // Dara's tsd lies five seconds short of the full period, so the first attempt is still too
    // early.
    FriendListRootLayer* screen = openList("[" + friendJson(52, "Dara", 20, 2, now() - period + 5, 0, 0) + "]");
    ASSERT_NE(screen, nullptr);
    screen->onFriendDeleteTouched(0);
    ASSERT_TRUE(screen->messages().isOpen());
    // The message shows the period in whole hours: 86400 seconds would read as 24.
    EXPECT_EQ(screen->messages().current()->text,
              support::formatText(ex_pLanguageDic->text("friendlistscene_000"), static_cast<int32_t>(period / 3600)));
    ASSERT_TRUE(testing_support::tapLabel(ex_pLanguageDic->text("common_000"), 2));
    run(0.3);
    EXPECT_FALSE(queued(FriendListRootLayer::kDeleteTag));
    EXPECT_EQ(player().getFriendShipDataAtUserNo(52)->state, rules::kFriendAccepted);
    // At the period's end the question comes, and its button removes the friend at once.
    player().getFriendShipDataAtUserNo(52)->tsd = static_cast<int32_t>(now() - period);
    screen->onFriendDeleteTouched(0);
    ASSERT_TRUE(screen->messages().isOpen());
    EXPECT_EQ(screen->messages().current()->text,
              support::formatText(ex_pLanguageDic->text("friendlistscene_012"), std::string("Dara")));
    ASSERT_TRUE(testing_support::tapLabel(ex_pLanguageDic->text("common_088"), 2));
    run(0.3);
    // The record stays in the player's array with a new state; it isn't erased, so the lookup
    // still finds it.
    EXPECT_EQ(player().getFriendShipDataAtUserNo(52)->state, rules::kFriendRemoved);
    EXPECT_TRUE(queued(FriendListRootLayer::kDeleteTag));
    EXPECT_TRUE(screen->cells().empty());
    EXPECT_TRUE(screen->showsEmptyList());
    // An empty list has no table at all, so code that uses table() must allow for null.
    EXPECT_EQ(screen->table(), nullptr);
}

TEST_F(FriendListScreen, TheMarketComesBackHereAndTheCloseGoesToTheVillage) {
    FriendListRootLayer* screen = openList("[]");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->showsEmptyList());
    EXPECT_FALSE(screen->isBadgeShown(FriendFrameLayer::kListTab));
    screen->onGoShopButtonTouched();
    // Going to the market leaves one entry on the scene stack, the way back to this screen.
    EXPECT_EQ(XBaseSceneManager::create()->count(), 1);
    run(0.5);
    EXPECT_EQ(runningScene(), Scene::Shop);
    // Drops that entry so the closing half starts with an empty stack. The list is then opened
    // anew, because the earlier pointer belongs to the scene that was left.
    XBaseSceneManager::create()->stackClear();
    screen = openList("[]");
    ASSERT_NE(screen, nullptr);
    testing_support::pressButton(*screen->button(FriendFrameLayer::kCloseTag));
    run(0.5);
    EXPECT_EQ(runningScene(), Scene::Village);
}

}  // namespace
}  // namespace friends::test
