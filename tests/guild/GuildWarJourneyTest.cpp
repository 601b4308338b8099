// The guild's medals, war and boss raid played against the local server and its fixtures: Ember Vale's medal
// share taken in its window and then closed to the player; a founded guild's market with a purchase, a double
// purchase for ruby and a lock that outlives a login and ends at its time; a buffed attack on a gate in a war
// window, through the door and the battle back to the war, Thornwall's attack in the hub's log, and a buffed
// attack after the window whose ruby comes back; the raid fought with Ember Vale's members until the boss
// falls, both rewards, a slow status and a server error; and the war screen and the hub between two windows.
// Each journey logs in again and finds the server's medals, ruby, locks and boss.
#include <string>

#include "GuildJourneyFixture.h"
#include "combat/CombatRootLayer.h"
#include "combat/XBaseRewardPopup.h"
#include "data/rules/Guild.h"
#include "data/rules/GuildMarket.h"
#include "data/rules/Inventory.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/SettingTemplate.h"
#include "guild/GuildBossRaidLayer.h"
#include "guild/GuildMainRootLayer.h"
#include "guild/GuildShopRootLayer.h"
#include "guild/GuildWarAttackPopup.h"
#include "guild/GuildWarLayer.h"
#include "guild/GuildWarPopups.h"
#include "localserver/TestControls.h"
#include "network/ServerClock.h"
#include "network/commands/CombatNetwork.h"
#include "network/commands/GuildNetwork.h"
#include "support/TextFormat.h"

namespace guild::test {
namespace {

using village::test::kAnswerWait;

class GuildWarJourney : public GuildJourneyFixture {
  protected:
    // The player becomes a member of Ember Vale, as Rowan's yes would make them.
    void joinEmberVale() {
        editPlayer([](server::PlayerRecord& player) {
            player.game.ui.gno = 7001;
            player.game.ui.gnm = "Ember Vale";
            player.game.ui.grole = rules::kGuildRoleMember;
        });
    }
    xUserInfo serverUser() {
        xUserInfo held;
        editPlayer([&](server::PlayerRecord& player) { held = player.game.ui; });
        return held;
    }
    // Minutes into the first war window of the next day.
    void toFirstWindow(int minutes) {
        const int64_t day = game().clock().now() / 86400 + 1;
        game().clock().set(day * 86400 + ex_pTemplateData->setting().guildwar1starttime + 60 * minutes);
    }
    GuildWarLayer* openWar(GuildMainRootLayer& hub) {
        tapButton(hub.button(GuildMainRootLayer::kWarTag));
        GuildWarLayer* war = client().waitForScreen<GuildWarLayer>(10);
        EXPECT_NE(war, nullptr);
        if (war != nullptr) {
            EXPECT_TRUE(client().waitUntil([&] { return war->isReady(); }, kAnswerWait, "the war's status"));
        }
        return war;
    }
    // The battle to its reward window, and on to where it returns.
    void fightThrough() {
        combat::CombatRootLayer* battle = client().waitForScreen<combat::CombatRootLayer>(kAnswerWait);
        ASSERT_NE(battle, nullptr);
        const auto rest = [battle] {
            XBaseRewardPopup* window = battle->rewardWindow();
            const auto& pieces = window->children();
            return !window->isBusy() && std::all_of(pieces.begin(), pieces.end(), [](const auto& piece) {
                return piece->numberOfRunningActions() == 0;
            });
        };
        ASSERT_TRUE(client().waitUntil([&] { return battle->isRewardShown() && rest(); }, 120, "the reward window"));
        if (ButtonSet::Button* heroes = battle->rewardWindow()->buttons().find(XBaseRewardPopup::kHeroButton);
            heroes != nullptr && heroes->isVisible()) {
            tapNode(*heroes->sprite());
            client().waitUntil(rest, 20, "the heroes' window");
        }
        tapNode(*battle->rewardWindow()->buttons().find(XBaseRewardPopup::kGoOnButton)->sprite());
    }
    std::vector<xGuildMarketPurchaseData> serverLocks() {
        std::vector<xGuildMarketPurchaseData> held;
        editPlayer([&](server::PlayerRecord& player) { held = player.game.guildMarketPurchases; });
        return held;
    }
};

TEST_F(GuildWarJourney, AMemberTakesTheMedalShareOnceInItsWindow) {
    start("guild-war-share");
    joinEmberVale();
    // Noon of the next day on which the share opens.
    const int32_t term = ex_pTemplateData->setting().medaldistributiontermday;
    const int64_t day = game().clock().now() / 86400;
    game().clock().set((day + term - day % term) * 86400 + 43200);
    logIn();
    GuildMainRootLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->medalLabel()->string(), ex_pLanguageDic->text("guildmainscene_007"));
    const int32_t pool = ex_pGuildInfoData->medal;
    const int32_t share = pool / ex_pGuildInfoData->ms;

