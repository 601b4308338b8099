// The guild's war, raid and market screens in-process with answers handed to them: a status without a war goes
// back through the hub's record; five of six log lines, a taken gate's marker, and the next window's hour when no
// war runs; the attack popup's ruby check and its closed forms; the raid's one action by its status, its 64-bit
// health and six ranking lines; the market's pages, level note, lock and unsold goods, which keep their level
// note; the war log's ages and the keepers' arena groups.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Common/XBaseSceneManager.h"
#include "Common/scenes/GuildArgs.h"
#include "GuildScreenFixture.h"
#include "data/rules/Arena.h"
#include "data/rules/GuildMarket.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "guild/GuildBossRaidLayer.h"
#include "guild/GuildMainRootLayer.h"
#include "guild/GuildScenes.h"
#include "guild/GuildShopRootLayer.h"
#include "guild/GuildWarAttackPopup.h"
#include "guild/GuildWarLayer.h"
#include "guild/GuildWarPopups.h"
#include "network/ServerClock.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"
#include "support/SampleContent.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"

namespace guild::test {
namespace {

class GuildWarScreen : public GuildScreenFixture {
  protected:
    GuildWarScreen() : GuildScreenFixture(0.7) {}
    void SetUp() override {
        GuildScreenFixture::SetUp();
        ex_pGuildInfoData->gno = 7001;
        ex_pGuildInfoData->ms = 7;
    }
    static const std::string& text(const char* key) { return ex_pLanguageDic->text(key); }
    static int32_t now() { return static_cast<int32_t>(time_error_adjustment()); }
    // A status whose three gates hold the strengths given, gate by gate, with the log lines given.
    static std::string status(const std::array<int, 9>& hpr, int runsFor, int lines) {
        std::string rows;
        for (int place = 0; place < 3; ++place) {
            rows += std::string(place ? "," : "") + "[";
            for (int gate = 0; gate < 3; ++gate) {
                const int index = gate * 3 + place;
                rows += std::string(gate ? "," : "") + R"({"uno":)" + std::to_string(900101 + index) + R"(,"um":"D)" +
                        std::to_string(index) + R"(","mhn":)" + std::to_string(index == 8 ? 0 : 1) + R"(,"hpr":)" +
                        std::to_string(hpr[static_cast<size_t>(index)]) + "}";
            }
            rows += "]";
        }
        std::string log;
        for (int i = 0; i < lines; ++i) {
            log += std::string(i ? "," : "") + "\"L" + std::to_string(i) + "\"";
        }
        return R"({"result":1,"gwad":{"tgno":7101,"tgnm":"Thornwall","rmedal":120,"plmedal":5,"blmedal":20,)"
               R"("gwst":0,"gwet":)" +
               std::to_string(now() + runsFor) + R"(,"bwr":0,"icon":4,"tgkl":[)" + rows + R"(],"vs":0,"log":[)" + log +
               R"(],"rac":1}})";
    }
};

TEST_F(GuildWarScreen, AStatusWithoutAWarGoesBackThroughTheHubsRecord) {
    XBaseSceneManager::create()->stackPush(scenes::stackRecord(scenes::GuildMain{}));
    GuildWarLayer* war = open<GuildWarLayer>(scenes::GuildWar{.fromScene = 59});
    ASSERT_NE(war, nullptr);
    EXPECT_FALSE(war->isReady());
    hand(*war, GuildWarLayer::kStatusTag, 2051, R"({"result":2})");
    ASSERT_NE(war->messages().current(), nullptr);
    EXPECT_EQ(war->messages().current()->text, text("guildwar_009"));
    ASSERT_TRUE(testing_support::tapLabel(text("common_000"), 12));
    run(0.5);
    EXPECT_NE(runningRootLayer<GuildMainRootLayer>(), nullptr);
    EXPECT_EQ(XBaseSceneManager::create()->count(), 0);
}

