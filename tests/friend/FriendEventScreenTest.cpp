// The recommendation event on the screen itself, with the list answer handed over: nothing but the bar and
// the text before it, the cells with only the first takeable reward's button, taking a reward (the player
// first, then 8025), a full bag and a full party, the tab that leads to the friend list; and the reward
// detail popup's cards.
#include <string>

#include "Common/TextUtil.h"
#include "FriendScreenFixture.h"
#include "data/rules/FriendEvents.h"
#include "data/rules/Rewards.h"
#include "data/state/ResultRecords.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "friend/FriendListRootLayer.h"
#include "friend/FriendRecommandEventLayer.h"
#include "network/http/HttpPacket.h"
#include "support/HandedAnswer.h"
#include "support/ScreenLabels.h"
#include "support/TableRows.h"
#include "support/TextFormat.h"

namespace friends::test {
namespace {

// Builds one entry of the list answer. The last number is the state: 1 is locked, 2 takeable and 3
// taken.
std::string gift(int gn, int gt, int pn, int cnt, int tg, int st) {
    return support::formatText(R"({"gn":%d,"gt":%d,"pn":%d,"cnt":%d,"tg":%d,"st":%d})", gn, gt, pn, cnt, tg, st);
}

const std::string& dic(const char* key) {
    return ex_pLanguageDic->text(key);
}

class FriendEventScreen : public FriendScreenTest {
  protected:
    FriendRecommandEventLayer* open() {
        return openScreen<FriendRecommandEventLayer>(FriendRecommandEventLayer::scene());
    }
    // Brings the screen to the point where its rewards show: the opening queues the list request,
    // and the answer is then handed straight to the screen's callback. A null result means the
    // screen did not open, and the callers assert on it before going on.
    FriendRecommandEventLayer* openWith(const std::string& gifts, int count = 4) {
        FriendRecommandEventLayer* screen = open();
        if (screen == nullptr) {
            return nullptr;
        }
        EXPECT_TRUE(queued(FriendRecommandEventLayer::kListTag));
        // The queue is emptied so that a later check for a queued request can only find one made
        // after the list arrived.
        client().releaseAllRequestQueue();
        HttpResponsePacket packet =
            testing_support::handedAnswer(FriendRecommandEventLayer::kListTag, 7011,
                                          R"({"cnt":)" + std::to_string(count) + R"(,"gifts":[)" + gifts + "]}");
        screen->onHttpRequestCompleted(&client(), &packet);
        run(0.2);
        return screen;
    }
    // A missing button and a hidden one both count as not shown, so a negative check does not tell
    // them apart.
    static bool shown(ButtonSet::Button* button) { return button != nullptr && button->isVisible(); }
};

TEST_F(FriendEventScreen, BeforeTheListOnlyTheBarAndTheTextShow) {
    player().friendships = {{.uno = 1, .state = 2, .tda = 1}, {.uno = 5, .state = 3}};
    FriendRecommandEventLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(queued(FriendRecommandEventLayer::kListTag));
    EXPECT_FALSE(screen->hasRewards());
    EXPECT_EQ(screen->cellButton(0), nullptr);
    EXPECT_NE(testing_support::findLabel(*director().runningScene(), dic("common_152")), nullptr);
    // The built-in friend's gift counts on the event's badge.
    EXPECT_TRUE(screen->isBadgeShown(FriendFrameLayer::kListTab));
    // No answer has been handed over yet, so both badges can only come from the friendships set
    // before the opening.
    EXPECT_TRUE(screen->isBadgeShown(FriendFrameLayer::kRequestsTab));
}

TEST_F(FriendEventScreen, OnlyTheFirstTakeableRewardOffersItsButtonAndTakingOneOffersTheNext) {
    // Five rewards for six cells: index 0 is taken, 1 and 3 are takeable, 2 and 4 are locked. Two
    // takeable ones are needed to show that the second has to wait.
    FriendRecommandEventLayer* screen =
        openWith(gift(1, 6, 0, 150000, 1, 3) + "," + gift(2, 8, 0, 30, 2, 2) + "," + gift(3, 3, 0, 5, 3, 1) + "," +
                 gift(4, 5, 0, 20, 4, 2) + "," + gift(5, 7, 0, 9, 8, 1));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->hasRewards());
    EXPECT_EQ(screen->countLabel()->string(), "4");
    EXPECT_EQ(screen->amountLabel(0)->string(), dic("common_074"));  // taken
    EXPECT_EQ(screen->targetLabel(1)->string(), support::formatText(dic("common_009"), 2));
    EXPECT_TRUE(shown(screen->takeButton(1)));
    // Index 3 is in the same state as index 1, but its button stays hidden while an earlier reward
    // can still be taken.
    EXPECT_FALSE(shown(screen->takeButton(3)));
    // The sixth cell of a short answer: its back and a target of 0, no icon, no button.
    EXPECT_TRUE(shown(screen->cellButton(5)));
    EXPECT_EQ(screen->targetLabel(5)->string(), support::formatText(dic("common_009"), 0));
    EXPECT_EQ(screen->rewardIcon(5), nullptr);
    EXPECT_FALSE(shown(screen->takeButton(5)));

