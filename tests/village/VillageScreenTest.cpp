// The village screen on its own, without a server: the map, the buildings by the opening rules, the top
// icons' places and badges, the pirate corner's count-down, touches and the back key.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "Common/SessionValues.h"
#include "Common/XBaseSceneManager.h"
#include "Common/popups/GameWithdrawPopup.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/GuildArgs.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/scenes/PetArgs.h"
#include "Common/scenes/SceneTable.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "VillageFixture.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Director.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/XBaseNetwork.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/JavaBridge.h"
#include "support/JavaSide.h"
#include "support/RunningRootLayer.h"
#include "support/SampleContent.h"
#include "support/SceneBuilders.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"
#include "village/BottomRightButtonSetLayer.h"
#include "village/OptionPopup.h"
#include "village/QuestPopup.h"
#include "village/VillageBuildings.h"
#include "village/VillageMap.h"
#include "village/VillageQuestColumn.h"
#include "village/VillageRootLayer.h"
#include "village/VillageSidePopups.h"
#include "village/VillageTopIcons.h"

namespace village::test {
namespace {

using testing_support::tapLabel;

// Each test sets up the user's record and the tables first and opens the village afterwards. Later
// changes to the record need a refresh call or a tick before the screen shows them.
class VillageScreen : public VillageTest {
  protected:
    void SetUp() override {
        VillageTest::SetUp();
        // These statics outlive a village, since the map keeps its place between visits. Without
        // the reset a test would start from whatever the one before it left.
        VillageMap::S_fTownPosX = 0;
        VillageVisitPopups::S_bTownEventWillShow = true;
        VillageVisitPopups::S_bStadiumPopupWillShow = true;
        // The scene stack is shared by all tests, and some of them read its count or its top
        // entry, so it has to start empty.
        XBaseSceneManager::create()->stackClear();
        // Several tests build on these numbers: the pets' level of 30, the guild's wait of 3600
        // seconds and the 20 ruby an invasion reset costs.
        SettingTemplate setting;
        setting.maxenergy = 100;
        setting.energyrecoverysecs = 600;
        setting.petopenlevel = 30;
        setting.rerequestjoinguildsecs = 3600;
        setting.invasionwaittimeresetbuytype = 2;
        setting.invasionwaittimeresetprice = 20;
        putRow(0, setting);
        // The gold box badge counts what is left of the daily three: with dcbc at 0 it shows 3,
        // with dcbc at 3 nothing is left and the badge goes.
        putRow(0, VipInfoTemplate{.vipdegree = 0, .dailychestbuycnt = 3, .dailypotionbuycnt = 2});
        // Short texts under the real keys let the tests compare whole labels. The one with %d is
        // filled with the price and becomes "Pay 20 ruby?".
        ex_pLanguageDic->set("villagescene_002", "No raid");
        ex_pLanguageDic->set("villagescene_003", "Pirates!");
        ex_pLanguageDic->set("villagescene_005", "No pirates");
        ex_pLanguageDic->set("villagescene_007", "Pay %d ruby?");
        ex_pLanguageDic->set("villagescene_010", "Pay");
    }
    void TearDown() override {
        // This plain pointer does not own the layer, so it is dropped before the base class takes
        // the scene down.
        village = nullptr;
        VillageTest::TearDown();
    }

    // Thresholds 1 to 40 in the order of the record's fields, so each function opens at its own step.
    static FunctionTemplate functions() {
        FunctionTemplate row;
        int next = 1;
        // The fields are visited in their declared order and numbered 1, 2, 3 and so on. Setting
        // ofn to a field's number therefore opens that field and those declared before it, and a
        // value of 1000 opens them all.
        row.visitFields([&](std::string_view, auto& value) { value = next++; });
        return row;
    }

    // The tests give the scene the village is reached from and, if needed, the quest to report.
    // The options are not opened on entry here; the test that wants them open builds the scene
    // itself.
    VillageRootLayer* open(int from = 5, int questNo = 0) {
        director().replaceScene(VillageRootLayer::scene(from, questNo, false));
        // The new scene takes over as the director runs, so the root layer is looked up only after
        // a short while. Callers check the result for null before they use it.
        run(0.1);
        village = runningRootLayer<VillageRootLayer>();
        return village;
    }

