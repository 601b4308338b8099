// The exploration map as a player plays it, against the local server: the veteran leaves the shipyard for the
// map, sends a hero to a ruin at grade 2 while the answer is slow (the ship loops over the ruin meanwhile),
// reads the result, and ends the ruin's wait for ruby. It ends by logging in again to the same ruins, fuel,
// hero and purses.
#include "Common/scenes/AirshipArgs.h"
#include "JourneyFixture.h"
#include "airships/AirshipShipyardRootLayer.h"
#include "airships/ExploreResultLayer.h"
#include "airships/ExploreRootLayer.h"
#include "airships/ExploreSelectLayer.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/animation/AnimationNode.h"
#include "localserver/TestControls.h"
#include "localserver/accounts/StartingAccounts.h"
#include "network/ServerClock.h"

namespace airships::test {
namespace {

class AirshipsExploreJourney : public village::test::VillageJourneyFixture {
  protected:
    void SetUp() override {
        VillageJourneyFixture::SetUp();
        ex_nExploreHeroNo = 0;
    }
    static std::string text(std::string_view key) { return ex_pLanguageDic->text(key); }

    // The map as the shipyard's explore button opens it.
    ExploreRootLayer* openMap() {
        eng::Director::instance().replaceScene(scenes::build(scenes::Shipyard{.fromVillage = false, .fromMap = false}),
                                               0.2);
        AirshipShipyardRootLayer* yard = client().waitForScreen<AirshipShipyardRootLayer>();
        if (yard == nullptr || !press(yard->button(AirshipShipyardRootLayer::kExploreTag))) {
            return nullptr;
        }
        ExploreRootLayer* map = client().waitForScreen<ExploreRootLayer>();
        if (map != nullptr) {
            client().waitUntil([&] { return map->IsTouchEnable(); }, 10, "the map open to touches");
        }
        return map;
    }
    bool press(ButtonSet::Button* button) {
        if (button == nullptr || !button->isVisible()) {
            return false;
        }
        tapNode(*button->sprite());
        client().advance(0.3);
        return true;
    }
};

TEST_F(AirshipsExploreJourney, AHeroExploresAtGradeTwoUnderASlowAnswerAndTheRuinsWaitEndsForRuby) {
    start(std::string(server::kVeteranMemberId));
    editPlayer([](server::PlayerRecord& player) {
        player.game.openedRuins = {{.rn = 1, .lv = 1, .ert = 0}};
        player.game.ui.rafc = 5;
        player.game.ui.furt = 0;
    });
    logIn();
    ExploreRootLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->fuelCount()->string(), "5");
    const int32_t ruby = ex_pUserGameInfo->ui.rb;
    const int64_t gold = ex_pUserGameInfo->ui.gd;

    // No hero went before: the hero page comes first, then the grade page for grade 2.
    ASSERT_TRUE(press(map->button(ExploreRootLayer::kRuinTag + 1)));
    ExploreSelectLayer& select = map->selectLayer();
    ASSERT_TRUE(select.isOpen());
    ASSERT_TRUE(select.heroPage()->isShown());
    const int32_t hero = select.heroPage()->markedHero();
    ASSERT_GT(hero, 20);
    const int64_t experience = ex_pUserGameInfo->getOwnHeroAtHeroNo(hero)->xp;
    ASSERT_TRUE(client().tapLabel(text("common_112")));
    ASSERT_TRUE(select.infoPage()->isShown());
    ASSERT_TRUE(press(select.infoPage()->buttons().find(ExploreSelectInfoLayer::kGradeTag)));
    ASSERT_TRUE(select.gradePage()->isShown());
    ASSERT_TRUE(press(select.gradePage()->buttons().find(3)));
    ASSERT_TRUE(client().tapLabel(text("common_000")));
    const int32_t price = ex_pTemplateData->setting().exploredegree3costruby;
    EXPECT_EQ(select.infoPage()->getNeedRubyCnt(), price);

    // A slow answer: the ship loops over the ruin, and the map takes no touch.
    game().controls().addFault({.kind = server::Fault::Kind::Delay, .value = 3000, .command = 6004});
    ASSERT_TRUE(press(select.infoPage()->buttons().find(ExploreSelectInfoLayer::kExploreTag)));
    EXPECT_FALSE(select.isOpen());
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, ruby - price);
    EXPECT_EQ(map->fuelCount()->string(), "4");
    client().advance(2);
    EXPECT_TRUE(map->isExploring());
    EXPECT_FALSE(map->IsTouchEnable());
    ASSERT_TRUE(client().waitUntil([&] { return map->resultLayer().isOpen(); }, village::test::kAnswerWait,
                                   "the exploration's result"));
    EXPECT_EQ(ex_nExploreHeroNo, hero);
    EXPECT_GT(ex_pUserGameInfo->ui.gd, gold);
    EXPECT_GT(ex_pUserGameInfo->getOwnHeroAtHeroNo(hero)->xp, experience);
    ASSERT_TRUE(client().tapLabel(text("common_000")));
    EXPECT_FALSE(map->resultLayer().isOpen());

    // The ruin rests now; its wait ends for ruby and it may be explored at once.
    const xOpendRuinsData* ruin = ex_pUserGameInfo->getOpenRuinsDataAtIndex(1);
    ASSERT_NE(ruin, nullptr);
    EXPECT_GT(ruin->ert, time_error_adjustment());
    const int32_t before = ex_pUserGameInfo->ui.rb;
    ASSERT_TRUE(press(map->button(ExploreRootLayer::kRuinTag + 1)));
    ASSERT_TRUE(map->messages().isOpen());
    ASSERT_TRUE(client().tapLabel(text("common_000")));
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, before - ex_pTemplateData->setting().ruinswaittimeresetruby);
    EXPECT_EQ(ex_pUserGameInfo->getOpenRuinsDataAtIndex(1)->ert, 0);

    ASSERT_TRUE(settle());
    const xUserGameInfo held = *ex_pUserGameInfo;
    logIn();
    const xUserGameInfo& again = *ex_pUserGameInfo;
    EXPECT_EQ(again.ui.rb, held.ui.rb);
    EXPECT_EQ(again.ui.gd, held.ui.gd);
    EXPECT_EQ(again.ui.rafc, held.ui.rafc);
    EXPECT_EQ(again.ui.furt, held.ui.furt);
    ASSERT_EQ(again.openedRuins.size(), held.openedRuins.size());
    EXPECT_EQ(again.openedRuins[0].ert, 0);
    EXPECT_EQ(again.getOwnHeroAtHeroNo(hero)->xp, held.getOwnHeroAtHeroNo(hero)->xp);
}

}  // namespace
}  // namespace airships::test