    testing_support::pressButton(*screen->takeButton(1));
    run(0.2);
    // One 30 is what the player already had and the other is the reward's amount.
    EXPECT_EQ(player().ui.dia, 30 + 30);
    // The state and the player's amount have changed although no answer to the take request has
    // been handed over, so the screen does not wait for one.
    EXPECT_EQ(ex_pRecommandList->gifts[1].st, rules::kFriendGiftTaken);
    EXPECT_TRUE(queued(FriendRecommandEventLayer::kTakeTag));
    ASSERT_TRUE(screen->messages().isOpen());
    EXPECT_EQ(screen->messages().current()->text,
              support::formatText(dic("common_118"), support::formatText("%s %d", dic("common_053"), 30)));
    EXPECT_FALSE(shown(screen->takeButton(1)));
    // The offer passes over index 2, which is locked, and goes to the next takeable reward.
    EXPECT_TRUE(shown(screen->takeButton(3)));
}

TEST_F(FriendEventScreen, GoldAboveNinetyNineThousandShowsInTenThousands) {
    // The two amounts lie on either side of the limit: 150000 / 10000 gives 15 for the short form,
    // while 99999 keeps all its digits.
    FriendRecommandEventLayer* screen = openWith(gift(1, 6, 0, 150000, 1, 1) + "," + gift(2, 6, 0, 99999, 1, 1));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->amountLabel(0)->string(), support::formatText(dic("common_008"), 15).insert(0, "+"));
    EXPECT_EQ(screen->amountLabel(1)->string(), "+99999");
}

TEST_F(FriendEventScreen, AFullBagRefusesAnItemAndAFullPartyOffersTheFormation) {
    // With osc at 0 there is no room for the item of the first reward. The second reward is a
    // hero, which needs a place in the party instead, so one screen serves both refusals.
    player().ui.osc = 0;
    FriendRecommandEventLayer* screen = openWith(gift(1, 1, 20001, 3, 1, 2) + "," + gift(2, 2, 25, 1, 1, 2));
    ASSERT_NE(screen, nullptr);
    const size_t items = player().ownItems.size();
    testing_support::pressButton(*screen->takeButton(0));
    run(0.2);
    ASSERT_TRUE(screen->messages().isOpen());
    EXPECT_EQ(screen->messages().current()->text, dic("common_028"));
    EXPECT_EQ(player().ownItems.size(), items);
    // A refusal leaves the reward takeable, so the player can come back for it after making room.
    // Nothing is sent either, as the next check shows.
    EXPECT_EQ(ex_pRecommandList->gifts[0].st, rules::kFriendGiftTakeable);
    EXPECT_FALSE(queued(FriendRecommandEventLayer::kTakeTag));
    // The first message has to go, or the check for an open message below would pass on the old
    // one.
    screen->messages().displace();

    // Numbers 21 to 28 make eight heroes, which fills the party.
    for (int i = 0; i < 8; ++i) {
        rules::OwnHeroAdd(player(), *ex_pTemplateData, 21 + i);
    }
    // The handler is called directly because the second reward has no visible button while the
    // first is still takeable.
    screen->rewardButtonTouched(1);
    ASSERT_TRUE(screen->messages().isOpen());
    EXPECT_EQ(screen->messages().current()->text, dic("common_113"));
    EXPECT_EQ(player().ownHeroes.size(), 8u);
    EXPECT_FALSE(queued(FriendRecommandEventLayer::kTakeTag));
    // This tap answers the full party's message, and the half second after it gives the scene
    // change time to finish.
    ASSERT_TRUE(testing_support::tapLabel(dic("common_141"), 2));
    run(0.5);
    EXPECT_EQ(runningScene(), Scene::Formation);
}