    // The share's time is the server's, however far the device's clock has run ahead.
    client().clock().advance(120 * 1000);
    tapButton(hub->button(GuildMainRootLayer::kMedalTag));
    ASSERT_TRUE(hub->medalShare().isOpen());
    EXPECT_FALSE(hub->medalShare().isCloseOnly());
    ASSERT_TRUE(tapText("common_078"));
    ASSERT_TRUE(client().waitUntil([&] { return showsMessage("guildmainscene_005"); }, kAnswerWait, "the share"));
    EXPECT_FALSE(hub->medalShare().isOpen());
    EXPECT_EQ(ex_pUserGameInfo->ui.medal, share);
    EXPECT_EQ(ex_pGuildInfoData->medal, pool - share);
    EXPECT_EQ(ex_pUserGameInfo->ui.gmdst, serverUser().gmdst);
    ASSERT_TRUE(tapText("common_000"));
    // The window now only closes, and the label counts to the next share.
    EXPECT_NE(hub->medalLabel()->string(), ex_pLanguageDic->text("guildmainscene_007"));
    tapButton(hub->button(GuildMainRootLayer::kMedalTag));
    EXPECT_TRUE(hub->medalShare().isCloseOnly());
    ASSERT_TRUE(tapText("common_000"));
    EXPECT_FALSE(hub->medalShare().isOpen());

    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.medal, serverUser().medal);
    EXPECT_EQ(ex_pUserGameInfo->ui.medal, share);
    EXPECT_EQ(ex_pUserGameInfo->ui.gmdst, serverUser().gmdst);
}

