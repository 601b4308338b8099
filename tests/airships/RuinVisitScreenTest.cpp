// The maps of other players' ruins on the stage, with the request queue held and the answers handed over: a
// plunder target's map searches from the dashboard and shows the kept target when rebuilt from the back stack,
// refuses a shielded ruin until its shield ends, fights a ruin's occupier or else its owner, with the bonus
// bought for dia; a search that finds nobody searches again or leads back to the dashboard; a guild mate's map
// opens only an occupied ruin and always fights its occupier.
#include <optional>
#include <string>

#include "AirshipsScreenFixture.h"
#include "Common/scenes/CombatArgs.h"
#include "airships/AirshipRealm.h"
#include "airships/dashboard/PlunderDashBoardRootLayer.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/animation/AnimationNode.h"
#include "network/ServerClock.h"
#include "ruins/RuinVisitRootLayer.h"
#include "support/HandedAnswer.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"

namespace airships::test {
namespace {

using Map = RuinVisitRootLayer;
constexpr int32_t kIsolde = 900005;
constexpr int32_t kPip = 900001;

int32_t now() {
    return static_cast<int32_t>(time_error_adjustment());
}

// Tamsin's three ruins: the first free, the second shielded for a minute, the third occupied by Pip.
std::string tamsinsRuins(int32_t uno = 900003, const char* name = "Tamsin") {
    const std::string shieldEnd = std::to_string(now() + 60);
    const std::string occupationEnd = std::to_string(now() + 3600);
    const auto ruin = [](int rn, int lv, const std::string& holder) {
        return support::formatText(R"({"rn":%d,"lv":%d,"ert":0,%s})", rn, lv, holder);
    };
    return support::formatText(
        R"({"uno":%d,"unm":"%s","mhn":5,"mhlv":7,"ordl":[%s,%s,%s]})", uno, name,
        ruin(1, 2, R"("pun":-1,"pnick":"","pmhn":-1,"hun":-1,"hnick":"","hmhn":-1,"art":-1,"set":-1)"),
        ruin(2, 1,
             R"("pun":-1,"pnick":"","pmhn":-1,"hun":900007,"hnick":"Brisa","hmhn":4,"art":-1,"set":)" + shieldEnd),
        ruin(3, 3,
             R"("pun":900001,"pnick":"Pip","pmhn":1,"hun":-1,"hnick":"","hmhn":-1,"set":-1,"art":)" + occupationEnd));
}
constexpr const char* kNobody = R"({"uno":0,"unm":"","mhn":0,"mhlv":0,"ordl":[]})";

class RuinVisitMaps : public AirshipsScreenTest {
  protected:
    void SetUp() override {
        AirshipsScreenTest::SetUp();
        ex_pSearchRuinListResultData.reset();
        player().ui.mhn = 2;
        player().ui.um = "Captain";
        player().ui.gno = 7001;
        player().ui.grole = 2;
        scenes::setBuilder<scenes::Door>([this](const scenes::Door& door) {
            doors.push_back(door.data);
            return eng::Scene::create();
        });
    }
    void TearDown() override {
        scenes::setBuilder<scenes::Door>({});
        ex_pSearchRuinListResultData.reset();
        AirshipsScreenTest::TearDown();
    }
    template <typename Args>
    Map* open(const Args& args) {
        director().replaceScene(scenes::build(args));
        run(0.5);
        return runningRootLayer<Map>();
    }
    // The list answer handed to the map, and its opening played out.
    void answer(Map& map, const std::string& rd) {
        HttpResponsePacket list = testing_support::handedAnswer("requestRuinList", 6031, rd);
        map.onHttpRequestCompleted(&client(), &list);
        run(1.5);
    }
    static std::string openMessage(XBaseLayer& layer) {
        const Message* open = layer.messages().current();
        return open != nullptr ? open->text : std::string();
    }

