// Journeys through the soul shop with the real client and a real local server: summons across the end of a
// batch until the grid is full, a soul absorbed and one more summon; the fourth master's call, a summon in
// sequence and the catalogue's grades; a failed six-soul summon, a core won and the grade-6 soul made from it.
// Each ends by logging in again and finding what the server kept.
#include <algorithm>

#include "Common/XBaseSceneManager.h"
#include "Common/popups/SoulAbsorberRootLayer.h"
#include "JourneyFixture.h"
#include "building/soulshop/SixDegreeSummonSoulRootLayer.h"
#include "building/soulshop/SixSoulAbsorberPopup.h"
#include "building/soulshop/SoulExplanationRootLayer.h"
#include "building/soulshop/SoulShopRootLayer.h"
#include "data/state/ResultRecords.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "localserver/PlayerRecord.h"
#include "localserver/TestControls.h"

namespace village::test {
namespace {

constexpr int64_t kGold = 3'000'000;

class SoulShopJourney : public VillageJourneyFixture {
  protected:
    // A player whose first batch is the one given: two souls, then whatever the server draws.
    void startShopper(const std::string& member) {
        start(member);
        editPlayer([](server::PlayerRecord& player) {
            xUserInfo& ui = player.game.ui;
            ui.gd = kGold;
            ui.rb = 100;
            ui.vde = 2;
            ui.d4pcc = 0;
            ui.mhlv = 25;
            ui.ofn = 40;
            xSoulResultList batch;
            batch.cpsyno = 1;
            batch.cnt = 2;
            batch.sins = {90001, 90002};
            batch.psynos = {2, 1};
            batch.dsscs = {0, 1};
            player.serverOnly.soulBatch = batch;
        });
        logIn();
    }
    SoulShopRootLayer* openShop() {
        VillageRootLayer* village = enterVillage();
        EXPECT_NE(village, nullptr);
        if (village == nullptr) {
            return nullptr;
        }
        client().advance(1);
        village->leaveTo(scenes::SoulShop{.fromScene = 6, .flag = true});
        SoulShopRootLayer* shop = client().waitForScreen<SoulShopRootLayer>();
        EXPECT_NE(shop, nullptr);
        if (shop == nullptr) {
            return nullptr;
        }
        EXPECT_TRUE(shop->isGreeting());
        client().tap(at({400, 240}));  // the greeting goes with the first touch
        client().advance(0.1);
        EXPECT_FALSE(shop->isGreeting());
        EXPECT_TRUE(waitIdle(*shop, "the batch"));
        return shop;
    }
    bool waitIdle(SoulShopRootLayer& shop, const char* what) {
        return client().waitUntil([&] { return shop.IsTouchEnable() || shop.messages().isOpen(); }, kAnswerWait, what);
    }
    // The shop built anew in the place of `old`, once it takes touches.
    SoulShopRootLayer* rebuiltShop(const SoulShopRootLayer* old, const char* what) {
        SoulShopRootLayer* now = nullptr;
        const bool built = client().waitUntil(
            [&] {
                now = driver::Client::currentScreen<SoulShopRootLayer>();
                return now != nullptr && now != old && now->IsTouchEnable();
            },
            kAnswerWait, what);
        EXPECT_TRUE(built);
        return built ? now : nullptr;
    }
    std::string openMessage(XBaseLayer& screen) {
        return screen.messages().isOpen() ? screen.messages().current()->text : std::string();
    }
    void press(SoulShopRootLayer& shop, int tag) {
        tapNode(*shop.button(tag)->sprite());
        client().advance(0.1);
    }
    // The six-soul screen built anew in the place of `old`, once it takes touches.
    SixDegreeSummonSoulRootLayer* sixSoulScreen(const SixDegreeSummonSoulRootLayer* old, const char* what) {
        SixDegreeSummonSoulRootLayer* now = nullptr;
        const bool built = client().waitUntil(
            [&] {
                now = driver::Client::currentScreen<SixDegreeSummonSoulRootLayer>();
                return now != nullptr && now != old && now->IsTouchEnable();
            },
            kAnswerWait, what);
        EXPECT_TRUE(built);
        return built ? now : nullptr;
    }
    void expectServerRecords() {
        const xUserInfo shown = ex_pUserGameInfo->ui;
        const std::vector<xOwnItem> items = ex_pUserGameInfo->ownItems;
        const std::vector<xSlotItem> disks = ex_pUserGameInfo->slotDisks;
        logIn();
        const xUserInfo& kept = ex_pUserGameInfo->ui;
        EXPECT_EQ(kept.gd, shown.gd);
        EXPECT_EQ(kept.rb, shown.rb);
        EXPECT_EQ(kept.ssc, shown.ssc);
        EXPECT_EQ(kept.d4pcc, shown.d4pcc);
        ASSERT_EQ(ex_pUserGameInfo->ownItems.size(), items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(ex_pUserGameInfo->ownItems[i].on, items[i].on);
            EXPECT_EQ(ex_pUserGameInfo->ownItems[i].in, items[i].in);
            EXPECT_EQ(ex_pUserGameInfo->ownItems[i].xp, items[i].xp);
        }
        ASSERT_EQ(ex_pUserGameInfo->slotDisks.size(), disks.size());
        for (size_t i = 0; i < disks.size(); ++i) {
            EXPECT_EQ(ex_pUserGameInfo->slotDisks[i].on, disks[i].on);
        }
    }
};

TEST_F(SoulShopJourney, SummonAcrossABatchUntilTheGridIsFullAbsorbAndSummonAgain) {
    startShopper("soul-summoner");
    SoulShopRootLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(ex_pSoulResultList->cnt, 2);
    EXPECT_EQ(shop->priceLabel()->string(), "1000");

    // Reveal after reveal until the grid refuses; a used-up batch is fetched by a press that reveals nothing.
    int fetches = 0;
    for (int presses = 0; presses < 300 && !shop->messages().isOpen(); ++presses) {
        const bool usedUp = ex_pSoulResultList->idx >= ex_pSoulResultList->cnt;
        const size_t souls = ex_pUserGameInfo->slotDisks.size();
        press(*shop, SoulShopRootLayer::kSummonTag);
        ASSERT_TRUE(waitIdle(*shop, "the summon"));
        if (usedUp) {
            ++fetches;
            EXPECT_EQ(ex_pSoulResultList->idx, 0);
            EXPECT_EQ(ex_pUserGameInfo->slotDisks.size(), souls);
        }
    }
    EXPECT_GE(fetches, 1);
    EXPECT_EQ(shop->popupKind(), SoulShopRootLayer::PopupKind::DiskFull);
    EXPECT_EQ(openMessage(*shop), "Your soul disk is full. Absorb or equip a soul first.");
    EXPECT_EQ(ex_pUserGameInfo->slotDisks.size(), 8u);
    const int64_t goldAtFull = ex_pUserGameInfo->ui.gd;
    ASSERT_TRUE(client().tapLabel("OK"));
    client().advance(0.2);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, goldAtFull);  // the refusal took nothing

