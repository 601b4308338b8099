// The village's side windows on their own: the daily purchases' offers and what a purchase, a shortage and
// an empty day tell the owner; the options and their close codes; the account-removal boxes; the blessing;
// the battle record's tabs.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Common/ScreenMetrics.h"
#include "Common/SessionValues.h"
#include "Common/Sound.h"
#include "Common/popups/DailyPurchasePopup.h"
#include "Common/popups/GameWithdrawPopup.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/widgets/AppRequests.h"
#include "VillageFixture.h"
#include "data/rules/DailyPurchases.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/text/TextDictionary.h"
#include "engine/Settings.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "network/gate/QuenGateNetwork.h"
#include "support/JavaBridge.h"
#include "support/JavaSide.h"
#include "village/BlessPopup.h"
#include "village/CombatRecordPopup.h"
#include "village/OptionPopup.h"

namespace village::test {
namespace {

// The window rectangle between a list's design corners: left and right, top and bottom (y down).
eng::Rect betweenCorners(float left, float top, float right, float bottom) {
    // The design's y runs down, so the bottom edge gives the rectangle's origin and the height is
    // top minus bottom; swapping the two would make the height negative.
    return {{getWindowX(left), getWindowY(bottom)},
            {getWindowX(right) - getWindowX(left), getWindowY(top) - getWindowY(bottom)}};
}

// What the owner of a window hears.
struct Owner : XBasePopupWindowDelegate {
    // The methods below only record, so a test can tell silence from a call by looking at which
    // vector has grown.
    virtual ~Owner() = default;
    void popupButton1Touched(XBasePopupWindow*, const PopupResult& result) override {
        button1.emplace_back(result.code, result.count);
    }
    // Receives the shortage, not the price: a box of 10 rubies against 4 owned arrives here as 6.
    void showRubyLackCutInPopup(XBasePopupWindow*, int missing) override { lacks.push_back(missing); }
    void popupClosePop(XBasePopupWindow*, const PopupResult& result) override { codes.push_back(result.code); }
    // The press itself is not recorded. The owner answers it by asking the window to close, and
    // codes grows only when popupClosePop reports a finished close.
    void popupCloseButtonTouched(XBasePopupWindow* window, const PopupResult&) override { window->popupClosePop(); }
    std::vector<std::pair<int, int>> button1;  // code and count
    std::vector<int> lacks;
    std::vector<int> codes;
};

// Fixture for the gold box and the potion. The player's VIP degree 2 and level 12 must match the
// rows put in here, and offerAfter passes the same two numbers, so the rule and the popups work
// from one set of data.
class VillageDailyPurchase : public VillageTest {
  protected:
    void SetUp() override {
        VillageTest::SetUp();
        // The first price of both kinds is 10. The gold box rises by its base with each one bought
        // (10, 20, 30), the potion by 5 up to the ceiling of 30.
        putRow(0, SettingTemplate{.normalbuybasicruby = 10,
                                  .potionbuybasicruby = 10,
                                  .potionbuyincrruby = 5,
                                  .potionbuymaxruby = 30,
                                  .recoveryenergybypotion = 30});
        putRow(2, VipInfoTemplate{.vipdegree = 2, .dailychestbuycnt = 3, .dailypotionbuycnt = 8});
        // Chosen large on purpose: one box still fits a 32-bit int, which the owner's count needs,
        // while the player's gold after a purchase no longer does.
        putRow(12, LevelInfoTemplate{.lv = 12, .chestgold = 1'500'000'000});
        ex_pUserGameInfo->ui.vde = 2;
        ex_pUserGameInfo->ui.mhlv = 12;
        ex_pLanguageDic->set("goldboxpopup_001", "left %d");
        ex_pLanguageDic->set("goldboxpopup_002", "none left");
        ex_pLanguageDic->set("goldboxpopup_003", "%d for %d");
        ex_pLanguageDic->set("common_058", "Shop");
        ex_pLanguageDic->set("common_109", "Open");
        // Only the tag is kept, and the settle callback is dropped without being called. No answer
        // ever reaches the popup, so whatever the tests see change was changed by the press
        // itself.
        setAppRequestPoster([this](std::string_view tag, std::string, HttpSettle) { posted.emplace_back(tag); });
    }
    void TearDown() override {
        // The poster's lambda holds this fixture's address, so it is replaced before the fixture
        // goes away.
        setAppRequestPoster({});
        VillageTest::TearDown();
    }

    // Asks the rule directly, without a popup; the fixture's VIP degree and level are fixed, so
    // only the kind and the number already bought vary.
    rules::DailyPurchaseOffer offerAfter(rules::DailyPurchase kind, int bought) const {
        return rules::dailyPurchaseOffer(kind, *ex_pTemplateData, 2, 12, bought);
    }

    Owner owner;
    std::vector<std::string> posted;
};

TEST_F(VillageDailyPurchase, ThePricesOfTheDayGrowByTheirRulesAndNothingIsLeftBelowZero) {
    // Worked rows: five boxes bought give 10 * 6 = 60 and 3 - 5, which is held at 0. Four potions
    // give 10 + 4 * 5 = 30, just at the ceiling; six would give 40 but stay at 30, with 8 - 6 = 2
    // left.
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
        // The bought count is added to a failure's message because all the rows share these two
        // lines.
        EXPECT_EQ(offer.price, c.price) << c.bought;
        EXPECT_EQ(offer.left, c.left) << c.bought;
    }
    // The gain does not depend on the number bought: the gold comes from the level row, the energy
    // from the setting row.
    EXPECT_EQ(offerAfter(rules::DailyPurchase::GoldBox, 0).gain, 1'500'000'000);
    EXPECT_EQ(offerAfter(rules::DailyPurchase::Potion, 0).gain, 30);
}

TEST_F(VillageDailyPurchase, AGoldBoxIsTakenAtOnceWithoutLossAndTheButtonRestsWhileTheChestOpens) {
    ex_pUserGameInfo->ui.rb = 30;
    ex_pUserGameInfo->ui.gd = 3'000'000'000;
    ex_pUserGameInfo->ui.dcbc = 1;
    // The popup reads the player when it opens, so rubies, gold and the day's count are set before
    // this point.
    GoldBoxPopup popup(*root, &owner);
    popup.createPopGoldBox(nullptr);
    ASSERT_TRUE(popup.isOpen());
    EXPECT_EQ(popup.leftLabel()->string(), "left 2");
    // With one box already bought the second costs 20, and 3 - 1 leaves 2.
    EXPECT_EQ(popup.offerLabel()->string(), "20 for 1500000000");

    popup.popupButton1Touched(popup.window(), {});
    // 30 - 20 leaves 10 rubies.
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 10);
    // 3,000,000,000 + 1,500,000,000 is beyond even an unsigned 32-bit number, so a narrowing
    // anywhere on the way to the stored gold would show here.
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, 4'500'000'000);
    EXPECT_EQ(ex_pUserGameInfo->ui.dcbc, 2);
    EXPECT_EQ(posted, std::vector<std::string>{"RequestOpenChest"});
    // The count that goes with kBought is the gold gained, not the number of boxes.
    EXPECT_EQ(owner.button1, (std::vector<std::pair<int, int>>{{DailyPurchasePopup::kBought, 1'500'000'000}}));
    EXPECT_EQ(popup.leftLabel()->string(), "left 1");
    EXPECT_TRUE(popup.isOpening());

    // A second press while the chest opens buys nothing.
    ex_pUserGameInfo->ui.rb = 100;
    // The rubies were raised to 100 first, so that only the opening chest, and not a shortage, can
    // be what stops this press.
    popup.popupButton1Touched(popup.window(), {});
    EXPECT_EQ(ex_pUserGameInfo->ui.dcbc, 2);
    EXPECT_EQ(posted.size(), 1u);

    // Once the chest and the rising gold have run, the last box of the day can be bought.
    run(4);
    EXPECT_FALSE(popup.isOpening());
    popup.popupButton1Touched(popup.window(), {});
    // The third box costs 30, so 100 - 30 leaves 70. The count reaches the VIP row's 3, which
    // turns the offer text into the one for an empty day.
    EXPECT_EQ(ex_pUserGameInfo->ui.dcbc, 3);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 70);
    EXPECT_EQ(popup.offerLabel()->string(), "none left");
}

TEST_F(VillageDailyPurchase, TooFewRubiesOrNoneLeftOnlyTellTheOwner) {
    ex_pUserGameInfo->ui.rb = 4;
    ex_pUserGameInfo->ui.dcbc = 0;
    GoldBoxPopup popup(*root, &owner);
    popup.createPopGoldBox(nullptr);
    popup.popupButton1Touched(popup.window(), {});
    // The first box costs 10 and 4 rubies are owned, so 6 are missing. The purchase stops there:
    // nothing is deducted, counted or posted.
    EXPECT_EQ(owner.lacks, std::vector<int>{6});
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 4);
    EXPECT_EQ(ex_pUserGameInfo->ui.dcbc, 0);
    EXPECT_TRUE(posted.empty());

    // Above the VIP row's count (after a change of degree) nothing is left.
    ex_pUserGameInfo->ui.dcbc = 7;
    // The count was changed behind the open popup's back, so it has to read the player again
    // before its labels and its offer can be checked.
    popup.refresh();
    EXPECT_EQ(popup.current().left, 0);
    EXPECT_EQ(popup.leftLabel()->string(), "left 0");
    EXPECT_FALSE(popup.priceLabel()->isVisible());
    popup.popupButton1Touched(popup.window(), {});
    // Comparing the whole vector also shows that the shortage above went only to the ruby callback
    // and left no entry here.
    EXPECT_EQ(owner.button1, (std::vector<std::pair<int, int>>{{DailyPurchasePopup::kNothingLeft, 0}}));
    // An empty day closes the popup from the same press that tells the owner.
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
    popup.popupButton1Touched(popup.window(), {});
    // 5 + 30 from the setting row makes 35, while the extra energy in ee keeps its 2.
    EXPECT_EQ(ex_pUserGameInfo->ui.ce, 35);
    EXPECT_EQ(ex_pUserGameInfo->ui.ee, 2);
    // The second potion of the day costs 10 + 5 = 15, and 50 - 15 is 35; that it equals the energy
    // above is chance.
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 35);
    EXPECT_EQ(ex_pUserGameInfo->ui.dpbc, 2);
    EXPECT_EQ(posted, std::vector<std::string>{"RequestBuyPotion"});
}

// Fixture for the options and the account removal. The sound switches and the zone list are
// globals that outlive a test, so SetUp gives them known values and TearDown puts the switches
// back on and empties the list.
class VillageOptionPopup : public VillageTest {
  protected:
    void SetUp() override {
        VillageTest::SetUp();
        ex_bMainSound = true;
        ex_bEffectSound = true;
        ex_nServerNo = 2;
        // Zone ids are text while the server number is an int; number 2 has to find the zone with
        // id "2", which is South.
        ex_QuenGate.zones = {{.id = "1", .name = "North"}, {.id = "2", .name = "South"}};
        ex_pLanguageDic->set("optionpopup_008", "Server %s");
    }
    void TearDown() override {
        ex_QuenGate.zones.clear();
        ex_bMainSound = true;
        ex_bEffectSound = true;
        VillageTest::TearDown();
    }
    // Tests compare this before and after a tap, so sounds played earlier do not matter.
    std::size_t effectsPlayed() const { return audio.effects.size(); }

    Owner owner;
};

TEST_F(VillageOptionPopup, TheSwitchesActAtOnceAndReachTheStoreOnClose) {
    OptionPopup popup(*root, &owner);
    popup.createPopOption(nullptr);
    ASSERT_TRUE(popup.switchOn(OptionPopup::Music)->isVisible());

    // Music off and on again within one opening: stopped, then played again.
    director().touchBegan(0, at(260, 158));
    // The switch acts when the finger goes down, before it is lifted; the touchEnded that follows
    // must not turn it back.
    EXPECT_FALSE(ex_bMainSound);
    director().touchEnded(0, at(260, 158));
    tap({260, 158});
    EXPECT_TRUE(ex_bMainSound);
    // Guards the index below: with fewer than two entries the unsigned size() - 2 would wrap
    // around. It stops the test, where an EXPECT would run on.
    ASSERT_GE(audio.music.size(), 2u);
    EXPECT_EQ(audio.music[audio.music.size() - 2], "stop");
    EXPECT_NE(audio.music.back().find("all_background"), std::string::npos);

    // Effects off plays no click; on again plays one after the change.
    const std::size_t before = effectsPlayed();
    tap({400, 158});
    EXPECT_FALSE(ex_bEffectSound);
    // Turning off takes effect before the click would sound, so it is silent; turning on takes
    // effect first too, so its click is heard.
    EXPECT_EQ(effectsPlayed(), before);
    tap({400, 158});
    EXPECT_TRUE(ex_bEffectSound);
    EXPECT_EQ(effectsPlayed(), before + 1);
    // Leaves effects off and music on, so that the two stored values differ and cannot be mistaken
    // for each other.
    tap({400, 158});

    // Nothing is stored until the window closes.
    EXPECT_FALSE(eng::Settings::shared().contains(OptionPopup::kEffectKey));
    popup.close();
    EXPECT_EQ(owner.codes, std::vector<int>{OptionPopup::Plain});
    // Each default is the opposite of the expected value, so a key that was never written fails
    // the check instead of passing by its default.
    EXPECT_TRUE(eng::Settings::shared().getBool(OptionPopup::kMusicKey, false));
    EXPECT_FALSE(eng::Settings::shared().getBool(OptionPopup::kEffectKey, true));
}

TEST_F(VillageOptionPopup, TheButtonsCloseWithTheirCodesAndADragCancelsTheLogout) {
    OptionPopup popup(*root, &owner);
    popup.createPopOption(nullptr);
    EXPECT_EQ(popup.serverLabel()->string(), "Server South");
    EXPECT_TRUE(popup.serverLabel()->isVisible());
    EXPECT_FALSE(popup.button(OptionPopup::ExactFit)->isVisible());

    // A drag from the logout button past the tolerance closes nothing.
    director().touchBegan(0, at(520, 346));
    // The finger moves 40 units away and comes back to where it started. Lifting it over the
    // button again must not revive the press, so it is not enough to check the end point.
    director().touchMoved(0, at(560, 346));
    director().touchMoved(0, at(520, 346));
    director().touchEnded(0, at(520, 346));
    EXPECT_TRUE(popup.isOptionOpen());
    EXPECT_TRUE(owner.codes.empty());

    tap({520, 346});
    EXPECT_EQ(owner.codes, std::vector<int>{OptionPopup::PublisherLogout});
    // The same popup object is opened again after each close, so these steps also show that a
    // close leaves it usable.
    popup.createPopOption(nullptr);
    tap({550, 322});
    EXPECT_EQ(owner.codes.back(), OptionPopup::ServerChange);
    popup.createPopOption(nullptr);
    // Called directly instead of tapped; the owner receives the code just as it does for the
    // tapped buttons.
    popup.withdrawButtonTouched(0);
    EXPECT_EQ(owner.codes.back(), OptionPopup::Withdraw);
}

TEST_F(VillageOptionPopup, OneZoneHidesTheServerChangeAndAnUnknownZoneLeavesTheLabelEmpty) {
    ex_QuenGate.zones = {{.id = "1", .name = "North"}};
    OptionPopup popup(*root, &owner);
    popup.createPopOption(nullptr);
    EXPECT_FALSE(popup.button(OptionPopup::ServerChangeTag)->isVisible());
    EXPECT_FALSE(popup.serverLabel()->isVisible());
    // This is the spot where the server change answers when there are two zones. A hidden button
    // must take no tap, so the window stays open.
    tap({550, 322});
    EXPECT_TRUE(popup.isOptionOpen());
    popup.close();

    // No zone has the id 9. The text then stays empty and does not keep a name from the earlier
    // opening or show the bare format.
    ex_nServerNo = 9;
    popup.createPopOption(nullptr);
    EXPECT_EQ(popup.serverLabel()->string(), "");
}

TEST_F(VillageOptionPopup, TheSupportAddressEscapesItsValuesAndAnEmptyOneOpensNothing) {
    RecordingJava java;
    setJavaSide(&java);
    OptionPopup popup(*root, &owner);
    popup.createPopOption(nullptr);
    tap({550, 234});
    // Without an address in the setting row the tap ends in the popup, and the Java side is not
    // called at all.
    EXPECT_TRUE(java.calls.empty());

    // A copy of the current row with one field changed is put back, so the row's other settings
    // stay as they were.
    SettingTemplate setting = ex_pTemplateData->setting();
    setting.pelkcsurl = "https://help.example/?app=%s&game=%s&user=%s";
    putRow(0, setting);
    ex_pUserGameInfo->uno = 4711;
    tap({550, 234});
    ASSERT_EQ(java.calls.size(), 1u);
    // The values fill the three conversions in order, and the player's number 4711 comes last.
    EXPECT_EQ(java.calls.back(), "visibleWebView https://help.example/?app=1001&game=329836&user=4711");

    // A format with conversions of the wrong kind or too many of them yields no more than its values.
    setting.pelkcsurl = "https://help.example/%d/%s/%s/%s%n";
    putRow(0, setting);
    // In printf a %n stores through a pointer argument, so the table's text must not be used as a
    // format unchecked. The address is built here without opening a page.
    EXPECT_EQ(OptionPopup::supportAddress().find("%n"), std::string::npos);
    // The recorder lives on this test's stack, so the global pointer to it is withdrawn before the
    // test returns.
    setJavaSide(nullptr);
    ex_pUserGameInfo->uno = -1;
}

TEST_F(VillageOptionPopup, TheOtherEditionsRowsMailThePlayersIdAndOpenThePolicyPage) {
    RecordingJava java;
    setJavaSide(&java);
    ex_pLanguageDic->set("optionpopup_011", "Player id: %s");
    SettingTemplate setting = ex_pTemplateData->setting();
    setting.inquirymail = "help@solvane.example";
    putRow(0, setting);
    // This text id, and not the number in uno, is what the mail and the app call have to carry.
    ex_strMuMbiUserId = "y-41";
    OptionPopup popup(*root, &owner);
    popup.createPopOption(nullptr);
    popup.yarroButtonTouched(0);
    popup.startCallYarro();
    popup.webviewButtonTouched(0);
    setJavaSide(nullptr);
    ex_strMuMbiUserId.clear();
    // One comparison covers the three calls and their order: the mail from the first button, the
    // app start, then the policy page.
    EXPECT_EQ(java.calls,
              (std::vector<std::string>{"sendMail help@solvane.example  Player id: y-41", "execYarroApp y-41",
                                        "visibleWebView https://solvane.example/policy"}));
    // Opening the policy page also leaves a stored mark; with the default false, a true can only
    // come from the store.
    EXPECT_TRUE(eng::Settings::shared().getBool("WebView", false));
}

TEST_F(VillageOptionPopup, TheWithdrawConfirmationNeedsAllThreeBoxes) {
    GameWithdrawPopup popup(*root, &owner);
    // Pressing the button does not deliver the code; the owner hears it when the window closes, so
    // confirming takes both steps.
    const auto confirm = [&] {
        popup.popupButton1Touched(popup.window(), {});
        popup.close();
    };
    const eng::Vec2 boxes[] = {{280, 213}, {400, 213}, {520, 213}};

    // All three ticked, one unticked again: not confirmed.
    popup.createPopGameWithdraw(nullptr, false);
    for (const eng::Vec2 box : boxes) {
        tap(box);
    }
    EXPECT_TRUE(popup.IsButtonAllShow());
    // A second tap unticks the box, so all three having been ticked at some time is not enough:
    // what counts is the state when the button is pressed.
    tap(boxes[1]);
    EXPECT_FALSE(popup.tick(1)->isVisible());
    confirm();
    EXPECT_EQ(owner.codes.back(), 0);

    // Every opening starts empty; all three ticked confirm.
    popup.createPopGameWithdraw(nullptr, true);
    // The object was used before, so the ticks from the last opening have to be cleared by the new
    // one.
    EXPECT_FALSE(popup.tick(0)->isVisible());
    // The second argument of the opening call is handed back unchanged for the owner to read.
    EXPECT_TRUE(popup.ownerFlag());
    for (const eng::Vec2 box : boxes) {
        tap(box);
    }
    confirm();
    EXPECT_EQ(owner.codes.back(), 1);

    // The close button reports 0 whatever is ticked.
    popup.createPopGameWithdraw(nullptr, false);
    for (const eng::Vec2 box : boxes) {
        tap(box);
    }
    popup.popupCloseButtonTouched(popup.window(), {});
    // The entry before this was 1, so a 0 at the back can only be the report of this close.
    EXPECT_EQ(owner.codes.back(), 0);
}

// Fixture for the blessing. The popup counts grades from 0 while the table rows count degrees from
// 1, so grade 1 on screen is the row with degree 2.
class VillageBlessPopup : public VillageTest {
  protected:
    void SetUp() override {
        VillageTest::SetUp();
        putRow(1, 1, BlessInfoTemplate{.blesstype = 1, .blessdegree = 1, .honor = 20, .count = 2, .rubyprice = 0});
        putRow(1, 2, BlessInfoTemplate{.blesstype = 1, .blessdegree = 2, .honor = 40, .count = 3, .rubyprice = 30});
        putRow(1, 3, BlessInfoTemplate{.blesstype = 1, .blessdegree = 3, .honor = 80, .count = 5, .rubyprice = 60});
        // Two VIP rows, one with blessable 0 and one with 1; a test moves between locked and open
        // grades by changing only vde.
        putRow(0, VipInfoTemplate{.vipdegree = 0, .blessable = 0});
        putRow(3, VipInfoTemplate{.vipdegree = 3, .blessable = 1});
        ex_pLanguageDic->set("common_070", "Free");
        ex_pLanguageDic->set("blesspopup_004", "%d uses +%d%%");
        SettingTemplate setting;
        setting.godblessgolduprate = 20;
        putRow(0, setting);
        // Known starting values for honour, blessings left and the day's mark, so that each test
        // can check exact sums.
        ex_pUserGameInfo->ui.hr = 100;
        ex_pUserGameInfo->ui.rgbc = 1;
        ex_pUserGameInfo->ui.btgb = 0;
        // The body is kept beside the tag, because the tag alone does not tell which grade was
        // asked for.
        setAppRequestPoster([this](std::string_view tag, std::string body, HttpSettle) {
            posted.emplace_back(tag);
            bodies.push_back(std::move(body));
        });
    }
    void TearDown() override {
        setAppRequestPoster({});
        VillageTest::TearDown();
    }
    Owner owner;
    std::vector<std::string> posted;
    std::vector<std::string> bodies;
};

TEST_F(VillageBlessPopup, AFreeGradeIsTakenWithoutRubiesAndAPricedOneWithExactlyItsPrice) {
    ex_pUserGameInfo->ui.vde = 3;
    // Exactly the price of the second grade: having as many rubies as it costs must be enough.
    ex_pUserGameInfo->ui.rb = 30;
    BlessPopup popup(*root, &owner);
    popup.createPopBless(nullptr);
    EXPECT_EQ(popup.priceLabel(0)->string(), "Free");
    EXPECT_FALSE(popup.rubyIcon(0)->isVisible());
    EXPECT_EQ(popup.priceLabel(1)->string(), "30");
    EXPECT_TRUE(popup.rubyIcon(1)->isVisible());
    // Grade 0 is chosen on opening: 2 uses from its row, and the 20 percent from the setting row.
    EXPECT_EQ(popup.countLabel()->string(), "2 uses +20%");

    // A tap on a grade chooses it.
    tap({400, 190});
    EXPECT_EQ(popup.selectedGrade(), 1);
    EXPECT_EQ(popup.honorLabel()->string(), "+40");
    EXPECT_EQ(popup.selectionFrame()->position(), popup.gradeImage(1)->position());

    popup.popupButton1Touched(popup.window(), {});
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 0);
    // The row with degree 2 gives 100 + 40 = 140 honour and 1 + 3 = 4 blessings, which are added
    // to the one left over and do not replace it.
    EXPECT_EQ(ex_pUserGameInfo->ui.hr, 140);
    EXPECT_EQ(ex_pUserGameInfo->ui.rgbc, 4);
    EXPECT_EQ(ex_pUserGameInfo->ui.btgb, 1);
    EXPECT_EQ(owner.button1, (std::vector<std::pair<int, int>>{{0, 40}}));  // the honour gained
    // Stops the test if nothing was posted, since the next line reads the first body.
    ASSERT_EQ(posted, std::vector<std::string>{"RequestBlessGet"});
    // The request carries the table's degree 2, not the popup's grade index 1.
    EXPECT_NE(bodies[0].find("\"bg\":2"), std::string::npos) << bodies[0];
}

TEST_F(VillageBlessPopup, ALockedGradeHidesTheButtonAndTooFewRubiesChangeNothing) {
    ex_pUserGameInfo->ui.vde = 0;
    ex_pUserGameInfo->ui.rb = 10;
    BlessPopup popup(*root, &owner);
    popup.createPopBless(nullptr);
    EXPECT_FALSE(popup.vipNotice()->isVisible());
    // Degree 0 has blessable 0, so the priced grade brings up the VIP notice; going back to the
    // free grade takes it away again.
    popup.blessPopTouched(2);
    EXPECT_TRUE(popup.vipNotice()->isVisible());
    popup.blessPopTouched(0);
    EXPECT_FALSE(popup.vipNotice()->isVisible());

    // With the VIP row open, a grade above the rubies asks for them.
    ex_pUserGameInfo->ui.vde = 3;
    // The degree was changed while the popup was open, so the grade is chosen again to have the
    // lock judged anew.
    popup.blessPopTouched(2);
    popup.popupButton1Touched(popup.window(), {});
    // The third grade costs 60 and 10 rubies are owned, so 50 are missing.
    EXPECT_EQ(owner.lacks, std::vector<int>{50});
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 10);
    EXPECT_EQ(ex_pUserGameInfo->ui.btgb, 0);
    EXPECT_TRUE(posted.empty());

