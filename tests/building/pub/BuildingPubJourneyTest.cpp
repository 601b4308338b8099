// Journeys through the pub with the real client and a real local server: a new player's first hire under the
// pub's tutorial and the re-hire of that hero once dismissed, and a player short of honour who follows the
// honour help to the arena and comes back. Each ends by logging in again and finding what the screen showed.
#include "Common/widgets/XBaseTutorialUI.h"
#include "JourneyFixture.h"
#include "building/arena/StadiumRootLayer.h"
#include "building/pub/PubHonorHelpPopup.h"
#include "building/pub/PubRootLayer.h"
#include "data/tables/WorldTables.h"

namespace village::test {
namespace {

constexpr int kPubTutorial = 4;  // the tutorial group of the pub in the sample table
constexpr int kPubFunction = 8;  // its function-open value

class BuildingJourney : public VillageJourneyFixture {
  protected:
    PubRootLayer* openPubFromVillage(bool greeting) {
        PubRootLayer::PUB_CUTIN_WILL_SHOW = greeting;
        VillageRootLayer* village = enterVillage();
        EXPECT_NE(village, nullptr);
        if (village == nullptr) {
            return nullptr;
        }
        client().advance(0.5);
        village->buildings().buildTouched(VillageBuildings::Pub);
        PubRootLayer* pub = client().waitForScreen<PubRootLayer>();
        client().advance(0.3);
        return pub;
    }
    std::string openMessage(PubRootLayer& pub) {
        return pub.messages().isOpen() ? pub.messages().current()->text : std::string();
    }
    // Hires the selected hero through the confirmation; answers the reopened pub.
    PubRootLayer* hireSelected(PubRootLayer& pub) {
        const ButtonSet::Button* hire = pub.button(PubRootLayer::kHireTag);
        EXPECT_TRUE(hire && hire->isVisible());
        if (!hire) {
            return nullptr;
        }
        tapNode(*hire->sprite());
        client().advance(0.3);
        EXPECT_TRUE(pub.messages().isOpen());
        EXPECT_TRUE(client().tapLabel("Hire")) << client().describeScreen();
        EXPECT_TRUE(client().waitUntil([&] { return openMessage(pub) == "A new companion joins your party!"; },
                                       kAnswerWait, "the hire"));
        EXPECT_TRUE(client().tapLabel("OK"));
        client().advance(0.2);
        PubRootLayer* reopened = client().waitForScreen<PubRootLayer>();
        EXPECT_NE(reopened, &pub);
        return reopened;
    }
    int indexOf(const PubRootLayer& pub, int heroNo) {
        for (size_t i = 0; i < pub.list().entries.size(); ++i) {
            if (pub.list().entries[i].heroNo == heroNo) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    void expectSameHeroesAfterLogin() {
        const xUserGameInfo shown = *ex_pUserGameInfo;
        logIn();
        const xUserGameInfo& kept = *ex_pUserGameInfo;
        EXPECT_EQ(kept.ui.gd, shown.ui.gd);
        ASSERT_EQ(kept.ownHeroes.size(), shown.ownHeroes.size());
        for (size_t i = 0; i < kept.ownHeroes.size(); ++i) {
            EXPECT_EQ(kept.ownHeroes[i].hn, shown.ownHeroes[i].hn);
            EXPECT_EQ(kept.ownHeroes[i].lv, shown.ownHeroes[i].lv);
        }
        ASSERT_EQ(kept.firedHeroes.size(), shown.firedHeroes.size());
        for (size_t i = 0; i < kept.firedHeroes.size(); ++i) {
            EXPECT_EQ(kept.firedHeroes[i].hn, shown.firedHeroes[i].hn);
        }
    }
};

TEST_F(BuildingJourney, TheTutorialHiresAFirstHeroWhoComesBackCheaperOnceDismissed) {
    start("pub-newcomer");
    // The quests before the pub leave a new player with the pub open and a little more gold than it had.
    editPlayer([](server::PlayerRecord& player) {
        player.game.ui.ofn = kPubFunction;
        player.game.ui.gd = 2500;
    });
    logIn();
    // The pub's tutorial, at its step in the pub (after the village's steps).
    ex_pTemplateData->tutorialGroup = kPubTutorial;
    ex_pTemplateData->tutorialStep = 0;
    while (XBaseTutorialUI::currentRow() != nullptr && XBaseTutorialUI::currentRow()->eventcode != "PUB_HIRE_BUTTON") {
        ++ex_pTemplateData->tutorialStep;
    }
    ASSERT_NE(XBaseTutorialUI::currentRow(), nullptr);

    PubRootLayer* pub = openPubFromVillage(true);
    ASSERT_NE(pub, nullptr);
    // The greeting goes with the first touch; the tutorial then points at hero 21, whom the gold reaches.
    EXPECT_TRUE(pub->isCutInShowing());
    client().tap(at({400, 240}));
    client().advance(0.3);
    EXPECT_FALSE(pub->isCutInShowing());
    EXPECT_EQ(pub->list().entries[static_cast<size_t>(pub->selected())].heroNo, 21);
    EXPECT_EQ(pub->priceLabel()->string(), "2000");
    pub = hireSelected(*pub);
    ASSERT_NE(pub, nullptr);
    EXPECT_TRUE(ex_pUserGameInfo->IsOwnHero(21));
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, 500);
    EXPECT_EQ(XBaseTutorialUI::currentRow()->eventcode, "CLOSE_BUTTON");
    EXPECT_TRUE(pub->hiredText()->isVisible());
    expectSameHeroesAfterLogin();

    // Dismissed at level 3 (as the formation would), the hero costs half of his price to bring back.
    editPlayer([](server::PlayerRecord& player) {
        std::erase_if(player.game.ownHeroes, [](const xOwnHero& hero) { return hero.hn == 21; });
        player.game.firedHeroes.push_back({.hn = 21, .lv = 3});
        player.game.ui.gd = 1200;
    });
    logIn();
    pub = openPubFromVillage(false);
    ASSERT_NE(pub, nullptr);
    const int index = indexOf(*pub, 21);
    ASSERT_GE(index, 0);
    if (index != pub->selected()) {
        // The icon of hero 21 on its page.
        while (pub->selected() / 6 != index / 6) {
            tapNode(*pub->button(index / 6 > pub->selected() / 6 ? PubRootLayer::kNextTag : PubRootLayer::kPrevTag)
                         ->sprite());
            client().advance(0.2);
        }
        tapNode(*pub->iconButton(index % 6)->sprite());
        client().advance(0.3);
    }
    EXPECT_EQ(pub->selected(), index);
    EXPECT_EQ(pub->priceLabel()->string(), "1000");
    EXPECT_EQ(pub->hireLabel()->string(), "Re-hire");
    pub = hireSelected(*pub);
    ASSERT_NE(pub, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, 200);
    ASSERT_NE(ex_pUserGameInfo->getOwnHeroAtHeroNo(21), nullptr);
    EXPECT_EQ(ex_pUserGameInfo->getOwnHeroAtHeroNo(21)->lv, 3);
    EXPECT_FALSE(ex_pUserGameInfo->IsFiredHero(21));
    expectSameHeroesAfterLogin();
}

TEST_F(BuildingJourney, ShortOfHonourTheHelpLeadsToTheArenaAndBack) {
    start("pub-honourless");
    editPlayer([](server::PlayerRecord& player) {
        player.game.ui.ofn = 60;
        player.game.ui.hr = 0;
        player.game.ui.gd = 100000;
    });
    logIn();
    ex_pTemplateData->tutorialGroup = 0;
    PubRootLayer* pub = openPubFromVillage(false);
    ASSERT_NE(pub, nullptr);
    // The second grade asks for honour the player lacks: the hint and the honour button.
    const auto* selected = &pub->list().entries[static_cast<size_t>(pub->selected())];
    EXPECT_EQ(selected->degree, 2);
    EXPECT_TRUE(pub->honorHint()->isVisible());
    EXPECT_EQ(pub->honorHint()->string(), "50 more honour needed");
    ButtonSet::Button* honour = pub->button(PubRootLayer::kHonorTag);
    ASSERT_TRUE(honour && honour->isVisible());
    tapNode(*honour->sprite());
    client().advance(0.3);
    ASSERT_TRUE(pub->isHonorPopupOpen());
    ButtonSet::Button* arena = pub->honorPopup()->button(PubHonorHelpPopup::kArena);
    ASSERT_TRUE(arena && arena->isEnabled());
    tapNode(*arena->sprite());
    ASSERT_TRUE(client().waitUntil(
        [] {
            const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
            return screen && screen->sceneNo() == Scene::Stadium;
        },
        10, "the arena"));
    // The arena takes the back key once its list is in.
    auto* stadium = driver::Client::currentScreen<StadiumRootLayer>();
    ASSERT_NE(stadium, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return stadium->isDataReady() && !stadium->messages().isOpen(); }, kAnswerWait,
                                   "the arena's list"));
    client().advance(1);
    // Back from the arena, the pub again.
    client().pressBack();
    client().advance(0.6);
    EXPECT_NE(client().waitForScreen<PubRootLayer>(10), nullptr);
}

}  // namespace
}  // namespace village::test
