// The end of a training on the ground alone: every hero with a place gains the experience (the hidden one
// too, unseen), a hero at the cap stays as it is, a gain across two levels shows the last one, and only the
// main hero's rise plays the player's level-up.
#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/SceneTable.h"
#include "WidgetFixture.h"
#include "building/BuildingScenes.h"
#include "building/armytrain/ArmyTrainRootLayer.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "engine/render/Label.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/RunningRootLayer.h"

namespace {

class BuildingArmyTrainScreen : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        building::registerScenes();
        client().setHeld(true);
        SettingTemplate setting;
        setting.maxherolevel = 4;
        putRow(0, setting);
        // Levels 1-4, each 100 long: the most a hero holds is 399.
        for (int lv = 1; lv <= 4; ++lv) {
            LevelInfoTemplate row;
            row.lv = lv;
            row.nextlvexp = 100;
            row.accruedexp = 100 * (lv - 1);
            putRow(lv, row);
        }
        for (int hn = 1; hn <= 4; ++hn) {
            HeroTemplate hero;
            hero.herono = hn;
            hero.imgpath1 = "Hero/hero_face_1.png";
            putRow(hn, hero);
        }
    }
    void TearDown() override {
        client().releaseAllRequestQueue();
        client().setHeld(false);
        WidgetTest::TearDown();
    }
    static XBaseHttpClientFile& client() { return *XBaseHttpClientFile::sharedHttpClientFile(); }
};

TEST_F(BuildingArmyTrainScreen, TheGainReachesEveryPlacedHeroAndOnlyTheMainHeroRaisesThePlayer) {
    struct Case {
        const char* name;
        int64_t mainXp;  // the main hero, party hero 0, starts at level 1 + mainXp / 100
        int mainLevelAfter;
        bool mainRises;
    };
    for (const Case& c : {Case{"the main hero climbs two levels", 30, 3, true},
                          Case{"the main hero at the cap, the second hero climbs", 399, 4, false}}) {
        SCOPED_TRACE(c.name);
        xUserGameInfo& player = *ex_pUserGameInfo;
        const auto mainLevel = static_cast<int32_t>(1 + c.mainXp / 100);
        player.ui.mhn = 1;
        player.ui.mhlv = mainLevel;
        player.ownHeroes = {{.hn = 1, .lv = mainLevel, .xp = c.mainXp, .pos = 0},
                            {.hn = 2, .lv = 2, .xp = 150, .pos = 1},
                            {.hn = 3, .lv = 1, .xp = 0, .pos = 9},
                            {.hn = 4, .lv = 1, .xp = 0, .pos = -1}};
        director().replaceScene(scenes::build(scenes::ArmyTrain{.fromScene = 38, .exp = 180}));
        run(0.5);
        ArmyTrainRootLayer* ground = runningRootLayer<ArmyTrainRootLayer>();
        ASSERT_NE(ground, nullptr);
        ASSERT_EQ(ground->partyCount(), 2);  // neither the hidden hero nor the unplaced one stands there

        ground->trainExpAdd();
        const std::vector<xOwnHero>& heroes = player.ownHeroes;
        EXPECT_EQ(heroes[0].xp, std::min<int64_t>(c.mainXp + 180, 399));
        EXPECT_EQ(heroes[0].lv, c.mainLevelAfter);
        EXPECT_EQ(player.ui.mhlv, c.mainLevelAfter);
        EXPECT_EQ(ground->isLevelUpPlaying(0), c.mainRises);
        EXPECT_EQ(ground->isUserLevelUpPlaying(), c.mainRises);
        EXPECT_EQ(ground->partyLevelLabel(0)->string(), std::to_string(c.mainLevelAfter));
        // 150 + 180 lies in level 4.
        EXPECT_EQ(heroes[1].lv, 4);
        EXPECT_TRUE(ground->isLevelUpPlaying(1));
        EXPECT_EQ(ground->partyLevelLabel(1)->string(), "4");
        EXPECT_TRUE(ground->isTraining()) << "touches rest while the lights play";
        EXPECT_EQ(heroes[2].xp, 180);
        EXPECT_EQ(heroes[2].lv, 2);
        EXPECT_EQ(heroes[3].xp, 0);

        run(6);
        EXPECT_FALSE(ground->isTraining());
        EXPECT_FALSE(ground->isLevelUpPlaying(0));
        EXPECT_FALSE(ground->isLevelUpPlaying(1));
        EXPECT_FALSE(ground->isUserLevelUpPlaying());
    }
}

}  // namespace