TEST_F(GuildWarJourney, AFoundedGuildsMarketSellsOnceAndTwiceOverAndItsLockOutlivesALogin) {
    start("guild-war-market");
    editPlayer([](server::PlayerRecord& player) {
        player.game.ui.gd = 1'000'000;
        player.game.ui.medal = 200;
        player.game.ui.rb = 50;
        player.game.ui.mhlv = 20;
    });
    ASSERT_TRUE(send("found", GuildNetwork{}.getRequestGuildCreate("Dawn", 5000000)));
    logIn();
    GuildMainRootLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    tapButton(hub->button(GuildMainRootLayer::kShopTag));
    GuildShopRootLayer* market = client().waitForScreen<GuildShopRootLayer>(10);
    ASSERT_NE(market, nullptr);
    client().advance(0.3);

    // The potion once: its count and its price at once, the answer only confirms. The device's clock has run
    // five minutes ahead of the server's since the last answer: the lock ends when the server's clock says.
    ASSERT_EQ(market->selected(), 0);
    client().clock().advance(300 * 1000);
    const int64_t potions = rules::ownedCount(*ex_pUserGameInfo, 20001);
    tapButton(market->button(GuildShopRootLayer::kBuyOnceTag));
    ASSERT_TRUE(showsMessage("guildshopscene_003"));
    ASSERT_TRUE(tapText("common_038"));
    EXPECT_EQ(ex_pUserGameInfo->ui.medal, 190);
    EXPECT_EQ(rules::ownedCount(*ex_pUserGameInfo, 20001), potions + 2);
    EXPECT_TRUE(market->lockCountdown()->isTimeLabelVisible());
    EXPECT_FALSE(market->button(GuildShopRootLayer::kBuyOnceTag)->isVisible());
    ASSERT_TRUE(settle());
    ASSERT_EQ(ex_pUserGameInfo->guildMarketPurchases.size(), 1u);
    ASSERT_EQ(serverLocks().size(), 1u);
    EXPECT_EQ(ex_pUserGameInfo->guildMarketPurchases[0].npt, serverLocks()[0].npt);

    // The refine stones twice over for ruby.
    market->marketIconButtonTouched(2);
    client().advance(0.3);
    tapButton(market->button(GuildShopRootLayer::kBuyDoubleTag));
    ASSERT_TRUE(showsMessage("guildshopscene_004"));
    ASSERT_TRUE(tapText("common_038"));
    EXPECT_EQ(ex_pUserGameInfo->ui.medal, 170);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 30);
    EXPECT_EQ(rules::ownedCount(*ex_pUserGameInfo, 20076), 4);
    ASSERT_TRUE(settle());
    EXPECT_EQ(serverUser().medal, 170);
    EXPECT_EQ(serverUser().rb, 30);

    // After a login the potion is still locked, until its time.
    logIn();
    ASSERT_EQ(ex_pUserGameInfo->guildMarketPurchases.size(), 2u);
    const std::vector<xGuildMarketPurchaseData> locks = serverLocks();
    ASSERT_EQ(locks.size(), 2u);
    EXPECT_EQ(ex_pUserGameInfo->guildMarketPurchases[0].npt, locks[0].npt);
    hub = openHub();
    ASSERT_NE(hub, nullptr);
    tapButton(hub->button(GuildMainRootLayer::kShopTag));
    market = client().waitForScreen<GuildShopRootLayer>(10);
    ASSERT_NE(market, nullptr);
    client().advance(0.3);
    EXPECT_TRUE(market->lockCountdown()->isTimeLabelVisible());
    // Both clocks move on to the lock's end; the market opened again sells the potion.
    const int64_t wait = locks[0].npt - game().clock().now();
    game().clock().advance(wait);
    client().clock().advance(wait * 1000);
    tapButton(market->button(GuildShopRootLayer::kCloseTag));
    hub = client().waitForScreen<GuildMainRootLayer>(10);
    ASSERT_NE(hub, nullptr);
    client().advance(0.3);
    tapButton(hub->button(GuildMainRootLayer::kShopTag));
    market = client().waitForScreen<GuildShopRootLayer>(10);
    ASSERT_NE(market, nullptr);
    client().advance(0.3);
    EXPECT_TRUE(market->button(GuildShopRootLayer::kBuyOnceTag)->isVisible());
    EXPECT_FALSE(market->lockCountdown()->isTimeLabelVisible());
}