    // The first soul of the grid absorbs the next; closing the absorber builds the shop again.
    press(*shop, SoulShopRootLayer::kFirstSoulTag);
    SoulAbsorberRootLayer* absorber = shop->absorber();
    ASSERT_NE(absorber, nullptr);
    absorber->soulSlotTouched(SoulAbsorberRootLayer::kFodderTagBase);
    absorber->mainButtonTouched(SoulAbsorberRootLayer::kMainButtonTag);
    client().advance(0.2);
    if (absorber->isAsking()) {
        ASSERT_TRUE(client().tapLabel("OK"));  // a grade 5 soul asks first
    }
    ASSERT_TRUE(client().waitUntil([&] { return !absorber->isAbsorbing(); }, kAnswerWait, "the absorb"));
    client().advance(0.5);
    EXPECT_EQ(ex_pUserGameInfo->slotDisks.size(), 7u);
    absorber->closeButtonTouched(SoulAbsorberRootLayer::kCloseTag);
    shop = rebuiltShop(shop, "the shop after the absorber");
    ASSERT_NE(shop, nullptr);

    // One more reveal is allowed.
    if (ex_pSoulResultList->idx >= ex_pSoulResultList->cnt) {
        press(*shop, SoulShopRootLayer::kSummonTag);
        ASSERT_TRUE(waitIdle(*shop, "a new batch"));
    }
    const int32_t index = ex_pSoulResultList->idx;
    press(*shop, SoulShopRootLayer::kSummonTag);
    ASSERT_TRUE(waitIdle(*shop, "the last summon"));
    EXPECT_EQ(ex_pSoulResultList->idx, index + 1);
    EXPECT_LT(ex_pUserGameInfo->ui.gd, goldAtFull);
    client().advance(1);

    // The next login finds the same gold and souls, and the shop goes on at the same outcome.
    const xSoulResultList held = *ex_pSoulResultList;
    expectServerRecords();
    shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(ex_pSoulResultList->idx, held.idx);
    EXPECT_EQ(ex_pSoulResultList->cpsyno, held.cpsyno);
    EXPECT_EQ(ex_pSoulResultList->sins, held.sins);
}

TEST_F(SoulShopJourney, CallTheFourthMasterSummonInSequenceAndBrowseTheCatalogue) {
    startShopper("soul-caller");
    SoulShopRootLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->button(SoulShopRootLayer::kFourthMasterTag)->isVisible());

