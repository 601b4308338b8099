// The achievement rows over a small table of their own: which kinds are listed at a level, in which state, in
// which order, the gauge's percentage, and what a claim changes.
#include <memory>

#include <gtest/gtest.h>

#include "data/rules/Achievements.h"
#include "data/rules/Deliveries.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/xTemplateData.h"
#include "support/TableRows.h"

namespace {

using rules::AchievementState;
using testing_support::putRow;

// The rules are run against this fixture's own small table and progress list, so no expected row
// depends on the game's real data. The table is handed to achievementRows directly and is also set
// as the global ex_pTemplateData for the length of a test.
class BuildingAchievementRules : public ::testing::Test {
  protected:
    // The old global pointer is kept before it is replaced, and TearDown puts it back. Without
    // that the global would still point into store_ after the fixture has freed it.
    void SetUp() override {
        previous_ = ex_pTemplateData;
        ex_pTemplateData = store_.get();
        // Kind 1: three levels with no move, kind 2: two levels opening at 1 and 30 with a move, kind 4: one
        // level opening at 50. Targets 10 a level.
        level(1, 1, 0, 1);
        level(1, 2, 0, 1);
        level(1, 3, 0, 1);
        level(2, 1, 32, 1);
        level(2, 2, 32, 30);
        level(4, 1, 33, 50);
    }
    void TearDown() override { ex_pTemplateData = previous_; }
    // Adds one level of a kind and sets the kind's highest level to it. The last call for a kind
    // decides the maximum, so levels must be added in ascending order: adding 1, 2, 3 for kind 1
    // leaves 3, while ending on 2 would make level 3 unreachable. The target is 10 times the
    // level, so level 2 needs a progress of 20.
    void level(int kind, int lv, int scene, int openLevel) {
        putRow(kind, lv,
               AchievementTemplate{.achievementtype = kind,
                                   .achievementlv = lv,
                                   .sceneno = scene,
                                   .mainherolv = openLevel,
                                   .target = 10 * lv,
                                   .gifttype1 = 6,
                                   .giftcnt1 = 1000,
                                   .gifttype2 = 1,
                                   .giftcnt2 = 5});
        store_->achievementLevelMax[static_cast<size_t>(kind)] = lv;
    }
    // The records replace whatever an earlier call left in progress_, so each case starts from
    // exactly its own list.
    rules::AchievementRows rows(std::vector<xAchievement> records, int userLevel) {
        progress_.achievements = std::move(records);
        return rules::achievementRows(progress_, *store_, userLevel);
    }

