// The emblem tab and its upgrade popup over the sample tables, with the request queue held: which scroll
// raises each emblem and what the action place offers, the pieces of a level, the popup's states, the
// upgrade applied at the first material's arrival, a close during its run that reports the upgrade it
// made, and the tab built again on the raised level.
#include <gtest/gtest.h>

#include "HeroScreenFixture.h"
#include "data/rules/Emblems.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hero/EmblemMakeRootLayer.h"
#include "hero/EmblemRootLayer.h"
#include "support/EmblemPlayers.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"

namespace {

using rules::EmblemScrollState;
using UpgradeState = EmblemMakeRootLayer::UpgradeState;

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

class HeroEmblem : public hero::test::HeroScreenTest {
  protected:
    EmblemRootLayer* openTab(scenes::Emblem args) { return open<EmblemRootLayer>(args); }
    static void give(int32_t in, int32_t count) {
        player().ownItems.push_back(
            {.on = in * 1000 + static_cast<int32_t>(player().ownItems.size()), .in = in, .cnt = count});
        player().ownItemsChanged();
    }
    static int visiblePieces(const EmblemRootLayer& tab, int hero, int slot) {
        int shown = 0;
        for (int k = 0; k < EmblemRootLayer::kPieces; ++k) {
            const eng::Sprite* piece = tab.piece(hero, slot, k);
            shown += piece != nullptr && piece->isVisible() ? 1 : 0;
        }
        return shown;
    }
    static std::string label(const eng::Label* label) { return label ? label->string() : std::string(); }
};

TEST_F(HeroEmblem, TheLastFittingScrollOfTheBagElseTheMarketElseNothing) {
    testing_support::putEmblemPlayer();
    xOwnHero& main = player().ownHeroes.front();
    // Two fitting power scrolls: the later one in the bag is chosen.
    give(40004, 1);
    auto choices = rules::emblemScrollChoices(player(), *store, main);
    EXPECT_EQ(choices[0].state, EmblemScrollState::InBag);
    EXPECT_EQ(choices[0].itemNo, 40004);
    // The special emblem (level 0): none in the bag, the market sells the lesser one.
    EXPECT_EQ(choices[1].state, EmblemScrollState::InMarket);
    // Below the market scroll's function it does not count.
    player().ui.ofn = 0;
    choices = rules::emblemScrollChoices(player(), *store, main);
    EXPECT_EQ(choices[1].state, EmblemScrollState::Nowhere);
    // At level 10 the lesser scroll no longer fits (it stops at 10); the greater one still does.
    main.pel = 10;
    choices = rules::emblemScrollChoices(player(), *store, main);
    EXPECT_EQ(choices[0].itemNo, 40004);
    main.pel = 15;
    choices = rules::emblemScrollChoices(player(), *store, main);
    EXPECT_EQ(choices[0].state, EmblemScrollState::Nowhere);
    // The grade an emblem needs: the first scroll row that goes above the level; none above 20.
    EXPECT_EQ(rules::neededScrollGrade(*store, 5), 1);
    EXPECT_EQ(rules::neededScrollGrade(*store, 12), 2);
    EXPECT_EQ(rules::neededScrollGrade(*store, 20), 0);
    EXPECT_EQ(rules::scrollOfGrade(*store, 43, 2), 40006);
    EXPECT_EQ(rules::scrollOfGrade(*store, 43, 0), 0);
}

TEST_F(HeroEmblem, TheTabOpensOnTheAskedKindAndShowsTheLevelAsPieces) {
    testing_support::putEmblemPlayer();
    // An unknown hero opens the first, with the magic emblem chosen.
    EmblemRootLayer* tab = openTab({.heroNo = 99, .emblemKind = 43});
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->selectedHeroIndex(), 0);
    EXPECT_EQ(tab->selectedSlot(), 2);
    // The emblem tab's marker stands where this screen puts it.
    const eng::Sprite* marker = testing_support::findSprite(*tab, "Common/common_top_menu_select.png");
    ASSERT_NE(marker, nullptr);
    const eng::Rect box = marker->nodeToWorldTransform().apply(eng::Rect{{0, 0}, marker->contentSize()});
    EXPECT_NEAR(box.minX(), at(450, 5).x, 0.5);
    EXPECT_NEAR(box.maxY(), at(450, 5).y, 0.5);
    // Level 5 shows all five pieces, level 0 none; only a scroll of the bag marks an emblem.
    EXPECT_EQ(visiblePieces(*tab, 0, 0), 5);
    EXPECT_EQ(visiblePieces(*tab, 0, 1), 0);
    EXPECT_TRUE(tab->upgradeMark(0, 0)->isVisible());
    EXPECT_FALSE(tab->upgradeMark(0, 1)->isVisible());
    // The magic emblem has a scroll in the market: the shop button.
    EXPECT_TRUE(tab->button(EmblemRootLayer::kShopTag)->isVisible());
    EXPECT_EQ(label(tab->actionLabel()), text("emblemscene_000"));
    // The power emblem: the upgrade button; touching the chosen emblem again changes nothing.
    tab->emblemEmblemTouched(EmblemRootLayer::kEmblemTagBase);
    EXPECT_EQ(tab->selectedSlot(), 0);
    EXPECT_TRUE(tab->button(EmblemRootLayer::kUpgradeTag)->isVisible());
    EXPECT_FALSE(tab->button(EmblemRootLayer::kShopTag)->isVisible());
    EXPECT_EQ(label(tab->titleLabel()), support::formatText(text("emblemscene_010"), text("emblemscene_006"), 5));
    tab->emblemEmblemTouched(EmblemRootLayer::kEmblemTagBase);
    EXPECT_EQ(tab->selectedSlot(), 0);
}

