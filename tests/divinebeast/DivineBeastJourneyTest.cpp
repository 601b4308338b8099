// The journeys of the divine beasts, as the veteran plays them: a beast summoned in the heaven hub's temple
// and put on a hero, then moved to another from the info screen; strengthened until the main hero's level and
// then the stones stop it; item slots opened as far as the tower allows until a won tower block opens the next,
// rerolled for stones, for ruby behind its question, and short of ruby; a divine item made, put into a slot,
// swapped and taken out; and a slot's opening that the server refuses. Each ends by logging in again to the
// same beasts.
#include "DivineJourney.h"
#include "data/rules/DivineBeasts.h"
#include "data/tables/xTemplateData.h"
#include "divinebeast/DivineAnimalRootLayer.h"
#include "divinebeast/DivineAnimalStrengthenRootLayer.h"
#include "divinebeast/DivineEquipHeroPopup.h"
#include "divinebeast/DivineItemMakeRootLayer.h"
#include "divinebeast/DivineItemSelectPopup.h"
#include "divinebeast/DivineThingsChangePopup.h"
#include "divinebeast/DivineThingsRootLayer.h"
#include "engine/render/Label.h"
#include "localserver/GameServer.h"
#include "localserver/TestControls.h"
#include "support/HandedAnswer.h"
#include "support/TextFormat.h"

namespace {

using Temple = DivineAnimalDegreeRootLayer;
using Info = DivineAnimalRootLayer;
using Strengthen = DivineAnimalStrengthenRootLayer;
using Things = DivineThingsRootLayer;
using Factory = DivineItemMakeRootLayer;

class HeavenDivineJourney : public divinebeast::test::DivineJourney {
  protected:
    // The veteran's first beast summoned, with its first slot opened for hp.
    void summonFirstBeast(bool openFirstSlot = false) {
        editPlayer([openFirstSlot](server::PlayerRecord& player) {
            xOwnDivineBeastData& beast = *player.game.getDivineBeastOwnBeastNo(1001);
            beast.lv = 1;
            beast.dbpc = 0;
            if (openFirstSlot) {
                beast.propType[0] = 7;
                beast.propValue[0] = 200;
            }
        });
        logIn();
    }
    Strengthen* strengthenOnce(Strengthen& screen) {
        EXPECT_TRUE(tapButton(screen.button(Strengthen::kStrengthenTag)));
        return next<Strengthen>(&screen);
    }
    // Picks a slot of the item picker and confirms it.
    bool pick(DivineItemSelectPopup& picker, int kind) {
        picker.matterialItemTouched(kind);
        return tapButton(picker.button(DivineItemSelectPopup::kMainTag));
    }
    Things* openSlot(Things& screen, int slot, std::vector<std::uint64_t> draws) {
        if (screen.selectedSlot() != slot) {
            tapButton(screen.button(Things::kSlotTagBase + slot));
        }
        game().controls().queueDraws(draws);
        EXPECT_TRUE(tapButton(screen.button(Things::kOpenTag)));
        return next<Things>(&screen);
    }
    DivineThingsChangePopup* openReroll(Things& screen) {
        EXPECT_TRUE(tapButton(screen.button(Things::kRerollTag)));
        return screen.rerollPopup();
    }
    void waitReady(DivineThingsChangePopup& popup) {
        ASSERT_TRUE(client().waitUntil([&] { return popup.isReady() && !popup.isSpinnerShown(); },
                                       hero::test::kAnswerWait, "the rerolled attribute"));
    }
};

TEST_F(HeavenDivineJourney, ABeastIsSummonedPutOnAHeroAndMovedToAnother) {
    start();
    HeavenMainRootLayer* hub = enterHub();
    ASSERT_NE(hub, nullptr);
    tapBuilding(*hub, HeavenMainRootLayer::kTempleTag);
    Temple* temple = next<Temple>(nullptr);
    ASSERT_NE(temple, nullptr);
    EXPECT_EQ(temple->degree(), 0);
    EXPECT_EQ(temple->cardCount(), 0);
    ASSERT_NE(temple->badge(1), nullptr);
    EXPECT_TRUE(temple->badge(1)->isVisible());
    ASSERT_TRUE(tapButton(temple->button(Temple::kFirstTabTag + 1)));
    temple = next<Temple>(temple);
    ASSERT_NE(temple, nullptr);
    EXPECT_EQ(temple->pageCount(), 2);  // four beasts of the first degree
    ASSERT_TRUE(tapButton(temple->button(1001 + Temple::kSummonTag)));
    EXPECT_EQ(ex_pUserGameInfo->getDivineBeastOwnBeastNo(1001)->lv, 1);
    temple = next<Temple>(temple);
    ASSERT_NE(temple, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return !temple->isSummonPlaying(); }, 10, "the beast's apparition"));
    EXPECT_FALSE(temple->badge(1)->isVisible());
    EXPECT_EQ(temple->statusLine(1001, 0)->string(), support::formatText(text("divineanimaldegreerootlayer_001"), 1));

    // On the summoned tab the beast goes onto the second hero of the list.
    ASSERT_TRUE(tapButton(temple->button(Temple::kFirstTabTag)));
    temple = next<Temple>(temple);
    ASSERT_NE(temple, nullptr);
    ASSERT_EQ(temple->beastList(), std::vector<int32_t>{1001});
    ASSERT_TRUE(tapButton(temple->button(1001 + Temple::kHeroSlotTag)));
    DivineEquipHeroPopup* picker = temple->heroPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(tapButton(picker->button(DivineEquipHeroPopup::kFaceTagBase + 1)));
    ASSERT_TRUE(tapButton(picker->button(DivineEquipHeroPopup::kMainTag)));
    const int32_t second = ex_pUserGameInfo->ownHeroes[1].hn;
    const int32_t third = ex_pUserGameInfo->ownHeroes[2].hn;
    EXPECT_EQ(ex_pUserGameInfo->getOwnHeroAtHeroNo(second)->db, 1001);
    EXPECT_NE(temple->heroFace(1001), nullptr);

    // From the info screen it is taken off and put on the third hero.
    ASSERT_TRUE(tapButton(temple->button(1001)));
    Info* info = next<Info>(temple);
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->heroFace(), nullptr);
    ASSERT_TRUE(tapButton(info->button(Info::kHeroSlotTag)));
    EXPECT_EQ(info->heroFace(), nullptr);
    EXPECT_EQ(ex_pUserGameInfo->getOwnHeroAtHeroNo(second)->db, 0);
    ASSERT_TRUE(tapButton(info->button(Info::kHeroSlotTag)));
    ASSERT_NE(info->heroPicker(), nullptr);
    ASSERT_TRUE(tapButton(info->heroPicker()->button(DivineEquipHeroPopup::kFaceTagBase + 2)));
    ASSERT_TRUE(tapButton(info->heroPicker()->button(DivineEquipHeroPopup::kMainTag)));
    info = next<Info>(info);
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->heroFace(), nullptr);
    EXPECT_EQ(ex_pUserGameInfo->getOwnHeroAtHeroNo(third)->db, 1001);
    expectSameBeastsAfterLogin();
}