TEST_F(GuildWarJourney, ABuffedAttackFightsInTheWindowAndAfterItsEndGivesTheRubyBack) {
    start("guild-war-attack");
    joinEmberVale();
    editPlayer([](server::PlayerRecord& player) { player.game.ui.rb = 100; });
    toFirstWindow(1);
    logIn();
    const int32_t price = ex_pTemplateData->setting().guildwarbuffattackruby;
    GuildMainRootLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->warState(), 0);
    GuildWarLayer* war = openWar(*hub);
    ASSERT_NE(war, nullptr);
    EXPECT_EQ(war->attacksLeft(), ex_pTemplateData->setting().maxguildwarattackcnt);
    tapButton(war->button(GuildWarLayer::kFirstGateTag));
    ASSERT_TRUE(client().waitUntil([&] { return war->attackPopup() != nullptr; }, kAnswerWait, "the attack popup"));
    tapButton(war->attackPopup()->button(GuildWarAttackPopup::kBuffTag));
    ASSERT_TRUE(showsMessage("guildwarattackpopup_008"));
    ASSERT_TRUE(tapText("common_000"));
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 100 - price);
    fightThrough();
    war = client().waitForScreen<GuildWarLayer>(kAnswerWait);
    ASSERT_NE(war, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return war->isReady(); }, kAnswerWait, "the war again"));
    EXPECT_EQ(war->attacksLeft(), ex_pTemplateData->setting().maxguildwarattackcnt - 1);
    EXPECT_EQ(serverUser().rb, 100 - price);

    // Thornwall's attack in the window: the hub's war log shows it.
    game().clock().advance(ex_pTemplateData->setting().guildperiodsecs / 2 + 60);
    tapButton(war->button(GuildWarLayer::kCloseTag));
    hub = client().waitForScreen<GuildMainRootLayer>(10);
    ASSERT_NE(hub, nullptr);
    client().advance(0.3);
    tapButton(hub->infoLayer()->warLogButton());
    ASSERT_TRUE(client().waitUntil([&] { return hub->combatLog() != nullptr; }, kAnswerWait, "the war log"));
    ASSERT_FALSE(ex_pGuildWarLogDataArray->logs.empty());
    EXPECT_EQ(ex_pGuildWarLogDataArray->logs.front().tgnm, "Thornwall");
    tapButton(hub->combatLog()->button(GuildCombatLogPopup::kCloseTag));
    EXPECT_EQ(hub->combatLog(), nullptr);

    // The popup opened in the window, the attack sent after its end: no battle, the ruby back.
    war = openWar(*hub);
    ASSERT_NE(war, nullptr);
    tapButton(war->button(GuildWarLayer::kFirstGateTag + 1));
    ASSERT_TRUE(client().waitUntil([&] { return war->attackPopup() != nullptr; }, kAnswerWait, "the attack popup"));
    tapButton(war->attackPopup()->button(GuildWarAttackPopup::kBuffTag));
    game().clock().advance(ex_pTemplateData->setting().guildperiodsecs);
    ASSERT_TRUE(tapText("common_000"));
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 100 - 2 * price);
    war = client().waitForScreen<GuildWarLayer>(kAnswerWait);
    ASSERT_NE(war, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return showsMessage("guildwar_003"); }, kAnswerWait, "no battle"));
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 100 - price);
    ASSERT_TRUE(tapText("common_000"));
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 100 - price);
}