    // Closing without confirming leaves the blessing ready.
    popup.close();
    EXPECT_EQ(ex_pUserGameInfo->ui.hr, 100);
    EXPECT_EQ(ex_pUserGameInfo->ui.btgb, 0);
}

// The battle record reports to another delegate than the windows above and hands over its own
// layer, which is kept for comparing by address.
struct RecordOwner : XBasePopupDelegate {
    virtual ~RecordOwner() = default;
    void endClosePop(eng::Node* layer, const PopupResult&) override { closed.push_back(layer); }
    std::vector<eng::Node*> closed;
};

// Adds nothing to the base fixture; it only gives the battle record's tests a suite name of their
// own.
class VillageCombatRecord : public VillageTest {};

TEST_F(VillageCombatRecord, TheTabsSwitchTheirListsAndTheCloseIsReported) {
    ex_pLanguageDic->set("combatrecordpopup_001", "Present %d");
    RecordOwner recordOwner;
    // The reference held here keeps the popup alive through its close, so its address can still be
    // compared at the end.
    eng::RefPtr<CombatRecordPopup> popup = CombatRecordPopup::create(&recordOwner);
    root->addChild(popup, 100);
    EXPECT_EQ(popup->currentTab(), CombatRecordPopup::Record);
    EXPECT_TRUE(popup->isTabMarked(CombatRecordPopup::Record));
    XBaseScrollLayerClip* records = popup->list();
    // Stops the test if the popup opened without a list, since the next line reads its rectangle.
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->clipRect(), betweenCorners(88, 0, 712, 480));

    tap({270, 420});
    EXPECT_EQ(popup->currentTab(), CombatRecordPopup::Present);
    EXPECT_TRUE(popup->isTabMarked(CombatRecordPopup::Present));
    EXPECT_FALSE(popup->isTabMarked(CombatRecordPopup::Record));
    // Changing the tab puts another list in place; the old pointer is only compared from here on,
    // never followed.
    EXPECT_NE(popup->list(), records);
    // The chosen tab again keeps its list.
    XBaseScrollLayerClip* presents = popup->list();
    tap({270, 420});
    EXPECT_EQ(popup->list(), presents);

    tap({740, 440});
    EXPECT_EQ(recordOwner.closed, std::vector<eng::Node*>{popup.get()});
}

}  // namespace
}  // namespace village::test