    // The plate above the call's button answers as the button does.
    tapNode(*shop->fourthMasterPlate()->sprite());
    client().advance(0.1);
    EXPECT_EQ(openMessage(*shop), "Call the fourth master for 30 ruby? Calls left today: 1");
    ASSERT_TRUE(client().tapLabel("OK"));
    ASSERT_TRUE(waitIdle(*shop, "the fourth master's batch"));
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 70);
    EXPECT_EQ(ex_pUserGameInfo->ui.d4pcc, 1);
    EXPECT_EQ(ex_pSoulResultList->cpsyno, 4);
    EXPECT_EQ(shop->masterIndex(), 3);
    EXPECT_FALSE(shop->button(SoulShopRootLayer::kFourthMasterTag)->isVisible());
    EXPECT_FALSE(shop->fourthMasterPlate()->isVisible());
    EXPECT_EQ(shop->priceLabel()->string(), "16000");

    // The summon in sequence: the server runs the summons, the screen shows the result and builds itself again.
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    const size_t souls = ex_pUserGameInfo->slotDisks.size();
    ASSERT_TRUE(shop->button(SoulShopRootLayer::kSequenceTag)->isVisible());
    press(*shop, SoulShopRootLayer::kSequenceTag);
    shop = rebuiltShop(shop, "the shop after the sequence");
    ASSERT_NE(shop, nullptr);
    EXPECT_LT(ex_pUserGameInfo->ui.gd, gold);
    EXPECT_GE(ex_pUserGameInfo->slotDisks.size(), souls);
    EXPECT_LE(ex_pUserGameInfo->slotDisks.size(), 8u);
    EXPECT_TRUE(std::is_sorted(ex_pUserGameInfo->ownItems.begin(), ex_pUserGameInfo->ownItems.end(),
                               [](const xOwnItem& a, const xOwnItem& b) { return a.on < b.on; }));

    // The catalogue opens at grade 1, its tabs switch the grade, and closing comes back to the shop.
    press(*shop, SoulShopRootLayer::kExplanationTag);
    SoulExplanationRootLayer* catalogue = client().waitForScreen<SoulExplanationRootLayer>();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->grade(), 1);
    for (int grade = 2; grade <= 4; ++grade) {
        client().advance(0.6);
        tapNode(*catalogue->button(SoulExplanationRootLayer::kFirstTabTag + grade - 1)->sprite());
        const SoulExplanationRootLayer* last = catalogue;
        ASSERT_TRUE(client().waitUntil(
            [&] {
                catalogue = driver::Client::currentScreen<SoulExplanationRootLayer>();
                return catalogue != nullptr && catalogue != last;
            },
            5, "the next grade"));
        EXPECT_EQ(catalogue->grade(), grade);
        EXPECT_FALSE(catalogue->cards().empty());
    }
    client().advance(0.6);
    tapNode(*catalogue->button(SoulExplanationRootLayer::kCloseTag)->sprite());
    shop = client().waitForScreen<SoulShopRootLayer>();
    ASSERT_NE(shop, nullptr);
    client().advance(1);

    expectServerRecords();
}

