// The local server's achievements packet by packet: the list in ascending kind with the level's kind caught
// up, hires counting towards their kind and raising "ear", and a claim checked against the server's own
// progress and table, then applied once with the client's rule.
#include <gtest/gtest.h>

#include "data/protocol/AchievementCommands.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/xTemplateData.h"
#include "localserver/commands/AchievementCommands.h"
#include "support/ServerSessionFixture.h"

namespace {

class BuildingAchievementCommands : public testing_support::ServerSessionFixture {
  protected:
    BuildingAchievementCommands() : ServerSessionFixture("achievement-member", "Ada") {}

    std::string claim(const AchievementTemplate& row, int count1) {
        return R"({"at":)" + std::to_string(row.achievementtype) + R"(,"lv":)" + std::to_string(row.achievementlv) +
               R"(,"gt1":)" + std::to_string(row.gifttype1) + R"(,"cnt1":)" + std::to_string(count1) + R"(,"gt2":)" +
               std::to_string(row.gifttype2) + R"(,"cnt2":)" + std::to_string(row.giftcnt2) + "}";
    }
};

TEST_F(BuildingAchievementCommands, HiresCountAndAMetLevelIsClaimedOnceForItsOwnRewards) {
    edit([](server::PlayerRecord& player) {
        player.game.ui.mhlv = 12;
        server::advanceAchievement(player, 5, 1);
        server::advanceAchievement(player, server::kAchievementHires, 1);
    });
    const JsonDocument list = send(8011, "null");
    ASSERT_EQ(rc(list), 0);
    // Ascending kind, the level's kind at the main hero's level.
    ASSERT_EQ(rd(list).size(), 3u);
    EXPECT_EQ(rd(list).at(0)["at"].toInt32(), server::kAchievementLevel);
    EXPECT_EQ(rd(list).at(0)["pn"].toInt32(), 12);
    EXPECT_EQ(rd(list).at(1)["at"].toInt32(), server::kAchievementHires);
    EXPECT_EQ(rd(list).at(2)["at"].toInt32(), 5);
    // The first hire meets the recruiter's first level (target 1): every answer says a reward waits.
    EXPECT_EQ(list.root()["ear"].toInt32(), 1);

    const AchievementTemplate& row = *server_->templates().find<AchievementTemplate>(server::kAchievementHires, 1);
    std::int64_t gold = 0;
    edit([&](server::PlayerRecord& player) { gold = player.game.ui.gd; });
    EXPECT_EQ(rc(send(8012, claim(row, row.giftcnt1 + 1))), protocol::kRcAchievementRewards);
    const JsonDocument taken = send(8012, claim(row, row.giftcnt1));
    ASSERT_EQ(rc(taken), 0);
    EXPECT_EQ(rd(taken)["tgll"].toInt32(), 1);
    edit([&](server::PlayerRecord& player) { EXPECT_EQ(player.game.ui.gd, gold + row.giftcnt1); });
    // The same level again is gone; the next is not reached yet.
    EXPECT_EQ(rc(send(8012, claim(row, row.giftcnt1))), protocol::kRcAchievementLevel);
    const AchievementTemplate& next = *server_->templates().find<AchievementTemplate>(server::kAchievementHires, 2);
    EXPECT_EQ(rc(send(8012, claim(next, next.giftcnt1))), protocol::kRcAchievementNotReached);
}

}  // namespace
