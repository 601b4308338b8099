// The view of another player's heroes on the screen itself, with the 5007 answer handed over: a fixture
// player's full heroes as the local server lists them, the slots' locks and texts, the pet and divine-beast
// tabs, an empty and a long list, and the way back by the opener's number.
#include <string>

#include "FriendScreenFixture.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "friend/FriendDetailInfoRootLayer.h"
#include "localserver/Json.h"
#include "localserver/others/Fixtures.h"
#include "localserver/others/OtherPlayers.h"
#include "network/http/HttpPacket.h"
#include "support/HandedAnswer.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"

namespace friends::test {
namespace {

class FriendDetailScreen : public FriendScreenTest {
  protected:
    FriendDetailInfoRootLayer* openDetail(scenes::FriendDetail args) {
        return openScreen<FriendDetailInfoRootLayer>(scenes::build(args));
    }
    // Answers the screen's request with the heroes and lets the layout run, and the loading look end on its
    // next quarter turn.
    void answer(FriendDetailInfoRootLayer& screen, const std::string& rd) {
        EXPECT_TRUE(queued(FriendDetailInfoRootLayer::kRequestTag));
        client().releaseAllRequestQueue();
        HttpResponsePacket packet = testing_support::handedAnswer(FriendDetailInfoRootLayer::kRequestTag, 5007, rd);
        screen.onHttpRequestCompleted(&client(), &packet);
        run(0.7);
    }
    // A fixture player's heroes as the local server answers them.
    static std::string fixtureHeroes(const char* memberId) {
        const server::others::Fixtures fixtures = server::others::Fixtures::build(*ex_pTemplateData);
        const server::JsonPtr list = server::others::heroListAnswer(fixtures.byMemberId(memberId)->records);
        return server::printJson(list.get());
    }
    static std::string hero(int hn, int lv, const std::string& more = "") {
        return R"({"hn":)" + std::to_string(hn) + R"(,"lv":)" + std::to_string(lv) + more + "}";
    }
    static std::string text(const char* key) { return ex_pLanguageDic->text(key); }
};

TEST_F(FriendDetailScreen, AFixturesHeroesShowHeroByHeroWithTheOwnersNameAndRank) {
    FriendDetailInfoRootLayer* screen =
        openDetail({.fromScene = 61, .userNo = 900004, .nickname = "Rowan", .arenaRank = 5001});
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isReady());
    EXPECT_EQ(screen->rankLabel()->string(), support::formatText(text("frienddetailinfoscene_000"), 2, 1));
    answer(*screen, fixtureHeroes("fx-rowan"));
    ASSERT_TRUE(screen->isReady());
    EXPECT_EQ(screen->portraitCount(), 6);
    EXPECT_EQ(screen->heroTitle()->string(), "Rowan");  // the main hero by the owner's name
    EXPECT_EQ(screen->currentTab(), FriendDetailInfoRootLayer::kEquipTab);
    EXPECT_FALSE(screen->titleLine()->string().empty());  // the helmet's name
    EXPECT_NE(screen->titleLine()->string(), text("common_131"));
    screen->characterImageTouched(1);
    EXPECT_EQ(screen->currentHero(), 1);
    EXPECT_NE(screen->heroTitle()->string(), "Rowan");  // "Lv.%d %s" with the table's name
    // Every tab of a hired hero, then the pet, which only the first hero carries.
    for (int tab : {1, 2, 3, 0}) {
        screen->tabTouched(tab);
        EXPECT_EQ(screen->currentTab(), tab);
    }
    screen->petButtonTouched();
    EXPECT_EQ(screen->currentTab(), FriendDetailInfoRootLayer::kEquipTab);
    screen->characterImageTouched(0);
    screen->petButtonTouched();
    EXPECT_EQ(screen->currentTab(), FriendDetailInfoRootLayer::kPetTab);
    EXPECT_FALSE(screen->titleLine()->string().empty());  // the pet's name
    // The properties in white, the skill in yellow below them.
    EXPECT_FALSE(screen->detailLine(0)->string().empty());
    EXPECT_EQ(screen->detailLine(0)->color(), eng::Color3B::kWhite);
    EXPECT_EQ(screen->detailLine(1)->color(), (eng::Color3B{240, 200, 0}));
    // A portrait leaves the pet tab for the equipment tab.
    screen->characterImageTouched(0);
    EXPECT_EQ(screen->currentTab(), FriendDetailInfoRootLayer::kEquipTab);
    screen->divineBeastButtonTouched();
    EXPECT_EQ(screen->currentTab(), FriendDetailInfoRootLayer::kBeastTab);
    EXPECT_FALSE(screen->button(FriendDetailInfoRootLayer::kPetTag)->isVisible());  // the pet stays off this tab
    run(0.5);
    EXPECT_FALSE(screen->button(FriendDetailInfoRootLayer::kPetTag)->isVisible());
}

TEST_F(FriendDetailScreen, LocksAndLightsFollowTheHeroAndTheOwnersProgress) {
    FriendDetailInfoRootLayer* screen = openDetail({.fromScene = 26, .userNo = 5, .nickname = "Kit"});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->rankLabel()->string(), "");
    const int stoneLevel = ex_pTemplateData->setting().fstdstoneslotopenmainherolv;
    answer(*screen, "[" +
                        hero(1, stoneLevel,
                             R"(,"lcudn":11200,"pel":6,"sel":5,"mel":0,"hel":1,"ds1lv":4,)"
                             R"("ds1p1t":7,"ds1p1v":8,"ds2lv":1)") +
                        "," + hero(21, 10) + "]");
    ASSERT_TRUE(screen->isReady());
    screen->tabTouched(FriendDetailInfoRootLayer::kStoneTab);
    EXPECT_TRUE(screen->isStoneSlotLocked(0));   // the main hero's level equals the setting
    EXPECT_FALSE(screen->isStoneSlotLocked(1));  // 11200 passes the first floor
    EXPECT_TRUE(screen->isStoneSlotLocked(2));
    EXPECT_EQ(screen->titleLine()->string(), text("common_080"));
    screen->heroDragonStoneToggleTouched(1);
    EXPECT_EQ(screen->secondLine()->string(), support::formatText(text("common_115"), 1));
    screen->tabTouched(FriendDetailInfoRootLayer::kEmblemTab);
    EXPECT_EQ(screen->emblemLightsShown(0), 1);  // level 6: one light of the second column
    EXPECT_EQ(screen->emblemLightsShown(1), 5);
    EXPECT_EQ(screen->emblemLightsShown(2), 0);
    EXPECT_EQ(screen->titleLine()->string(), support::formatText(text("frienddetailinfoscene_002"), 6));
    // A hero of level 10 has its first soul slot open only (the sample's slot table opens it at 10).
    screen->characterImageTouched(1);
    screen->tabTouched(FriendDetailInfoRootLayer::kSoulTab);
    EXPECT_FALSE(screen->isSoulSlotLocked(0));
    EXPECT_TRUE(screen->isSoulSlotLocked(7));
    EXPECT_EQ(screen->titleLine()->string(), text("common_080"));
    EXPECT_EQ(screen->secondLine()->string(), text("frienddetailinfoscene_010"));
    // No pet and no beast: neither tab opens.
    screen->tabTouched(FriendDetailInfoRootLayer::kEquipTab);
    screen->petButtonTouched();
    screen->divineBeastButtonTouched();
    EXPECT_EQ(screen->currentTab(), FriendDetailInfoRootLayer::kEquipTab);
}

