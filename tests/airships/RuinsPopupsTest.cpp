// The ruin windows and the fuel and hint popups on the stage, with the request queue held: what each shows for
// the player's state (an opening item without its row too), what its buttons change and send, what a refused
// change leaves alone, and what it reports to its owner.
#include <functional>
#include <list>
#include <optional>
#include <utility>
#include <vector>

#include "AirshipsScreenFixture.h"
#include "Common/XBaseLayer.h"
#include "Common/popups/DailyPurchasePopup.h"
#include "Common/popups/WindowHandlers.h"
#include "Common/widgets/AppRequests.h"
#include "airships/AirshipRealm.h"
#include "airships/EffectiveExplorePopup.h"
#include "data/json/JsonValue.h"
#include "data/rules/Ruins.h"
#include "data/tables/AirshipTables.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "engine/render/Label.h"
#include "network/ServerClock.h"
#include "ruins/RuinOpenPopup.h"
#include "ruins/RuinPlunderPopup.h"
#include "ruins/RuinRetake.h"
#include "ruins/RuinStatePopup.h"
#include "ruins/RuinUpgradePopup.h"
#include "support/ScreenLabels.h"
#include "support/TableRows.h"
#include "support/TextFormat.h"

namespace airships::test {
namespace {

constexpr int32_t kKey = 20105;      // 3 ruby a piece; ruin n takes n
constexpr int32_t kCrystal = 20015;  // 2 ruby a piece; ruin 4 takes 8
constexpr int32_t kCorwin = 900006;

// What the popups told their owner, in order.
struct Heard {
    std::vector<std::string> events;
    std::vector<PopupResult> results;
    std::vector<int> amounts;
};

class RuinsPopups : public AirshipsScreenTest {
  protected:
    void SetUp() override {
        AirshipsScreenTest::SetUp();
        for (int32_t number = 1; number <= 3; ++number) {
            xOpendRuinsData ruin;
            ruin.rn = number;
            ruin.lv = number == 1 ? 2 : 1;
            ruin.ert = 0;
            player().openedRuins.push_back(ruin);
        }
        player().ui.mhlv = 60;
        setAppRequestPoster(
            [this](std::string_view tag, std::string body, HttpSettle) { posted.emplace_back(tag, body); });
    }
    void TearDown() override {
        setAppRequestPoster({});
        AirshipsScreenTest::TearDown();
    }
    // The params of the last request posted under the tag; absent when none was.
    JsonValue params(std::string_view tag) {
        for (auto sent = posted.rbegin(); sent != posted.rend(); ++sent) {
            if (sent->first == tag) {
                documents.push_back(JsonDocument::parse(sent->second));
                return documents.back().root()["cmds"].at(0)["params"];
            }
        }
        return {};
    }

    WindowHandlers handlers{{
        .closed = [this](const PopupResult& r) { heard("closed", r); },
        .button1 = [this](const PopupResult& r) { heard("button1", r); },
        .button2 = [this](const PopupResult& r) { heard("button2", r); },
        .closeButton = [this](const PopupResult& r) { heard("closeButton", r); },
        .rubyLack = [this](int missing) { amount("rubyLack", missing); },
        .useRuby = [this](int cost) { amount("useRuby", cost); },
        .userInfo =
            [this](int userNo, std::string_view name) {
                amount("userInfo", userNo);
                heardName = std::string(name);
            },
    }};
    void heard(const char* event, const PopupResult& result) {
        log.events.emplace_back(event);
        log.results.push_back(result);
    }
    void amount(const char* event, int value) {
        log.events.emplace_back(event);
        log.amounts.push_back(value);
    }
    bool shows(std::string_view label) const { return testing_support::findLabel(*root, label) != nullptr; }
    static std::string shown(const eng::Label* label) { return label != nullptr ? label->string() : std::string(); }
    static int32_t now() { return static_cast<int32_t>(time_error_adjustment()); }
    xOpendRuinsData& ruin(int32_t number) { return *player().getOpenRuinsDataAtIndex(number); }
    void occupy(int32_t number, int32_t until, int32_t exploreAgain = 0) {
        xOpendRuinsData& held = ruin(number);
        held.pun = kCorwin;
        held.pnick = "Corwin";
        held.pmhn = 6;
        held.art = until;
        held.ert = exploreAgain;
    }

