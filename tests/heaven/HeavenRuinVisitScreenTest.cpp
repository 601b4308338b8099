// The heaven maps of other players' ruins on the stage, with the request queue held and the answers handed over:
// what the heaven realm changes in the shared maps. A target's map keeps its search apart from the airship
// ruins', shows at most eight ruins, each floating over its level plate, counts a shield down under the ruin
// and opens the heaven plunder window; a guild mate's map counts an occupation down and asks the bonus with the
// plain attack beside it; the battles are the door's heaven kinds.
#include <algorithm>
#include <string>
#include <vector>

#include "Common/XBaseSceneManager.h"
#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/FriendArgs.h"
#include "Common/scenes/HeavenArgs.h"
#include "Common/scenes/SceneTable.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "WidgetFixture.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "heaven/HeavenScenes.h"
#include "heaven/explore/HeavenRuinHelpRootLayer.h"
#include "heaven/explore/HeavenRuinPlunderRootLayer.h"
#include "network/ServerClock.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"
#include "support/SampleContent.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"

namespace {

using Map = RuinVisitRootLayer;
constexpr int32_t kIsolde = 900005;

int32_t now() {
    return static_cast<int32_t>(time_error_adjustment());
}

// Tamsin's heaven ruins: 1 free, 2 shielded for a minute, 3 occupied by Pip for an hour, and a ninth that the
// realm does not have.
std::string tamsinsRuins(int32_t uno = 900003, const char* name = "Tamsin") {
    const auto ruin = [](int rn, int lv, const std::string& holder) {
        return support::formatText(R"({"rn":%d,"lv":%d,"ert":0,%s})", rn, lv, holder);
    };
    return support::formatText(
        R"({"uno":%d,"unm":"%s","mhn":5,"mhlv":7,"ohrdl":[%s,%s,%s,%s]})", uno, name,
        ruin(1, 2, R"("pun":-1,"pnick":"","pmhn":-1,"art":-1,"set":-1)"),
        ruin(2, 1, R"("hun":900007,"hnick":"Brisa","hmhn":4,"art":-1,"set":)" + std::to_string(now() + 60)),
        ruin(3, 3, R"("pun":900001,"pnick":"Pip","pmhn":1,"set":-1,"art":)" + std::to_string(now() + 3600)),
        ruin(9, 1, R"("art":-1,"set":-1)"));
}

class HeavenRuinVisitScreen : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        testing_support::loadSampleTables(*store);
        testing_support::loadServerTexts();
        testing_support::loadPackedTexts();
        heaven::registerScenes();
        XBaseSceneManager::create()->stackClear();
        ex_pSearchRuinListResultData.reset();
        ex_pSearchHeavenRuinListResultData.reset();
        player().ui.ofn = 9999;
        player().ui.mhn = 2;
        player().ui.um = "Captain";
        player().ui.gno = 7001;
        player().ui.grole = 2;
        client().setHeld(true);
        scenes::setBuilder<scenes::Door>([this](const scenes::Door& door) {
            doors.push_back(door.data);
            return eng::Scene::create();
        });
    }
    void TearDown() override {
        scenes::setBuilder<scenes::Door>({});
        client().releaseAllRequestQueue();
        client().setHeld(false);
        XBaseSceneManager::create()->stackClear();
        ex_pSearchHeavenRuinListResultData.reset();
        scenes::takeBuiltScenes();
        WidgetTest::TearDown();
    }
    static XBaseHttpClientFile& client() { return *XBaseHttpClientFile::sharedHttpClientFile(); }
    static xUserGameInfo& player() { return *ex_pUserGameInfo; }
    static const std::string& text(std::string_view key) { return ex_pLanguageDic->text(key); }
    static bool sent(std::string_view tag) {
        const std::vector<std::string> tags = client().queuedTags();
        return std::find(tags.begin(), tags.end(), tag) != tags.end();
    }
    template <typename Args>
    Map* open(const Args& args) {
        director().replaceScene(scenes::build(args));
        run(0.5);
        return runningRootLayer<Map>();
    }
    void answer(Map& map, const std::string& rd) {
        HttpResponsePacket list = testing_support::handedAnswer("requestRuinList", 6035, rd);
        map.onHttpRequestCompleted(&client(), &list);
        run(1.5);
    }
    void tapButton(ButtonSet::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        testing_support::pressButton(*button);
        run(0.1);
    }
    static std::string openMessage(XBaseLayer& layer) {
        const Message* open = layer.messages().current();
        return open != nullptr ? open->text : std::string();
    }

    std::vector<xDoorSceneEnterData> doors;
};