    std::unique_ptr<xTemplateData> store_ = std::make_unique<xTemplateData>();
    xTemplateData* previous_ = nullptr;
    xAchievementList progress_;
};

// One expected row, cut down to what the cases check. The listIndex is the position of the kind's
// record in the progress list, not in the drawn rows, and is -1 for a kind with no record.
struct Listed {
    int kind;
    int listIndex;
    AchievementState state;
    bool operator==(const Listed&) const = default;
};

// Keeps the order of the rows, so comparing the two vectors checks the sorting as well as the
// content.
std::vector<Listed> listed(const rules::AchievementRows& rows) {
    std::vector<Listed> out;
    for (const rules::AchievementData& row : rows.rows) {
        out.push_back({row.kind, row.listIndex, row.state});
    }
    return out;
}

TEST_F(BuildingAchievementRules, TheRowsFollowTheProgressTheLevelAndTheTable) {
    struct Case {
        const char* what;
        std::vector<xAchievement> records;
        int userLevel;
        std::vector<Listed> expected;
        int ready;
    };
    // A record's tgll is the number of levels taken, so the level in play is tgll + 1. With pn 19
    // and tgll 1, kind 1 is on level 2 with target 20 and still runs; with tgll 3 it has reached
    // its maximum and is finished. Kind 2 with tgll 1 is on level 2, which opens at 30, so a
    // player of level 10 does not see it. Ready rows come first, then rows with a move, then plain
    // running ones, then finished ones.
    const std::vector<Case> cases{
        {"no progress: every opened kind runs, also one with a move",
         {},
         1,
         {{1, -1, AchievementState::Running}, {2, -1, AchievementState::Running}},
         0},
        {"no progress at level 50: the third kind opens",
         {},
         50,
         {{1, -1, AchievementState::Running}, {2, -1, AchievementState::Running}, {4, -1, AchievementState::Running}},
         0},
        {"a met goal is ready and comes first; a kind without a record after the list still shows, with its move",
         {{.at = 1, .pn = 10, .tgll = 0}},
         1,
         {{1, 0, AchievementState::RewardReady}, {2, -1, AchievementState::RunningWithMove}},
         1},
        {"every level taken: finished, last",
         {{.at = 1, .pn = 99, .tgll = 3}, {.at = 2, .pn = 5, .tgll = 0}},
         1,
         {{2, 1, AchievementState::RunningWithMove}, {1, 0, AchievementState::Finished}},
         0},
        {"a next level above the player's level is not listed, though it has progress",
         {{.at = 2, .pn = 50, .tgll = 1}},
         10,
         {{1, -1, AchievementState::Running}},
         0},
        {"one short of the target still runs",
         {{.at = 1, .pn = 19, .tgll = 1}},
         1,
         {{2, -1, AchievementState::RunningWithMove}, {1, 0, AchievementState::Running}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const rules::AchievementRows result = rows(c.records, c.userLevel);
        EXPECT_EQ(listed(result), c.expected);
        EXPECT_EQ(result.readyCount, c.ready);
    }
}

// The quotient is cut, not rounded, and stops at 100: 7 of 30 is 23.3 and gives 23, and 25 of 10
// would be 250 but gives 100.
TEST_F(BuildingAchievementRules, TheGaugeIsAWholeCappedPercentage) {
    EXPECT_EQ(rules::achievementPercentage(0, 10), 0);
    EXPECT_EQ(rules::achievementPercentage(7, 30), 23);
    // Exact where a floating-point quotient falls just short of the whole number, or just past it.
    EXPECT_EQ(rules::achievementPercentage(29, 100), 29);
    EXPECT_EQ(rules::achievementPercentage(53, 100), 53);
    // 2000000000 times 100 does not fit in 32 bits, so this fails if the multiplication is done in
    // int. The true value is 95.2.
    EXPECT_EQ(rules::achievementPercentage(2000000000, 2100000000), 95);
    EXPECT_EQ(rules::achievementPercentage(10, 10), 100);
    EXPECT_EQ(rules::achievementPercentage(25, 10), 100);
}

TEST_F(BuildingAchievementRules, AClaimAddsTheAmountRewardsAndTakesTheLevel) {
    xUserGameInfo player;
    // 2 to the power of 33 is 8589934592, more than 32 bits hold, so a sum that passes through a
    // 32-bit value would lose it.
    player.ui.gd = int64_t{1} << 33;
    progress_.achievements = {{.at = 1, .pn = 10, .tgll = 0}};
    // A copy, so that the changed amount below does not reach the table.
    AchievementTemplate row = *store_->find<AchievementTemplate>(1, 1);
    row.giftcnt1 = 2000000000;
    rules::claimAchievement(player, progress_, row);
    // Gold keeps its high word; an item reward (type 1) is the server's and changes nothing here.
    EXPECT_EQ(player.ui.gd, (int64_t{1} << 33) + 2000000000);
    EXPECT_EQ(progress_.achievements[0].tgll, 1);
    EXPECT_TRUE(player.ownItems.empty());
}

// The claim itself leaves these two kinds untouched but still takes the level. The server gets the
// full reward by running the same claim and then applyServerAchievementRewards.
TEST_F(BuildingAchievementRules, RewardsOutsideTheAmountKindsAreTheServersAlone) {
    AchievementTemplate row = *store_->find<AchievementTemplate>(1, 1);
    row.gifttype1 = rules::kGiftDivineStones;
    row.giftcnt1 = 5;
    row.gifttype2 = rules::kGiftSoulStones;
    row.giftcnt2 = 7;
    xUserGameInfo client;
    progress_.achievements = {{.at = 1, .pn = 10, .tgll = 0}};
    rules::claimAchievement(client, progress_, row);
    EXPECT_EQ(client.ui.sps, 0);
    EXPECT_EQ(client.ui.ssc, 0);
    EXPECT_EQ(progress_.achievements[0].tgll, 1);

    xUserGameInfo server;
    rules::claimAchievement(server, progress_, row);
    rules::applyServerAchievementRewards(server, row);
    EXPECT_EQ(server.ui.sps, 5);
    EXPECT_EQ(server.ui.ssc, 7);
    // The amount kinds were the client's own, and are not added twice.
    row.gifttype1 = rules::kGiftRuby;
    // Cleared so that any ruby added by the next call would show.
    server.ui.rb = 0;
    // Only the second reward is added on this call. The function does not remember the earlier
    // one, so the 7 from before becomes 14; calling it once for each claim is up to the caller.
    rules::applyServerAchievementRewards(server, row);
    EXPECT_EQ(server.ui.rb, 0);
    EXPECT_EQ(server.ui.ssc, 14);
}

}  // namespace
