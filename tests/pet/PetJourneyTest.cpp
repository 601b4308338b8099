// The journeys of the pet upbringing scene: the veteran opens the pets from the village and moves the equipped
// mark; raises a pet with gold over two levels, with ruby, until the day's count is gone and past midnight;
// buys two locked slots and meets the ruby prompt; changes properties and reincarnates with hold on and off;
// and meets a slow upbringing answer and then a failing one. Each ends by logging in again to the same pets.
#include <algorithm>

#include "Common/popups/XBaseProgressCircleLayer.h"
#include "Common/scenes/VillageArgs.h"
#include "HeroJourneyFixture.h"
#include "PetRecordChecks.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Director.h"
#include "engine/Settings.h"
#include "engine/render/Sprite.h"
#include "localserver/GameServer.h"
#include "localserver/TestControls.h"
#include "pet/PetReincarnationPopup.h"
#include "pet/PetUpbringingRootLayer.h"

namespace {

using UpbringingLayer = PetUpbringingRootLayer;

class PetJourney : public hero::test::HeroHubJourney {
  protected:
    // The pets through the village's pet building.
    UpbringingLayer* openPets() {
        eng::Director::instance().replaceScene(scenes::build(scenes::Village{.fromScene = 5}), 0.2);
        if (!client().waitUntil(
                [] {
                    const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
                    return screen && screen->sceneNo() == Scene::Village;
                },
                10, "the village")) {
            return nullptr;
        }
        client().advance(1);
        if (!client().tapImage("Game/town_pet.png")) {
            return nullptr;
        }
        UpbringingLayer* pets = client().waitForScreen<UpbringingLayer>();
        if (pets != nullptr) {
            client().advance(0.5);
        }
        return pets;
    }
    // The scene built again on the same pet, as a tab or the scene stack would build it.
    UpbringingLayer* reopen(int ownPetNo) {
        const UpbringingLayer* old = driver::Client::currentScreen<UpbringingLayer>();
        eng::Director::instance().replaceScene(scenes::build(scenes::PetUpbringing{.ownPetNo = ownPetNo}), 0);
        UpbringingLayer* pets = nullptr;
        client().waitUntil(
            [&] {
                pets = driver::Client::currentScreen<UpbringingLayer>();
                return pets != nullptr && pets != old;
            },
            10, "the pets built again");
        client().advance(0.5);
        return driver::Client::currentScreen<UpbringingLayer>();
    }
    void tapCell(UpbringingLayer& pets, int index) {
        ASSERT_NE(pets.cell(index), nullptr) << index;
        tapNode(*pets.cell(index));
        client().advance(0.3);
    }
    void tapButton(UpbringingLayer& pets, int tag) {
        ButtonSet::Button* button = pets.button(tag);
        ASSERT_NE(button, nullptr) << tag;
        ASSERT_TRUE(button->isVisible()) << tag;
        tapNode(*button->sprite());
        client().advance(0.3);
    }
    void tapPopup(PetReincarnationPopup& popup, int tag) {
        const ButtonSet::Button* button = popup.buttons().find(tag);
        ASSERT_NE(button, nullptr) << tag;
        tapNode(*button->sprite());
        client().advance(0.3);
    }
    // Until the scene has applied its answer and let go of the busy indicator, the label and the effects.
    bool rests(UpbringingLayer& pets) {
        return client().waitUntil([&] { return pets.IsTouchEnable(); }, hero::test::kAnswerWait, "the pets at rest");
    }
    static const xOwnPet& pet(int32_t ownPetNo) { return *ex_pUserGameInfo->getOwnPetAtOwnPetNo(ownPetNo); }
    static std::string text(std::string_view key) { return ex_pLanguageDic->text(key); }