TEST_F(HeavenRuinVisitScreen, ATargetsMapKeepsItsOwnSearchAndShowsEightFloatingRuinsWithTheirShieldCountedDown) {
    ex_pSearchRuinListResultData = xRuinLisResultData{};
    Map* map = open(scenes::HeavenRuinPlunder{.fromScene = 93, .slotNo = 2});
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->sceneNo(), Scene::HeavenRuinPlunder);
    EXPECT_TRUE(sent("requestRuinList"));
    answer(*map, tamsinsRuins());
    EXPECT_TRUE(map->IsTouchEnable());
    // The heaven search is kept apart from the airship ruins' one.
    ASSERT_TRUE(ex_pSearchHeavenRuinListResultData.has_value());
    EXPECT_EQ(ex_pSearchHeavenRuinListResultData->unm, "Tamsin");
    EXPECT_TRUE(ex_pSearchRuinListResultData.has_value());
    for (int rn = 1; rn <= 3; ++rn) {
        EXPECT_TRUE(map->spot(rn).button->isVisible()) << rn;
        ASSERT_NE(map->spot(rn).plate, nullptr);
        EXPECT_TRUE(map->spot(rn).plate->isVisible()) << rn;
    }
    for (int rn = 4; rn <= 8; ++rn) {
        EXPECT_FALSE(map->spot(rn).button->isVisible()) << rn;
    }
    // The shield is marked and counted down under the ruin; the others count nothing.
    EXPECT_TRUE(map->spot(2).mark->isVisible());
    ASSERT_NE(map->spot(2).countDown, nullptr);
    EXPECT_TRUE(map->spot(2).countDown->isTimeLabelVisible());
    EXPECT_TRUE(map->spot(2).countDown->isTimeRunning());
    EXPECT_FALSE(map->spot(2).countDown->getTimeString().empty());
    EXPECT_EQ(map->spot(1).countDown->getTimeString(), "");
    EXPECT_FALSE(map->spot(3).mark->isVisible());
    // The ruins drift up and down their spots.
    const float before = map->spot(1).button->sprite()->position().y;
    run(2);
    EXPECT_NE(map->spot(1).button->sprite()->position().y, before);

    // A free ruin's window is the heaven plunder window.
    tapButton(map->spot(1).button);
    ASSERT_TRUE(map->plunderPopup().isOpen());
    EXPECT_NE(testing_support::findLabel(*map, text("common_250")), nullptr);
    EXPECT_NE(testing_support::findLabel(*map, text("heavenruinplunderpopup_002")), nullptr);
    EXPECT_NE(testing_support::findLabel(*map, text("heavenruinplunderpopup_003")), nullptr);
    ASSERT_TRUE(testing_support::tapLabel(text("common_119"), 2));
    run(0.5);
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0].nOriginKind, 89);
    EXPECT_EQ(doors[0].szEnemyName, "Tamsin");
    EXPECT_EQ(doors[0].nTargetUserNo, 900003);
    EXPECT_EQ(doors[0].nRuinNo, 1);
    EXPECT_EQ(doors[0].nMyRuinNo, 2);

    // Back through the stack the same target stands without a request; the shield's end frees its ruin.
    client().releaseAllRequestQueue();
    map = open(scenes::HeavenRuinPlunder{.fromScene = 89, .slotNo = 2});
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(sent("requestRuinList"));
    tapButton(map->spot(2).button);
    EXPECT_EQ(openMessage(*map), text("common_242"));
    map->messages().closeByBackKey();
    run(0.2);
    tick(62);
    EXPECT_FALSE(map->spot(2).mark->isVisible());
    EXPECT_EQ(map->spot(2).countDown->getTimeString(), "");
    tapButton(map->spot(2).button);
    EXPECT_TRUE(map->plunderPopup().isOpen());
}