    std::vector<xDoorSceneEnterData> doors;
};

TEST_F(RuinVisitMaps, APlunderMapSearchesFromTheDashboardAndShowsTheKeptTargetWhenRebuilt) {
    ex_pSearchRuinListResultData = xRuinLisResultData{};
    ex_pSearchRuinListResultData->uno = kIsolde;
    Map* map = open(scenes::RuinPlunder{.fromScene = 91, .slotNo = 2});
    ASSERT_NE(map, nullptr);
    // From the dashboard the slot looks anew: the kept target goes, and the map stays closed until the answer.
    EXPECT_TRUE(sent("requestRuinList"));
    EXPECT_FALSE(ex_pSearchRuinListResultData.has_value());
    EXPECT_TRUE(map->transition()->isVisible());
    EXPECT_FALSE(map->IsTouchEnable());
    answer(*map, tamsinsRuins());
    EXPECT_TRUE(map->IsTouchEnable());
    EXPECT_FALSE(map->transition()->isVisible());
    ASSERT_TRUE(ex_pSearchRuinListResultData.has_value());
    EXPECT_EQ(ex_pSearchRuinListResultData->unm, "Tamsin");
    for (int rn = 1; rn <= 3; ++rn) {
        EXPECT_TRUE(map->spot(rn).button->isVisible()) << rn;
        EXPECT_EQ(map->spot(rn).level->string(), support::formatText(text("common_020"), rn == 1   ? 2
                                                                                         : rn == 2 ? 1
                                                                                                   : 3));
    }
    EXPECT_FALSE(map->spot(4).button->isVisible());
    // Only the shield is marked on a target's map.
    EXPECT_FALSE(map->spot(1).mark->isVisible());
    EXPECT_TRUE(map->spot(2).mark->isVisible());
    EXPECT_FALSE(map->spot(3).mark->isVisible());

    // Back from the bag the same target stands at once, without a request.
    client().releaseAllRequestQueue();
    map = open(scenes::RuinPlunder{.fromScene = 87, .slotNo = 2});
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(sent("requestRuinList"));
    EXPECT_TRUE(map->IsTouchEnable());
    EXPECT_TRUE(map->spot(3).button->isVisible());
}

TEST_F(RuinVisitMaps, AShieldedRuinRefusesUntilItsShieldEndsAndAPlunderFightsTheOccupierOrTheOwner) {
    Map* map = open(scenes::RuinPlunder{.fromScene = 91, .slotNo = 2});
    ASSERT_NE(map, nullptr);
    answer(*map, tamsinsRuins());
    tapButton(map->spot(2).button);
    EXPECT_EQ(openMessage(*map), text("common_242"));
    EXPECT_FALSE(map->plunderPopup().isOpen());
    ASSERT_TRUE(testing_support::tapLabel(text("common_000")));
    run(0.2);
    // The shield's end frees the ruin on the map, without asking the server.
    tick(62);
    EXPECT_FALSE(map->spot(2).mark->isVisible());
    tapButton(map->spot(2).button);
    EXPECT_TRUE(map->plunderPopup().isOpen());
    map->plunderPopup().closePop();
    run(0.3);

    // An unheld ruin is fought against its owner, an occupied one against its occupier; the bonus costs the dia.
    const int32_t price = store->setting().plundererbuffattackdia;
    player().ui.dia = price - 1;
    tapButton(map->spot(3).button);
    ASSERT_TRUE(map->plunderPopup().isOpen());
    ASSERT_TRUE(testing_support::tapLabel(text("guildwarattackpopup_006"), 2));
    run(0.2);
    // The question offers the bonus alone.
    ASSERT_NE(map->messages().current(), nullptr);
    EXPECT_TRUE(map->messages().current()->button2.empty());
    ASSERT_TRUE(testing_support::tapLabel(text("guildwarattackpopup_006")));
    run(0.2);
    EXPECT_EQ(openMessage(*map), support::formatText(text("common_003"), 1));
    EXPECT_FALSE(map->plunderPopup().isOpen());
    EXPECT_TRUE(doors.empty());
    map->messages().displace();
    run(0.2);

    player().ui.dia = price;
    tapButton(map->spot(3).button);
    ASSERT_TRUE(testing_support::tapLabel(text("guildwarattackpopup_006"), 2));
    run(0.2);
    ASSERT_TRUE(testing_support::tapLabel(text("guildwarattackpopup_006")));
    run(0.5);
    EXPECT_EQ(player().ui.dia, 0);
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0].nOriginKind, 87);
    EXPECT_EQ(doors[0].nNextScene, 17);
    EXPECT_EQ(doors[0].nEnemyCharacter, 1);
    EXPECT_EQ(doors[0].szEnemyName, "Pip");
    EXPECT_EQ(doors[0].nTargetUserNo, 900003);
    EXPECT_EQ(doors[0].nRuinNo, 3);
    EXPECT_EQ(doors[0].nMyRuinNo, 2);
    EXPECT_EQ(doors[0].nAttackType, ruins::kBonusAttack);