TEST_F(GuildWarScreen, TheStatusShowsFiveLinesTheTakenGatesAndWhenNoWarRunsTheNextHour) {
    GuildWarLayer* war = open<GuildWarLayer>(scenes::GuildWar{.fromScene = 59});
    ASSERT_NE(war, nullptr);
    // Gate 0 taken; gate 2's empty place (no hero, strength 0) counts as beaten, its others stand.
    hand(*war, GuildWarLayer::kStatusTag, 2051, status({0, 0, 0, 50, 100, 100, 100, 100, 0}, 1200, 6));
    ASSERT_TRUE(war->isReady());
    EXPECT_EQ(war->logLine(4)->string(), "L4");
    EXPECT_TRUE(war->conqueredMarker(0)->isVisible());
    EXPECT_FALSE(war->conqueredMarker(2)->isVisible());
    EXPECT_EQ(war->headline()->string(), support::formatText(text("guildwar_000"), 100));
    EXPECT_TRUE(war->button(GuildWarLayer::kRefreshTag)->isVisible());

    // No war running: the next window's hour, and "guildwar_006" once every defender is beaten.
    hand(*war, GuildWarLayer::kStatusTag, 2051, status({0, 0, 0, 0, 0, 0, 0, 0, 0}, -60, 2));
    EXPECT_EQ(war->logLine(2)->string(), "");
    EXPECT_FALSE(war->button(GuildWarLayer::kRefreshTag)->isVisible());
    EXPECT_EQ(war->timeLabel()->label()->string(), support::formatText(text("guildwar_006"), 100, 20));
    const SettingTemplate& s = ex_pTemplateData->setting();
    const int32_t next = guildWarNextWindow(now(), s.guildwar1starttime, s.guildwar2starttime) == 1
                             ? s.guildwar1starttime
                             : s.guildwar2starttime;
    EXPECT_EQ(war->headline()->string(),
              support::formatText(text("guildwar_008"), guildWarWindowHour(now(), next, s.timezoneoffsetsecs)));
}

TEST_F(GuildWarScreen, TheNextWindowFollowsTheZonesClock) {
    // Windows at 12:00 and 20:00: window 1 up to its start and again from the second's, window 2 between.
    for (const auto& [second, window] : {std::pair{30, 1}, {43200, 1}, {50000, 2}, {72000, 1}, {80000, 1}}) {
        const int64_t midnight = 1767225600;  // the zone's midnight for the setting's offset 0
        EXPECT_EQ(guildWarNextWindow(midnight + second, 43200, 72000), window) << second;
    }
}

TEST_F(GuildWarScreen, TheAttackPopupChecksTheRubyAndOffersNothingForATakenGateOrAnEndedWar) {
    const int32_t price = ex_pTemplateData->setting().guildwarbuffattackruby;
    GuildWarLayer* war = open<GuildWarLayer>(scenes::GuildWar{.fromScene = 59});
    ASSERT_NE(war, nullptr);
    const auto attackOn = [&](int gate, const std::array<int, 9>& hpr, int runsFor) -> GuildWarAttackPopup* {
        hand(*war, GuildWarLayer::kStatusTag, 2051, status(hpr, runsFor, 0));
        war->gateTouched(gate);
        hand(*war, GuildWarLayer::kDoorStatusTag, 2051, status(hpr, runsFor, 0));
        return war->attackPopup();
    };
    ex_pUserGameInfo->ui.rb = price - 1;
    GuildWarAttackPopup* popup = attackOn(1, {0, 0, 0, 50, 100, 100, 100, 100, 100}, 1200);
    ASSERT_NE(popup, nullptr);
    testing_support::pressButton(*popup->button(GuildWarAttackPopup::kBuffTag));
    run(0.3);
    ASSERT_NE(war->messages().current(), nullptr);
    EXPECT_EQ(war->messages().current()->text, support::formatText(text("common_004"), 1));
    // Its close mark leaves the popup open and spends nothing.
    war->messages().closeByBackKey();
    run(0.3);
    EXPECT_EQ(war->attackPopup(), popup);
    ex_pUserGameInfo->ui.rb = price;
    testing_support::pressButton(*popup->button(GuildWarAttackPopup::kBuffTag));
    run(0.3);
    EXPECT_EQ(war->messages().current()->text,
              support::formatText(text("guildwarattackpopup_008"), price,
                                  ex_pTemplateData->setting().guildwarbuffattackrate, 2));
    war->messages().closeByBackKey();
    run(0.3);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, price);
    popup->closeButtonTouched(-100);
    run(0.3);
    EXPECT_EQ(war->attackPopup(), nullptr);

    // A taken gate, and an ended war: only the OK button.
    popup = attackOn(0, {0, 0, 0, 50, 100, 100, 100, 100, 100}, 1200);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->stateText(), support::formatText(text("guildwarattackpopup_004"), 1));
    EXPECT_EQ(popup->button(GuildWarAttackPopup::kBuffTag), nullptr);
    EXPECT_NE(popup->button(GuildWarAttackPopup::kOkTag), nullptr);
    popup->closeButtonTouched(-100);
    run(0.3);
    popup = attackOn(1, {0, 0, 0, 50, 100, 100, 100, 100, 100}, -10);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->stateText(), text("guildwarattackpopup_003"));
    EXPECT_EQ(popup->button(GuildWarAttackPopup::kAttackTag), nullptr);
}