TEST_F(HeroEmblem, TheActionPlaceNamesTheGradeOrTheTopLevel) {
    testing_support::putEmblemPlayer();
    player().ui.ofn = 0;  // the market sells no scroll yet
    EmblemRootLayer* tab = openTab({.heroNo = 3, .emblemKind = 42});
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->button(EmblemRootLayer::kShopTag)->isVisible());
    EXPECT_FALSE(tab->button(EmblemRootLayer::kUpgradeTag)->isVisible());
    EXPECT_EQ(label(tab->infoLabel()), support::formatText(text("emblemscene_001"), 1));
    // At the highest level with a scroll in the bag, the button stays with the top-level text on it.
    testing_support::putEmblemPlayer();
    SettingTemplate* setting = store->block<SettingTemplate>().at(0);
    ASSERT_NE(setting, nullptr);
    setting->maxemblemlevel = 5;
    tab = openTab({.heroNo = 3});
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->info(0).slots[0].scroll.state, EmblemScrollState::InBag);
    EXPECT_TRUE(tab->button(EmblemRootLayer::kUpgradeTag)->isVisible());
    EXPECT_EQ(label(tab->actionLabel()), "");
    EXPECT_EQ(label(tab->infoLabel()), text("emblemscene_002"));
}

TEST_F(HeroEmblem, AnUpgradeFromFiveFadesThePiecesAndTheTabIsBuiltOnLevelSix) {
    testing_support::putEmblemPlayer();
    EmblemRootLayer* tab = openTab({.heroNo = 3, .openUpgrade = true});
    ASSERT_NE(tab, nullptr);
    EmblemMakeRootLayer* popup = tab->popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->state(), UpgradeState::Ready);
    EXPECT_EQ(label(popup->bodyLabel()), text("emblemmakescene_001"));
    EXPECT_EQ(label(popup->mainLabel()), text("common_108"));
    popup->mainButtonTouched(RecipePopupLayer::kMainTag);
    EXPECT_FALSE(popup->isUpgraded());
    run(0.25);
    // Applied at the first material's arrival: the materials and the scroll are gone, the level is 6.
    EXPECT_TRUE(popup->isUpgraded());
    EXPECT_EQ(player().ownHeroes.front().pel, 6);
    EXPECT_EQ(player().getOwnItemAtItemNo(40000), nullptr);
    EXPECT_EQ(player().getOwnItemAtItemNo(20011), nullptr);
    EXPECT_EQ(client().queuedTasks(), 1u);
    run(3);
    EXPECT_FALSE(popup->isBusy());
    // Closing reports the upgrade; the tab fades the five pieces out and builds itself on level 6.
    popup->mainButtonTouched(RecipePopupLayer::kMainTag);
    EXPECT_TRUE(tab->isUpgradePopupFlag());
    EmblemRootLayer* again = after<EmblemRootLayer>(1);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, tab);
    EXPECT_EQ(again->info(0).slots[0].level, 6);
    EXPECT_EQ(visiblePieces(*again, 0, 0), 1);
}

TEST_F(HeroEmblem, AClosedPopupReportsOnlyAnUpgradeItMade) {
    // Closed at once after the press: the upgrade is committed first and reported.
    testing_support::putEmblemPlayer();
    EmblemRootLayer* tab = openTab({.heroNo = 3, .openUpgrade = true});
    ASSERT_NE(tab, nullptr);
    tab->popup()->mainButtonTouched(RecipePopupLayer::kMainTag);
    tab->popup()->closeButtonTouched(RecipePopupLayer::kBackKeyTag);
    EXPECT_EQ(player().ownHeroes.front().pel, 6);
    EXPECT_EQ(client().queuedTasks(), 1u);
    EmblemRootLayer* again = after<EmblemRootLayer>(1);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, tab);
    // Closed without an upgrade: the tab stays as it was.
    testing_support::putEmblemPlayer(1);
    tab = openTab({.heroNo = 3, .openUpgrade = true});
    ASSERT_NE(tab, nullptr);
    EmblemMakeRootLayer* popup = tab->popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->state(), UpgradeState::Searchable);
    EXPECT_EQ(label(popup->mainLabel()), text("common_167"));
    EXPECT_EQ(label(popup->countLine()), support::formatText("%s     %d / %d", text("emblemmakescene_004"), 1, 2));
    // A complete material hides the main button.
    popup->matterialItemTouched(RecipePopupLayer::kMaterialTagBase + 1);
    EXPECT_FALSE(popup->button(RecipePopupLayer::kMainTag)->isVisible());
    popup->closeButtonTouched(RecipePopupLayer::kCloseTag);
    EXPECT_EQ(tab->popup(), nullptr);
    EXPECT_FALSE(tab->isUpgradePopupFlag());
    run(1);
    EXPECT_EQ(runningRootLayer<EmblemRootLayer>(), tab);
    EXPECT_EQ(player().ownHeroes.front().pel, 5);
}

}  // namespace