    VillageRootLayer* village = nullptr;
};

TEST_F(VillageScreen, BuildingsFollowTheOpeningProgressAndTheGateTakesTheGamblesPlace) {
    FunctionTemplate open0 = functions();
    putFunctions(open0);
    // Zero lies below the lowest threshold of 1, so everything that has to be opened is closed,
    // and the castle must stand regardless.
    ex_pUserGameInfo->ui.ofn = 0;
    ASSERT_NE(open(), nullptr);
    VillageBuildings& buildings = village->buildings();
    for (const int tag :
         {VillageBuildings::Pub, VillageBuildings::Shop, VillageBuildings::Arena, VillageBuildings::ArmyTrain,
          VillageBuildings::SoulShop, VillageBuildings::Dock, VillageBuildings::Cave, VillageBuildings::Gamble,
          VillageBuildings::Guild, VillageBuildings::Pets, VillageBuildings::HeavenGate}) {
        EXPECT_FALSE(buildings.isShown(tag)) << tag;
    }
    EXPECT_TRUE(buildings.isShown(VillageBuildings::Castle));

    // The gamble shows inside its window; once the heaven gate is open it never does.
    xUserInfo& user = ex_pUserGameInfo->ui;
    user.ofn = open0.gamble;
    // The window runs from ten seconds ago to ten seconds ahead on the adjusted server clock, the
    // clock it is compared with, so the test does not depend on the time it runs at.
    user.gbst = static_cast<int32_t>(time_error_adjustment() - 10);
    user.gbet = static_cast<int32_t>(time_error_adjustment() + 10);
    // Writing to the record changes nothing on the screen by itself; this call brings the
    // buildings in line with it.
    buildings.refreshBuildingSet();
    EXPECT_TRUE(buildings.isShown(VillageBuildings::Gamble));
    EXPECT_TRUE(buildings.isShown(VillageBuildings::Pub));
    // The gamble's window is still running at this point, so it is the open gate that hides the
    // gamble and not the time.
    user.ofn = open0.heaven_tower;
    buildings.refreshBuildingSet();
    EXPECT_FALSE(buildings.isShown(VillageBuildings::Gamble));
    EXPECT_TRUE(buildings.isShown(VillageBuildings::HeavenGate));

    // Arena tickets badge the arena with their count; none, no badge.
    user.drctc = 0;
    buildings.refreshBuildingSet();
    EXPECT_FALSE(buildings.badge(VillageBuildings::Arena)->isVisible());
}

TEST_F(VillageScreen, TopIconsMoveLeftAsTheyOpen) {
    FunctionTemplate open0 = functions();
    // These three are lifted above the thresholds of the other functions, which end at 40. With
    // ofn at 101 everything else is open, and the potion at 102 is the one still closed.
    open0.event = 100;
    open0.goldbox = 101;
    open0.potion = 102;
    putFunctions(open0);
    // Event and gold box open, the potion not: 759, 691, 623, 555 and no fan page.
    ex_pUserGameInfo->ui.ofn = 101;
    ASSERT_NE(open(), nullptr);
    VillageTopIcons& icons = village->topIcons();
    // The position is read anew on each call, since a refresh moves the icons. They stand 68 apart
    // from 759 leftwards, and an open icon takes the next free place.
    const auto x = [&](int tag) { return icons.icon(tag)->position().x; };
    EXPECT_FLOAT_EQ(x(VillageTopIcons::Option), 759);
    EXPECT_FLOAT_EQ(x(VillageTopIcons::Friends), 691);
    EXPECT_FLOAT_EQ(x(VillageTopIcons::Event), 623);
    EXPECT_FLOAT_EQ(x(VillageTopIcons::GoldBox), 555);
    EXPECT_FALSE(icons.isIconShown(VillageTopIcons::Potion));
    EXPECT_FALSE(icons.isIconShown(VillageTopIcons::FanPage));
    // All open: the potion at 487 and the fan page at 419.
    icons.refreshTopButtonSet(102);
    EXPECT_FLOAT_EQ(x(VillageTopIcons::Potion), 487);
    EXPECT_FLOAT_EQ(x(VillageTopIcons::FanPage), 419);
    // A count of 0 hides the badge and its label but not the icon.
    EXPECT_TRUE(icons.badge(VillageTopIcons::GoldBox)->isVisible());
    EXPECT_EQ(icons.badgeLabel(VillageTopIcons::GoldBox)->string(), "3");
    ex_pUserGameInfo->ui.dcbc = 3;
    icons.refreshTopButtonSet(102);
    EXPECT_TRUE(icons.isIconShown(VillageTopIcons::GoldBox));
    EXPECT_FALSE(icons.badge(VillageTopIcons::GoldBox)->isVisible());
    EXPECT_FALSE(icons.badgeLabel(VillageTopIcons::GoldBox)->isVisible());
}

TEST_F(VillageScreen, TheTopBarsRefreshMovesTheMenusTutorialAnchors) {
    FunctionTemplate open0 = functions();
    putFunctions(open0);
    // Formation and army skill still closed: the hero button stands at 566.
    ex_pUserGameInfo->ui.ofn = std::min(open0.formation, open0.armyskill) - 1;
    ASSERT_NE(open(), nullptr);
    // Looks an anchor up by name in the tutorial's present list. A name that is missing gives -1,
    // -1, which fails the comparisons below with a readable value.
    const auto anchor = [&](std::string_view name) {
        for (const CursorInfo& cursor : village->tutorial()->anchors()) {
            if (cursor.name == name) {
                return cursor.position;
            }
        }
        return eng::Vec2{-1, -1};
    };
    // Kept as a copy, so that after the move the height can be compared with the one at set-up.
    const eng::Vec2 heroAtSetUp = anchor("MENU_HERO");
    EXPECT_FLOAT_EQ(heroAtSetUp.x, 566);
    // Both open: the menu moves the hero to 400 and the formation to 566; the refresh of the top bar takes
    // the anchors along, the formation's staying on its button rather than on the army skill's at 649.
    ex_pUserGameInfo->ui.ofn = std::max(open0.formation, open0.armyskill);
    // The menu has to move its buttons first: the top bar's refresh sets the anchors to where the
    // buttons stand at that moment.
    village->bottomMenu()->refreshBottomRightSet(0);
    village->refreshTopBar();
    EXPECT_FLOAT_EQ(anchor("MENU_HERO").x, 400);
    EXPECT_FLOAT_EQ(anchor("MENU_HERO").y, heroAtSetUp.y);
    EXPECT_FLOAT_EQ(anchor("MENU_FORMATION").x, 566);
    EXPECT_FLOAT_EQ(anchor("MENU_ARMYSKILL").x, 649);
    EXPECT_FLOAT_EQ(anchor("MENU_ARMYSKILL").y, heroAtSetUp.y);
}

TEST_F(VillageScreen, ThePirateCornerCountsDownOnlyForAComingInvasion) {
    FunctionTemplate open0 = functions();
    putFunctions(open0);
    xUserInfo& user = ex_pUserGameInfo->ui;
    user.ofn = open0.invasion;
    // No invasion, with an invasion time already past: nothing is invented.
    user.ivst = 0;
    user.nivt = static_cast<int32_t>(time_error_adjustment() - 100);
    ASSERT_NE(open(), nullptr);
    VillageTopIcons& icons = village->topIcons();
    ASSERT_TRUE(icons.isPirateCornerShown());
    village->onEnterForeground();
    run(0.3);
    EXPECT_EQ(user.ivst, 0);
    EXPECT_EQ(icons.pirateLabel()->getTimeString(), "No raid");
    EXPECT_EQ(icons.pirateAnimation()->currentSection(), "destroy");

    // A coming one counts down to its time and arrives without any answer.
    user.ivst = 1;
    // Three seconds ahead on the server clock gives "00:00:03" right after the refresh, which is
    // called directly to spare the wait for the next update.
    user.nivt = static_cast<int32_t>(time_error_adjustment() + 3);
    icons.refreshPirateTimeCallFunc();
    EXPECT_EQ(icons.pirateLabel()->getTimeString(), "00:00:03");
    // Four seconds take the clock past the invasion's time. The screen itself then moves ivst from
    // 1 to 2 and changes both the label and the animation.
    tick(4);
    EXPECT_EQ(user.ivst, 2);
    EXPECT_EQ(icons.pirateLabel()->getTimeString(), "Pirates!");
    EXPECT_EQ(icons.pirateAnimation()->currentSection(), "cannon");
}

TEST_F(VillageScreen, TheInvasionResetIsPaidAtOnceOrOffersRubyWhenShort) {
    FunctionTemplate open0 = functions();
    putFunctions(open0);
    xUserInfo& user = ex_pUserGameInfo->ui;
    user.ofn = open0.invasion;
    user.ivst = 1;
    user.nivt = static_cast<int32_t>(time_error_adjustment() + 600);
    // Exactly the price of 20, the smallest amount that pays for the reset and leaves 0.
    user.rb = 20;
    ASSERT_NE(open(), nullptr);
    tap({70, 420});
    ASSERT_EQ(village->messageKind(), VillageRootLayer::MessageKind::InvasionReset);
    EXPECT_EQ(village->messages().current()->text, "Pay 20 ruby?");
    // Called directly instead of through the message's button. The ruby is taken and ivst goes
    // from 1 to 2 at once, with no answer to wait for.
    village->topIcons().payInvasionReset();
    EXPECT_EQ(user.rb, 0);
    EXPECT_EQ(user.ivst, 2);
    village->topIcons().payInvasionReset();  // nothing left to pay with now
    ASSERT_NE(village->messages().current(), nullptr);
}

TEST_F(VillageScreen, ADragAcrossABuildingOpensNothingAndALockedMapKeepsItsPlace) {
    FunctionTemplate open0 = functions();
    putFunctions(open0);
    ex_pUserGameInfo->ui.ofn = open0.armytrain;
    ASSERT_NE(open(), nullptr);
    VillageMap& map = village->map();
    // Centring puts design x 931 in the middle of a screen 800 wide: 400 - 931 = -531.
    map.centreOn(931);
    const float x = map.positionX();
    EXPECT_FLOAT_EQ(x, -531);
    eng::Sprite* training = village->buildings().sprite(VillageBuildings::ArmyTrain);
    ASSERT_TRUE(training->isVisible());
    // The point is worked out after the map has moved, so it lies on the building as it now stands
    // on the screen.
    const eng::Vec2 on = training->convertToWorldSpace({training->contentSize().width / 2, 40});
    director().touchBegan(0, on);
    // The finger goes 30 to the right and returns to its starting point. Start and end alone would
    // look like a tap; it is the way between them that makes it a drag.
    director().touchMoved(0, {on.x + 30, on.y});
    director().touchMoved(0, on);
    director().touchEnded(0, on);
    run(0.5);
    EXPECT_EQ(runningRootLayer<VillageRootLayer>(), village);
    EXPECT_FALSE(village->isSceneChanging());

    // A touch-down alone does not lock the map, and a window's lock keeps it where it is.
    director().touchBegan(0, at(400, 300));
    director().touchEnded(0, at(400, 300));
    run(0.5);
    village->setModal(true);
    // Asks the map to pull its content into place at once. Under the window's lock the position
    // must not change.
    map.view()->constraintContentImmediatly();
    EXPECT_FLOAT_EQ(map.positionX(), x);
    village->setModal(false);

    // The village remembers the place for its next visit.
    village = nullptr;
    ASSERT_NE(open(6), nullptr);
    EXPECT_FLOAT_EQ(village->map().positionX(), x);
}

TEST_F(VillageScreen, TheBackKeyClosesTheMessageFirstThenTogglesTheExitPopup) {
    putFunctions(functions());
    ASSERT_NE(open(), nullptr);
    village->showBagFull();
    ASSERT_TRUE(village->messages().isOpen());
    director().backKey();
    // The back key is not handled in the call itself but a little later, so each press is followed
    // by enough time for it to act and for the popup to move.
    run(0.6);
    EXPECT_FALSE(village->messages().isOpen());
    // One press does one thing: the press that closed the message must not open the exit popup as
    // well.
    EXPECT_FALSE(village->isEndPopupOpen());
    director().backKey();
    run(0.6);
    EXPECT_TRUE(village->isEndPopupOpen());
    director().backKey();
    run(0.6);
    EXPECT_FALSE(village->isEndPopupOpen());
}

TEST_F(VillageScreen, AQuestToReportOpensOnArrivalAndOneInProgressDoesNot) {
    putFunctions(functions());
    putRow(9, QuestTemplate{.questno = 9,
                            .questtype = 1,
                            .questname = "Nine",
                            .clientno = 1,
                            .missiontype = 1,
                            .missionparam1 = 10000,
                            .missiontargetvalue = 1,
                            .openlv = 1});
    ex_pUserGameInfo->ui.osc = 10;
    // State 2 is a quest under way, with nothing done yet. Arriving with its number must not open
    // the popup.
    ex_pUserGameInfo->quests = {{.qn = 9, .ps = 2, .pn = 0}};
    ASSERT_NE(open(19, 9), nullptr);
    EXPECT_EQ(village->questPopup(), nullptr);
    // State 4 with the target of 1 reached is the quest ready to report. Apart from this record,
    // the arrival is the same as before.
    ex_pUserGameInfo->quests = {{.qn = 9, .ps = 4, .pn = 1}};
    village = nullptr;
    ASSERT_NE(open(19, 9), nullptr);
    ASSERT_NE(village->questPopup(), nullptr);
    EXPECT_TRUE(village->blocksTouches());
}

TEST_F(VillageScreen, TheDungeonMapOpensOnTheFirstRegionWhenNothingOfTheKindIsOpen) {
    putFunctions(functions());
    std::vector<scenes::DungeonSelect> opened;
    testing_support::SceneBuilders builders;
    // Stands in for the dungeon map: it notes the arguments and hands back an empty scene, so the
    // test sees what the village asked for without building the real one.
    builders.set<scenes::DungeonSelect>([&](const scenes::DungeonSelect& args) {
        opened.push_back(args);
        return eng::Scene::create();
    });
    ex_pUserGameInfo->ui.londn = 0;
    ex_pUserGameInfo->ui.lobdn = 0;
    ASSERT_NE(open(), nullptr);
    run(0.5);  // the menu's first slide
    // The menu's callback is called directly, with no sender. The boss button is what sets
    // bBossMode in the request.
    village->bottomRightButtonTouched(nullptr, BottomRightButtonSetLayer::BossDungeon);
    run(0.5);
    // The builders are put back before the assertions, because a failing ASSERT leaves the test at
    // once.
    builders.restore();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].nRegionIndex, 0);
    EXPECT_TRUE(opened[0].bBossMode);
    // 6 is the village's own scene number, the same one the stack's top entry carries for the way
    // back.
    EXPECT_EQ(opened[0].nFromScene, 6);
    // The map's way back leads to the village.
    EXPECT_EQ(XBaseSceneManager::create()->getTopStackData().sceneNo(), 6);
}