TEST_F(SoulShopJourney, FailASixSoulSummonWinACoreAndMakeTheGradeSixSoul) {
    constexpr int32_t kKind = 90049;  // made from 90033 and 90044
    start("six-soul-maker");
    editPlayer([](server::PlayerRecord& player) {
        xUserInfo& ui = player.game.ui;
        ui.mhlv = 45;
        ui.ssc = 100;
        ui.rb = 250;
        player.game.ownItems.push_back({.on = 90033001, .in = 90033, .cnt = 1, .de = 4, .xp = 40});
        player.game.ownItems.push_back({.on = 90044000, .in = 90044, .cnt = 1, .de = 5, .xp = 60});
        player.game.slotDisks = {{.on = 90033001, .cnt = 1}, {.on = 90044000, .cnt = 1}};
        player.game.ownItemsChanged();
    });
    logIn();
    SoulShopRootLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    press(*shop, SoulShopRootLayer::kSixSummonTag);
    SixDegreeSummonSoulRootLayer* six = sixSoulScreen(nullptr, "the six-soul status");
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->gaugeLabel()->string(), "0 / 100");
    EXPECT_EQ(six->priceLabel(0)->string(), "30");
    EXPECT_EQ(six->priceLabel(1)->string(), "100");
    EXPECT_FALSE(six->countdown()->isVisible()) << "no end time, no count-down";

    // A normal summon fails while its answer is slow: the stones go at once, "ing" plays again until the answer.
    game().controls().queueDraws({90, 5});
    game().controls().addFault({.kind = server::Fault::Kind::Delay, .value = 1500, .command = 4028});
    tapNode(*six->button(SixDegreeSummonSoulRootLayer::kNormalSummonTag)->sprite());
    client().advance(0.1);
    EXPECT_EQ(ex_pUserGameInfo->ui.ssc, 70);
    EXPECT_EQ(six->soulStoneLabel()->string(), "70");
    client().advance(1.6);  // "enter" and one "ing" have ended by now
    EXPECT_TRUE(six->isSummoning());
    EXPECT_EQ(six->summonAnimation()->currentSection(), "ing");
    ASSERT_TRUE(client().waitUntil([&] { return six->isFailureShown(); }, kAnswerWait, "the failure"));
    EXPECT_EQ(six->luckGainLabel()->string(), ".15");
    six = sixSoulScreen(six, "the screen after the failure");
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->gaugeLabel()->string(), "15 / 100");
    EXPECT_TRUE(six->countdown()->isTimeRunning());

    // A special summon asks first, then wins a core of the first kind; the rebuilt gauge is empty.
    game().controls().queueDraws({20, 0});
    tapNode(*six->button(SixDegreeSummonSoulRootLayer::kSpecialSummonTag)->sprite());
    client().advance(0.1);
    EXPECT_EQ(six->popupKind(), SixDegreeSummonSoulRootLayer::PopupKind::SpecialAsk);
    EXPECT_EQ(openMessage(*six), "Summon a core for 100 ruby? You have 250 ruby.");
    ASSERT_TRUE(client().tapLabel("OK"));
    ASSERT_TRUE(client().waitUntil([&] { return six->button(SixDegreeSummonSoulRootLayer::kResultTag)->isVisible(); },
                                   kAnswerWait, "the core"));
    EXPECT_EQ(six->drawnKind(), kKind);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 150);
    EXPECT_TRUE(six->isKindLit(kKind));
    EXPECT_FALSE(six->button(SixDegreeSummonSoulRootLayer::kNormalSummonTag)->isVisible());
    ASSERT_TRUE(client().waitUntil([&] { return six->IsTouchEnable(); }, 10, "the success's end"));
    tapNode(*six->button(SixDegreeSummonSoulRootLayer::kResultTag)->sprite());
    six = sixSoulScreen(six, "the screen after the core");
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->gaugeLabel()->string(), "0 / 100");

    // The kind's popup holds everything; the make gives both souls up and the server's soul takes their place.
    tapNode(*six->button(kKind)->sprite());
    client().advance(0.1);
    SixSoulAbsorberPopup* popup = six->makePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->coresHeld(), 1);
    EXPECT_EQ(popup->line(2)->string(), "Experience: 550");
    ASSERT_TRUE(popup->button(SixSoulAbsorberPopup::kMakeTag)->isVisible());
    tapNode(*popup->button(SixSoulAbsorberPopup::kMakeTag)->sprite());
    ASSERT_TRUE(client().waitUntil([&] { return popup->isDone() && popup->isReady() && !popup->isBusy(); }, kAnswerWait,
                                   "the make"));
    ASSERT_EQ(ex_pUserGameInfo->slotDisks.size(), 1u);
    EXPECT_EQ(ex_pUserGameInfo->slotDisks[0].on, kKind * 1000);
    EXPECT_EQ(ex_p6SummonSoulStatus->mac[0], 0);
    tapNode(*popup->button(SixSoulAbsorberPopup::kDoneTag)->sprite());
    six = sixSoulScreen(six, "the screen after the make");
    ASSERT_NE(six, nullptr);
    EXPECT_FALSE(six->isKindLit(kKind));

    // Back in the shop, and after a new login the same stones, rubies and souls, and the status of the server.
    tapNode(*six->button(SixDegreeSummonSoulRootLayer::kCloseTag)->sprite());
    shop = client().waitForScreen<SoulShopRootLayer>();
    ASSERT_NE(shop, nullptr);
    client().advance(1);
    expectServerRecords();
    // The client's login forgets the status (the session reset), so the screen asks the server for it.
    *ex_p6SummonSoulStatus = {};
    shop = openShop();
    ASSERT_NE(shop, nullptr);
    press(*shop, SoulShopRootLayer::kSixSummonTag);
    six = sixSoulScreen(nullptr, "the status after the login");
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->gaugeLabel()->string(), "0 / 100");
    EXPECT_FALSE(six->isKindLit(kKind));
}

}  // namespace
}  // namespace village::test
