// The awakening journey as the veteran plays it, against the local server: a stimulant from stock identified,
// the tab left by another tab and the pending changes found again, applied with a negative change; then a
// stimulant without stock identified for rubies against a slow answer, the circle turning until it comes. It
// ends by logging in again to the same awakening.
#include "HeroJourneyFixture.h"
#include "engine/render/Label.h"
#include "hero/AwakeningRootLayer.h"
#include "hero/InventoryRootLayer.h"
#include "hero/StrengthenRootLayer.h"
#include "localserver/TestControls.h"

namespace hero::test {
namespace {

// On the hub's client and server, logged in as the veteran.
class HeroAwakeningJourney : public HeroHubJourney {};

bool press(driver::Client& client, ButtonSet::Button* button) {
    if (button == nullptr || !button->isVisible()) {
        return false;
    }
    const eng::Size size = button->sprite()->contentSize();
    client.tap(button->sprite()->convertToWorldSpace({size.width / 2, size.height / 2}));
    client.advance(0.2);
    return true;
}

TEST_F(HeroAwakeningJourney, AwakeningIsIdentifiedKeptAcrossATabAppliedAndBoughtAgainstASlowAnswer) {
    start();
    // No purple stimulant in stock: the VIP level lets rubies identify it.
    editPlayer([](server::PlayerRecord& player) {
        auto& items = player.game.ownItems;
        std::erase_if(items, [](const xOwnItem& item) { return item.in == 20074; });
        player.game.ownItemsChanged();
    });
    logIn();
    InventoryRootLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(press(client(), hub->tabButton(HeroTab::Awakening)));
    AwakeningRootLayer* tab = client().waitForScreen<AwakeningRootLayer>();
    ASSERT_NE(tab, nullptr);
    const xOwnHero before = ex_pUserGameInfo->ownHeroes[0];
    const int stock = ex_pUserGameInfo->getOwnItemAtItemNo(20072)->cnt;

    // From stock: power -1, special +5, magic +2.
    game().controls().queueDraws({0, 6, 3});
    ASSERT_TRUE(press(client(), tab->button(AwakeningRootLayer::kStimulantTagBase)));
    ASSERT_TRUE(press(client(), tab->button(AwakeningRootLayer::kIdentifyTag)));
    EXPECT_EQ(ex_pUserGameInfo->getOwnItemAtItemNo(20072)->cnt, stock - 1);
    ASSERT_TRUE(client().waitUntil([&] { return tab->button(AwakeningRootLayer::kApplyTag)->isVisible(); }, 20,
                                   "the changes revealed"));
    EXPECT_EQ(tab->changeLabel(0)->string(), "-1");

    // Another tab and back: the changes wait on the hero.
    ASSERT_TRUE(press(client(), tab->tabButton(HeroTab::Strengthen)));
    StrengthenRootLayer* strengthen = client().waitForScreen<StrengthenRootLayer>();
    ASSERT_NE(strengthen, nullptr);
    ASSERT_TRUE(press(client(), strengthen->tabButton(HeroTab::Awakening)));
    tab = client().waitForScreen<AwakeningRootLayer>();
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->button(AwakeningRootLayer::kApplyTag)->isVisible());
    EXPECT_EQ(tab->changeLabel(1)->string(), "5");

    // Applied after the question the negative change asks.
    ASSERT_TRUE(press(client(), tab->button(AwakeningRootLayer::kApplyTag)));
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_000")));
    ASSERT_TRUE(client().waitUntil([&] { return !tab->isBusyAwakening(); }, 5, "the application"));
    const xOwnHero& applied = ex_pUserGameInfo->ownHeroes[0];
    EXPECT_EQ(applied.arp, std::max(before.arp - 1, 0));
    EXPECT_EQ(applied.ars, before.ars + 5);
    EXPECT_EQ(applied.stp, 0);

    // For rubies, against a slow answer: the circle turns, then the changes come.
    game().controls().addFault({.kind = server::Fault::Kind::Delay, .value = 4000, .command = 4018});
    const int rubies = ex_pUserGameInfo->ui.rb;
    ASSERT_TRUE(press(client(), tab->button(AwakeningRootLayer::kStimulantTagBase + 2)));
    ASSERT_TRUE(press(client(), tab->button(AwakeningRootLayer::kIdentifyTag)));
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_000")));
    EXPECT_LT(ex_pUserGameInfo->ui.rb, rubies);
    client().advance(2.5);
    EXPECT_TRUE(tab->isSpinning());
    ASSERT_TRUE(client().waitUntil([&] { return !tab->isBusyAwakening(); }, kAnswerWait, "the slow answer"));
    EXPECT_FALSE(tab->isSpinning());
    EXPECT_TRUE(tab->button(AwakeningRootLayer::kApplyTag)->isVisible());

    expectSamePlayerAfterLogin();
    EXPECT_EQ(ex_pUserGameInfo->ownHeroes[0].ars, before.ars + 5);
}

}  // namespace
}  // namespace hero::test