TEST_F(VillageScreen, TheGuildWaitsOutItsCoolDownAndThePubBadgeWaitsForASecondSight) {
    FunctionTemplate open0 = functions();
    putFunctions(open0);
    ex_pLanguageDic->set("villagescene_004", "Wait %s");
    xUserInfo& user = ex_pUserGameInfo->ui;
    user.ofn = 1000;
    // The guild was left 3595 seconds ago and the wait is 3600, so five seconds remain and the
    // message reads "Wait 00:00:05".
    user.gotm = static_cast<int32_t>(time_error_adjustment() - 3600 + 5);
    user.grole = 2;
    std::vector<int> guilds;
    testing_support::SceneBuilders builders;
    builders.set<scenes::GuildMain>([&](const scenes::GuildMain& args) {
        guilds.push_back(args.fromScene);
        return eng::Scene::create();
    });
    ASSERT_NE(open(), nullptr);
    // The first sight of the pub after a logout stores the grade and shows no badge.
    EXPECT_FALSE(village->buildings().badge(VillageBuildings::Pub)->isVisible());
    // The default of -1 makes a missing entry fail here, so the check also proves that the grade
    // was stored.
    EXPECT_EQ(eng::Settings::shared().getInt("nLastHonorGrade", -1), ex_pUserGameInfo->getEmployHonorGradeMax());

    village->buildings().buildTouched(VillageBuildings::Guild);
    ASSERT_EQ(village->messageKind(), VillageRootLayer::MessageKind::GuildCoolDown);
    EXPECT_EQ(village->messages().current()->text, "Wait 00:00:05");
    // The message is closed before the second try, so the later touch reaches the guild and not an
    // open window.
    village->messages().closeByBackKey();
    run(0.5);
    // Six seconds outlast the five that were left.
    tick(6);
    village->buildings().buildTouched(VillageBuildings::Guild);
    run(0.5);
    builders.restore();
    // A single entry shows that the touch during the wait opened nothing and the one after it
    // opened the guild once.
    EXPECT_EQ(guilds, std::vector<int>{6});
}

