// A journey to an achievement with the real client and a real local server: a hire meets the recruiter's first
// level, the village's castle carries the badge, the claim shows the popup and adds the rewards, a move row
// jumps to the pub, and the next login finds the level taken and the gold the screen showed.
#include "JourneyFixture.h"
#include "building/achievement/AchievementLayer.h"
#include "building/pub/PubRootLayer.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/xTemplateData.h"
#include "localserver/commands/AchievementCommands.h"
#include "network/XBaseNetwork.h"

namespace village::test {
namespace {

class BuildingAchievementJourney : public VillageJourneyFixture {};

TEST_F(BuildingAchievementJourney, AMetLevelIsClaimedFromTheBadgedCastleAndAMoveRowJumps) {
    start("achievement-player");
    editPlayer([](server::PlayerRecord& player) {
        player.game.ui.ofn = 9999;
        player.game.ui.mhlv = 9;  // the recruiter's second level opens, the level's kind not yet met
        server::advanceAchievement(player, server::kAchievementHires, 1);
    });
    ex_EnableAchievementReward = 0;
    logIn();
    VillageRootLayer* village = enterVillage();
    ASSERT_NE(village, nullptr);
    client().advance(0.5);
    EXPECT_EQ(ex_EnableAchievementReward, 1);
    ASSERT_NE(village->buildings().badge(VillageBuildings::Castle), nullptr);
    EXPECT_TRUE(village->buildings().badge(VillageBuildings::Castle)->isVisible());

    village->buildings().buildTouched(VillageBuildings::Castle);
    AchievementLayer* screen = client().waitForScreen<AchievementLayer>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return !screen->isListRequested(); }, kAnswerWait, "the list"));
    client().advance(0.3);
    ASSERT_FALSE(screen->rows().empty());
    const rules::AchievementData first = screen->rows().front();
    ASSERT_EQ(first.state, rules::AchievementState::RewardReady);
    EXPECT_EQ(first.kind, server::kAchievementHires);
    const AchievementTemplate& row = *ex_pTemplateData->find<AchievementTemplate>(first.kind, 1);

    const std::int64_t gold = ex_pUserGameInfo->ui.gd;
    ButtonSet::Button* claim = screen->rowButton(0);
    ASSERT_NE(claim, nullptr);
    tapNode(*claim->sprite());
    client().advance(0.3);
    ASSERT_NE(screen->completePopup(), nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + row.giftcnt1);
    client().advance(1.5);
    EXPECT_TRUE(client().tapLabel("OK"));
    client().advance(0.3);
    EXPECT_EQ(screen->completePopup(), nullptr);
    EXPECT_EQ(ex_EnableAchievementReward, 0);
    // The recruiter's next level runs, with its move to the pub.
    const auto next = std::find_if(screen->rows().begin(), screen->rows().end(),
                                   [](const rules::AchievementData& d) { return d.kind == server::kAchievementHires; });
    ASSERT_NE(next, screen->rows().end());
    EXPECT_EQ(next->state, rules::AchievementState::RunningWithMove);
    EXPECT_EQ(next->level, 1);
    ButtonSet::Button* move = screen->rowButton(static_cast<int>(next - screen->rows().begin()));
    ASSERT_NE(move, nullptr);
    const std::int64_t shownGold = ex_pUserGameInfo->ui.gd;
    tapNode(*move->sprite());
    ASSERT_NE(client().waitForScreen<PubRootLayer>(), nullptr);

    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, shownGold);
    editPlayer([](server::PlayerRecord& player) {
        ASSERT_EQ(player.serverOnly.achievements.achievements.size(), 2u);
        EXPECT_EQ(player.serverOnly.achievements.achievements[1].at, server::kAchievementHires);
        EXPECT_EQ(player.serverOnly.achievements.achievements[1].tgll, 1);
    });
}

}  // namespace
}  // namespace village::test