TEST_F(FriendEventScreen, AStackableItemGrowsTheStackItNames) {
    player().ui.osc = 20;
    // The player owns a stack of the same item before the screen opens, so the reward has
    // something to grow.
    player().ownItems = {{.on = 20001000, .in = 20001, .cnt = 2}};
    player().ownItemsChanged();
    FriendRecommandEventLayer* screen = openWith(gift(1, 1, 20001, 3, 1, 2));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->amountLabel(0)->string(), "+3");
    screen->rewardButtonTouched(0);
    // The stack goes from 2 to 5, while the cell shows only the 3 that the reward adds.
    EXPECT_EQ(player().getOwnItemAtOwnerItemNo(20001000)->cnt, 5);
    EXPECT_TRUE(queued(FriendRecommandEventLayer::kTakeTag));
}

TEST_F(FriendEventScreen, TheInvitationTabLeadsToTheFriendList) {
    FriendRecommandEventLayer* screen = openWith(gift(1, 8, 0, 1, 1, 1));
    ASSERT_NE(screen, nullptr);
    screen->topButtonTouched(FriendFrameLayer::kInviteTab);
    run(0.3);
    EXPECT_NE(runningRootLayer<FriendListRootLayer>(), nullptr);
}

TEST_F(FriendEventScreen, TheDetailPopupShowsEachKindsCard) {
    // The two new rows must be in the tables before the popup looks up their numbers. The attack
    // values 40 and 12 differ, so the text expected further down also proves their order.
    ItemTemplate weapon;
    weapon.itemno = 10077;
    weapon.itemtype = 11;
    weapon.equipjob = 3;
    weapon.magicattack = 40;
    weapon.specialattack = 12;
    weapon.name = "Staff";
    testing_support::putRow(10077, weapon);
    ItemTemplate soul;
    soul.itemno = 90077;
    soul.itemtype = 90;
    soul.souldegree = 6;
    soul.name = "Ember Soul";
    testing_support::putRow(90077, soul);
    // One reward for each card to be checked: an entry of zeros, gold, the weapon and the soul.
    // Their places, 0 to 3, are the indexes used below.
    FriendRecommandEventLayer* screen = openWith(gift(1, 0, 0, 0, 0, 0) + "," + gift(2, 6, 0, 100000, 1, 1) + "," +
                                                 gift(3, 1, 10077, 1, 1, 1) + "," + gift(4, 1, 90077, 1, 1, 1));
    ASSERT_NE(screen, nullptr);
    FriendRewardInfoPopup& info = screen->rewardInfo();
    // An entry of kind 0 still opens the popup, only with an empty name and no picture.
    testing_support::pressButton(*screen->cellButton(0));
    run(0.2);
    ASSERT_TRUE(info.isOpen());
    EXPECT_EQ(info.nameLabel()->string(), "");
    EXPECT_EQ(info.picture(0), nullptr);
    // The back key closes it before anything else.
    screen->onBackKey();
    // The popup needs time to close after the key, so the check comes after 0.6 seconds.
    run(0.6);
    EXPECT_FALSE(info.isOpen());

    screen->rewardInfoTouched(1);
    EXPECT_EQ(info.nameLabel()->string(), dic("common_037"));
    // The popup shortens gold as the cells do: 100000 / 10000 gives 10.
    EXPECT_EQ(info.lineLabel(0)->string(), "+" + support::formatText(dic("common_008"), 10));
    // No time runs between this close and the next opening, so a new card must be able to follow
    // at once.
    info.close();
    screen->rewardInfoTouched(2);
    // The page is dereferenced in the search below, so a null one has to end the test here.
    ASSERT_NE(info.page(), nullptr);
    EXPECT_NE(testing_support::findLabel(*info.page(), support::formatText(dic("common_062"), 40, 12)), nullptr);
    info.close();
    screen->rewardInfoTouched(3);
    // The soul's line is filled with 1, 0 and 0, and its card has a second picture besides the
    // first.
    EXPECT_EQ(info.lineLabel(0)->string(), support::formatText(dic("common_022"), 1, 0, 0));
    EXPECT_NE(info.picture(1), nullptr);
}

}  // namespace
}  // namespace friends::test