TEST_F(VillageScreen, ATouchThatStopsAFlingAndDragsOnFiresNothing) {
    putFunctions(functions());
    ex_pUserGameInfo->ui.ofn = 1000;
    ASSERT_NE(open(), nullptr);
    // A quick flick sets the map flinging.
    director().touchBegan(0, at(600, 300));
    // Four moves of 60 in 16 milliseconds each make a fast flick from 600 to 360. The clock has to
    // advance between them, or the moves would have no speed to fling the map with.
    for (int step = 1; step <= 4; ++step) {
        clock->advance(16);
        director().touchMoved(0, at(600 - 60.0f * step, 300));
    }
    director().touchEnded(0, at(360, 300));
    // Kept short so that the map is still moving when the finger comes down again.
    run(0.05);
    ASSERT_TRUE(village->map().isDecelerating());
    // A finger on the option icon stops it; dragged off and back, the icon does not fire.
    eng::Sprite* option = village->topIcons().icon(VillageTopIcons::Option);
    const eng::Vec2 on =
        option->convertToWorldSpace({option->contentSize().width / 2, option->contentSize().height / 2});
    director().touchBegan(0, on);
    director().touchMoved(0, {on.x - 25, on.y});
    director().touchMoved(0, on);
    // Emptied just before the release, so a sound after it can only come from the icon firing. The
    // sound serves as the witness for the touch.
    audio.effects.clear();
    director().touchEnded(0, on);
    EXPECT_TRUE(audio.effects.empty());
    // Without a fling the same drag still fires the icon, as the screen's own buttons do.
    run(4);
    ASSERT_FALSE(village->map().isDecelerating());
    director().touchBegan(0, on);
    director().touchMoved(0, {on.x - 25, on.y});
    director().touchMoved(0, on);
    director().touchEnded(0, on);
    EXPECT_EQ(audio.effects, std::vector<std::string>{"Sound/basic_button.mp3"});
}