    Heard log;
    std::string heardName;
    std::vector<std::pair<std::string, std::string>> posted;
    std::list<JsonDocument> documents;
};

TEST_F(RuinsPopups, TheOpenWindowPricesTheMissingItemsAndOpensAtOnceWhenNoneIsMissing) {
    RuinOpenPopup popup(airships::realm(), *root, &handlers);
    own(kKey, 7);  // more than four: shows 4/4 in green
    own(kCrystal, 2);
    player().ui.rb = 100;
    popup.createPopRuinOpen(3);
    run(0.1);
    EXPECT_EQ(popup.rubyCost(), 12);
    EXPECT_EQ(shown(popup.countLabel(0)), "4/4");
    EXPECT_EQ(popup.countLabel(0)->color(), (eng::Color3B{80, 180, 50}));
    EXPECT_EQ(shown(popup.countLabel(1)), "2/8");
    EXPECT_EQ(popup.countLabel(1)->color(), eng::Color3B::kWhite);
    EXPECT_FALSE(popup.countLabel(2)->isVisible());  // an empty pair shows nothing
    EXPECT_EQ(popup.itemPicture(2), nullptr);
    EXPECT_TRUE(popup.rubyLabel()->isVisible());
    EXPECT_TRUE(shows(text("ruinopenpopup_004")));

    // The window asks the owner before ruby is spent, or names the missing ruby.
    popup.window()->buttonTouched(XBasePopupWindow::kButton1Tag);
    player().ui.rb = 5;
    popup.window()->buttonTouched(XBasePopupWindow::kButton1Tag);
    EXPECT_EQ(log.events, (std::vector<std::string>{"useRuby", "rubyLack"}));
    EXPECT_EQ(log.amounts, (std::vector<int>{12, 7}));
    EXPECT_EQ(player().openedRuins.size(), 3u);

    // The owner's yes: the ruby goes, the full need of each item goes, the ruin opens and the command is sent.
    player().ui.rb = 100;
    popup.ruinOpenInstant();
    EXPECT_EQ(player().ui.rb, 88);
    EXPECT_EQ(owned(kKey), 3);
    EXPECT_EQ(owned(kCrystal), 0);
    ASSERT_NE(player().getOpenRuinsDataAtIndex(4), nullptr);
    EXPECT_EQ(params("EXPLORE_RUINS_OPEN")["rn"].toInt32(), 4);
    EXPECT_EQ(params("EXPLORE_RUINS_OPEN")["rb"].toInt32(), 12);
    ASSERT_GE(log.results.size(), 1u);
    EXPECT_EQ(log.events[2], "button1");
    EXPECT_EQ(log.results[0].count, 3);
    EXPECT_FALSE(popup.isOpen());

    // Ruin 5 with every item at hand: no price line, and one touch opens it.
    log = {};
    player().getOwnItemAtItemNo(kKey)->cnt = 5;  // the first own item of a number is the one counted
    own(20016, 10);
    popup.createPopRuinOpen(4);
    run(0.1);
    EXPECT_EQ(popup.rubyCost(), 0);
    EXPECT_FALSE(popup.rubyLabel()->isVisible());
    EXPECT_TRUE(shows(text("ruinopenpopup_005")));
    popup.window()->buttonTouched(XBasePopupWindow::kButton1Tag);
    EXPECT_NE(player().getOpenRuinsDataAtIndex(5), nullptr);
    EXPECT_EQ(player().ui.rb, 88);
    EXPECT_EQ(log.events.front(), "button1");
    EXPECT_FALSE(popup.isOpen());
}

TEST_F(RuinsPopups, AnOpeningItemWithoutItsRowShowsItsCountButNoPictureAndCostsNothing) {
    RuinsTemplate* row = store->block<RuinsTemplate>().at(tables::positionOf(RuinsTemplate::kTable, 4));
    ASSERT_NE(row, nullptr);
    row->openitem3 = 29999;
    row->openitem3cnt = 2;
    ASSERT_EQ(store->find<ItemTemplate>(29999), nullptr);
    RuinOpenPopup popup(airships::realm(), *root, &handlers);
    popup.createPopRuinOpen(3);
    run(0.1);
    EXPECT_EQ(popup.rubyCost(), 4 * 3 + 8 * 2);
    ASSERT_NE(popup.countLabel(2), nullptr);
    EXPECT_TRUE(popup.countLabel(2)->isVisible());
    EXPECT_EQ(shown(popup.countLabel(2)), "0/2");
    EXPECT_EQ(popup.countLabel(2)->color(), eng::Color3B::kWhite);
    EXPECT_EQ(popup.itemPicture(2), nullptr);
    EXPECT_NE(popup.itemPicture(0), nullptr);
}

// An opening or an upgrade that the rule refuses changes nothing, sends nothing and tells the owner nothing.
TEST_F(RuinsPopups, ARefusedOpeningOrUpgradeIsNeitherSentNorShown) {
    RuinOpenPopup opening(airships::realm(), *root, &handlers);
    player().ui.rb = 100;
    opening.createPopRuinOpen(3);
    run(0.1);
    ASSERT_EQ(opening.rubyCost(), 4 * 3 + 8 * 2);
    // The ruby ran short between the question and the owner's yes.
    player().ui.rb = 5;
    opening.ruinOpenInstant();
    EXPECT_EQ(player().ui.rb, 5);
    EXPECT_EQ(player().getOpenRuinsDataAtIndex(4), nullptr);
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(log.events.empty());
    EXPECT_TRUE(opening.isOpen());
    opening.close();
    log = {};

    // Ruin 6 was never opened: there is no level to raise.
    RuinUpgradePopup upgrade(airships::realm(), *root, &handlers);
    upgrade.createPopRuinUpgrade(6);
    run(0.1);
    ASSERT_EQ(upgrade.rubyCost(), 0);
    upgrade.window()->buttonTouched(XBasePopupWindow::kButton1Tag);
    EXPECT_EQ(player().getOpenRuinsDataAtIndex(6), nullptr);
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(log.events.empty());
}

TEST_F(RuinsPopups, TheUpgradeWindowShowsTheNextLevelAndSpendsTheRubyWithoutAsking) {
    RuinUpgradePopup popup(airships::realm(), *root, &handlers);
    player().ui.rb = 100;  // ruin 2 from level 1: 100
    popup.createPopRuinUpgrade(2);
    run(0.1);
    // One panel under the headline and the ruin's picture.
    int panels = 0;
    const std::function<void(const eng::Node&)> count = [&](const eng::Node& node) {
        const auto* sprite = dynamic_cast<const eng::Sprite*>(&node);
        panels += sprite != nullptr && sprite->texture() != nullptr &&
                  sprite->texture()->path().ends_with("Airships/explore_pop_background.png");
        for (const auto& child : node.children()) {
            count(*child);
        }
    };
    count(*root);
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(popup.rubyCost(), 100);
    EXPECT_TRUE(shows(support::formatText(text("ruinupgradepopup_005"), 2)));
    const RuinsLvTemplate* one = store->find<RuinsLvTemplate>(1);
    const RuinsLvTemplate* two = store->find<RuinsLvTemplate>(2);
    EXPECT_EQ(shown(popup.valueLabel(0)), support::formatText(text("ruinupgradepopup_006"), two->rewardgolduprate));
    EXPECT_EQ(shown(popup.valueLabel(1)), support::formatText(text("ruinupgradepopup_006"), two->rewardexpuprate));
    EXPECT_EQ(shown(popup.valueLabel(2)),
              support::formatText(text("ruinupgradepopup_007"), (one->reopentime - two->reopentime) / 3600));

    popup.window()->buttonTouched(XBasePopupWindow::kButton1Tag);
    EXPECT_EQ(player().ui.rb, 0);  // exactly the price
    EXPECT_EQ(ruin(2).lv, 2);
    // The request names the level the ruin rises to.
    EXPECT_EQ(params("EXPLORE_RUINS_LEVELUP")["rn"].toInt32(), 2);
    EXPECT_EQ(params("EXPLORE_RUINS_LEVELUP")["lv"].toInt32(), 2);
    EXPECT_EQ(params("EXPLORE_RUINS_LEVELUP")["rb"].toInt32(), 100);
    ASSERT_EQ(log.events, (std::vector<std::string>{"button1"}));
    EXPECT_EQ(log.results[0].count, 2);

    // From level 2 the price is "level3upruby"; short of it, nothing changes.
    popup.close();
    log = {};
    popup.createPopRuinUpgrade(1);
    EXPECT_EQ(popup.rubyCost(), rules::ruinUpgradePrice(*store, rules::airshipRuins(), 1, 2));
    popup.window()->buttonTouched(XBasePopupWindow::kButton1Tag);
    EXPECT_EQ(log.events, (std::vector<std::string>{"rubyLack"}));
    EXPECT_EQ(ruin(1).lv, 2);
}

TEST_F(RuinsPopups, TheGuardianWindowOnlyClosesWhileTheRuinWaits) {
    RuinGuardianPopup popup(airships::realm(), *root, &handlers);
    xOpendRuinsData& guarded = ruin(3);
    guarded.hun = 900007;
    guarded.hnick = "Brisa";
    guarded.hmhn = 4;
    guarded.set = now() + 3600;
    for (const bool waiting : {true, false}) {
        SCOPED_TRACE(waiting);
        log = {};
        guarded.ert = waiting ? now() + 60 : now();
        popup.createPopRuinGuardianPopup(3);
        run(0.1);
        EXPECT_TRUE(shows(text(waiting ? "common_000" : "common_239")));
        EXPECT_TRUE(shows("Brisa"));
        EXPECT_FALSE(popup.window()->isTwoButton());
        popup.window()->buttonTouched(XBasePopupWindow::kButton1Tag);
        EXPECT_EQ(log.events, (std::vector<std::string>{waiting ? "closeButton" : "button1"}));
        popup.close();
    }
    // The information button names the guard.
    popup.createPopRuinGuardianPopup(3);
    run(0.1);
    testing_support::pressButton(*popup.infoButton());
    EXPECT_EQ(log.amounts, (std::vector<int>{900007}));
    EXPECT_EQ(heardName, "Brisa");
}

TEST_F(RuinsPopups, TheOccupationWindowOffersTheExplorationOnceTheRuinMayBeExploredAgain) {
    RuinOccupyPopup popup(airships::realm(), *root, &handlers);
    for (const bool waiting : {true, false}) {
        SCOPED_TRACE(waiting);
        occupy(2, now() + 3600, waiting ? now() + 60 : 0);
        popup.createPopRuinOccupyPopup(2);
        run(0.1);
        EXPECT_EQ(popup.window()->isTwoButton(), !waiting);
        EXPECT_TRUE(shows(text("common_234")));
        EXPECT_EQ(shows(text("common_235")), !waiting);
        EXPECT_TRUE(shows("Corwin"));
        popup.close();
    }
    popup.createPopRuinOccupyPopup(2);
    run(0.1);
    popup.window()->buttonTouched(XBasePopupWindow::kButton2Tag);
    popup.window()->buttonTouched(XBasePopupWindow::kButton1Tag);
    EXPECT_EQ(log.events, (std::vector<std::string>{"closed", "closed", "button2", "button1"}));
}

TEST_F(RuinsPopups, TheEndOfTheHoldClosesTheWindowThroughTheOwner) {
    RuinOccupyPopup popup(airships::realm(), *root, &handlers);
    occupy(2, now() + 3);
    popup.createPopRuinOccupyPopup(2);
    run(0.1);
    EXPECT_EQ(shown(testing_support::findLabel(*root, "00:00:03")), "00:00:03");
    // Each tick shows the time then left: the count starts a second below the time shown first.
    tick(1);
    EXPECT_EQ(shown(testing_support::findLabel(*root, "00:00:02")), "00:00:02");
    tick(3);
    EXPECT_EQ(log.events, (std::vector<std::string>{"closeButton"}));

    // Back from the background after the end: the owner hears it at once.
    log = {};
    popup.close();
    log = {};
    occupy(2, now() + 600);
    popup.createPopRuinOccupyPopup(2);
    run(0.1);
    popup.onEnterForeground();
    EXPECT_TRUE(log.events.empty());
    ruin(2).art = now() - 1;
    popup.onEnterForeground();
    EXPECT_EQ(log.events, (std::vector<std::string>{"closeButton"}));
}

TEST_F(RuinsPopups, AnotherPlayersRuinShowsItsOccupierOrItsState) {
    // A guild mate's ruin: the occupier and two choices, without a count-down.
    occupy(2, now() + 3600);
    xOpendRuinsData mates = ruin(2);
    RuinHelpPopup help(airships::realm(), *root, &handlers);
    help.createPopRuinHelpPopup(mates);
    run(0.1);
    EXPECT_TRUE(help.window()->isTwoButton());
    EXPECT_EQ(help.countDown(), nullptr);
    EXPECT_TRUE(shows(text("common_231")));
    // Only the information icon names the occupier; the hero frame under the picture takes no touch.
    tap({372, 236});
    run(0.1);
    EXPECT_TRUE(log.amounts.empty());
    tap({436, 172});
    run(0.1);
    EXPECT_EQ(log.amounts, (std::vector<int>{kCorwin}));
    help.close();

    // A target's ruin: the occupation plays only over an occupied one.
    RuinPlunderPopup plunder(airships::realm(), *root, &handlers);
    for (const bool occupied : {true, false}) {
        SCOPED_TRACE(occupied);
        xOpendRuinsData target = ruin(2);
        target.art = occupied ? now() + 60 : now();
        plunder.createPopRuinPlunderPopup(target);
        run(0.1);
        EXPECT_TRUE(shows(text(occupied ? "ruinplunderpopup_000" : "ruinplunderpopup_002")));
        EXPECT_TRUE(shows(text(occupied ? "ruinplunderpopup_001" : "ruinplunderpopup_003")));
        EXPECT_TRUE(shows("Lv 1"));
        ASSERT_NE(plunder.occupation(), nullptr);
        EXPECT_EQ(plunder.occupation()->isVisible(), occupied);
        plunder.closePop();
    }
}

TEST_F(RuinsPopups, TheFuelWindowSellsOneUnitAtAPriceThatRises) {
    FuelPopup popup(*root, &handlers);
    const int32_t base = store->setting().normalbuybasicruby;
    const int32_t cap = store->setting().defaultmaxfuel;
    player().ui.vde = 5;
    player().ui.rb = 1000;
    player().ui.rafc = cap - 2;
    player().ui.furt = now() + 100;
    popup.createPopFuel();
    run(0.1);
    EXPECT_EQ(popup.current().price, base);
    popup.window()->buttonTouched(XBasePopupWindow::kButton1Tag);
    // Touched again while the can opens: nothing.
    popup.window()->buttonTouched(XBasePopupWindow::kButton1Tag);
    EXPECT_EQ(player().ui.dfbc, 1);
    EXPECT_EQ(player().ui.rafc, cap - 1);
    EXPECT_EQ(player().ui.furt, now() + 100);
    EXPECT_EQ(params("RequestBuyFuel")["rb"].toInt32(), base);
    EXPECT_EQ(popup.current().price, 2 * base);
    run(3);
    popup.window()->buttonTouched(XBasePopupWindow::kButton1Tag);
    EXPECT_EQ(player().ui.rafc, cap);
    EXPECT_EQ(player().ui.furt, 0);  // full: no recharge pending
    EXPECT_EQ(player().ui.rb, 1000 - 3 * base);
    ASSERT_EQ(log.results.size(), 2u);
    EXPECT_EQ(log.results[1].count, 1);

    // A VIP row without purchases: the last line, no price, and the button leads the owner to the shop.
    popup.close();
    log = {};
    player().ui.dfbc = 0;
    player().ui.vde = 0;
    VipInfoTemplate none = *store->find<VipInfoTemplate>(0);
    none.dailyfuelbuycnt = 0;
    putRow(0, none);
    popup.createPopFuel();
    run(0.1);
    EXPECT_TRUE(shows(text("fuelpopup_002")));
    EXPECT_TRUE(shows(text("common_058")));
    EXPECT_FALSE(popup.priceLabel()->isVisible());
    popup.window()->buttonTouched(XBasePopupWindow::kButton1Tag);
    ASSERT_EQ(log.results.size(), 1u);
    EXPECT_EQ(log.results[0].code, DailyPurchasePopup::kNothingLeft);
}

TEST_F(RuinsPopups, TheHintReportsItsUpgradeButtonAndClosesOnItsOwn) {
    EffectiveExplorePopup popup(*root, &handlers);
    popup.createPopEffectiveExplorePopup();
    run(0.1);
    testing_support::pressButton(*popup.upgradeButton());
    ASSERT_EQ(log.events, (std::vector<std::string>{"button1"}));
    EXPECT_EQ(log.results[0].code, EffectiveExplorePopup::kUpgrade);
    popup.window()->buttonTouched(XBasePopupWindow::kButton1Tag);
    EXPECT_EQ(log.events.back(), "closeButton");
}

// A screen that asks the retake question, and the battles it would open.
class RetakeScreen : public XBaseLayer {
  public:
    static eng::RefPtr<RetakeScreen> make() {
        eng::RefPtr<RetakeScreen> layer = eng::makeRef<RetakeScreen>();
        layer->init(Scene::Explore);
        return layer;
    }
    std::vector<ruins::AttackType> attacks;
    int occupationClosed = 0;
};

TEST_F(RuinsPopups, TheBonusAttackCostsDiaAndWithoutItNoBattleStarts) {
    occupy(2, now() + 3600);
    eng::RefPtr<RetakeScreen> screen = RetakeScreen::make();
    director().replaceScene(XBaseLayer::sceneWith(screen));
    run(0.5);
    const int32_t price = store->setting().plundererbuffattackdia;
    const auto ask = [&] {
        ruins::askRetake(*screen, {.ruinNo = 2,
                                   .closeOccupation = [&] { ++screen->occupationClosed; },
                                   .attack = [&](ruins::AttackType type) { screen->attacks.push_back(type); }});
        run(0.1);
    };

    player().ui.dia = price - 1;
    ask();
    // The bonus attack has the second button's look.
    EXPECT_NE(testing_support::findSprite(*director().runningScene(), "Common/common_button2.png"), nullptr);
    ASSERT_TRUE(testing_support::tapLabel(text("guildwarattackpopup_006"), 2));
    run(0.1);
    EXPECT_TRUE(screen->attacks.empty());
    EXPECT_EQ(player().ui.dia, price - 1);
    EXPECT_EQ(screen->occupationClosed, 1);
    EXPECT_NE(screen->messages().current(), nullptr);  // the dia shortage
    screen->messages().displace();

    player().ui.dia = price;
    ask();
    ASSERT_TRUE(testing_support::tapLabel(text("guildwarattackpopup_006"), 2));
    ask();
    ASSERT_TRUE(testing_support::tapLabel(text("common_119"), 2));
    EXPECT_EQ(screen->attacks, (std::vector<ruins::AttackType>{ruins::kBonusAttack, ruins::kPlainAttack}));
    EXPECT_EQ(player().ui.dia, 0);

    const scenes::Door door = ruins::retakeBattle(airships::realm(), player(), 2, ruins::kBonusAttack);
    EXPECT_EQ(door.data.nNextScene, 17);
    EXPECT_EQ(door.data.nOriginKind, 26);
    EXPECT_EQ(door.data.nEnemyCharacter, 6);
    EXPECT_EQ(door.data.szEnemyName, "Corwin");
    EXPECT_EQ(door.data.nAttackType, 1);
    EXPECT_EQ(door.data.nRuinNo, 2);
}

}  // namespace
}  // namespace airships::test