TEST_F(GuildWarJourney, TheRaidEmptiesThePoolWithEmberValeAndBothRewardsAreTaken) {
    start("guild-war-raid");
    joinEmberVale();
    logIn();
    GuildMainRootLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    tapButton(hub->button(GuildMainRootLayer::kRaidTag));
    GuildBossRaidLayer* raid = client().waitForScreen<GuildBossRaidLayer>(10);
    ASSERT_NE(raid, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return raid->isReady(); }, kAnswerWait, "the boss"));
    const int32_t level = raid->bossLevel();
    // An hour of Ember Vale's raids; then the pool nearly gone, so that the player's fight ends it.
    game().clock().advance(3600);
    ASSERT_TRUE(send("status", CombatNetwork{}.getRequestGuildBossStatusData()));
    size_t raiders = 0;
    editPlayer([&](server::PlayerRecord& player) {
        raiders = player.serverOnly.guild->boss.raiders.size();
        player.serverOnly.guild->boss.hp = 1;
    });
    EXPECT_GE(raiders, 1u);
    tapButton(raid->button(GuildBossRaidLayer::kFightTag));
    fightThrough();
    raid = client().waitForScreen<GuildBossRaidLayer>(kAnswerWait);
    ASSERT_NE(raid, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return raid->isReady(); }, kAnswerWait, "the next boss"));
    EXPECT_EQ(raid->bossLevel(), level + 1);
    // The clear reward first, then the raid reward, each rebuilding the screen.
    const int32_t medals = ex_pUserGameInfo->ui.medal;
    tapButton(raid->button(GuildBossRaidLayer::kRewardTag));
    ASSERT_TRUE(client().waitUntil([&] { return showsMessage("guildbossraid_007"); }, kAnswerWait, "the clear"));
    EXPECT_GT(ex_pUserGameInfo->ui.medal, medals);
    ASSERT_TRUE(tapText("common_000"));
    raid = client().waitForScreen<GuildBossRaidLayer>(10);
    ASSERT_NE(raid, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return raid->isReady(); }, kAnswerWait, "the status"));
    tapButton(raid->button(GuildBossRaidLayer::kRewardTag));
    ASSERT_TRUE(client().waitUntil([&] { return showsMessage("guildbossraid_006"); }, kAnswerWait, "the reward"));
    ASSERT_TRUE(tapText("common_000"));
    raid = client().waitForScreen<GuildBossRaidLayer>(10);
    ASSERT_NE(raid, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return raid->isReady(); }, kAnswerWait, "the status"));
    EXPECT_EQ(raid->button(GuildBossRaidLayer::kRewardTag), nullptr);

    // A slow status shows the busy circle; a server error leads through the update gate.
    game().controls().addFault({.kind = server::Fault::Kind::Delay, .value = 3000, .command = 2040});
    tapButton(raid->button(GuildBossRaidLayer::kCloseTag));
    hub = client().waitForScreen<GuildMainRootLayer>(10);
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(settle());
    tapButton(hub->button(GuildMainRootLayer::kRaidTag));
    raid = client().waitForScreen<GuildBossRaidLayer>(10);
    ASSERT_NE(raid, nullptr);
    EXPECT_TRUE(raid->showsBusy());
    EXPECT_FALSE(raid->isReady());
    ASSERT_TRUE(client().waitUntil([&] { return raid->isReady(); }, kAnswerWait, "the slow status"));
    EXPECT_FALSE(raid->showsBusy());
    tapButton(raid->button(GuildBossRaidLayer::kCloseTag));
    hub = client().waitForScreen<GuildMainRootLayer>(10);
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(settle());
    game().controls().addFault({.kind = server::Fault::Kind::ResultCode, .value = 1, .command = 2040});
    tapButton(hub->button(GuildMainRootLayer::kRaidTag));
    ASSERT_TRUE(client().waitUntil([&] { return errorShown(); }, kAnswerWait, "the server error"));
    restartFromErrorMessage();
    ASSERT_TRUE(settle());

    logIn();
    xUserInfo held = serverUser();
    EXPECT_EQ(ex_pUserGameInfo->ui.medal, held.medal);
    EXPECT_EQ(ex_pUserGameInfo->ui.hr, held.hr);
}

TEST_F(GuildWarJourney, BetweenWindowsTheWarNamesTheNextHourAndTheHubCountsDown) {
    start("guild-war-wait");
    joinEmberVale();
    // Half an hour before the first window.
    const int64_t day = game().clock().now() / 86400 + 1;
    game().clock().set(day * 86400 + ex_pTemplateData->setting().guildwar1starttime - 1800);
    logIn();
    GuildMainRootLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->warState(), 1);
    EXPECT_FALSE(hub->warTimeLabel()->isTimeLabelVisible());
    EXPECT_NEAR(hub->warTimeLabel()->getCurTime(), 1800, 5);
    GuildWarLayer* war = openWar(*hub);
    ASSERT_NE(war, nullptr);
    const int32_t hour = guildWarWindowHour(time_error_adjustment(), ex_pTemplateData->setting().guildwar1starttime,
                                            ex_pTemplateData->setting().timezoneoffsetsecs);
    EXPECT_EQ(war->headline()->string(), support::formatText(ex_pLanguageDic->text("guildwar_008"), hour));
    EXPECT_EQ(war->timeLabel()->label()->string(), ex_pLanguageDic->text("guildwar_007"));
    EXPECT_FALSE(war->button(GuildWarLayer::kRefreshTag)->isVisible());
    tapButton(war->button(GuildWarLayer::kCloseTag));
    EXPECT_NE(client().waitForScreen<GuildMainRootLayer>(10), nullptr);
}

}  // namespace
}  // namespace guild::test
