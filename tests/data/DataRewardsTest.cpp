// The reward rules of battles and harvests: items into the owned items, experience and level rises for
// the heroes of the formation.
#include <memory>

#include <gtest/gtest.h>

#include "data/rules/Rewards.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace {

class DataRewards : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = ex_pTemplateData;
        ex_pTemplateData = store_.get();
        // Levels 1 to 4 need 100, 200, 300 and 400; the highest level is 4.
        std::int64_t accrued = 0;
        for (int level = 1; level <= 4; ++level) {
            LevelInfoTemplate row;
            row.lv = level;
            row.accruedexp = accrued;
            row.nextlvexp = 100 * level;
            accrued += row.nextlvexp;
            put(level, row);
        }
        SettingTemplate setting;
        setting.maxherolevel = 4;
        put(0, setting);
        player_.ui.mhn = 3;
        player_.ownHeroes = {{.hn = 3, .lv = 1, .xp = 50, .pos = 0},
                             {.hn = 21, .lv = 2, .xp = 150, .pos = 1},
                             {.hn = 22, .lv = 1, .xp = 0, .pos = kNoFormationPosition}};
    }
    void TearDown() override { ex_pTemplateData = previous_; }

    template <typename Row>
    void put(std::int64_t number, Row row) {
        store_->block<Row>().put(tables::positionOf(Row::kTable, number), std::make_unique<Row>(row));
    }

    std::unique_ptr<xTemplateData> store_ = std::make_unique<xTemplateData>();
    xTemplateData* previous_ = nullptr;
    xUserGameInfo player_;
};

TEST_F(DataRewards, TheFormationGainsExperienceAndClimbsTheLevelsItReached) {
    rules::gainPartyExperience(player_, 300);
    // 350 lies in level 3 (300 to 600); 450 likewise; the hero without a place gains nothing.
    EXPECT_EQ(player_.ownHeroes[0].xp, 350);
    EXPECT_EQ(player_.ownHeroes[0].lv, 3);
    EXPECT_EQ(player_.ownHeroes[1].xp, 450);
    EXPECT_EQ(player_.ownHeroes[1].lv, 3);
    EXPECT_EQ(player_.ownHeroes[2].xp, 0);
    EXPECT_EQ(player_.ownHeroes[2].lv, 1);
    // The main hero's level is the player level.
    EXPECT_EQ(player_.ui.mhlv, 3);
}

TEST_F(DataRewards, ExperienceStopsAtTheMostAHeroMayHold) {
    rules::gainPartyExperience(player_, 5000);
    // Level 4 ends at 1000: the cap is 999, the last level row reached is 4.
    EXPECT_EQ(player_.ownHeroes[0].xp, 999);
    EXPECT_EQ(player_.ownHeroes[0].lv, 4);
    EXPECT_EQ(player_.ui.mhlv, 4);
}

TEST_F(DataRewards, AnOwnedItemGrowsAndANewOneIsAddedWithItsStonesOnlyWhenAsked) {
    player_.ownItems = {{.on = 20072001, .in = 20072, .cnt = 3}};
    const xOwnItem same{.on = 20072001, .in = 20072, .cnt = 2};
    const xOwnItem stone{.on = 30010002, .in = 30010, .cnt = 1, .de = 2, .dslv = 3, .dsp1t = 4, .dsp1v = 50};
    const xOwnItem none{.on = 0, .in = 20072, .cnt = 9};
    rules::receiveRewardItem(player_, same, false);
    rules::receiveRewardItem(player_, stone, false);
    rules::receiveRewardItem(player_, none, true);
    ASSERT_EQ(player_.ownItems.size(), 2u);
    EXPECT_EQ(player_.ownItems[0].cnt, 5);
    EXPECT_EQ(player_.ownItems[1].de, 2);
    EXPECT_EQ(player_.ownItems[1].dslv, 0);

    player_.ownItems.pop_back();
    rules::receiveRewardItem(player_, stone, true);
    EXPECT_EQ(player_.ownItems[1].dslv, 3);
    EXPECT_EQ(player_.ownItems[1].dsp1v, 50);
}

}  // namespace
