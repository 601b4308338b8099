// The fault sweep of the guild's medals, war and raid: each request of their journeys (the medal share, a
// market purchase, the war's status and an attack through the door,
// the boss's status, a raid through the door and the two rewards) once for each way an answer can fail. The player must
// get back to a screen that works (the screen goes on, or an error message leads through the update gate), and the
// server must hold the action once or not at all, as the client holds it after logging in again.
#include <string>

#include "GuildJourneyFixture.h"
#include "data/rules/Guild.h"
#include "data/rules/Inventory.h"
#include "data/tables/SettingTemplate.h"
#include "guild/GuildBossRaidLayer.h"
#include "guild/GuildMainRootLayer.h"
#include "guild/GuildShopRootLayer.h"
#include "guild/GuildWarAttackPopup.h"
#include "guild/GuildWarLayer.h"
#include "localserver/TestControls.h"
#include "network/commands/CombatNetwork.h"
#include "support/SweptRequests.h"

namespace guild::test {
namespace {

using village::test::AnswerFault;
using village::test::kAnswerWait;

// Each value picks a path in act and a check in expectOnceOrNone. The two status values share the
// default check there, as neither spends or grants anything.
enum class Action { Share, Buy, WarStatus, Attack, BossStatus, Raid, Reward, ClearReward };

// One row of the sweep. The command number ties the fault to this request alone, so the other
// requests a journey sends on its way are answered normally.
struct Request {
    const char* name;
    Action action;
    std::int32_t command;
    bool applied;  // applied before it is sent; its answer only reports errors
};
// Only Buy is applied on the client before its answer comes, so a failed answer there finds medals
// and potions already changed on the screen's side.
constexpr Request kRequests[] = {
    {"Share", Action::Share, 9035, false},           {"Buy", Action::Buy, 8040, true},
    {"WarStatus", Action::WarStatus, 2051, false},   {"Attack", Action::Attack, 2052, false},
    {"BossStatus", Action::BossStatus, 2040, false}, {"Raid", Action::Raid, 2041, false},
    {"Reward", Action::Reward, 2042, false},         {"ClearReward", Action::ClearReward, 2043, false},
};

// What the server holds for the player at one moment. The test takes one before the action and one
// after, and judges the action by the difference.
struct Held {
    xUserInfo ui;
    int64_t potions = 0;
    // Count of the market purchases held in the player's record: 0 before Buy, 1 once it has gone
    // through.
    size_t locks = 0;
    server::StoredGuild guild;
};

class GuildWarFaultSweep : public GuildJourneyFixture,
                           public ::testing::WithParamInterface<std::tuple<Request, AnswerFault>> {
  protected:
    // Reads the record through editPlayer without changing it. A player with no guild copy yet
    // yields a default StoredGuild, so the checks can read its fields without testing for one. If
    // the player isn't found, the expectation fails and the defaults are returned.
    Held server() {
        Held held;
        EXPECT_TRUE(game().editPlayer(member_, [&](server::PlayerRecord& player) {
            held = {.ui = player.game.ui,
                    .potions = rules::ownedCount(player.game, 20001),
                    .locks = player.game.guildMarketPurchases.size(),
                    .guild = player.serverOnly.guild.value_or(server::StoredGuild{})};
        }));
        return held;
    }
    // A member of Ember Vale on a day of the medal share, a minute into its first war window, with medals and
    // ruby to spend and, for the rewards, a reward waiting.
    void begin(Action action) {
        VillageJourneyFixture::start("guild-war-sweep");
        editPlayer([](server::PlayerRecord& player) {
            player.game.ui.gno = 7001;
            player.game.ui.gnm = "Ember Vale";
            player.game.ui.grole = rules::kGuildRoleMember;
            player.game.ui.medal = 100;
            player.game.ui.rb = 100;
        });
        // Moves on to the next day that divides by the term. With a term of 7 and day 20003 the
        // remainder is 4, so the day becomes 20003 + 7 - 4 = 20006. A day that already divides
        // moves a whole term ahead, so the clock never goes back.
        const int32_t term = ex_pTemplateData->setting().medaldistributiontermday;
        const int64_t day = game().clock().now() / 86400;
        game().clock().set((day + term - day % term) * 86400 + ex_pTemplateData->setting().guildwar1starttime + 60);
        // The login comes after the edits and the clock change, so the client starts from the
        // guild, medals and ruby set above.
        logIn();
        // The status request must come before the edit: the edit dereferences the optional guild,
        // which would otherwise be empty.
        if (action == Action::Reward || action == Action::ClearReward) {
            // The guild's copy is made at the first look.
            ASSERT_TRUE(send("boss", CombatNetwork{}.getRequestGuildBossStatusData()));
            editPlayer([action](server::PlayerRecord& player) {
                // Only one of the two rewards is set, because both are taken with the same button
                // and the one waiting must be the one under test.
                if (action == Action::Reward) {
                    player.serverOnly.guild->raids.reward = 1;
                } else {
                    player.serverOnly.guild->raids.clearMedal = 40;
                }
            });
        }
    }
    void addFault(const Request& request, const AnswerFault& fault) {
        GuildJourneyFixture::addFault(request.command, fault);
    }
    // Plays the journey up to the request and arms the fault just before the tap that sends it. A
    // failed ASSERT leaves only this method, so the caller has to check for a fatal failure
    // itself.
    void act(const Request& request, const AnswerFault& fault) {
        GuildMainRootLayer* hub = openHub();
        ASSERT_NE(hub, nullptr);
        switch (request.action) {
            case Action::Share:
                tapButton(hub->button(GuildMainRootLayer::kMedalTag));
                addFault(request, fault);
                ASSERT_TRUE(tapText("common_078"));
                return;
            case Action::Buy: {
                tapButton(hub->button(GuildMainRootLayer::kShopTag));
                GuildShopRootLayer* market = client().waitForScreen<GuildShopRootLayer>(10);
                ASSERT_NE(market, nullptr);
                client().advance(0.3);
                tapButton(market->button(GuildShopRootLayer::kBuyOnceTag));
                addFault(request, fault);
                ASSERT_TRUE(tapText("common_038"));
                return;
            }
            case Action::WarStatus:
            case Action::Attack: {
                // Opening the war screen is what sends the status, so its fault has to be armed
                // before the tap. For Attack the same opening must succeed, and the fault waits
                // until the attack is confirmed.
                if (request.action == Action::WarStatus) {
                    addFault(request, fault);
                }
                tapButton(hub->button(GuildMainRootLayer::kWarTag));
                if (request.action == Action::WarStatus) {
                    return;
                }
                GuildWarLayer* war = client().waitForScreen<GuildWarLayer>(10);
                ASSERT_NE(war, nullptr);
                ASSERT_TRUE(client().waitUntil([&] { return war->isReady(); }, kAnswerWait, "the war"));
                tapButton(war->button(GuildWarLayer::kFirstGateTag));
                ASSERT_TRUE(client().waitUntil([&] { return war->attackPopup() != nullptr; }, kAnswerWait, "the gate"));
                tapButton(war->attackPopup()->button(GuildWarAttackPopup::kBuffTag));
                addFault(request, fault);
                ASSERT_TRUE(tapText("common_000"));
                return;
            }
            // Takes BossStatus, Raid, Reward and ClearReward, which all start by opening the raid
            // screen. As with the war, only the status fault is armed before that tap.
            default: {
                if (request.action == Action::BossStatus) {
                    addFault(request, fault);
                }
                tapButton(hub->button(GuildMainRootLayer::kRaidTag));
                if (request.action == Action::BossStatus) {
                    return;
                }
                GuildBossRaidLayer* raid = client().waitForScreen<GuildBossRaidLayer>(10);
                ASSERT_NE(raid, nullptr);
                ASSERT_TRUE(client().waitUntil([&] { return raid->isReady(); }, kAnswerWait, "the boss"));
                addFault(request, fault);
                tapButton(raid->button(request.action == Action::Raid ? GuildBossRaidLayer::kFightTag
                                                                      : GuildBossRaidLayer::kRewardTag));
                return;
            }
        }
    }
    // Compares two server snapshots. Either outcome passes, applied or not, but a half-applied
    // action or a second application doesn't.
    static void expectOnceOrNone(Action action, const Held& before, const Held& after) {
        switch (action) {
            case Action::Share:
                // Medals may change only if gmdst changed with them, and the next line rules out a
                // loss.
                EXPECT_TRUE(after.ui.medal == before.ui.medal || after.ui.gmdst != before.ui.gmdst) << after.ui.medal;
                EXPECT_GE(after.ui.medal, before.ui.medal);
                break;
            case Action::Buy: {
                // The lock tells which outcome to expect: with it 100 medals become 90 and two
                // potions are added, without it both stay. A second purchase would leave two locks
                // and fail the medal check.
                const bool bought = after.locks == 1;
                EXPECT_EQ(after.ui.medal, before.ui.medal - (bought ? 10 : 0));
                EXPECT_EQ(after.potions, before.potions + (bought ? 2 : 0));
                break;
            }
            case Action::Attack: {
                // The counted attack and the ruby must agree: one attack costs the buff's price
                // once, none costs nothing. A count of 2 fails the next line.
                const bool fought = after.guild.war.attacks == 1;
                EXPECT_TRUE(fought || after.guild.war.attacks == 0);
                EXPECT_EQ(after.ui.rb,
                          before.ui.rb - (fought ? ex_pTemplateData->setting().guildwarbuffattackruby : 0));
                break;
            }
            case Action::Raid: {
                // 3 means no raid was counted and 2 means one was; a raid counted twice would
                // leave 1.
                const std::int32_t left = after.guild.raids.left;
                EXPECT_TRUE(left == 3 || left == 2) << left;
                break;
            }
            case Action::Reward:
                // Both sides must be true or both false: hr grows exactly when the waiting reward,
                // set to 1 in begin, is gone.
                EXPECT_EQ(after.ui.hr > before.ui.hr, after.guild.raids.reward == 0);
                break;
            case Action::ClearReward:
                // Taken, the 40 waiting medals turn 100 into 140 and clearMedal is 0; otherwise
                // the medals stay at 100.
                EXPECT_EQ(after.ui.medal, before.ui.medal + (after.guild.raids.clearMedal == 0 ? 40 : 0));
                break;
            default:
                // The requests that only read change nothing.
                EXPECT_EQ(after.ui.medal, before.ui.medal);
                EXPECT_EQ(after.ui.rb, before.ui.rb);
                break;
        }
    }
};

TEST_P(GuildWarFaultSweep, EachFailureEndsInAMessageOrGoesOnAndActsOnceAtMost) {
    const auto& [request, fault] = GetParam();
    begin(request.action);
    // Taken after begin, so the medals, ruby and rewards set up there don't count as effects of
    // the action.
    const Held before = server();
    act(request, fault);
    if (HasFatalFailure()) {
        return;
    }
    // The outcome is played through before the server is read again, so whatever the client sends
    // while recovering is part of what gets checked.
    expectFaultOutcome(fault, village::test::isTold(fault, request.applied, !request.applied));
    if (HasFatalFailure()) {
        return;
    }
    const Held after = server();
    expectOnceOrNone(request.action, before, after);

    // What the client holds after a login is what the server kept.
    logIn();
    // Compared with the snapshot taken before this login, so a login that itself changed one of
    // these values would fail too.
    EXPECT_EQ(ex_pUserGameInfo->ui.medal, after.ui.medal);
    EXPECT_EQ(ex_pUserGameInfo->ui.gmdst, after.ui.gmdst);
    EXPECT_EQ(ex_pUserGameInfo->guildMarketPurchases.size(), after.locks);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, after.ui.rb);
    EXPECT_EQ(ex_pUserGameInfo->ui.hr, after.ui.hr);
}

// Pairs each request that sweptRequests returns from the table with each fault in kAnswerFaults,
// so every pair runs as a test of its own with a fresh fixture.
INSTANTIATE_TEST_SUITE_P(Requests, GuildWarFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("GuildWarFaultSweep", kRequests),
                                            ::testing::ValuesIn(village::test::kAnswerFaults)),
                         village::test::faultCaseName<Request>);

}  // namespace
}  // namespace guild::test