    // Logs in again and expects the server to hold the pets the client held.
    void expectSamePetsAfterLogin() {
        ASSERT_TRUE(settle());
        const xUserGameInfo before = *ex_pUserGameInfo;
        logIn();
        const xUserGameInfo& after = *ex_pUserGameInfo;
        EXPECT_EQ(after.ui.opsc, before.ui.opsc);
        EXPECT_EQ(after.ui.rb, before.ui.rb);
        EXPECT_EQ(after.ui.gd, before.ui.gd);
        pet::test::expectSamePets(before, after);
    }
};

TEST_F(PetJourney, TheVeteranEquipsTheSecondPetUnequipsAndEquipsAgain) {
    start();
    UpbringingLayer* pets = openPets();
    ASSERT_NE(pets, nullptr);
    EXPECT_EQ(pets->selectedIndex(), 0);  // the equipped pet
    EXPECT_NE(pets->equippedMark(0), nullptr);
    tapCell(*pets, 1);
    EXPECT_EQ(pets->selectedIndex(), 1);
    tapButton(*pets, UpbringingLayer::kEquipTag);
    EXPECT_EQ(ex_pUserGameInfo->ui.opn, 200101);
    EXPECT_EQ(pets->equippedMark(0), nullptr);
    EXPECT_NE(pets->equippedMark(1), nullptr);
    tapButton(*pets, UpbringingLayer::kUnequipTag);
    EXPECT_EQ(ex_pUserGameInfo->ui.opn, 0);
    EXPECT_EQ(pets->equippedMark(1), nullptr);
    tapButton(*pets, UpbringingLayer::kEquipTag);
    EXPECT_EQ(ex_pUserGameInfo->ui.opn, 200101);
    expectSamePetsAfterLogin();
    EXPECT_EQ(ex_pUserGameInfo->ui.opn, 200101);
}

TEST_F(PetJourney, RaiseOverTwoLevelsWithRubyUntilNoneLeftAndAgainAfterMidnight) {
    start();
    UpbringingLayer* pets = openPets();
    ASSERT_NE(pets, nullptr);
    tapCell(*pets, 2);
    const int32_t number = 300101;
    const int32_t level = pet(number).lv;
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    // Twenty-six tenths of level 20's need carry the pet past two boundaries in one answer.
    game().controls().queueDraws({25});
    tapButton(*pets, UpbringingLayer::kUpbringTag);
    ASSERT_TRUE(rests(*pets));
    EXPECT_GE(pet(number).lv, level + 2);
    EXPECT_GE(pets->levelUpsShown(), 2);
    EXPECT_LT(ex_pUserGameInfo->ui.gd, gold);

    const int32_t ruby = ex_pUserGameInfo->ui.rb;
    tapButton(*pets, UpbringingLayer::kHighUpbringTag);
    ASSERT_TRUE(client().tapLabel(text("petupbringingrootlayer_011")));
    ASSERT_TRUE(rests(*pets));
    EXPECT_LT(ex_pUserGameInfo->ui.rb, ruby);
    while (pet(number).rpc > 0) {
        tapButton(*pets, UpbringingLayer::kUpbringTag);
        ASSERT_TRUE(rests(*pets));
    }
    EXPECT_FALSE(pets->button(UpbringingLayer::kUpbringTag)->isVisible());
    EXPECT_TRUE(pets->priceLabel(UpbringingLayer::kNoneLeftRow)->isVisible());
    expectSamePetsAfterLogin();

    // Past midnight the first look refills the count, as the server does.
    game().clock().advance(86400);
    client().advance(1);
    logIn();
    pets = reopen(number);
    ASSERT_NE(pets, nullptr);
    EXPECT_EQ(pet(number).rpc, ex_pTemplateData->setting().dailypromotecnt);
    EXPECT_TRUE(pets->button(UpbringingLayer::kUpbringTag)->isVisible());
    tapButton(*pets, UpbringingLayer::kUpbringTag);
    ASSERT_TRUE(rests(*pets));
    EXPECT_EQ(pet(number).rpc, ex_pTemplateData->setting().dailypromotecnt - 1);
    expectSamePetsAfterLogin();
}

TEST_F(PetJourney, TwoLockedSlotsAtOnceForThreeBasePricesAndTheChargeWhenShort) {
    start();
    UpbringingLayer* pets = openPets();
    ASSERT_NE(pets, nullptr);
    const int32_t slots = ex_pUserGameInfo->ui.opsc;
    const int32_t ruby = ex_pUserGameInfo->ui.rb;
    const SettingTemplate& setting = ex_pTemplateData->setting();
    // The second locked cell: the first two locked slots together.
    tapCell(*pets, slots + 1);
    ASSERT_TRUE(client().tapLabel(text("common_109")));
    const int64_t price = int64_t{setting.petslotbuybasicruby} *
                          ((slots + 1 - setting.petslotinitcnt) + (slots + 2 - setting.petslotinitcnt));
    EXPECT_EQ(ex_pUserGameInfo->ui.opsc, slots + 2);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, ruby - price);
    ASSERT_TRUE(client().tapLabel(text("common_000")));
    client().advance(0.3);
    expectSamePetsAfterLogin();