// Needs no village and no fixture: the sample tables are read into a store of its own and the
// address is filled in directly.
TEST(VillageSampleSettings, TheFanPageAddressHasAPlaceForEachOfItsSevenValues) {
    xTemplateData store;
    testing_support::loadSampleTables(store);
    const support::FormatResult address =
        support::formatChecked(store.setting().pelkfanpageurl, {1001, 3, "ticket", "1.0", "android", "phone", "wifi"});
    // The formatter reports what does not fit between the text and its values. No issues means the
    // address takes all seven, in number and in kind.
    EXPECT_TRUE(address.issues.empty()) << address.text;
    for (const char* value : {"1001", "ticket", "1.0", "android", "phone", "wifi"}) {
        EXPECT_NE(address.text.find(value), std::string::npos) << value;
    }
}

TEST_F(VillageScreen, TheFanPageAddressEscapesWhatComesFromOutside) {
    FunctionTemplate open0 = functions();
    putFunctions(open0);
    // Starts from a copy of the present setting, so that storing the row again changes the address
    // alone.
    SettingTemplate setting = ex_pTemplateData->setting();
    setting.pelkfanpageurl = "https://fans.example/?app=%d&server=%d&ticket=%s&ver=%s&os=%s&device=%s&net=%s";
    putRow(0, setting);
    ex_pUserGameInfo->ui.ofn = 1000;
    // Takes the place of the Java side and keeps each call as a line of text, the last of which is
    // compared below.
    RecordingJava java;
    setJavaSide(&java);
    ASSERT_NE(open(), nullptr);
    ex_nServerNo = 3;
    ex_strVersion = "1.0 beta";
    tap({419, 40});
    // Opening the page takes two answers, the network's state and then the ticket. State 1 turns
    // into the "wifi" at the end of the address.
    village->PELK_UPDATE_recvNetworkStatus(1);
    village->PELK_GetTicket_Return(0, "", "a&b=c#d%s");
    // The recorder is a local object, so the bridge lets go of it before an assertion below can
    // end the test.
    setJavaSide(nullptr);
    ASSERT_FALSE(java.calls.empty());
    // The ticket's &, =, # and % become %26, %3D, %23 and %25, and the version's space becomes
    // %20. The %s inside the ticket stays plain text: it is not filled in as one more placeholder.
    EXPECT_EQ(
        java.calls.back(),
        "visibleWebView https://fans.example/?app=1001&server=3&ticket=a%26b%3Dc%23d%25s&ver=1.0%20beta&os=android"
        "&device=phone&net=wifi");
    // Both values are globals and would otherwise carry over into later tests.
    ex_strVersion.clear();
    ex_nServerNo = 0;
}

TEST_F(VillageScreen, ATutorialStepOfAnotherScreenStillCentresItsBuildingAndSetsTheMenu) {
    FunctionTemplate open0 = functions();
    putFunctions(open0);
    ex_pUserGameInfo->ui.ofn = open0.armytrain;
    TutorialTemplate step;
    step.tutorialgroupno = 1;
    // The step belongs to the dungeon map, not to the village. Its openfunction still names the
    // army training, and that is what picks the building to centre on.
    step.sceneno = sceneNumber(Scene::DungeonSelect);
    step.eventcode = "MAP_STAGE";
    step.openfunction = open0.armytrain;
    step.bottombuttonalign = 2;
    step.scale = 1;
    putRow(1, 0, step);
    // Chosen before the village opens, because the map's place and the menu's state are checked as
    // they are on arrival.
    ex_pTemplateData->tutorialGroup = 1;
    ASSERT_NE(open(), nullptr);
    // The army training at design x 931 stands in the middle; the step stands the menu open.
    EXPECT_FLOAT_EQ(village->map().positionX(), -531);
    EXPECT_FALSE(village->bottomMenu()->isCollapsed());
}

