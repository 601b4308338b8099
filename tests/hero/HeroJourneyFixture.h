// What the hero screens' journeys share: the village journeys' client and local server, logged in as the
// veteran, and a way to log in again and compare the player the server sends with the one the client held
// before.
#pragma once

#include <string>

#include <algorithm>

#include "AnswerFaults.h"
#include "Common/ScreenMetrics.h"
#include "JourneyFixture.h"
#include "data/rules/Bag.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Sprite.h"
#include "hero/BagRootLayer.h"
#include "hero/InventoryRootLayer.h"
#include "localserver/TestControls.h"
#include "localserver/accounts/StartingAccounts.h"

namespace hero::test {

using village::test::AnswerFault;
using village::test::faultCaseName;
using village::test::isTold;
using village::test::kAnswerFaults;
using village::test::kAnswerWait;
using village::test::SweptRequest;

class HeroHubJourney : public village::test::VillageJourneyFixture {
  protected:
    void start(const std::string& member = std::string(server::kVeteranMemberId)) {
        VillageJourneyFixture::start(member);
    }

    // Logs in again and expects the server to hold what the client held: the items, the currencies, the
    // bag's size, the tries, the heroes' equipment, souls and awakening, the souls' experience and the unworn souls.
    void expectSamePlayerAfterLogin() {
        ASSERT_TRUE(settle());
        const xUserGameInfo before = *ex_pUserGameInfo;
        logIn();
        const xUserGameInfo& after = *ex_pUserGameInfo;
        ASSERT_EQ(after.ownItems.size(), before.ownItems.size());
        for (size_t i = 0; i < before.ownItems.size(); ++i) {
            const xOwnItem& a = before.ownItems[i];
            const xOwnItem& b = after.ownItems[i];
            EXPECT_EQ(b.on, a.on);
            EXPECT_EQ(b.cnt, a.cnt) << a.on;
            EXPECT_EQ(b.de, a.de) << a.on;
            EXPECT_EQ(b.plv, a.plv) << a.on;
            EXPECT_EQ(b.xp, a.xp) << a.on;
        }
        EXPECT_EQ(after.ui.gd, before.ui.gd);
        EXPECT_EQ(after.ui.rb, before.ui.rb);
        EXPECT_EQ(after.ui.dia, before.ui.dia);
        EXPECT_EQ(after.ui.osc, before.ui.osc);
        EXPECT_EQ(after.ui.rstc, before.ui.rstc);
        EXPECT_EQ(after.ui.strt, before.ui.strt);
        ASSERT_EQ(after.ownHeroes.size(), before.ownHeroes.size());
        for (const xOwnHero& hero : before.ownHeroes) {
            const xOwnHero* again = ex_pUserGameInfo->getOwnHeroAtHeroNo(hero.hn);
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(again->eqw, hero.eqw);
            EXPECT_EQ(again->eqa, hero.eqa);
            EXPECT_EQ(again->eqh, hero.eqh);
            EXPECT_EQ(again->eqs, hero.eqs);
            EXPECT_EQ(again->eqr, hero.eqr);
            EXPECT_EQ(again->eqn, hero.eqn);
            EXPECT_EQ(again->ds, hero.ds);
            EXPECT_EQ(again->soul, hero.soul);
            EXPECT_EQ(again->arp, hero.arp);
            EXPECT_EQ(again->ars, hero.ars);
            EXPECT_EQ(again->arm, hero.arm);
            EXPECT_EQ(again->stp, hero.stp);
            EXPECT_EQ(again->sts, hero.sts);
            EXPECT_EQ(again->stm, hero.stm);
        }
        ASSERT_EQ(after.slotDisks.size(), before.slotDisks.size());
        for (size_t i = 0; i < before.slotDisks.size(); ++i) {
            EXPECT_EQ(after.slotDisks[i].on, before.slotDisks[i].on) << i;
        }
    }

    static bool queueEmpty() {
        const XBaseHttpClientFile& http = *XBaseHttpClientFile::sharedHttpClientFile();
        return http.queuedTasks() == 0 && http.pendingAnswers() == 0;
    }

    // The screen built again after an action, in place of the one given.
    template <typename Root>
    Root* rebuilt(const Root* old) {
        Root* now = nullptr;
        client().waitUntil(
            [&] {
                now = driver::Client::currentScreen<Root>();
                return now != nullptr && now != old && !now->isSceneChanging();
            },
            10, "the screen built again");
        return now;
    }

    // Swipes the bag's pages, one at a time, until the one given shows; false when a swipe turns nothing.
    bool turnTo(BagRootLayer& bag, int page) {
        // The pages stand still until the bag takes touches (its fade, a message, the busy circle).
        if (!client().waitUntil([&] { return bag.IsTouchEnable(); }, 5, "the bag open to touches")) {
            return false;
        }
        while (bag.currentPage() != page) {
            const int before = bag.currentPage();
            const bool forward = before < page;
            const eng::Vec2 right = getWindowPoint({450, 300});
            const eng::Vec2 left = getWindowPoint({120, 300});
            client().drag(forward ? right : left, forward ? left : right, 0.3);
            client().advance(0.6);
            if (bag.currentPage() == before) {
                return false;
            }
        }
        return true;
    }

    // Taps the box of that index as a player does: its page is swiped into view first.
    bool chooseBox(BagRootLayer& bag, int index) {
        if (index < 0 || bag.boxFrame(index) == nullptr || !turnTo(bag, index / rules::kBagBoxesPerPage)) {
            return false;
        }
        tapNode(*bag.boxFrame(index));
        client().advance(0.3);
        return bag.selectedIndex() == index;
    }
    // The box of the own item's bag slot (its first slot for a stack).
    bool chooseItem(BagRootLayer& bag, int32_t ownItemNo) {
        const auto& slots = ex_pUserGameInfo->slotItems;
        const auto found =
            std::find_if(slots.begin(), slots.end(), [&](const xSlotItem& slot) { return slot.on == ownItemNo; });
        return found != slots.end() && chooseBox(bag, static_cast<int>(found - slots.begin()));
    }

    // The hub through the portrait of the village's status frame.
    InventoryRootLayer* openHub() {
        if (enterVillage() == nullptr) {
            return nullptr;
        }
        client().advance(1);
        if (!client().tapImage("Common/common_character_info_3.png")) {
            return nullptr;
        }
        return client().waitForScreen<InventoryRootLayer>();
    }
};

// The souls' and awakening's journeys stand on the same client and server.
using HeroSoulJourney = HeroHubJourney;

}  // namespace hero::test
