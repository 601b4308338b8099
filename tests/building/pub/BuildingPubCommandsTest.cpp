// The local server's hire (5003) packet by packet: a hire gives the hero's whole record and takes its gold, a
// re-hire brings a dismissed hero back at its level for the share, and the refusals change nothing.
#include <gtest/gtest.h>

#include "data/protocol/PubCommands.h"
#include "localserver/PlayerStore.h"
#include "support/ServerSessionFixture.h"

namespace {

// Sends hire packets to the local server and compares both the answer and the stored player with
// what is expected. A test first edits the player record, then calls hire, then reads the record
// back through a copy. The record lasts from one edit to the next within a test, so every step
// starts from what the earlier ones left.
class BuildingPubCommands : public testing_support::ServerSessionFixture {
  protected:
    BuildingPubCommands() : ServerSessionFixture("pub-member", "Hale") {}

    JsonDocument hire(int heroNo) { return send(protocol::kHireHero, R"({"hn":)" + std::to_string(heroNo) + "}"); }
    xUserGameInfo records() {
        xUserGameInfo copy;
        // The record is reached only inside the callback, so it is copied out for comparing later.
        edit([&](server::PlayerRecord& player) { copy = player.game; });
        return copy;
    }
};

TEST_F(BuildingPubCommands, AHireAddsTheHeroAndTakesItsGold) {
    edit([](server::PlayerRecord& player) { player.game.ui.gd = 2500; });
    const JsonDocument answer = hire(21);
    ASSERT_EQ(rc(answer), 0);
    // The whole record of the new hero, unplaced.
    EXPECT_EQ(rd(answer)["hn"].toInt32(), 21);
    EXPECT_EQ(rd(answer)["lv"].toInt32(), 1);
    EXPECT_EQ(rd(answer)["pos"].toInt32(), -1);
    EXPECT_GT(rd(answer)["hp"].toInt32(), 0);
    const xUserGameInfo after = records();
    // 2500 less the price of 2000.
    EXPECT_EQ(after.ui.gd, 500);
    EXPECT_TRUE(after.IsOwnHero(21));
    // The front of the list is still a hero numbered 20 or below, so the newcomer has not taken
    // the first place.
    EXPECT_LE(after.ownHeroes.front().hn, 20);
    // Owned now: a second hire is refused.
    EXPECT_EQ(rc(hire(21)), protocol::kRcHireOwned);
}

TEST_F(BuildingPubCommands, ADismissedHeroComesBackAtItsLevelForTheShare) {
    edit([](server::PlayerRecord& player) {
        player.game.ui.gd = 5000;
        // No honour at all, though a new hire of hero 25 asks for 50: a re-hire must go through
        // without it.
        player.game.ui.hr = 0;
        player.game.firedHeroes.push_back({.hn = 25, .lv = 6});  // degree 2: 8000 gold, honour 50 when new
    });
    const JsonDocument answer = hire(25);
    ASSERT_EQ(rc(answer), 0);
    EXPECT_EQ(rd(answer)["lv"].toInt32(), 6);
    const xUserGameInfo after = records();
    // Half of 8000 is 4000, which leaves 1000.
    EXPECT_EQ(after.ui.gd, 5000 - 4000);  // "herorehirecostrate" 50
    EXPECT_FALSE(after.IsFiredHero(25));
}

TEST_F(BuildingPubCommands, RefusalsChangeNothing) {
    struct Case {
        const char* what;
        int heroNo;
        std::function<void(server::PlayerRecord&)> setUp;
        int rc;
    };
    // The cases share one player and run in this order, so a field set by one stays for the next.
    // The amounts sit one below the limit: 1999 gold against 2000, 49 honour against 50.
    const Case cases[] = {
        {"no such hero", 5000, [](server::PlayerRecord&) {}, protocol::kRcHireNoSuchHero},
        {"a main hero", 3, [](server::PlayerRecord&) {}, protocol::kRcHireNoSuchHero},
        {"above the grade", 36, [](server::PlayerRecord& p) { p.game.ui.gd = 999999; }, protocol::kRcHireNoSuchHero},
        {"short of gold", 21, [](server::PlayerRecord& p) { p.game.ui.gd = 1999; }, protocol::kRcHireGold},
        {"short of honour", 25,
         [](server::PlayerRecord& p) {
             p.game.ui.gd = 999999;
             p.game.ui.mhlv = 30;
             p.game.ui.hr = 49;
         },
         protocol::kRcHireHonor},
        {"eight heroes", 21,
         [](server::PlayerRecord& p) {
             p.game.ui.gd = 999999;
             // Fills up from however many heroes are owned already. Numbers from 40 keep clear of
             // hero 21, who would otherwise be refused as owned.
             for (int n = 40; p.game.ownHeroes.size() < 8; ++n) {
                 p.game.ownHeroes.push_back({.hn = n, .lv = 1, .pos = -1});
             }
         },
         protocol::kRcHireCap},
    };
    for (const Case& c : cases) {
        edit(c.setUp);
        // Read after the case's own edit, so that only changes made by the refused hire would
        // show.
        const xUserGameInfo before = records();
        EXPECT_EQ(rc(hire(c.heroNo)), c.rc) << c.what;
        const xUserGameInfo after = records();
        EXPECT_EQ(after.ui.gd, before.ui.gd) << c.what;
        EXPECT_EQ(after.ownHeroes.size(), before.ownHeroes.size()) << c.what;
    }
}

}  // namespace