TEST_F(HeavenRuinVisitScreen, AGuildMatesMapCountsTheOccupationDownAndOffersThePlainAttackBesideTheBonus) {
    Map* map = open(scenes::HeavenRuinHelp{.memberUserNo = kIsolde});
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->sceneNo(), Scene::HeavenRuinHelp);
    EXPECT_TRUE(sent("requestRuinList"));
    answer(*map, tamsinsRuins(kIsolde, "Isolde"));
    EXPECT_TRUE(map->spot(3).mark->isVisible());
    EXPECT_TRUE(map->spot(3).countDown->isTimeRunning());
    EXPECT_FALSE(map->spot(3).countDown->getTimeString().empty());
    EXPECT_EQ(map->spot(2).countDown->getTimeString(), "");
    tapButton(map->spot(1).button);
    EXPECT_FALSE(map->helpPopup().isOpen());

    tapButton(map->spot(3).button);
    ASSERT_TRUE(map->helpPopup().isOpen());
    EXPECT_NE(testing_support::findLabel(*map, text("common_249")), nullptr);
    EXPECT_NE(testing_support::findLabel(*map, text("common_240")), nullptr);
    ASSERT_TRUE(testing_support::tapLabel(text("guildwarattackpopup_006"), 2));
    run(0.2);
    // The question offers both; closing it leaves the window open and the dia untouched.
    ASSERT_NE(map->messages().current(), nullptr);
    EXPECT_EQ(map->messages().current()->text, text("common_226"));
    EXPECT_EQ(map->messages().current()->button2, text("common_119"));
    const int32_t dia = player().ui.dia;
    map->messages().closeByBackKey();
    run(0.2);
    EXPECT_TRUE(map->helpPopup().isOpen());
    EXPECT_EQ(player().ui.dia, dia);

    // The plain attack from the question closes the window and fights the occupier.
    ASSERT_TRUE(testing_support::tapLabel(text("guildwarattackpopup_006"), 2));
    run(0.2);
    ASSERT_TRUE(testing_support::tapLabel(text("common_119"), 2));
    EXPECT_FALSE(map->helpPopup().isOpen());
    run(0.5);
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0].nOriginKind, 90);
    EXPECT_EQ(doors[0].szEnemyName, "Pip");
    EXPECT_EQ(doors[0].nTargetUserNo, kIsolde);
    EXPECT_EQ(doors[0].nRuinNo, 3);
    EXPECT_EQ(doors[0].nAttackType, 0);
    EXPECT_EQ(player().ui.dia, dia);
}

TEST_F(HeavenRuinVisitScreen, TheHeroFrameOfTheHelpWindowShowsTheOccupiersHeroes) {
    std::vector<scenes::FriendDetail> details;
    scenes::setBuilder<scenes::FriendDetail>([&details](const scenes::FriendDetail& args) {
        details.push_back(args);
        return eng::Scene::create();
    });
    Map* map = open(scenes::HeavenRuinHelp{.memberUserNo = kIsolde});
    ASSERT_NE(map, nullptr);
    answer(*map, tamsinsRuins(kIsolde, "Isolde"));
    tapButton(map->spot(3).button);
    ASSERT_TRUE(map->helpPopup().isOpen());
    // The frame is the button, the icon at its corner only marks it: a tap on the frame far from the icon counts.
    ASSERT_NE(map->helpPopup().infoButton(), nullptr);
    tap({372, 236});
    run(0.5);
    scenes::setBuilder<scenes::FriendDetail>({});
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].fromScene, 90);
    EXPECT_EQ(details[0].userNo, 900001);
    EXPECT_EQ(details[0].nickname, "Pip");
    // Coming back rebuilds the same mate's map.
    EXPECT_EQ(XBaseSceneManager::create()->count(), 1);
}

TEST_F(HeavenRuinVisitScreen, ASearchThatFindsNobodyLeadsToTheHeavenPlunderDashboard) {
    std::vector<scenes::HeavenPlunderDashBoard> boards;
    scenes::setBuilder<scenes::HeavenPlunderDashBoard>([&](const scenes::HeavenPlunderDashBoard& args) {
        boards.push_back(args);
        return eng::Scene::create();
    });
    Map* map = open(scenes::HeavenRuinPlunder{.fromScene = 93, .slotNo = 1});
    ASSERT_NE(map, nullptr);
    answer(*map, R"({"uno":0,"unm":"","mhn":0,"mhlv":0,"ohrdl":[]})");
    EXPECT_EQ(openMessage(*map), text("common_243"));
    map->messages().closeByBackKey();
    run(0.5);
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].fromScene, -1);
    EXPECT_TRUE(boards[0].refresh);
    scenes::setBuilder<scenes::HeavenPlunderDashBoard>({});
}

}  // namespace