TEST_F(GuildWarScreen, TheRaidOffersOneActionByItsStatus) {
    struct Case {
        const char* name;
        int32_t bcr, brr, nrt, drrc;
        GuildBossAction action;
    };
    const int32_t t = now();
    const Case cases[] = {
        {"both rewards", 1, 1, t, 2, GuildBossAction::ClearReward},
        {"the raid reward", 0, 1, t, 2, GuildBossAction::RaidReward},
        {"its wait just over", 0, 0, t, 2, GuildBossAction::Fight},
        {"a second left", 0, 0, t + 1, 2, GuildBossAction::Waiting},
        {"none left", 0, 0, t - 100, 0, GuildBossAction::NoneLeft},
    };
    for (const Case& c : cases) {
        GuildBossStatusData status;
        status.m_nClearRewardReady = c.bcr;
        status.m_nRewardReady = c.brr;
        status.m_nNextRaidTime = c.nrt;
        status.m_nRaidLeftCnt = c.drrc;
        EXPECT_EQ(guildBossAction(status, t), c.action) << c.name;
    }
}

TEST_F(GuildWarScreen, TheRaidShowsItsWholeHealthAndSixRankingLines) {
    GuildBossRaidLayer* raid = open<GuildBossRaidLayer>(scenes::GuildBossRaid{});
    ASSERT_NE(raid, nullptr);
    std::string ranking;
    for (int i = 1; i <= 10; ++i) {
        ranking += std::string(i > 1 ? "," : "") + R"({"drk":)" + std::to_string(i) + R"(,"unm":"R)" +
                   std::to_string(i) + R"(","deal":"5000000000"})";
    }
    hand(*raid, GuildBossRaidLayer::kStatusTag, 2040,
         R"({"gbrd":{"lv":3,"maxhp":"9000000000","hp":"0","mydrk":0,"mydeal":"0","dealrank":[)" + ranking +
             R"(],"brr":0,"bcr":0,"nrt":0,"rcnt":0,"drrc":0}})");
    ASSERT_TRUE(raid->isReady());
    EXPECT_EQ(raid->healthLabel()->string(), "0/9000000000");
    EXPECT_FLOAT_EQ(raid->gauge()->percentage(), 0);
    EXPECT_EQ(raid->rankingLine(5)->string(), support::formatText(text("guildbossraid_005"), 6, "R6", 5000000000LL));
    EXPECT_EQ(raid->damageLabel()->string(), text("guildbossraid_011"));
    EXPECT_EQ(raid->waitLabel()->string(), text("guildbossraid_009"));
    EXPECT_EQ(raid->button(GuildBossRaidLayer::kFightTag), nullptr);
    EXPECT_EQ(raid->bossLevel(), 3);
}