TEST_F(HeavenDivineJourney, StrengtheningStopsAtTheMainHerosLevelAndThenAtTheStones) {
    start();
    editPlayer([](server::PlayerRecord& player) {
        player.game.ui.mhlv = 31;
        player.game.ui.sps = 20;
    });
    summonFirstBeast();
    Strengthen* screen = open<Strengthen>(scenes::DivineAnimalStrengthen{.fromScene = 80, .ownBeastNo = 1001});
    ASSERT_NE(screen, nullptr);
    // Levels 1 to 3 cost 3, 4 and 5 stones and need a main hero of 30, 31 and 31; level 4 needs 32.
    for (int level = 1; level <= 3; ++level) {
        screen = strengthenOnce(*screen);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(ex_pUserGameInfo->getDivineBeastOwnBeastNo(1001)->stlv, level);
    }
    EXPECT_EQ(ex_pUserGameInfo->ui.sps, 8);
    EXPECT_FALSE(screen->button(Strengthen::kStrengthenTag)->isVisible());
    EXPECT_EQ(screen->messageLine()->string(), support::formatText(text("divineanimalstrengthenlayer_005"), 32));
    expectSameBeastsAfterLogin();

    editPlayer([](server::PlayerRecord& player) { player.game.ui.mhlv = 60; });
    logIn();
    screen = open<Strengthen>(scenes::DivineAnimalStrengthen{.fromScene = 80, .ownBeastNo = 1001});
    ASSERT_NE(screen, nullptr);
    screen = strengthenOnce(*screen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.sps, 2);
    EXPECT_FALSE(screen->button(Strengthen::kStrengthenTag)->isVisible());
    EXPECT_EQ(screen->messageLine()->string(), text("divineanimalstrengthenlayer_004"));
    expectSameBeastsAfterLogin();
}