// The sample tutorial's steps on the top row's icons, as a new player meets them: the cursor on the icon, the
// tip beside it pointing at it with no other icon in between, and the whole tip on the screen.
TEST_F(VillageScreen, TheTopIconsTutorialTipsPointAtTheirOwnIcon) {
    testing_support::loadSampleTables(*ex_pTemplateData);
    const FunctionTemplate& opens = ex_pTemplateData->functionOpen();
    // Each step goes with its icon's tag and the progress at which that icon opens, so the screen
    // is checked as it stands when the step first plays.
    const struct {
        const char* event;
        int tag;
        int opened;
    } steps[] = {{"ICON_GOLDBOX", VillageTopIcons::GoldBox, opens.goldbox},
                 {"ICON_POTION", VillageTopIcons::Potion, opens.potion},
                 {"ICON_EVENT", VillageTopIcons::Event, opens.event}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.event);
        // Zero means that no group has been found yet. The search starts at group 1 and stops
        // after the first group with a matching step; if a group holds several, the last one
        // counts.
        ex_pTemplateData->tutorialGroup = 0;
        for (int group = 1; group < TutorialTemplate::kTable.groups && ex_pTemplateData->tutorialGroup == 0; ++group) {
            for (int order = 0; order < TutorialTemplate::kTable.groupSize; ++order) {
                const TutorialTemplate* row = ex_pTemplateData->find<TutorialTemplate>(group, order);
                if (row != nullptr && row->eventcode == step.event) {
                    ex_pTemplateData->tutorialGroup = group;
                    ex_pTemplateData->tutorialStep = order;
                }
            }
        }
        ASSERT_NE(ex_pTemplateData->tutorialGroup, 0);
        ex_pUserGameInfo->ui.ofn = step.opened;
        ASSERT_NE(open(), nullptr);
        // Gives the cursor and the tip time to appear before their places are read.
        run(1.5);
        const XBaseTutorialUI& tutorial = *village->tutorial();
        ASSERT_NE(tutorial.cursor(), nullptr);
        ASSERT_NE(tutorial.arrow(), nullptr);
        VillageTopIcons& icons = village->topIcons();
        const float target = icons.icon(step.tag)->position().x;
        EXPECT_FLOAT_EQ(tutorial.cursor()->position().x, target);
        // The tip may stand on either side of its icon, and the edge nearer to the icon is the
        // pointing end. For an icon at 555 and a tip from 600 to 760, that is 600.
        const eng::Rect tip = tutorial.arrow()->boundingBox();
        // No other icon of the row stands between the tip's pointing end and the icon.
        const float pointing = tip.midX() > target ? tip.minX() : tip.maxX();
        for (const int other : {VillageTopIcons::Option, VillageTopIcons::Friends, VillageTopIcons::Event,
                                VillageTopIcons::GoldBox, VillageTopIcons::Potion, VillageTopIcons::FanPage}) {
            const float x = icons.icon(other)->position().x;
            if (other != step.tag && icons.isIconShown(other)) {
                // Taking the smaller and the larger of the two ends makes the check work for both
                // sides. With the ends at 555 and 600, a shown icon at 580 would fail and one at
                // 623 would pass.
                EXPECT_FALSE(std::min(target, pointing) < x && x < std::max(target, pointing))
                    << "icon " << other << " at " << x << " stands between the tip's end at " << pointing
                    << " and its icon at " << target;
            }
        }
        // The design width is 800, so the whole tip has to lie between 0 and 800.
        EXPECT_GE(tip.minX(), 0);
        EXPECT_LE(tip.maxX(), 800);
    }
}

TEST_F(VillageScreen, ABackKeyPressedOnceTheVillageIsLeavingIsDropped) {
    putFunctions(functions());
    testing_support::SceneBuilders builders;
    builders.set<scenes::Bag>([](const scenes::Bag&) { return eng::Scene::create(); });
    ASSERT_NE(open(), nullptr);
    director().backKey();
    // A press is first noted and acted on a moment later, which is what would let it strike a
    // village already on its way out.
    EXPECT_TRUE(village->isBackKeyPending());
    run(0.6);
    EXPECT_TRUE(village->isEndPopupOpen());
    village->leaveTo(scenes::Bag{.fromScene = 0, .selectTag = 0});
    // The village has begun to leave, so the press is not even noted; the flag stays down instead
    // of being cleared later.
    director().backKey();
    EXPECT_FALSE(village->isBackKeyPending());
    // The change of scene is played out before the builder of the empty bag is taken away.
    run(0.5);
    builders.restore();
}

TEST_F(VillageScreen, TwoTapsOnThePetsInOneFrameOpenThemOnce) {
    putFunctions(functions());
    // Exactly the level the set-up asks for the pets, the lowest that opens them.
    ex_pUserGameInfo->ui.mhlv = 30;
    int built = 0;
    testing_support::SceneBuilders builders;
    builders.set<scenes::PetUpbringing>([&](const scenes::PetUpbringing&) {
        ++built;
        return eng::Scene::create();
    });
    ASSERT_NE(open(), nullptr);
    eng::Sprite* pets = village->buildings().sprite(VillageBuildings::Pets);
    ASSERT_TRUE(pets->isVisible());
    const eng::Vec2 on = pets->convertToWorldSpace({pets->contentSize().width / 2, pets->contentSize().height / 2});
    // Both taps reach the village before the fade begins; the one leaving holds the second back.
    for (int tap = 0; tap < 2; ++tap) {
        // No time passes between the two taps, so the second one arrives while the first village
        // is still the running scene.
        director().touchBegan(0, on);
        director().touchEnded(0, on);
    }
    EXPECT_EQ(built, 1);
    // The stack was emptied in the set-up, so a count of 1 means that the second tap left no entry
    // of its own.
    EXPECT_EQ(XBaseSceneManager::create()->count(), 1);
    run(0.5);
    builders.restore();
}