TEST_F(GuildWarScreen, TheMarketPagesItsGoodsAndShowsWhatStopsAPurchase) {
    ex_pUserGameInfo->ui.mhlv = 12;
    ex_pUserGameInfo->ui.medal = 50;
    GuildShopRootLayer* market = open<GuildShopRootLayer>(scenes::GuildShop{});
    ASSERT_NE(market, nullptr);
    EXPECT_EQ(market->pageCount(), 2);
    EXPECT_EQ(market->pageLabel()->string(), "1/2");
    ASSERT_EQ(market->selected(), 0);
    // The potion sells twice over: two buttons; the refine stones need level 15.
    EXPECT_TRUE(market->button(GuildShopRootLayer::kBuyOnceTag)->isVisible());
    EXPECT_TRUE(market->button(GuildShopRootLayer::kBuyDoubleTag)->isVisible());
    EXPECT_FALSE(market->button(GuildShopRootLayer::kBuyTag)->isVisible());
    market->marketIconButtonTouched(2);
    EXPECT_TRUE(market->levelLabel()->isVisible());
    EXPECT_EQ(market->levelLabel()->string(), support::formatText(text("guildshopscene_002"), 15));
    // Goods of the page not shown cannot be chosen.
    market->marketIconButtonTouched(10);
    EXPECT_EQ(market->selected(), 2);
    // A lock at now's second has ended; one a minute on shows its count-down instead of the buttons.
    ex_pUserGameInfo->guildMarketPurchases = {{.gmpno = 120001, .npt = now()}};
    market->marketIconButtonTouched(0);
    EXPECT_TRUE(market->button(GuildShopRootLayer::kBuyOnceTag)->isVisible());
    ex_pUserGameInfo->guildMarketPurchases = {{.gmpno = 120001, .npt = now() + 60}};
    market->refreshBuyButton();
    EXPECT_FALSE(market->button(GuildShopRootLayer::kBuyOnceTag)->isVisible());
    EXPECT_TRUE(market->lockCountdown()->isTimeLabelVisible());
    // The potion's description: its count, its text, its lock in minutes and its price.
    ASSERT_GE(market->detailTexts().size(), 4u);
    EXPECT_EQ(market->detailTexts()[2], support::formatText(text("guildshopscene_008"), 10));
    EXPECT_EQ(market->detailTexts()[3], support::formatText(text("common_040"), 10, 50));
}

TEST_F(GuildWarScreen, GoodsThatTheMarketDoesNotSellStillShowTheLevelTheyNeed) {
    // The refine stones (level 15) become leather (item type 32) and the next goods (level 20) a weapon change
    // ticket (item type 50): both show their pictures, and neither is sold here.
    GuildMarketGoodsTemplate* leather = store->block<GuildMarketGoodsTemplate>().at(2);
    GuildMarketGoodsTemplate* ticket = store->block<GuildMarketGoodsTemplate>().at(3);
    ASSERT_NE(leather, nullptr);
    ASSERT_NE(ticket, nullptr);
    leather->giftprimaryno = 20012;
    ticket->giftprimaryno = 20007;
    ASSERT_FALSE(rules::guildMarketSells(*store, *leather));
    ASSERT_FALSE(rules::guildMarketSells(*store, *ticket));
    ex_pUserGameInfo->ui.mhlv = 12;
    GuildShopRootLayer* market = open<GuildShopRootLayer>(scenes::GuildShop{});
    ASSERT_NE(market, nullptr);
    const auto noButtons = [&] {
        for (const int tag :
             {GuildShopRootLayer::kBuyTag, GuildShopRootLayer::kBuyOnceTag, GuildShopRootLayer::kBuyDoubleTag}) {
            EXPECT_FALSE(market->button(tag)->isVisible()) << tag;
        }
    };
    for (const auto& [index, level] : {std::pair{2, 15}, std::pair{3, 20}}) {
        SCOPED_TRACE(index);
        market->marketIconButtonTouched(index);
        ASSERT_EQ(market->selected(), index);
        noButtons();
        EXPECT_TRUE(market->levelLabel()->isVisible());
        EXPECT_EQ(market->levelLabel()->string(), support::formatText(text("guildshopscene_002"), level));
    }
    // At the level: still no button, and no note.
    ex_pUserGameInfo->ui.mhlv = 20;
    market->refreshBuyButton();
    noButtons();
    EXPECT_FALSE(market->levelLabel()->isVisible());
}

TEST(GuildWarPopupRules, TheLogsAgesAndTheKeepersGroups) {
    const int64_t now = 1'800'000'000;
    const auto age = [&](int64_t seconds) {
        const GuildLogAge shown = guildCombatLogAge(now, now - seconds);
        return std::string(shown.key) + ":" + std::to_string(shown.value);
    };
    EXPECT_EQ(age(59 * 60), "common_010:59");
    EXPECT_EQ(age(60 * 60), "common_012:1");
    EXPECT_EQ(age(24 * 3600), "common_014:1");
    EXPECT_EQ(rules::arenaGroup(5000), 1);
    EXPECT_EQ(rules::arenaPlace(5000), 5000);
    EXPECT_EQ(rules::arenaGroup(5001), 2);
    EXPECT_EQ(rules::arenaPlace(5001), 1);
}

}  // namespace
}  // namespace guild::test