TEST_F(FriendDetailScreen, AnEmptyListShowsNoHeroAndALongOneEightPortraits) {
    FriendDetailInfoRootLayer* screen = openDetail({.fromScene = 33, .userNo = 5, .nickname = "Kit", .arenaRank = 1});
    ASSERT_NE(screen, nullptr);
    answer(*screen, "[]");
    ASSERT_TRUE(screen->isReady());
    EXPECT_EQ(screen->portraitCount(), 0);
    EXPECT_EQ(screen->heroTitle()->string(), "");
    screen->tabTouched(FriendDetailInfoRootLayer::kSoulTab);
    screen->characterImageTouched(0);
    screen->petButtonTouched();
    EXPECT_EQ(screen->currentTab(), FriendDetailInfoRootLayer::kEquipTab);
    std::string nine = "[";
    for (int n = 0; n < 9; ++n) {
        nine += (n ? "," : "") + hero(21 + n, 10 + n);
    }
    screen = openDetail({.fromScene = 33, .userNo = 5, .nickname = "Kit"});
    ASSERT_NE(screen, nullptr);
    answer(*screen, nine + "]");
    EXPECT_EQ(screen->heroCount(), 9u);
    EXPECT_EQ(screen->portraitCount(), 8);
    screen->characterImageTouched(8);
    EXPECT_EQ(screen->currentHero(), 0);
}