    map = open(scenes::RuinPlunder{.fromScene = 87, .slotNo = 2});
    ASSERT_NE(map, nullptr);
    map->startPlunderAttack(1, ruins::kPlainAttack);
    run(0.5);
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_EQ(doors[1].nEnemyCharacter, 5);
    EXPECT_EQ(doors[1].szEnemyName, "Tamsin");
    EXPECT_EQ(doors[1].nAttackType, ruins::kPlainAttack);
}

TEST_F(RuinVisitMaps, ASearchThatFindsNobodySearchesAgainOrGoesBackToTheDashboard) {
    Map* map = open(scenes::RuinPlunder{.fromScene = 91, .slotNo = 1});
    ASSERT_NE(map, nullptr);
    answer(*map, kNobody);
    EXPECT_EQ(openMessage(*map), text("common_243"));
    // The map stays closed behind the message.
    EXPECT_TRUE(map->transition()->isVisible());
    client().releaseAllRequestQueue();
    ASSERT_TRUE(testing_support::tapLabel(text("common_244")));
    run(0.5);
    map = runningRootLayer<Map>();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(sent("requestRuinList"));
    answer(*map, kNobody);
    map->messages().closeByBackKey();
    run(0.5);
    EXPECT_NE(runningRootLayer<PlunderDashBoardRootLayer>(), nullptr);
}

TEST_F(RuinVisitMaps, AGuildMatesMapOpensOnlyAnOccupiedRuinAndFightsItsOccupier) {
    Map* map = open(scenes::RuinHelp{.memberUserNo = kIsolde});
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(sent("requestRuinList"));
    answer(*map, tamsinsRuins(kIsolde, "Isolde"));
    // Only the call for help is marked on a mate's map.
    EXPECT_FALSE(map->spot(2).mark->isVisible());
    EXPECT_TRUE(map->spot(3).mark->isVisible());
    for (const int rn : {1, 2}) {
        tapButton(map->spot(rn).button);
        EXPECT_FALSE(map->helpPopup().isOpen()) << rn;
        EXPECT_FALSE(map->messages().isOpen()) << rn;
    }
    tapButton(map->spot(3).button);
    ASSERT_TRUE(map->helpPopup().isOpen());
    ASSERT_TRUE(testing_support::tapLabel(text("common_119"), 2));
    run(0.5);
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0].nOriginKind, 88);
    EXPECT_EQ(doors[0].szEnemyName, "Pip");
    EXPECT_EQ(doors[0].nTargetUserNo, kIsolde);
    EXPECT_EQ(doors[0].nRuinNo, 3);
    EXPECT_EQ(doors[0].nAttackType, ruins::kPlainAttack);

    // A mate without ruins to show: the message leads back through the stack.
    XBaseSceneManager::create()->stackPush(scenes::stackRecord(scenes::PlunderDashBoard{.fromScene = -1}));
    map = open(scenes::RuinHelp{.memberUserNo = kPip});
    ASSERT_NE(map, nullptr);
    answer(*map, kNobody);
    EXPECT_EQ(openMessage(*map), text("common_232"));
    ASSERT_TRUE(testing_support::tapLabel(text("common_000")));
    run(0.5);
    EXPECT_NE(runningRootLayer<PlunderDashBoardRootLayer>(), nullptr);
}

}  // namespace
}  // namespace airships::test
