// The event scene's rows apart from drawing: what each kind of row shows in each state, the client's own
// rows and when they are ready, the time of the next kingdom potion, and the reward items and heroes.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VillageFixture.h"
#include "data/rules/EventRewards.h"
#include "data/rules/Inventory.h"
#include "data/rules/Rewards.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "village/events/EventRows.h"

namespace village::test {
namespace {

using Caption = EventRowLook::Caption;

// A fixed time handed to the rules in place of a clock. It is small enough that adding an offset
// of a few thousand still fits the 32-bit nextTime.
constexpr int64_t kNow = 1'000'000;

// One row with the look expected of it. The last two fields have defaults, so a case names them
// only when it differs from a row with a title and no reward icon.
struct LookCase {
    const char* name;
    EventData row;
    bool button;
    bool receivable;
    bool over;
    Caption caption;
    std::string key;
    // Empty means that no countdown is shown at all, which differs from a countdown that has run
    // out: the due rows expect 0 or -5 here.
    std::optional<int64_t> countdown;
    // The look can change the row it is given: a timed row in state 0 or 2 whose time has come
    // must leave the call in state 1.
    int32_t stateAfter;
    bool title = true;
    bool rewardIcon = false;
};

// Progress 3 of target 10 is what a counted row in state 0 reports through Caption::Progress. The
// reward kind matters to the look too: with 10 a counted row takes a caption key and loses its
// icon.
EventData serverRow(int32_t rowKind, int32_t state, int32_t rewardKind = 6) {
    return {.listPosition = 0,
            .eventNo = 7,
            .rewardKind = rewardKind,
            .rewardCount = 100,
            .rewardState = state,
            .rowKind = rowKind,
            .target = 10,
            .progress = 3};
}

// The second argument is the time left as seen from kNow, so -5 stores 999,995 and the look must
// hand back -5.
EventData timedRow(int32_t state, int64_t left) {
    EventData row = serverRow(kEventTimed, state);
    row.nextTime = static_cast<int32_t>(kNow + left);
    return row;
}

// Without a time the row gets kNow - 1, already past, so the ready rows built this way also prove
// that a stale time brings up no countdown.
EventData clientRow(int32_t clientKind, int32_t state, int32_t rewardKind, int64_t left = -1) {
    EventData row{.rewardKind = rewardKind, .rewardState = state, .rowKind = kEventClientRow, .clientKind = clientKind};
    row.nextTime = static_cast<int32_t>(kNow + left);
    return row;
}

// State 0 must offer a button that pays nothing yet, and state 1 the same button as receivable, so
// button and receivable have to be checked apart.
EventData joinRow(int32_t state) {
    EventData row = serverRow(kEventJoinable, state, 8);
    row.targetType = kEventJoinTarget;
    return row;
}

// For timed rows the edge lies at zero: a taken row with 60 left stays in state 2, and with 0 left
// it turns ready. An over row, state 3, stays over although its time left is 0 as well.
TEST(VillageEventRows, EachKindOfRowShowsWhatItsStateCallsFor) {
    const LookCase cases[] = {
        {"notice", serverRow(kEventNotice, 1), false, false, false, Caption::Hidden, "", {}, 1},
        {"timed waiting", timedRow(0, 600), false, false, false, Caption::Hidden, "", 600, 0, true, true},
        // The mended case: the time has passed, so the row is ready and taking it pays.
        {"timed due", timedRow(0, -5), true, true, false, Caption::Current, "", -5, 1, true, true},
        {"timed ready", timedRow(1, 600), true, true, false, Caption::Current, "", {}, 1, true, true},
        {"timed taken, waiting again", timedRow(2, 60), false, false, false, Caption::Hidden, "", 60, 2, true, true},
        {"timed taken, due again", timedRow(2, 0), true, true, false, Caption::Current, "", 0, 1, true, true},
        {"timed over", timedRow(3, 0), false, false, true, Caption::Key, "eventscene_002", {}, 3, true, true},
        {"counted", serverRow(kEventCounted, 0), false, false, false, Caption::Progress, "", {}, 0, true, true},
        {"counted taken",
         serverRow(kEventCounted, 2),
         false,
         false,
         false,
         Caption::Key,
         "common_075",
         {},
         2,
         true,
         true},
        {"counted item", serverRow(kEventCounted, 1, 1), true, true, false, Caption::Current, "", {}, 1},
        {"join", joinRow(0), true, false, false, Caption::Key, "common_117", {}, 0, true, true},
        {"joined", joinRow(1), true, true, false, Caption::Current, "", {}, 1, true, true},
        {"friend return", serverRow(kEventFriendReturn, 3), true, false, false, Caption::Key, "common_117", {}, 3},
        {"partner code", serverRow(kEventCounted, 1, 10), true, true, false, Caption::Key, "eventscene_000", {}, 1},
        {"partner code taken",
         serverRow(kEventCounted, 2, 10),
         true,
         false,
         false,
         Caption::Key,
         "eventscene_001",
         {},
         2},
        {"unknown kind", serverRow(9, 1), false, false, false, Caption::Hidden, "", {}, 1, false},
        {"review", clientRow(kEventReview, 0, 5), true, false, false, Caption::Key, "common_117", {}, 0, true, true},
        {"review visited", clientRow(kEventReview, 1, 5), true, true, false, Caption::Current, "", {}, 1, true, true},
        {"fund tomorrow", clientRow(kEventKingdomFund, 0, 6, 300), false, false, false, Caption::Hidden, "", 300, 0,
         true, true},
        // A potion due exactly now counts down from 0, which makes it ready at once.
        {"potion due now", clientRow(kEventKingdomPotion, 0, 4, 0), true, true, false, Caption::Current, "", 0, 1, true,
         true},
        {"blessing ready", clientRow(kEventBlessing, 1, -1), true, true, false, Caption::Current, "", {}, 1},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The call may write rewardState and the cases are const, so each one works on a copy. The
        // state is read back only after the look has been taken.
        EventData row = c.row;
        const EventRowLook look = eventRowLook(row, kNow);
        EXPECT_EQ(look.button, c.button);
        EXPECT_EQ(look.receivable, c.receivable);
        EXPECT_EQ(look.over, c.over);
        EXPECT_EQ(look.caption, c.caption);
        EXPECT_EQ(look.captionKey, c.key);
        EXPECT_EQ(look.countdownLeft, c.countdown);
        EXPECT_EQ(row.rewardState, c.stateAfter);
        EXPECT_EQ(look.title, c.title);
        EXPECT_EQ(look.rewardIcon, c.rewardIcon);
    }
    // Only the rows that are not over count as running; the blessing tells its uses instead of a reward.
    EventData notice = serverRow(kEventNotice, 0);
    EventData over = timedRow(3, 0);
    EventData blessing = clientRow(kEventBlessing, 0, -1, 50);
    EXPECT_FALSE(eventRowLook(notice, kNow).unfinished);
    // An over row carries both flags, so unfinished alone does not tell whether a row is still
    // running.
    EXPECT_TRUE(eventRowLook(over, kNow).unfinished && eventRowLook(over, kNow).over);
    const EventRowLook blessed = eventRowLook(blessing, kNow);
    EXPECT_TRUE(blessed.blessingCount);
    EXPECT_FALSE(blessed.rewardIcon);
}

// Fills the shared tables and player with just what buildEventRows needs for the client's own
// rows. Each test then changes the player and builds the list again.
class VillageEventClientRows : public VillageTest {
  protected:
    void SetUp() override {
        VillageTest::SetUp();
        putRow(0, SettingTemplate{.revieweventrewardruby = 50});
        // Three consecutive thresholds, so a single ofn value decides how many kingdom rows open:
        // 19 opens none and 22 opens all three.
        putFunctions({.kingdom_gold = 20, .kingdom_position = 21, .kingdom_bless = 22});
        // Level 12 is the mhlv that VillageTest::SetUp gives the player. The two must agree for
        // the fund row to find its 2400.
        putRow(12, LevelInfoTemplate{.lv = 12, .kingdomfund = 2400});
        putRow(0, VipInfoTemplate{.vipdegree = 0, .recoveryenergybykingdompotion = 30});
        ex_pUserGameInfo->ui.nsrt = static_cast<int32_t>(kNow + 4000);
        // One listed event, which takes index 0 in the built list and pushes the client's rows to
        // index 1 and up.
        ex_pUserEventList->events = {{.evn = 5, .evd = "Welcome", .rgt = 6, .rcnt = 10, .rtst = 1, .evpt = 2}};
    }
    // The event list is shared by the tests and is not the list that the base class empties, so it
    // has to be cleared here.
    void TearDown() override {
        ex_pUserEventList->events.clear();
        VillageTest::TearDown();
    }
    std::vector<EventData> rows(bool reviewFlag = false) const {
        return buildEventRows(*ex_pUserEventList, *ex_pUserGameInfo, *ex_pTemplateData, kNow, reviewFlag);
    }
};

TEST_F(VillageEventClientRows, TheClientRowsFollowThePlayerAndTheOpenFunctions) {
    xUserInfo& user = ex_pUserGameInfo->ui;
    // One below the lowest threshold: the listed event and the review row are all that may remain.
    user.ofn = 19;
    std::vector<EventData> below = rows(true);
    ASSERT_EQ(below.size(), 2u);
    EXPECT_EQ(below[0].listPosition, 0);
    EXPECT_EQ(below[0].description, "Welcome");
    EXPECT_EQ(below[1].clientKind, kEventReview);
    EXPECT_EQ(below[1].rewardState, kEventReady);
    EXPECT_EQ(below[1].rewardCount, 50);

    // Equal to the highest threshold, which shows that reaching the number is enough to open a
    // row.
    user.ofn = 22;
    // With rv set the review row goes away, so the four rows are the listed event and the three of
    // the kingdom.
    user.rv = 1;
    user.btkf = 1;
    user.kprt = static_cast<int32_t>(kNow);
    user.btgb = 0;
    user.rgbc = 4;
    const std::vector<EventData> open = rows();
    ASSERT_EQ(open.size(), 4u);
    const EventData& fund = open[1];
    const EventData& potion = open[2];
    const EventData& blessing = open[3];
    EXPECT_EQ(fund.clientKind, kEventKingdomFund);
    EXPECT_EQ(fund.rewardCount, 2400);
    EXPECT_EQ(fund.rewardState, kEventNotYet);
    EXPECT_EQ(fund.nextTime, user.nsrt);
    // The potion of this very second is not yet ready.
    EXPECT_EQ(potion.rewardState, kEventNotYet);
    // The builder leaves a potion with no time left in the not-yet state. It is eventRowLook that
    // turns it ready, as the "potion due now" case shows.
    EXPECT_EQ(potion.nextTime, kNow);
    EXPECT_EQ(potion.rewardCount, 30);
    EXPECT_EQ(blessing.rewardState, kEventReady);
    EXPECT_EQ(blessing.nextTime, -1);
    EXPECT_EQ(blessing.rewardCount, 4);
    // The client's rows all carry -1 for number and position, so only clientKind tells them apart.
    for (const EventData& row : open) {
        if (row.isClientRow()) {
            EXPECT_EQ(row.eventNo, -1);
            EXPECT_EQ(row.listPosition, -1);
        }
    }
    // Four rows to a page, rounded up: 8 rows fill two pages and a ninth starts a third. An empty
    // list still has one page.
    EXPECT_EQ(eventPageCount(0), 1);
    EXPECT_EQ(eventPageCount(8), 2);
    EXPECT_EQ(eventPageCount(9), 3);
}

TEST(VillageEventRules, TheNextPotionComesInTheDayAheadOrTheOneAfter) {
    // Resets at 5:00; potions at 12:00 of the day. Before noon the potion of today comes, after it tomorrow's.
    const int32_t nextReset = 10 * 86400 + 18000;
    // Taking the 18000 back off gives 864,000, a whole number of days, so the amounts added below
    // read as time into a day: 3600 is 1:00 and 50000 is shortly before 14:00.
    const int32_t dayStart = nextReset - 18000;
    EXPECT_EQ(rules::nextKingdomPotionTime(nextReset, 18000, 43200, dayStart - 86400 + 3600),
              nextReset - 86400 + 43200);
    EXPECT_EQ(rules::nextKingdomPotionTime(nextReset, 18000, 43200, dayStart - 86400 + 50000), nextReset + 43200);
}

TEST_F(VillageEventClientRows, RewardItemsTakeTheirNumbersAndHeroesJoinUnplaced) {
    // The item type picks the path through addItem: 12 gets a record of its own for each piece, 20
    // stacks, and 90 is refused with 0.
    putRow(10005, ItemTemplate{.itemno = 10005, .name = "Chain Mail", .itemtype = 12});
    putRow(20001, ItemTemplate{.itemno = 20001, .name = "Energy Potion", .itemtype = 20});
    putRow(90001, ItemTemplate{.itemno = 90001, .name = "Soul", .itemtype = 90});
    putRow(26, HeroTemplate{
                   .herono = 26, .name = "Yara", .initpower = 20, .initmagic = 15, .initspecial = 12, .inithp = 300});
    xUserGameInfo& player = *ex_pUserGameInfo;
    // An owner number is the item number times 1000 plus a serial, so 10005000 already holds
    // serial 0 of the mail.
    player.ownItems = {{.on = 10005000, .in = 10005, .cnt = 1}, {.on = 20001000, .in = 20001, .cnt = 4}};
    // Equipment takes the first free serials, one after the other.
    EXPECT_EQ(rules::addItem(player, *ex_pTemplateData, 10005, 1, rules::kEventAdding).on, 10005001);
    EXPECT_EQ(rules::addItem(player, *ex_pTemplateData, 10005, 1, rules::kEventAdding).on, 10005002);
    // A stack grows by what was given.
    EXPECT_EQ(rules::addItem(player, *ex_pTemplateData, 20001, 3, rules::kEventAdding).on, 20001000);
    EXPECT_EQ(player.getOwnItemAtOwnerItemNo(20001000)->cnt, 7);
    // Other types are not rewards of the event list.
    EXPECT_EQ(rules::addItem(player, *ex_pTemplateData, 90001, 1, rules::kEventAdding).on, 0);
    // Two records at the start and two new pieces of mail; the grown stack and the refused item
    // add none.
    ASSERT_EQ(player.ownItems.size(), 4u);
    EXPECT_TRUE(std::is_sorted(player.ownItems.begin(), player.ownItems.end(), xUserGameInfo::itemOwnCompare));

    const size_t heroes = player.ownHeroes.size();
    EXPECT_TRUE(rules::OwnHeroAdd(player, *ex_pTemplateData, 26));
    // No hero row 99 was put in the table, so the call must fail and, as the size check shows,
    // leave the list alone.
    EXPECT_FALSE(rules::OwnHeroAdd(player, *ex_pTemplateData, 99));
    ASSERT_EQ(player.ownHeroes.size(), heroes + 1);
    const xOwnHero& hero = player.ownHeroes.back();
    EXPECT_EQ(hero.hn, 26);
    EXPECT_EQ(hero.lv, 1);
    EXPECT_EQ(hero.hp, 300);
    EXPECT_EQ(hero.pwr, 20);
    EXPECT_EQ(hero.pos, kNoFormationPosition);

    // Gold is a wide sum; the others stay within 32 bits.
    player.ui.gd = 4'294'967'000;
    // The sum passes 4,294,967,295; an unsigned 32-bit field would wrap round to 704.
    EXPECT_TRUE(rules::addEventReward(player.ui, rules::kEventGold, 1000));
    EXPECT_EQ(player.ui.gd, 4'294'968'000);
    player.ui.rb = 2'147'483'000;
    // The plain sum would be 2,147,484,000, past the 32-bit maximum, so it stops at 2,147,483,647
    // and the call still succeeds.
    EXPECT_TRUE(rules::addEventReward(player.ui, rules::kEventRuby, 1000));
    EXPECT_EQ(player.ui.rb, 2'147'483'647);
    // Items are not a number on the player's record, so this call turns them down; addItem handles
    // them.
    EXPECT_FALSE(rules::addEventReward(player.ui, rules::kEventItem, 1));
}

}  // namespace
}  // namespace village::test