TEST_F(VillageScreen, TheOptionsCloseCodesLeadToTheirMessages) {
    putFunctions(functions());
    ex_pLanguageDic->set("villagescene_012", "Log out?");
    ex_pLanguageDic->set("villagescene_013", "Change the server at the start.");
    ex_pLanguageDic->set("villagescene_014", "Account removed.");
    ex_pLanguageDic->set("common_055", "Remove");
    XBaseHttpClientFile& http = *XBaseHttpClientFile::sharedHttpClientFile();
    // A held client queues its requests without sending them, so they can be counted. The queue is
    // emptied as well, since the client is shared and may hold what earlier tests left.
    http.setHeld(true);
    http.releaseAllRequestQueue();
    ASSERT_NE(open(), nullptr);
    VillageSidePopups& side = village->sidePopups();
    // Opens the options, calls the given handler as its button would, and waits, since the message
    // that follows comes up after the options have closed.
    const auto closeOptionsWith = [&](void (OptionPopup::*button)(int)) {
        side.openOption();
        run(0.3);
        (side.option().*button)(0);
        run(0.3);
    };

    // A plain close leaves nothing behind: the map lets go.
    side.openOption();
    run(0.3);
    EXPECT_TRUE(village->blocksTouches());
    side.option().closePop();
    run(0.3);
    EXPECT_FALSE(side.option().isOptionOpen());
    EXPECT_FALSE(village->blocksTouches());

    // The server change only tells how.
    closeOptionsWith(&OptionPopup::selectServerChangeTouched);
    EXPECT_EQ(village->messageKind(), VillageRootLayer::MessageKind::ServerChange);
    ASSERT_TRUE(tapLabel("OK"));
    run(0.3);
    EXPECT_FALSE(village->blocksTouches());
    EXPECT_EQ(http.queuedTasks(), 0u);

    // The publisher logout asks first; confirmed, it sends the logout and turns until it is answered.
    closeOptionsWith(&OptionPopup::pelkLogoutButtonTouched);
    EXPECT_EQ(village->messageKind(), VillageRootLayer::MessageKind::Logout);
    ASSERT_TRUE(tapLabel("OK"));
    run(0.5);
    // The one queued request is the logout. As the client is held, no answer comes and the
    // indicator keeps turning.
    EXPECT_EQ(http.queuedTasks(), 1u);
    EXPECT_TRUE(village->isBusyIndicatorOn());
    http.releaseAllRequestQueue();
    // Plays the part of the answer: with the queue emptied none would arrive, and the village
    // would go on waiting.
    village->setRequestOutstanding(false);
    run(0.1);
    EXPECT_FALSE(village->isBusyIndicatorOn());

    // The withdrawal of other editions: the confirmation with all three boxes, then its message, after which
    // nothing is sent and nothing holds the village.
    closeOptionsWith(&OptionPopup::withdrawButtonTouched);
    GameWithdrawPopup& withdraw = side.withdraw();
    ASSERT_NE(withdraw.window(), nullptr);
    EXPECT_TRUE(village->isModal());
    // These are the numbers of the three boxes. All of them are ticked before the confirmation is
    // pressed.
    for (const int box : {0, 2, 4}) {
        withdraw.gameWithdrawTouched(box);
    }
    withdraw.popupButton1Touched(withdraw.window(), {});
    run(0.5);
    EXPECT_EQ(village->messageKind(), VillageRootLayer::MessageKind::Withdraw);
    ASSERT_TRUE(tapLabel("OK"));
    run(0.5);
    EXPECT_FALSE(village->isBusyIndicatorOn());
    EXPECT_FALSE(village->blocksTouches());
    // The logout was removed from the queue earlier, so a zero here speaks for the withdrawal
    // alone.
    EXPECT_EQ(http.queuedTasks(), 0u);
    // The client is shared, so it is let go again for the tests that follow.
    http.setHeld(false);
}

TEST_F(VillageScreen, TheBackKeyClosesTheOptionsOpenedOnEntryBeforeTheEventNotices) {
    putFunctions(functions());
    const auto now = static_cast<std::int32_t>(time_error_adjustment());
    // The notice's time runs from ten seconds ago to a thousand ahead, so it is due when the
    // village opens.
    ex_pEventInfoList->events.push_back({.prino = 1, .stime = now - 10, .etime = now + 1000, .type = 1, .txt = "Fair"});
    // The last argument opens the options on entry. They then stand open together with the event
    // notice, and the order of closing can be seen.
    director().replaceScene(VillageRootLayer::scene(0, 0, true));
    run(0.3);
    village = runningRootLayer<VillageRootLayer>();
    ASSERT_NE(village, nullptr);
    ASSERT_TRUE(village->visitPopups().isEventOpen());
    ASSERT_TRUE(village->sidePopups().option().isOptionOpen());
    director().backKey();
    run(0.8);
    EXPECT_FALSE(village->sidePopups().option().isOptionOpen());
    EXPECT_TRUE(village->visitPopups().isEventOpen());
    director().backKey();
    run(0.8);
    EXPECT_FALSE(village->visitPopups().isEventOpen());
    // Two presses for two windows: neither of them may fall through to the exit popup.
    EXPECT_FALSE(village->isEndPopupOpen());
}

