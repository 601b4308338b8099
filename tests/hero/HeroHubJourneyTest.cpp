// The hub's journeys as a player plays them, against the local server: the third hero's helm taken off and
// put on again and its empty weapon slot filled through the bag's picker; hero detail loses its answer twice
// and is asked again with its retry button, and a hired hero teaches another, after which the hub no longer
// offers that teacher. Each ends by logging in again to the same player.
#include "Common/scenes/VillageArgs.h"
#include "HeroJourneyFixture.h"
#include "data/rules/EquipmentSlots.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hero/BagRootLayer.h"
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

bool chooseSlot(driver::Client& client, InventoryRootLayer& hub, int32_t slotType) {
    const int index = rules::displayIndexOfSlot(slotType);
    if (!press(client, hub, InventoryRootLayer::kSlotTagBase + index)) {
        return false;
    }
    client.advance(0.2);
    return hub.selectedSlotIndex() == index;
}

TEST_F(HeroHubJourney, TheThirdHeroTakesOffItsHelmPutsItOnAgainAndFillsItsWeaponSlotThroughThePicker) {
    start();
    InventoryRootLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(stepDown(client(), *hub));
    ASSERT_TRUE(stepDown(client(), *hub));
    const int32_t heroNo = hub->selectedHero()->hn;
    const int32_t helm = hub->selectedHero()->eqh;
    ASSERT_NE(helm, 0);
    ASSERT_EQ(hub->selectedHero()->eqw, 0);

    // The helm goes to the bag; the hub comes back on the same hero and slot, which now offers only that helm.
    ASSERT_TRUE(chooseSlot(client(), *hub, rules::kSlotHelmet));
    ASSERT_TRUE(press(client(), *hub, InventoryRootLayer::kCentreTakeOffTag) ||
                press(client(), *hub, InventoryRootLayer::kTakeOffTag));
    hub = rebuilt(hub);
    ASSERT_NE(hub, nullptr);
    client().advance(0.3);
    EXPECT_EQ(hub->selectedHero()->hn, heroNo);
    EXPECT_EQ(hub->selectedHero()->eqh, 0);
    EXPECT_EQ(hub->selectedSlotIndex(), rules::displayIndexOfSlot(rules::kSlotHelmet));
    EXPECT_EQ(hub->selectedSlot().view.state, rules::SlotState::Equip);
    EXPECT_EQ(hub->selectedSlot().view.fittingByLevel, 1);

    // One fits: it is put on at once.
    ASSERT_TRUE(press(client(), *hub, InventoryRootLayer::kEquipTag));
    hub = rebuilt(hub);
    ASSERT_NE(hub, nullptr);
    client().advance(0.3);
    EXPECT_EQ(hub->selectedHero()->eqh, helm);

    // Two bows fit the empty weapon slot: the bag opens as their picker, and the hub again once one is worn.
    ASSERT_TRUE(chooseSlot(client(), *hub, rules::kSlotWeapon));
    ASSERT_EQ(hub->selectedSlot().view.fittingByLevel, 2);
    ASSERT_TRUE(press(client(), *hub, InventoryRootLayer::kEquipTag));
    BagRootLayer* picker = client().waitForScreen<BagRootLayer>();
    ASSERT_NE(picker, nullptr);
    client().advance(0.5);
    ASSERT_TRUE(picker->isPicker());
    ASSERT_EQ(picker->pickerList().size(), 2U);
    const int32_t bow = picker->pickerList()[1].on;
    ASSERT_NE(picker->boxFrame(1), nullptr);
    tapCentre(client(), *picker->boxFrame(1));
    ASSERT_EQ(picker->selectedIndex(), 1);
    ButtonSet::Button* wear = picker->button(BagRootLayer::kActionTag);
    ASSERT_TRUE(wear != nullptr && wear->isVisible());
    tapCentre(client(), *wear->sprite());
    hub = client().waitForScreen<InventoryRootLayer>();
    ASSERT_NE(hub, nullptr);
    client().advance(0.5);
    EXPECT_EQ(hub->selectedHero()->hn, heroNo);
    EXPECT_EQ(hub->selectedHero()->eqw, bow);
    EXPECT_EQ(hub->selectedSlotIndex(), rules::displayIndexOfSlot(rules::kSlotWeapon));
    EXPECT_TRUE(hub->selectedSlot().view.state == rules::SlotState::TakeOff ||
                hub->selectedSlot().view.state == rules::SlotState::CraftOrTakeOff);

    expectSamePlayerAfterLogin();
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
