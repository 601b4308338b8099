// The village's side windows on their own: the daily purchases' offers and what a purchase, a shortage and
// an empty day tell the owner.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Common/widgets/AppRequests.h"
#include "VillageFixture.h"
#include "data/rules/DailyPurchases.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "village/DailyPurchasePopup.h"

namespace village::test {
namespace {

// What the owner of a window hears.
struct Owner : XBasePopupWindowDelegate {
    virtual ~Owner() = default;
    void popupButton1Touched(XBasePopupWindow*, eng::Ref* sender) override { button1.push_back(sender != nullptr); }
    void showRubyLackCutInPopup(XBasePopupWindow*, int missing) override { lacks.push_back(missing); }
    std::vector<bool> button1;
    std::vector<int> lacks;
};

class VillageDailyPurchase : public VillageTest {
  protected:
    void SetUp() override {
        VillageTest::SetUp();
        putRow(0, SettingTemplate{.normalbuybasicruby = 10,
                                  .potionbuybasicruby = 10,
                                  .potionbuyincrruby = 5,
                                  .potionbuymaxruby = 30,
                                  .recoveryenergybypotion = 30});
        putRow(2, VipInfoTemplate{.vipdegree = 2, .dailychestbuycnt = 3, .dailypotionbuycnt = 8});
        putRow(12, LevelInfoTemplate{.lv = 12, .chestgold = 1'500'000'000});
        ex_pUserGameInfo->ui.vde = 2;
        ex_pUserGameInfo->ui.mhlv = 12;
        ex_pLanguageDic->set("goldboxpopup_001", "left %d");
        ex_pLanguageDic->set("goldboxpopup_002", "none left");
        ex_pLanguageDic->set("goldboxpopup_003", "%d for %d");
        ex_pLanguageDic->set("common_058", "Shop");
        ex_pLanguageDic->set("common_109", "Open");
        setAppRequestPoster([this](std::string_view tag, std::string) { posted.emplace_back(tag); });
    }
    void TearDown() override {
        setAppRequestPoster({});
        VillageTest::TearDown();
    }

    rules::DailyPurchaseOffer offerAfter(rules::DailyPurchase kind, int bought) const {
        return rules::dailyPurchaseOffer(kind, *ex_pTemplateData, 2, 12, bought);
    }

    Owner owner;
    std::vector<std::string> posted;
};

TEST_F(VillageDailyPurchase, ThePricesOfTheDayGrowByTheirRulesAndNothingIsLeftBelowZero) {
    const struct {
        rules::DailyPurchase kind;
        int bought;
        int price;
        int left;
    } cases[] = {
        {rules::DailyPurchase::GoldBox, 0, 10, 3}, {rules::DailyPurchase::GoldBox, 1, 20, 2},
        {rules::DailyPurchase::GoldBox, 2, 30, 1}, {rules::DailyPurchase::GoldBox, 5, 60, 0},
        {rules::DailyPurchase::Potion, 0, 10, 8},  {rules::DailyPurchase::Potion, 1, 15, 7},
        {rules::DailyPurchase::Potion, 3, 25, 5},  {rules::DailyPurchase::Potion, 4, 30, 4},
        {rules::DailyPurchase::Potion, 6, 30, 2},
    };
    for (const auto& c : cases) {
        const rules::DailyPurchaseOffer offer = offerAfter(c.kind, c.bought);
        EXPECT_EQ(offer.price, c.price) << c.bought;
        EXPECT_EQ(offer.left, c.left) << c.bought;
    }
    EXPECT_EQ(offerAfter(rules::DailyPurchase::GoldBox, 0).gain, 1'500'000'000);
    EXPECT_EQ(offerAfter(rules::DailyPurchase::Potion, 0).gain, 30);
}

TEST_F(VillageDailyPurchase, AGoldBoxIsTakenAtOnceWithoutLossAndTheButtonRestsWhileTheChestOpens) {
    ex_pUserGameInfo->ui.rb = 30;
    ex_pUserGameInfo->ui.gd = 3'000'000'000;
    ex_pUserGameInfo->ui.dcbc = 1;
    GoldBoxPopup popup(*root, &owner);
    popup.createPopGoldBox(nullptr);
    ASSERT_TRUE(popup.isOpen());
    EXPECT_EQ(popup.leftLabel()->string(), "left 2");
    EXPECT_EQ(popup.offerLabel()->string(), "20 for 1500000000");

    popup.popupButton1Touched(popup.window(), nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 10);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, 4'500'000'000);
    EXPECT_EQ(ex_pUserGameInfo->ui.dcbc, 2);
    EXPECT_EQ(posted, std::vector<std::string>{"RequestOpenChest"});
    EXPECT_EQ(owner.button1, std::vector<bool>{true});
    EXPECT_EQ(popup.leftLabel()->string(), "left 1");
    EXPECT_TRUE(popup.isOpening());

    // A second press while the chest opens buys nothing.
    ex_pUserGameInfo->ui.rb = 100;
    popup.popupButton1Touched(popup.window(), nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.dcbc, 2);
    EXPECT_EQ(posted.size(), 1u);

    // Once the chest and the rising gold have run, the last box of the day can be bought.
    run(4);
    EXPECT_FALSE(popup.isOpening());
    popup.popupButton1Touched(popup.window(), nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.dcbc, 3);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 70);
    EXPECT_EQ(popup.offerLabel()->string(), "none left");
}

TEST_F(VillageDailyPurchase, TooFewRubiesOrNoneLeftOnlyTellTheOwner) {
    ex_pUserGameInfo->ui.rb = 4;
    ex_pUserGameInfo->ui.dcbc = 0;
    GoldBoxPopup popup(*root, &owner);
    popup.createPopGoldBox(nullptr);
    popup.popupButton1Touched(popup.window(), nullptr);
    EXPECT_EQ(owner.lacks, std::vector<int>{6});
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 4);
    EXPECT_EQ(ex_pUserGameInfo->ui.dcbc, 0);
    EXPECT_TRUE(posted.empty());

    // Above the VIP row's count (after a change of degree) nothing is left.
    ex_pUserGameInfo->ui.dcbc = 7;
    popup.refresh();
    EXPECT_EQ(popup.current().left, 0);
    EXPECT_EQ(popup.leftLabel()->string(), "left 0");
    EXPECT_FALSE(popup.priceLabel()->isVisible());
    popup.popupButton1Touched(popup.window(), nullptr);
    EXPECT_EQ(owner.button1, std::vector<bool>{false});
    EXPECT_TRUE(popup.isClosing());
    EXPECT_TRUE(posted.empty());
}

TEST_F(VillageDailyPurchase, APotionAddsToTheEnergyNotTheExtra) {
    ex_pUserGameInfo->ui.rb = 50;
    ex_pUserGameInfo->ui.ce = 5;
    ex_pUserGameInfo->ui.ee = 2;
    ex_pUserGameInfo->ui.dpbc = 1;
    PotionPopup popup(*root, &owner);
    popup.createPopPotion(nullptr);
    popup.popupButton1Touched(popup.window(), nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.ce, 35);
    EXPECT_EQ(ex_pUserGameInfo->ui.ee, 2);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 35);
    EXPECT_EQ(ex_pUserGameInfo->ui.dpbc, 2);
    EXPECT_EQ(posted, std::vector<std::string>{"RequestBuyPotion"});
}

}  // namespace
}  // namespace village::test