TEST_F(FriendDetailScreen, TheLoadingLookHoldsTouchesUntilAQuarterTurnAfterTheLayoutAndTurnsOnBehindAnError) {
    FriendDetailInfoRootLayer* screen = openDetail({.fromScene = 33, .userNo = 5, .nickname = "Kit"});
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isLoading());
    ASSERT_NE(testing_support::findSprite(*director().runningScene(), "Game/loading_progress_circle.png"), nullptr);
    // The close waits for the heroes.
    testing_support::pressButton(*screen->button(FriendDetailInfoRootLayer::kCloseTag));
    run(0.5);
    EXPECT_EQ(runningRootLayer<FriendDetailInfoRootLayer>(), screen);
    answer(*screen, "[" + hero(1, 5) + "]");
    EXPECT_TRUE(screen->isReady());
    EXPECT_FALSE(screen->isLoading());

    // A refused request: the error message over the circle, which goes on turning, and no touch gets through.
    screen = openDetail({.fromScene = 33, .userNo = 5, .nickname = "Kit"});
    ASSERT_NE(screen, nullptr);
    client().releaseAllRequestQueue();
    HttpResponsePacket packet = testing_support::handedAnswer(FriendDetailInfoRootLayer::kRequestTag, 5007, "[]");
    packet.body.replace(packet.body.find(R"("rc":0)"), 6, R"("rc":99)");
    screen->onHttpRequestCompleted(&client(), &packet);
    run(2.0);
    EXPECT_TRUE(screen->messages().isOpen());
    EXPECT_FALSE(screen->isReady());
    EXPECT_TRUE(screen->isLoading());
}

TEST_F(FriendDetailScreen, APortraitPlaysNoSoundAndAnEquipmentSlotItsClick) {
    FriendDetailInfoRootLayer* screen = openDetail({.fromScene = 33, .userNo = 900004, .nickname = "Rowan"});
    ASSERT_NE(screen, nullptr);
    answer(*screen, fixtureHeroes("fx-rowan"));
    audio.effects.clear();
    testing_support::pressButton(*screen->button(FriendDetailInfoRootLayer::kFirstPortraitTag + 1));
    EXPECT_EQ(screen->currentHero(), 1);
    EXPECT_TRUE(audio.effects.empty());
    // The portrait silenced the first slot's click; the next slot clicks.
    testing_support::pressButton(*screen->button(FriendDetailInfoRootLayer::kFirstEquipTag + 2));
    ASSERT_EQ(audio.effects.size(), 1u);
    EXPECT_NE(audio.effects[0].find("item_click"), std::string::npos);
}

TEST_F(FriendDetailScreen, TheCloseGoesBackByTheOpenersNumber) {
    struct Case {
        int32_t from;
        Scene back;
    } cases[] = {{26, Scene::Explore},        {33, Scene::Stadium},     {38, Scene::ArmyTrain},
                 {42, Scene::StadiumRanking}, {61, Scene::GuildMember}, {62, Scene::GuildMember},
                 {77, Scene::HeavenExplore}};
    for (const Case& c : cases) {
        FriendDetailInfoRootLayer* screen = openDetail({.fromScene = c.from, .userNo = 5, .nickname = "Kit"});
        ASSERT_NE(screen, nullptr);
        answer(*screen, "[" + hero(1, 5) + "]");
        testing_support::pressButton(*screen->button(FriendDetailInfoRootLayer::kCloseTag));
        run(0.5);
        EXPECT_EQ(runningScene(), c.back) << c.from;
    }
    // Ruin help pushed its record first: the close pops it.
    XBaseSceneManager::create()->stackPush(scenes::stackRecord(scenes::FriendList{}));
    FriendDetailInfoRootLayer* screen = openDetail({.fromScene = 88, .userNo = 5, .nickname = "Kit"});
    ASSERT_NE(screen, nullptr);
    answer(*screen, "[" + hero(1, 5) + "]");
    testing_support::pressButton(*screen->button(FriendDetailInfoRootLayer::kCloseTag));
    run(0.5);
    EXPECT_EQ(runningScene(), Scene::Friends);
    EXPECT_EQ(XBaseSceneManager::create()->count(), 0);
    // Any other opener's number leaves the screen open.
    screen = openDetail({.fromScene = 5, .userNo = 5, .nickname = "Kit"});
    ASSERT_NE(screen, nullptr);
    answer(*screen, "[" + hero(1, 5) + "]");
    testing_support::pressButton(*screen->button(FriendDetailInfoRootLayer::kCloseTag));
    run(0.5);
    EXPECT_EQ(runningRootLayer<FriendDetailInfoRootLayer>(), screen);
}

}  // namespace
}  // namespace friends::test
