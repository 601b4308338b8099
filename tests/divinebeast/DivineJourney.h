// What the divine beast journeys and the fault sweep share: the veteran on the village journeys' client and
// local server, the way into the heaven hub and up its tower, the beast screens opened through the table of
// scenes as the hub and the tabs open them, taps on their buttons, and a login again that must find the same
// beasts, carriers, slots, stones and items.
#pragma once

#include <string>

#include "Common/scenes/HeavenArgs.h"
#include "HeavenJourneyFixture.h"
#include "HeroJourneyFixture.h"
#include "data/state/UserGameInfo.h"
#include "divinebeast/DivineAnimalDegreeRootLayer.h"
#include "engine/render/Sprite.h"

namespace divinebeast::test {

class DivineJourney : public heaven::test::HeavenDriving<hero::test::HeroHubJourney> {
  protected:
    // A screen opened through the table of scenes, as the hub and the tabs open them.
    template <typename Root, typename Args>
    Root* open(const Args& args) {
        const Root* old = driver::Client::currentScreen<Root>();
        eng::Director::instance().replaceScene(scenes::build(args), 0.2);
        Root* now = nullptr;
        client().waitUntil(
            [&] {
                now = driver::Client::currentScreen<Root>();
                return now != nullptr && now != old && !eng::Director::instance().isTransitionRunning();
            },
            10, "the screen open");
        client().advance(0.3);
        return now;
    }
    // The screen that replaced `old`, once its fade is over.
    template <typename Root>
    Root* next(const void* old) {
        Root* now = nullptr;
        client().waitUntil(
            [&] {
                now = driver::Client::currentScreen<Root>();
                return now != nullptr && now != old && !now->isSceneChanging() &&
                       !eng::Director::instance().isTransitionRunning();
            },
            10, "the next screen");
        client().advance(0.3);
        return now;
    }
    bool tapButton(ButtonSet::Button* button) {
        if (button == nullptr || !button->isVisible() || !button->isEnabled()) {
            return false;
        }
        tapNode(*button->sprite());
        client().advance(0.3);
        return true;
    }
    static std::string text(std::string_view key) { return ex_pLanguageDic->text(key); }

    // Logs in again and expects the server to hold what the client held.
    void expectSameBeastsAfterLogin() {
        ASSERT_TRUE(settle());
        const xUserGameInfo before = *ex_pUserGameInfo;
        logIn();
        const xUserGameInfo& after = *ex_pUserGameInfo;
        ASSERT_EQ(after.ownDivineBeasts.size(), before.ownDivineBeasts.size());
        for (const xOwnDivineBeastData& beast : before.ownDivineBeasts) {
            const xOwnDivineBeastData* again = after.getDivineBeastOwnBeastNo(beast.odbno);
            ASSERT_NE(again, nullptr) << beast.odbno;
            EXPECT_EQ(again->lv, beast.lv) << beast.odbno;
            EXPECT_EQ(again->stlv, beast.stlv) << beast.odbno;
            EXPECT_EQ(again->dbpc, beast.dbpc) << beast.odbno;
            EXPECT_EQ(again->di, beast.di) << beast.odbno;
            EXPECT_EQ(again->propType, beast.propType) << beast.odbno;
            EXPECT_EQ(again->propValue, beast.propValue) << beast.odbno;
        }
        for (const xOwnHero& hero : before.ownHeroes) {
            EXPECT_EQ(after.getOwnHeroAtHeroNo(hero.hn)->db, hero.db) << hero.hn;
        }
        EXPECT_EQ(after.divineItemStock, before.divineItemStock);
        EXPECT_EQ(after.ui.sps, before.ui.sps);
        EXPECT_EQ(after.ui.rb, before.ui.rb);
        EXPECT_EQ(after.ui.gd, before.ui.gd);
    }
};

}  // namespace divinebeast::test
