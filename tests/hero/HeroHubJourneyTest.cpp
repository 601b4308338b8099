// The hub's journeys as a player plays them, against the local server: hero detail loses its answer twice
// and is asked again with its retry button, and a hired hero teaches another, after which the hub no longer
// offers that teacher. It ends by logging in again to the same player.
#include "Common/scenes/VillageArgs.h"
#include "HeroJourneyFixture.h"
#include "data/rules/EquipmentSlots.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hero/HeroDetailRootLayer.h"
#include "hero/HeroSelectPopup.h"
#include "hero/HeroStrip.h"
#include "hero/HeroTeachRootLayer.h"
#include "hero/InventoryRootLayer.h"
#include "localserver/TestControls.h"

namespace hero::test {
namespace {

void tapCentre(driver::Client& client, const eng::Node& node) {
    const eng::Size size = node.contentSize();
    client.tap(node.convertToWorldSpace({size.width / 2, size.height / 2}));
}

// Taps the strip's cell of the next hero down.
bool stepDown(driver::Client& client, InventoryRootLayer& hub) {
    const int next = hub.selectedHeroIndex() + 1;
    eng::Node* cell = hub.strip()->view()->contentLayer()->getChildByTag(HeroStrip::kCellTagBase + next + 1);
    if (cell == nullptr) {
        return false;
    }
    tapCentre(client, *cell);
    client.advance(0.3);
    return hub.selectedHeroIndex() == next;
}

bool press(driver::Client& client, InventoryRootLayer& hub, int tag) {
    ButtonSet::Button* button = hub.button(tag);
    if (button == nullptr || !button->isVisible()) {
        return false;
    }
    tapCentre(client, *button->sprite());
    return true;
}

TEST_F(HeroHubJourney, DetailIsAskedAgainAfterTwoLostAnswersAndATeachingStays) {
    start();
    InventoryRootLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    // Hero detail: its answer is lost twice; the first is sent again by itself, the second asks.
    game().controls().addFault({.kind = server::Fault::Kind::DropConnection, .command = 2010, .times = 2});
    ASSERT_TRUE(press(client(), *hub, InventoryRootLayer::kDetailTag));
    HeroDetailRootLayer* detail = client().waitForScreen<HeroDetailRootLayer>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return detail->messages().isOpen(); }, kAnswerWait, "the retry"));
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("herodetailscene_007")));
    ASSERT_TRUE(client().waitUntil([&] { return detail->hasAnswer(); }, kAnswerWait, "the values"));
    client().advance(0.5);
    EXPECT_EQ(detail->portraitCount(), static_cast<int>(ex_pUserGameInfo->ownHeroes.size()));
    EXPECT_NE(detail->value(0)->string(), "");
    ASSERT_TRUE(client().tapImage("Common/common_close_button.png"));
    hub = client().waitForScreen<InventoryRootLayer>();
    ASSERT_NE(hub, nullptr);

    // The first hired hero teaches the next one.
    ASSERT_TRUE(stepDown(client(), *hub));
    const xOwnHero teacher = *hub->selectedHero();
    ASSERT_GE(teacher.hn, 21);
    ASSERT_TRUE(press(client(), *hub, InventoryRootLayer::kTeachTag));
    HeroTeachRootLayer* teach = client().waitForScreen<HeroTeachRootLayer>();
    ASSERT_NE(teach, nullptr);
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_112")));
    ASSERT_TRUE(client().waitUntil([&] { return teach->picker() != nullptr; }, 5, "the picker"));
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_112")));
    ASSERT_TRUE(client().waitUntil([&] { return teach->studentNo() != 0; }, 5, "the student"));
    const xOwnHero student = *ex_pUserGameInfo->getOwnHeroAtHeroNo(teach->studentNo());
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    ASSERT_TRUE(client().tapImage("Hero/heroteach_teach_button.png"));
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_000")));
    ASSERT_TRUE(client().waitUntil([&] { return teach->button(HeroTeachRootLayer::kEndTag)->isVisible(); }, 10,
                                   "the lesson learnt"));
    EXPECT_LT(ex_pUserGameInfo->ui.gd, gold);
    const xOwnHero* taught = ex_pUserGameInfo->getOwnHeroAtHeroNo(student.hn);
    EXPECT_GT(taught->pel, student.pel);
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_055")));
    hub = client().waitForScreen<InventoryRootLayer>();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->selectedHero()->hn, teacher.hn);
    EXPECT_FALSE(hub->button(InventoryRootLayer::kTeachTag)->isVisible());

    const xOwnHero learnt = *ex_pUserGameInfo->getOwnHeroAtHeroNo(student.hn);
    expectSamePlayerAfterLogin();
    EXPECT_EQ(ex_pUserGameInfo->getOwnHeroAtHeroNo(teacher.hn)->tc, 1);
    const xOwnHero* again = ex_pUserGameInfo->getOwnHeroAtHeroNo(student.hn);
    EXPECT_EQ(again->lv, learnt.lv);
    EXPECT_EQ(again->pel, learnt.pel);
    EXPECT_EQ(again->arp, learnt.arp);
}

}  // namespace
}  // namespace hero::test