    editPlayer([](server::PlayerRecord& player) { player.game.ui.rb = 5; });
    logIn();
    pets = reopen(0);
    ASSERT_NE(pets, nullptr);
    // The next locked slot is the first of the second page.
    tapButton(*pets, UpbringingLayer::kRightArrowTag);
    client().advance(0.5);
    EXPECT_EQ(pets->currentPage(), 1);
    tapCell(*pets, ex_pUserGameInfo->ui.opsc);
    ASSERT_TRUE(client().tapLabel(text("common_109")));
    ASSERT_TRUE(pets->messages().isOpen());
    EXPECT_EQ(pets->messages().current()->button, text("common_154"));
    EXPECT_EQ(ex_pUserGameInfo->ui.opsc, slots + 2);
    pets->messages().closeByBackKey();
    client().advance(0.3);
    expectSamePetsAfterLogin();
}

TEST_F(PetJourney, ChangePropertiesThenReincarnateWithHoldOnAndOffAndTheHoldSurvives) {
    start();
    eng::Settings::shared().setInt(PetReincarnationPopup::kHoldSetting, 0);
    UpbringingLayer* pets = openPets();
    ASSERT_NE(pets, nullptr);
    tapCell(*pets, 2);
    const int32_t bonus = pet(300101).p1r;
    game().controls().queueDraws({10, 11, 12});
    tapButton(*pets, UpbringingLayer::kChangePropertyTag);
    ASSERT_TRUE(client().tapLabel(text("petupbringingrootlayer_013")));
    ASSERT_TRUE(rests(*pets));
    EXPECT_EQ(pet(300101).p1t, 11);
    EXPECT_EQ(pet(300101).p3t, 13);
    EXPECT_EQ(pet(300101).p1r, bonus);

    tapCell(*pets, 3);
    tapButton(*pets, UpbringingLayer::kReincarnationTag);
    PetReincarnationPopup* popup = pets->reincarnationPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isPropLock());
    // Hold on, after its question: the types stay.
    const int32_t types[3] = {pet(400101).p1t, pet(400101).p2t, pet(400101).p3t};
    tapPopup(*popup, PetReincarnationPopup::kHoldTag);
    ASSERT_TRUE(client().tapLabel(text("common_000")));
    EXPECT_TRUE(popup->isPropLock());
    int32_t ruby = ex_pUserGameInfo->ui.rb;
    tapPopup(*popup, PetReincarnationPopup::kReincarnationTag);
    ASSERT_TRUE(client().tapLabel(text("petupbringingrootlayer_013")));
    ASSERT_TRUE(client().waitUntil([&] { return popup->IsTouchEnable(); }, hero::test::kAnswerWait, "the rebirth"));
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, ruby - ex_pTemplateData->setting().fixedproprebirthruby);
    EXPECT_EQ(pet(400101).p1t, types[0]);
    EXPECT_EQ(pet(400101).p2t, types[1]);
    EXPECT_EQ(pet(400101).p3t, types[2]);
    // Hold off at once, and the other price.
    tapPopup(*popup, PetReincarnationPopup::kHoldTag);
    EXPECT_FALSE(popup->isPropLock());
    ruby = ex_pUserGameInfo->ui.rb;
    tapPopup(*popup, PetReincarnationPopup::kReincarnationTag);
    ASSERT_TRUE(client().tapLabel(text("petupbringingrootlayer_013")));
    ASSERT_TRUE(client().waitUntil([&] { return popup->IsTouchEnable(); }, hero::test::kAnswerWait, "the rebirth"));
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, ruby - ex_pTemplateData->setting().highgraderebirthruby);
    tapPopup(*popup, PetReincarnationPopup::kHoldTag);
    ASSERT_TRUE(client().tapLabel(text("common_000")));
    tapPopup(*popup, PetReincarnationPopup::kCloseTag);
    client().advance(0.3);
    EXPECT_EQ(pets->reincarnationPopup(), nullptr);
    expectSamePetsAfterLogin();

    // The hold is kept on the device: read again from its file, as a restart reads it.
    eng::Settings::shared().reopen(eng::Settings::shared().file());
    EXPECT_EQ(eng::Settings::shared().getInt(PetReincarnationPopup::kHoldSetting, 0), 1);
    pets = reopen(400101);
    ASSERT_NE(pets, nullptr);
    tapButton(*pets, UpbringingLayer::kReincarnationTag);
    ASSERT_NE(pets->reincarnationPopup(), nullptr);
    EXPECT_TRUE(pets->reincarnationPopup()->isPropLock());
    eng::Settings::shared().setInt(PetReincarnationPopup::kHoldSetting, 0);
}

