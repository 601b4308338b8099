// The fixture of the journeys through the pet summon, encyclopedia and material scenes: the hero hub's
// journey fixture with the pet screens opened as the player reaches them (directly, or from the village's pet
// building through the tab bar), their steps, and the check that a second login finds the same pets, items
// and currencies.
#pragma once

#include <string>
#include <string_view>

#include "HeroJourneyFixture.h"
#include "PetRecordChecks.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"
#include "engine/Director.h"
#include "pet/PetEggInfoLayer.h"
#include "pet/PetMaterialRootLayer.h"
#include "pet/PetSummonScene.h"
#include "pet/PetUpbringingRootLayer.h"

namespace pet::test {

class PetMaterialJourney : public hero::test::HeroHubJourney {
  protected:
    // A member without a character: the first login makes the account, the character is made as character
    // creation makes it, and the journey then starts from the server's state as start() does.
    void startNewcomer(const std::string& member) {
        member_ = member;
        client_ = std::make_unique<driver::Client>(driver::Options{.account = member, .gate = server_->address()});
        ASSERT_TRUE(client_->started()) << client_->error();
        restAfterStartUp();
        ex_pEventInfoList->events.clear();
        testing_support::loadSampleContent();
        ex_strAPIServerURL = server_->address() + "/zone/1/api.qf";
        S_XSE.clear();
        ASSERT_TRUE(send("RequestLogin",
                         AccountsAndUserDataNetwork{}.getRequestLoginParams(
                             {.type = 6, .oscode = 20, .mumbiid = member_, .mtoken = "ticket", .marketsrc = "AOS"})));
        S_XSE = ex_pLoginData->xse;
        ASSERT_TRUE(send("RequestCreateUser", AccountsAndUserDataNetwork{}.getRequestCreateUserData("Ayla", 1, 0, 0)));
        logIn();
    }

    // The scene built as the table of scenes builds it, once it runs and has settled.
    template <typename Root, typename Args>
    Root* openScreen(const Args& args) {
        const Root* old = driver::Client::currentScreen<Root>();
        eng::Director::instance().replaceScene(scenes::build(args), 0);
        Root* root = nullptr;
        client().waitUntil(
            [&] {
                root = driver::Client::currentScreen<Root>();
                return root != nullptr && root != old;
            },
            10, "the pet screen");
        client().advance(0.5);
        return driver::Client::currentScreen<Root>();
    }
    // A new screen of that kind, after a touch that replaces the running one.
    template <typename Root>
    Root* nextScreen(const Root* old) {
        Root* root = nullptr;
        client().waitUntil(
            [&] {
                root = driver::Client::currentScreen<Root>();
                return root != nullptr && root != old;
            },
            10, "the next pet screen");
        client().advance(0.5);
        return root;
    }
    static std::string text(std::string_view key) { return ex_pLanguageDic->text(key); }
    static const xOwnPet* pet(int32_t ownPetNo) { return ex_pUserGameInfo->getOwnPetAtOwnPetNo(ownPetNo); }

    // The pets through the village's pet building, then the tab of a material scene.
    PetMaterialRootLayer* openByTab(int tab) {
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
        PetUpbringingRootLayer* pets = client().waitForScreen<PetUpbringingRootLayer>();
        if (pets == nullptr) {
            return nullptr;
        }
        client().advance(0.5);
        tapNode(*pets->tabBar()->tabSprite(tab));
        return nextScreen<PetMaterialRootLayer>(nullptr);
    }

    // The material scenes' steps: a visible button touched; both pets through their lists (a zero material
    // picks only the main pet); the action started until its result window shows.
    void tapButton(PetMaterialRootLayer& layer, int tag) {
        ButtonSet::Button* button = layer.button(tag);
        ASSERT_NE(button, nullptr) << tag;
        ASSERT_TRUE(button->isVisible()) << tag;
        tapNode(*button->sprite());
        client().advance(0.5);
    }
    void choose(PetMaterialRootLayer& layer, int32_t main, int32_t material) {
        tapButton(layer, PetMaterialRootLayer::kMainSelectTag);
        tapButton(layer, main);
        if (material != 0) {
            tapButton(layer, PetMaterialRootLayer::kMaterialSelectTag);
            tapButton(layer, material);
        }
    }
    bool act(PetMaterialRootLayer& layer) {
        tapButton(layer, PetMaterialRootLayer::kActionTag);
        return client().waitUntil([&] { return layer.showsResult(); }, hero::test::kAnswerWait, "the result");
    }
    static std::string shownText(PetMaterialRootLayer& layer) {
        const Message* shown = layer.messages().current();
        return shown != nullptr ? shown->text : std::string();
    }

    // The summon scene's steps: a touch on an egg; from its question to the hatched pet on show, and on to
    // a fresh summon scene (null when a step failed).
    void tapEgg(PetSummonScene& summon, int kind) {
        ASSERT_NE(summon.egg(kind), nullptr) << kind;
        ASSERT_NE(summon.egg(kind)->eggButton(), nullptr) << kind;
        tapNode(*summon.egg(kind)->eggButton()->sprite());
        client().advance(0.3);
    }
    PetSummonScene* hatch(PetSummonScene& summon, int kind) {
        tapEgg(summon, kind);
        if (!summon.messages().isOpen() || !client().tapLabel(text("common_097"))) {
            ADD_FAILURE() << "no question for egg " << kind;
            return nullptr;
        }
        if (!client().waitUntil([&] { return summon.pictureLayer() != nullptr; }, hero::test::kAnswerWait,
                                "the hatched pet")) {
            return nullptr;
        }
        EXPECT_EQ(summon.pictureLayer()->ownPetNo(), summon.hatchedPetNo());
        EXPECT_NE(ex_pUserGameInfo->getOwnPetAtOwnPetNo(summon.hatchedPetNo()), nullptr);
        tapNode(*summon.button(PetSummonScene::kSuccessTag)->sprite());
        return nextScreen<PetSummonScene>(&summon);
    }

    // Logs in again and expects the server to hold the pets, the items and the currencies the client held.
    void expectSameAfterLogin() {
        ASSERT_TRUE(settle());
        const xUserGameInfo before = *ex_pUserGameInfo;
        logIn();
        const xUserGameInfo& after = *ex_pUserGameInfo;
        EXPECT_EQ(after.ui.gd, before.ui.gd);
        EXPECT_EQ(after.ui.rb, before.ui.rb);
        EXPECT_EQ(after.ui.dia, before.ui.dia);
        expectSamePets(before, after);
        ASSERT_EQ(after.ownItems.size(), before.ownItems.size());
        for (const xOwnItem& mine : before.ownItems) {
            const xOwnItem* kept = after.getOwnItemAtOwnerItemNo(mine.on);
            ASSERT_NE(kept, nullptr) << mine.on;
            EXPECT_EQ(kept->cnt, mine.cnt) << mine.on;
        }
    }
};

}  // namespace pet::test
