// The friendship rules that the friend screens and the local server share: who is listed and counted, the
// gift states, the next midnight, and the removal period at its edges.
#include <ctime>

#include <gtest/gtest.h>

#include "data/rules/Friends.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"

namespace {

// Checks the friendship rules as plain functions on hand-built records, with no server or screen.
// The settings built here are small so that limits are reached in a few steps, and the current
// time is passed in as a number, which lets a test stand on the exact second where an answer
// changes. Giving and taking are followed through both records they touch, the player's and the
// friendship's.
SettingTemplate friendSettings() {
    SettingTemplate settings;
    settings.maxfriendcnt = 3;
    settings.gifttofrienddiacount = 2;
    settings.normaldungeonclearenergy = 6;
    // Not a whole number of hours on purpose, so that the rounding of the named period shows.
    settings.frienddeletableperiodsecs = 5400;  // an hour and a half
    return settings;
}

TEST(FriendRules, TheBuiltInFriendIsNeitherListedNorCountedButItsGiftCountsWhereAsked) {
    xUserGameInfo player;
    // Number 1 is the built-in friend. Of the others, 5 and 9 are in state 2 and make the two
    // listed friends. Number 8 also holds a gift, but in state 1 it is not a friend yet, so its
    // gift counts in neither total.
    player.friendships = {{.uno = 1, .state = 2, .tda = 1}, {.uno = 5, .state = 2, .tda = 1}, {.uno = 6, .state = 3},
                          {.uno = 7, .state = 4},           {.uno = 8, .state = 1, .tda = 1}, {.uno = 9, .state = 2}};
    EXPECT_EQ(rules::listedFriendCount(player), 2);
    EXPECT_EQ(rules::receivedRequestCount(player), 1);
    EXPECT_EQ(rules::takeableGiftCount(player, false), 1);
    EXPECT_EQ(rules::takeableGiftCount(player, true), 2);
    const SettingTemplate settings = friendSettings();
    EXPECT_TRUE(rules::hasRoomForFriend(player, settings));
    // The third listed friend reaches maxfriendcnt, and a full list has no room; the built-in
    // friend takes none of the three places.
    player.friendships.push_back({.uno = 10, .state = 2});
    EXPECT_FALSE(rules::hasRoomForFriend(player, settings));
}

TEST(FriendRules, GiftStatesFollowTheGiftAndTheGiftTime) {
    struct Case {
        int32_t tda;
        int32_t gdrt;
        int64_t now;
        rules::GiftState state;
    } cases[] = {
        {1, 2000, 1000, rules::GiftState::Take},  // a gift to take comes first, even when given today
        {0, 2000, 1999, rules::GiftState::None},
        {0, 2000, 2000, rules::GiftState::Give},  // the gift time itself allows giving again
        {0, 0, 1000, rules::GiftState::Give},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules::giftState({.gdrt = c.gdrt, .tda = c.tda}, c.now), c.state) << c.tda << " " << c.gdrt;
    }
}

TEST(FriendRules, GivingAndTakingChangeTheRecords) {
    const SettingTemplate settings = friendSettings();
    xUserGameInfo player;
    player.ui.dia = 10;
    player.ui.ee = 1;
    xFriendShipData friendship{.uno = 5, .state = 2, .tda = 1};
    const int64_t now = 1'700'000'000;
    rules::giveFriendGift(player, friendship, settings, now);
    EXPECT_EQ(player.ui.dia, 12);
    EXPECT_EQ(friendship.gdrt, rules::nextLocalMidnight(now));
    // The friend's own gift is still untaken here (tda is 1), and a gift to take would come first
    // in giftState. This variant leaves it aside and shows that giving is closed until midnight.
    EXPECT_EQ(rules::giftStateWithoutTake(friendship, now), rules::GiftState::None);
    rules::takeFriendGift(player, friendship, settings);
    EXPECT_EQ(friendship.tda, 0);
    // 1 energy held plus the 6 of normaldungeonclearenergy; the take is also counted in deegc.
    EXPECT_EQ(player.ui.ee, 7);
    EXPECT_EQ(player.ui.deegc, 1);
    EXPECT_FALSE(rules::giftTakesUsedUp(player, settings));
    player.ui.deegc = 3;
    EXPECT_TRUE(rules::giftTakesUsedUp(player, settings));
}

TEST(FriendRules, TheNextMidnightIsTheStartOfTheNextLocalDay) {
    const int64_t now = 1'700'000'000;
    const int64_t midnight = rules::nextLocalMidnight(now);
    EXPECT_GT(midnight, now);
    // A local day lasts 25 hours when the clocks go back, so 24 would fail in some time zones.
    EXPECT_LE(midnight - now, 25 * 3600);
    const std::time_t at = static_cast<std::time_t>(midnight);
    std::tm local{};
    localtime_r(&at, &local);
    EXPECT_EQ(local.tm_hour, 0);
    EXPECT_EQ(local.tm_min, 0);
    EXPECT_EQ(local.tm_sec, 0);
    // A time exactly at midnight moves a whole day on.
    EXPECT_GT(rules::nextLocalMidnight(midnight), midnight + 22 * 3600);
}

TEST(FriendRules, ARemovalWaitsForThePeriodAndNamesItInWholeHours) {
    const SettingTemplate settings = friendSettings();
    const xFriendShipData friendship{.uno = 5, .state = 2, .tsd = 1000};
    EXPECT_FALSE(rules::isRemovable(friendship, settings, 1000 + 5399));
    // The period counts from tsd and its last second is inclusive: 5399 seconds after it is too
    // early, 5400 is enough.
    EXPECT_TRUE(rules::isRemovable(friendship, settings, 1000 + 5400));
    // 5400 seconds are 1.5 hours, and the part hour is dropped.
    EXPECT_EQ(rules::removalPeriodHours(settings), 1);
}

}  // namespace