TEST_F(HeavenDivineJourney, SlotsOpenAsFarAsTheTowerAllowsAndRerollForStonesThenRuby) {
    startVeteran();  // its tower battles are won
    // A player whose climb stops one floor short of the tower's first block.
    editPlayer([](server::PlayerRecord& player) {
        player.game.ui.lchdn = 10318;
        player.game.ui.lrhdn = 10318;
    });
    summonFirstBeast();
    Things* screen = open<Things>(scenes::DivineThings{.fromScene = 80, .beastNo = 1001, .slotIndex = 0});
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->openMarker(0)->isVisible());
    EXPECT_TRUE(screen->openMarker(1)->isVisible());
    EXPECT_FALSE(screen->openMarker(2)->isVisible());
    // Draws 6 and 50: hp (type 7) at 100 + 50; then 0 and 5: normal attack (type 1) at 10 + 5.
    screen = openSlot(*screen, 0, {6, 50});
    ASSERT_NE(screen, nullptr);
    screen = openSlot(*screen, 1, {0, 5});
    ASSERT_NE(screen, nullptr);
    const xOwnDivineBeastData* beast = ex_pUserGameInfo->getDivineBeastOwnBeastNo(1001);
    EXPECT_EQ(beast->propType[0], 7);
    EXPECT_EQ(beast->propValue[0], 150);
    EXPECT_EQ(beast->propType[1], 1);
    EXPECT_EQ(beast->propValue[1], 15);
    ASSERT_TRUE(tapButton(screen->button(Things::kSlotTagBase + 2)));
    EXPECT_EQ(screen->valueLabel()->string(), support::formatText(text("divinethingslayer_006"), 1));
    EXPECT_FALSE(screen->button(Things::kOpenTag)->isVisible());
    expectSameBeastsAfterLogin();

    // The block's last floor, won in the tower, raises the tier: slot 2 may open.
    FloorRunRootLayer* tower = enterTower();
    ASSERT_NE(tower, nullptr);
    tower = fight(*tower, 10319);
    ASSERT_NE(tower, nullptr);
    ASSERT_EQ(ex_pUserGameInfo->ui.lchdn, 10319);
    screen = open<Things>(scenes::DivineThings{.fromScene = 80, .beastNo = 1001, .slotIndex = 0});
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->openMarker(2)->isVisible());
    ASSERT_TRUE(tapButton(screen->button(Things::kSlotTagBase + 2)));
    EXPECT_TRUE(screen->button(Things::kOpenTag)->isVisible());
    ASSERT_TRUE(tapButton(screen->button(Things::kSlotTagBase)));

    // A reroll for stones while 10 are held, then for ruby behind its question.
    DivineThingsChangePopup* popup = openReroll(*screen);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->showsRubyPrice());
    const int32_t stones = ex_pUserGameInfo->ui.sps;
    ASSERT_GE(stones, 10);
    game().controls().queueDraws({14, 3});
    ASSERT_TRUE(tapButton(popup->button(DivineThingsChangePopup::kRerollTag)));
    EXPECT_EQ(ex_pUserGameInfo->ui.sps, stones - 10);
    waitReady(*popup);
    EXPECT_EQ(popup->attributeType(), 17);
    EXPECT_EQ(ex_pUserGameInfo->getDivineBeastOwnBeastNo(1001)->propType[0], 17);
    ASSERT_TRUE(tapButton(popup->button(DivineThingsChangePopup::kCloseTag)));
    screen = next<Things>(screen);
    ASSERT_NE(screen, nullptr);
    expectSameBeastsAfterLogin();

    editPlayer([](server::PlayerRecord& player) { player.game.ui.sps = 5; });
    logIn();
    screen = open<Things>(scenes::DivineThings{.fromScene = 80, .beastNo = 1001, .slotIndex = 0});
    ASSERT_NE(screen, nullptr);
    popup = openReroll(*screen);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->showsRubyPrice());
    const int32_t ruby = ex_pUserGameInfo->ui.rb;
    ASSERT_TRUE(tapButton(popup->button(DivineThingsChangePopup::kRerollTag)));
    ASSERT_NE(screen->messages().current(), nullptr);
    EXPECT_EQ(screen->messages().current()->text, support::formatText(text("divinethingschangepopup_003"), 20, ruby));
    game().controls().queueDraws({6, 0});
    ASSERT_TRUE(client().tapLabel(text("common_000")));
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, ruby - 20);
    waitReady(*popup);
    EXPECT_EQ(ex_pUserGameInfo->getDivineBeastOwnBeastNo(1001)->propValue[0], 100);
    expectSameBeastsAfterLogin();

    // Short of ruby too: the charge is offered, and taken, the ruby shop opens.
    editPlayer([](server::PlayerRecord& player) { player.game.ui.rb = 3; });
    logIn();
    screen = open<Things>(scenes::DivineThings{.fromScene = 80, .beastNo = 1001, .slotIndex = 0});
    ASSERT_NE(screen, nullptr);
    popup = openReroll(*screen);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(tapButton(popup->button(DivineThingsChangePopup::kRerollTag)));
    ASSERT_NE(screen->messages().current(), nullptr);
    EXPECT_EQ(screen->messages().current()->text, support::formatText(text("common_004"), 17));
    ASSERT_TRUE(client().tapLabel(text("common_154")));
    ASSERT_TRUE(client().waitUntil(
        [] {
            const XBaseLayer* shown = driver::Client::currentScreen<XBaseLayer>();
            return shown != nullptr && shown->sceneNo() == Scene::RubyCharge;
        },
        10, "the ruby shop"));
    expectSameBeastsAfterLogin();
}