TEST_F(VillageScreen, TheDeviceLoginAndThePushSwitchAnswerAMomentLaterAndAFailureRestarts) {
    putFunctions(functions());
    ex_pLanguageDic->set("common_200", "Signed in with this device.");
    // The failure texts come from the local dictionary, separate from the one that holds the
    // village's texts.
    ex_pLocalLanguageDic->set("xbasenetwork_001", "Check your connection.");
    ex_pLocalLanguageDic->set("xbasenetwork_004", "Something went wrong.");
    ex_bIsGuest = false;
    ASSERT_NE(open(), nullptr);

    // The device login: the login type is stored and its message shows a moment later.
    village->loginDeviceResult(true);
    // The answer is only noted in the call and taken up in a later update, so nothing may show
    // yet.
    EXPECT_FALSE(village->messages().isOpen());
    run(0.2);
    EXPECT_EQ(village->messageKind(), VillageRootLayer::MessageKind::DeviceLogin);
    EXPECT_EQ(village->messages().current()->text, "Signed in with this device.");
    // The key carries the server's number, as in "LoginType_3" for server 3. The default is 0, so
    // reading 4 proves that the type was written.
    EXPECT_EQ(eng::Settings::shared().getInt("LoginType_" + std::to_string(ex_nServerNo), 0), 4);
    ASSERT_TRUE(tapLabel("OK"));
    run(0.3);
    EXPECT_FALSE(village->blocksTouches());

    // The push switch of the options rests the window until the Java side has answered.
    VillageSidePopups& side = village->sidePopups();
    side.openOption();
    run(0.3);
    side.option().requestAlramSetting(1);
    EXPECT_TRUE(side.option().isBusy());
    village->setAllowPushReturn(true);
    // Like the login, the answer is taken up a moment later, so the window is still busy right
    // after the call.
    EXPECT_TRUE(side.option().isBusy());
    run(0.3);
    EXPECT_FALSE(side.option().isBusy());
    side.option().closePop();
    run(0.3);

    // A failed answer takes the open message's place, and closing it restarts the client.
    village->showBagFull();
    village->setAllowPushReturn(false);
    run(0.3);
    EXPECT_EQ(village->messageKind(), VillageRootLayer::MessageKind::NetworkFailure);
    EXPECT_EQ(village->messages().current()->text, "Check your connection.");
    // While the message stands the village stays; it is the OK below that starts the change.
    EXPECT_FALSE(village->isSceneChanging());
    ASSERT_TRUE(tapLabel("OK"));
    run(0.5);
    // The layer after a restart is not a village, so it is asked for by the common base type and
    // compared with the old pointer.
    EXPECT_NE(runningRootLayer<XBaseLayer>(), village);
    village = nullptr;
}

TEST_F(VillageScreen, AFailedDeviceLoginRestartsAndTheSocialLoginSendsOnlyWithAnAccountAndAToken) {
    putFunctions(functions());
    ex_pLocalLanguageDic->set("xbasenetwork_004", "Something went wrong.");
    XBaseHttpClientFile& http = *XBaseHttpClientFile::sharedHttpClientFile();
    http.setHeld(true);
    http.releaseAllRequestQueue();
    ASSERT_NE(open(), nullptr);

    // An answer without an account ends the login at once with result 5.
    village->getUserInfo("", "", "", false, "", "");
    EXPECT_EQ(village->facebookResult(), 5);
    village->loginFacebookResult(0);
    // This time there is an account, but the access token that follows is empty. One without the
    // other gives result 5 again.
    village->getUserInfo("fb-7", "Mira", "", false, "", "");
    village->getAccessTokenFacebook("dG9rZW4=", "");
    EXPECT_EQ(village->facebookResult(), 5);
    // A request would go out a moment after the call, so the empty queue means something only once
    // this time has passed.
    run(0.2);
    EXPECT_EQ(http.queuedTasks(), 0u);
    // With both the account and the token in hand, the request is queued at the next updates and
    // not inside the call.
    village->getAccessTokenFacebook("dG9rZW4=", "token");
    EXPECT_EQ(http.queuedTasks(), 0u);  // a moment later
    run(0.2);
    EXPECT_EQ(http.queuedTasks(), 1u);
    EXPECT_TRUE(village->isRequestOutstanding());
    // The request is dropped and the client let go before the failed login, which ends in a
    // restart.
    http.releaseAllRequestQueue();
    http.setHeld(false);

    village->loginDeviceResult(false);
    run(0.2);
    EXPECT_EQ(village->messageKind(), VillageRootLayer::MessageKind::ServerFailure);
    EXPECT_EQ(village->messages().current()->text, "Something went wrong.");
    // Closing the message with the back key restarts the client just as its OK button does.
    village->messages().closeByBackKey();
    run(0.5);
    EXPECT_NE(runningRootLayer<XBaseLayer>(), village);
    village = nullptr;
    // These globals keep the account and its tokens beyond the test, so they are emptied for the
    // next one.
    ex_strMuMbiUserId.clear();
    ex_strMumbiAccessToken.clear();
    ex_strMumbiNoneBase64AccessToken.clear();
}

}  // namespace
}  // namespace village::test