TEST_F(PetJourney, ASlowUpbringingThenOneThatFailsTwiceEndsAtTheGateWithTheServersCount) {
    start();
    UpbringingLayer* pets = openPets();
    ASSERT_NE(pets, nullptr);
    tapCell(*pets, 2);
    game().controls().addFault({.kind = server::Fault::Kind::Delay, .value = 3000, .command = 5022});
    tapButton(*pets, UpbringingLayer::kUpbringTag);
    client().advance(0.5);
    EXPECT_FALSE(pets->IsTouchEnable());
    EXPECT_TRUE(pets->progress()->isSpinning());
    ASSERT_TRUE(rests(*pets));
    EXPECT_FALSE(pets->progress()->isSpinning());
    ASSERT_TRUE(settle());
    const xUserGameInfo held = *ex_pUserGameInfo;

    // Two transport failures in a row: the first is sent again without a word, the second is the error.
    game().controls().addFault({.kind = server::Fault::Kind::HttpStatus, .value = 500, .command = 5022, .times = 2});
    tapButton(*pets, UpbringingLayer::kUpbringTag);
    ASSERT_TRUE(client().waitUntil([&] { return pets->messages().isOpen(); }, hero::test::kAnswerWait, "the error"));
    EXPECT_EQ(ex_pUserGameInfo->getOwnPetAtOwnPetNo(300101)->rpc, held.getOwnPetAtOwnPetNo(300101)->rpc - 1);
    ASSERT_TRUE(client().tapLabel(text("common_000")));
    ASSERT_TRUE(client().waitUntil(
        [] {
            const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
            return screen && screen->sceneNo() == Scene::Update;
        },
        10, "the update gate"));
    restAfterStartUp();
    testing_support::loadSampleContent();
    logIn();
    // Nothing of the failed upbringing was kept: the count and the gold are the server's, as before it.
    EXPECT_EQ(ex_pUserGameInfo->getOwnPetAtOwnPetNo(300101)->rpc, held.getOwnPetAtOwnPetNo(300101)->rpc);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, held.ui.gd);
    expectSamePetsAfterLogin();
}

}  // namespace