TEST_F(HeavenDivineJourney, AnItemIsMadePutInSwappedAndTakenOut) {
    start();
    summonFirstBeast(true);
    Factory* factory = open<Factory>(scenes::DivineItemMake{.fromScene = 74});
    ASSERT_NE(factory, nullptr);
    ASSERT_TRUE(tapButton(factory->button(Factory::kSelectTag)));
    ASSERT_NE(factory->picker(), nullptr);
    EXPECT_EQ(factory->picker()->selectedKind(), 1);  // the first kind that can be made
    ASSERT_TRUE(tapButton(factory->picker()->button(DivineItemSelectPopup::kMainTag)));
    EXPECT_EQ(factory->targetKind(), 1);
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    ASSERT_TRUE(tapButton(factory->button(Factory::kMakeTag)));
    EXPECT_EQ(ex_pUserGameInfo->divineItemStock[0], 7);
    EXPECT_EQ(ex_pUserGameInfo->divineItemStock[1], 3);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold - 5000);
    ASSERT_TRUE(client().waitUntil([&] { return !factory->isMaking(); }, 10, "the making"));
    EXPECT_EQ(factory->materialCount()->string(), "7 / 5");
    expectSameBeastsAfterLogin();

    // Into the opened slot: the three of kind 1 are no material for kind 2 once one of them sits there.
    Things* screen = open<Things>(scenes::DivineThings{.fromScene = 80, .beastNo = 1001, .slotIndex = 0});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(rules::divineItemMakeCount(*ex_pUserGameInfo, *ex_pTemplateData, 2), 1);
    ASSERT_TRUE(tapButton(screen->button(Things::kPutInTag)));
    ASSERT_NE(screen->itemPicker(), nullptr);
    ASSERT_TRUE(pick(*screen->itemPicker(), 1));
    screen = next<Things>(screen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->getDivineBeastOwnBeastNo(1001)->di[0], 1);
    EXPECT_EQ(rules::divineItemMakeCount(*ex_pUserGameInfo, *ex_pTemplateData, 2), 0);
    // Swapped for a relic of kind 2: out, and the other in.
    ASSERT_TRUE(tapButton(screen->button(Things::kTakeOutTag)));
    screen = next<Things>(screen);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapButton(screen->button(Things::kPutInTag)));
    ASSERT_TRUE(pick(*screen->itemPicker(), 2));
    screen = next<Things>(screen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->getDivineBeastOwnBeastNo(1001)->di[0], 2);
    EXPECT_EQ(screen->countLine()->string(), support::formatText(text("divinethingslayer_008"), 2));
    ASSERT_TRUE(tapButton(screen->button(Things::kTakeOutTag)));
    screen = next<Things>(screen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->getDivineBeastOwnBeastNo(1001)->di[0], 0);
    expectSameBeastsAfterLogin();
}

TEST_F(HeavenDivineJourney, ARefusedOpeningShowsOneErrorAndLocksTheScreenUntilTheGate) {
    start();
    summonFirstBeast();
    Things* screen = open<Things>(scenes::DivineThings{.fromScene = 80, .beastNo = 1001, .slotIndex = 0});
    ASSERT_NE(screen, nullptr);
    game().controls().addFault({.kind = server::Fault::Kind::ResultCode, .value = 99, .command = 5033});
    ASSERT_TRUE(tapButton(screen->button(Things::kOpenTag)));
    ASSERT_TRUE(client().waitUntil([] { return errorShown(); }, hero::test::kAnswerWait, "the error"));
    const Message* first = screen->messages().current();
    client().advance(Things::kAnswerDelay + 0.2);
    EXPECT_FALSE(screen->isReady());
    EXPECT_TRUE(screen->isSpinnerShown());
    // A second failure while the error is open adds nothing.
    HttpResponsePacket again = testing_support::handedAnswer(Things::kRequestSlotOpen, 5033, "{}");
    again.body.replace(again.body.find(R"("rc":0)"), 6, R"("rc":99)");
    screen->onHttpRequestCompleted(XBaseHttpClientFile::sharedHttpClientFile(), &again);
    EXPECT_EQ(screen->messages().current(), first);
    EXPECT_FALSE(screen->acceptsTouches());
    EXPECT_EQ(ex_pUserGameInfo->getDivineBeastOwnBeastNo(1001)->propType[0], 0);
    restartFromErrorMessage();
    EXPECT_EQ(ex_pUserGameInfo->getDivineBeastOwnBeastNo(1001)->propType[0], 0);
}

}  // namespace
