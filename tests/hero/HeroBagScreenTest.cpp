// The bag on the screen itself, with the request queue held: pages and boxes, the detail panel, buying slots,
// selling, the weapon-change window, the picker and the stone's answer. Nothing reaches a server; what the
// bag applies before it sends shows in the player state.
#include <string>

#include "Common/scenes/SceneTable.h"
#include "WidgetFixture.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hero/BagDetail.h"
#include "hero/BagRootLayer.h"
#include "hero/HeroScenes.h"
#include "hero/WeaponChangePopup.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"
#include "support/ScreenLabels.h"

namespace {

using Mode = BagRootLayer::BagActionMode;
using Kind = BagRootLayer::BagPopupKind;

// Drives the real bag screen against a small item table and a hand-filled player, with the shared
// http client held so that requests queue up and stay there. A test fills the player through
// own(), builds the scene with open(), then presses buttons and touches box tags as a user would.
// Selling, buying slots, changing a weapon and equipping alter the player state at once, so the
// tests read the result there; breaking a stone waits for an answer, which its test hands in
// itself. An applied change builds the bag again, and the screen pointer must then be fetched anew
// through bag().
class HeroBagScreen : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // open() builds the bag through the scene table, so the hub's scenes have to be registered
        // before a test calls it.
        hero::registerScenes();
        for (const auto& [key, value] : kTexts) {
            ex_pLanguageDic->set(key, value);
        }
        // Held before any test acts, so what the bag sends can be counted with queuedTasks() and
        // no answer comes back by itself.
        client().setHeld(true);
        putItem(10001, "Hunting Bow", 11, 1, 150, 2, 1);
        putItem(10003, "Twin Daggers", 11, 1, 150, 4, 1);
        putItem(10000, "Paladin Sword", 11, 1, 150, 1, 1);
        putItem(10002, "War Axe", 11, 1, 150, 0, 1);
        putItem(10004, "Oak Staff", 11, 1, 150, 3, 1);
        // The one weapon here with equip level 11. It shares job 2 with the Hunting Bow, so it
        // shows that level alone keeps an item out of the picker for a level 10 hero and out of
        // the weapon-change row of level 1.
        putItem(10011, "Steel Bow", 11, 1, 600, 2, 11);
        putItem(10005, "Chain Mail", 12, 1, 150, 99, 1);
        putItem(20007, "Change Ticket", 50, 2, 12, 99, 0);
        putItem(20072, "Gold Leaf", 20, 1, 7, 99, 0);
        putItem(20076, "Refine Stone", 20, 2, 5, 99, 0);
        putItem(61003, "Thunder Stone", 61, 2, 300, 99, 0);
        // Selling a consumable opens at 27. The player's ofn of 30 below is past it, and the
        // selling test drops it to 26 to meet the refusal.
        putRow(0, FunctionTemplate{.bag_sellenable = 27});
        player().ui.ofn = 30;
        player().ui.rb = 100;
        player().ui.osc = 35;
        player().ownHeroes = {{.hn = 3, .lv = 10}};
    }
    void TearDown() override {
        // The client is a singleton, so queued tasks and the hold would carry over into the next
        // test. The queue is emptied while the hold still stands, before anything in it could
        // start.
        client().releaseAllRequestQueue();
        client().setHeld(false);
        WidgetTest::TearDown();
    }
    static XBaseHttpClientFile& client() { return *XBaseHttpClientFile::sharedHttpClientFile(); }
    static xUserGameInfo& player() { return *ex_pUserGameInfo; }
    // Fills one row of the item table under its own number, which also names the picture: 10001
    // gives Item/item_10001.png. The five weapons of level 1 differ in job, 0 to 4; items that no
    // hero wears carry job 99.
    static void putItem(int32_t number, const char* name, int32_t type, int32_t trade, int32_t gold, int32_t job,
                        int32_t level) {
        putRow(number, ItemTemplate{.itemno = number,
                                    .name = name,
                                    .itemtype = type,
                                    .imgpath = "Item/item_" + std::to_string(number) + ".png",
                                    .tradeenable = trade,
                                    .tradegold = gold,
                                    .equipjob = job,
                                    .equiplv = level});
    }
    // Replaces everything owned. The call after the assignment is needed because the boxes show
    // slots derived from the items, not the items themselves: one entry of 120 leaves becomes
    // slots of 50, 50 and 20.
    void own(std::vector<xOwnItem> items) {
        player().ownItems = std::move(items);
        player().ownItemsChanged();
    }
    // selectTag is a box index times kTagsPerBox, which is 5: tag 80 chooses box 16. The half
    // second lets the scene change finish, so the layer returned is the new one and not the one
    // being left.
    BagRootLayer* open(scenes::Bag args) {
        director().replaceScene(scenes::build(args));
        run(0.5);
        return runningRootLayer<BagRootLayer>();
    }
    // The running bag after a rebuild.
    BagRootLayer* bag() {
        run(0.3);
        return runningRootLayer<BagRootLayer>();
    }
    // One button serves every action; what it does follows the bag's actionMode(), so a test has
    // to choose the right box first.
    static void pressAction(BagRootLayer& bag) { testing_support::pressButton(*bag.button(BagRootLayer::kActionTag)); }

    // The texts are made up for the tests, and the expectations repeat them with the numbers
    // filled in. A new text the bag shows needs its key here if a test is to find it.
    static constexpr std::pair<const char*, const char*> kTexts[] = {
        {"common_000", "OK"},
        {"common_004", "Short by %d"},
        {"common_154", "Get Ruby"},
        {"common_081", "Break"},
        {"common_171", "Sell"},
        {"common_077", "Change"},
        {"common_172", "Sells for %d"},
        {"common_033", "Count %d"},
        {"bagscene_000", "Free %d Used %d"},
        {"bagscene_005", "Not yet"},
        {"bagscene_006", "Sell %s x%d for %d?"},
        {"bagscene_007", "Sell it"},
        {"bagscene_008", "Open %d for %d?"},
        {"bagscene_009", "Open"},
        {"bagscene_010", "Break it?"},
        {"bagscene_011", "Last slot"},
        {"bagscene_012", "Page bonus"},
        {"bagscene_013", "Got %d gold"},
        {"bagscene_014", "Got %d gold and %d stones"},
        {"bagscene_017", "Open Slots"},
        {"bagscene_020", "%d slots: %d rubies"},
        {"bagscene_021", "Rubies %d"},
    };
};

// With 30 slots open, exactly two pages of 15 are free to use, and the bag still shows one more
// page so that locked boxes can be reached.
TEST_F(HeroBagScreen, BoxesPagesAndTheFirstChoice) {
    own({{.on = 20072001, .in = 20072, .cnt = 120}, {.on = 10005000, .in = 10005, .cnt = 1}});
    player().ui.osc = 30;
    BagRootLayer* screen = open({.fromScene = 0, .selectTag = 80});
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isPicker());
    EXPECT_EQ(screen->pageCount(), 3);  // two pages open, the third all locked
    EXPECT_EQ(screen->currentPage(), 1) << "tag 80 is box 16, on page 1";
    EXPECT_EQ(screen->selectedIndex(), 16);
    EXPECT_EQ(screen->actionMode(), Mode::EmptyBox);
    EXPECT_EQ(screen->pageLabel()->string(), "2/3");
    EXPECT_TRUE(screen->previousArrow()->isVisible());
    EXPECT_TRUE(screen->nextArrow()->isVisible());
    // The chain mail takes one box and the 120 leaves take three, so 4 of the 30 open slots are
    // used.
    EXPECT_EQ(screen->counterLabel()->string(), "Free 26 Used 4");
    // Only items of type 20 show their count: none on the armour, then 50, 50 and 20 of the leaf.
    EXPECT_EQ(screen->boxCount(0)->string(), "");
    EXPECT_EQ(screen->boxCount(1)->string(), "50");
    EXPECT_EQ(screen->boxCount(3)->string(), "20");
    EXPECT_EQ(audio.effects.size(), 0u) << "the first choice plays no sound";
}

// Boxes count from 0, so with 35 slots open the first locked box is 35. Choosing 37 buys 35, 36
// and 37 for 36 rubies together, and a purchase always runs from the first locked box without
// gaps.
TEST_F(HeroBagScreen, LockedBoxesCostUpToTheChosenOneAndAPageEndGivesOneMore) {
    own({});
    player().ui.osc = 35;
    BagRootLayer* screen = open({.fromScene = 0, .selectTag = 150});
    ASSERT_NE(screen, nullptr);
    screen->selectIconTouched(37 * BagRootLayer::kTagsPerBox);
    ASSERT_TRUE(screen->slotPurchase().has_value());
    EXPECT_EQ(screen->slotPurchase()->count, 3);
    EXPECT_EQ(screen->slotPurchase()->ruby, 36);
    EXPECT_EQ(screen->actionMode(), Mode::OpenSlots);
    EXPECT_EQ(screen->detailLabel(1)->string(), "3 slots: 36 rubies");
    pressAction(*screen);
    EXPECT_EQ(screen->popupKind(), Kind::OpenSlots);
    ASSERT_TRUE(testing_support::tapLabel("Open", 1));
    screen = bag();
    EXPECT_EQ(player().ui.osc, 38);
    EXPECT_EQ(player().ui.rb, 64);
    // The slots and rubies have already changed here while the request still waits in the held
    // queue: the bag applies the purchase without an answer.
    EXPECT_EQ(client().queuedTasks(), 1u);

    // Up to the page's last box: the notice, then one slot more, and the choice moves on to the new page.
    player().ui.rb = 500;
    // Box 44 is the last of page 2, which holds boxes 30 to 44. The seven boxes 38 to 44 are paid
    // for, which makes 45 open slots, and the extra one makes 46.
    screen->selectIconTouched(44 * BagRootLayer::kTagsPerBox);
    pressAction(*screen);
    ASSERT_TRUE(testing_support::tapLabel("Open", 1));
    // The old screen pointer is still good at this point, because the bag is built again only
    // after the notice is closed with OK.
    EXPECT_EQ(screen->popupKind(), Kind::PageBonus);
    ASSERT_TRUE(testing_support::tapLabel("OK", 1));
    screen = bag();
    EXPECT_EQ(player().ui.osc, 46);
    EXPECT_EQ(player().ui.rb, 500 - (16 + 18 + 20 + 22 + 24 + 26 + 28));
    // The choice lands on the box given for free, index 45, the first box of page 3.
    EXPECT_EQ(screen->selectedIndex(), 45);
    EXPECT_EQ(screen->currentPage(), 3);

    // Too few rubies: the shortfall, and nothing opened.
    player().ui.rb = 5;
    screen->selectIconTouched(47 * BagRootLayer::kTagsPerBox);
    pressAction(*screen);
    ASSERT_TRUE(testing_support::tapLabel("Open", 1));
    run(0.2);
    // Boxes 46 and 47 cost 26 rubies together, and the player holds 5, so 21 are missing.
    EXPECT_NE(testing_support::findLabel(*director().runningScene(), "Short by 21"), nullptr);
    EXPECT_EQ(player().ui.osc, 46);
}

// A sale takes the chosen slot, not the whole stack: 50 leaves at 7 gold each bring 350, and the
// 70 left fill slots of 50 and 20. Box 0 therefore shows 50 again afterwards.
TEST_F(HeroBagScreen, SellingASlotOfFiftyLeavesTheRestAndTheSameBox) {
    own({{.on = 20072001, .in = 20072, .cnt = 120}});
    BagRootLayer* screen = open({.fromScene = 0, .selectTag = 0});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->actionMode(), Mode::Sell);
    EXPECT_EQ(screen->detailLabel(2)->string(), "Sells for 350");
    pressAction(*screen);
    EXPECT_EQ(screen->popupKind(), Kind::Sell);
    EXPECT_NE(testing_support::findLabel(*director().runningScene(), "Sell Gold Leaf x50 for 350?"), nullptr);
    ASSERT_TRUE(testing_support::tapLabel("Sell it", 1));
    run(0.6);
    screen = bag();
    EXPECT_EQ(player().ownItems[0].cnt, 70);
    EXPECT_EQ(player().ui.gd, 350);
    EXPECT_EQ(player().slotItems.size(), 2u);
    EXPECT_EQ(screen->selectedIndex(), 0);
    EXPECT_EQ(screen->boxCount(0)->string(), "50");

    // Before selling opens, a consumable only shows why not.
    player().ui.ofn = 26;
    screen = open({.fromScene = 0, .selectTag = 0});
    pressAction(*screen);
    EXPECT_EQ(screen->popupKind(), Kind::SaleRefused);
    ASSERT_TRUE(testing_support::tapLabel("OK", 1));
    EXPECT_EQ(player().ownItems[0].cnt, 70);
    EXPECT_TRUE(screen->IsTouchEnable());
}

TEST_F(HeroBagScreen, TheWeaponChangeWindowOffersTheOtherWeaponsOfTheRow) {
    own({{.on = 10003000, .in = 10003, .cnt = 1, .de = 4}, {.on = 20007000, .in = 20007, .cnt = 1}});
    BagRootLayer* screen = open({.fromScene = 0, .selectTag = 0});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->hasTicket());
    ASSERT_TRUE(screen->button(BagRootLayer::kChangeTag)->isVisible());
    testing_support::pressButton(*screen->button(BagRootLayer::kChangeTag));
    WeaponChangePopup* window = screen->weaponChange();
    ASSERT_TRUE(window->isOpen());
    // The row holds the weapons with the daggers' equip level of 1. The daggers themselves are
    // left out, and so is the Steel Bow with its level of 11.
    EXPECT_EQ(window->targets(), (std::vector<int32_t>{10000, 10001, 10002, 10004}));
    EXPECT_EQ(window->chosen(), 0);
    // The close button changes nothing and builds nothing again.
    window->closeByBackKey();
    run(0.3);
    // Closing without a change leaves the same layer running, so screen and window can be used
    // again below without another fetch.
    EXPECT_EQ(runningRootLayer<BagRootLayer>(), screen);
    EXPECT_EQ(player().ownItems.size(), 2u);

    testing_support::pressButton(*screen->button(BagRootLayer::kChangeTag));
    // Candidates are tagged from the base in the order of targets(), so base + 1 is the second
    // one, 10001, the Hunting Bow.
    window->changeWeaponSelectPopTouched(WeaponChangePopup::kCandidateTagBase + 1);
    window->window()->buttonTouched(XBasePopupWindow::kButton1Tag);
    screen = bag();
    ASSERT_EQ(player().ownItems.size(), 1u) << "the last ticket and the old weapon went";
    // The daggers 10003000 become 10001000: the entry takes a new own number fitting the new item,
    // while its de of 4 stays.
    EXPECT_EQ(player().ownItems[0].on, 10001000);
    EXPECT_EQ(player().ownItems[0].de, 4);
    EXPECT_FALSE(screen->hasTicket());
    EXPECT_FALSE(screen->button(BagRootLayer::kChangeTag)->isVisible());
}

// Of five items a single one fits a level 10 hero of job 2 in slot type 11: bow 10001000 is
// already worn, the daggers are for job 4, the Steel Bow needs level 11, and the chain mail is of
// type 12.
TEST_F(HeroBagScreen, ThePickerOffersWhatFitsAndEquipsIt) {
    own({{.on = 10001000, .in = 10001, .cnt = 1},
         {.on = 10001001, .in = 10001, .cnt = 1},
         {.on = 10003000, .in = 10003, .cnt = 1},
         {.on = 10011000, .in = 10011, .cnt = 1},
         {.on = 10005000, .in = 10005, .cnt = 1}});
    player().ownHeroes = {{.hn = 3, .lv = 10, .eqw = 10001000}};
    // Needed a second time, since own() ran before the hero wore the bow and a worn item must not
    // take up a bag slot.
    player().ownItemsChanged();
    scenes::Bag picker{.fromScene = 11, .selectTag = 0, .heroNo = 3, .heroLevel = 10, .heroJob = 2, .slotType = 11};
    BagRootLayer* screen = open(picker);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->isPicker());
    ASSERT_EQ(screen->pickerList().size(), 1u);
    EXPECT_EQ(screen->pickerList()[0].on, 10001001);
    EXPECT_EQ(screen->pageLabel()->string(), "");
    EXPECT_EQ(screen->actionMode(), Mode::Equip);
    // An empty box changes nothing.
    screen->selectIconTouched(5 * BagRootLayer::kTagsPerBox);
    EXPECT_EQ(screen->selectedIndex(), 0);
    pressAction(*screen);
    run(0.3);
    EXPECT_EQ(player().ownHeroes[0].eqw, 10001001);
    EXPECT_NE(player().getSlotItemArrayAtOwnItemNoOne(10001000), nullptr) << "the old weapon is back in the bag";
    EXPECT_NE(runningRootLayer<BagRootLayer>(), screen) << "the picker leaves";
}

TEST_F(HeroBagScreen, TheStonesAnswerAddsWhatItGaveOrRestarts) {
    // The refine stones take box 0 and the dragon stone box 1, which is why tag 5 opens the bag on
    // the dragon stone.
    own({{.on = 20076001, .in = 20076, .cnt = 4}, {.on = 61003000, .in = 61003, .cnt = 1, .dslv = 2}});
    BagRootLayer* screen = open({.fromScene = 0, .selectTag = 5});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->actionMode(), Mode::Decompose);
    pressAction(*screen);
    ASSERT_TRUE(testing_support::tapLabel("Break", 1));
    EXPECT_FALSE(screen->IsTouchEnable()) << "the bag waits for the answer";
    // The held queue never answers, so the reply is made here, carrying the tag and command of the
    // breaking request, and passed straight to the bag's callback.
    HttpResponsePacket answer = testing_support::handedAnswer(BagRootLayer::kDecomposeTag, 4024,
                                                              R"({"gd":600,"ri":{"on":20076001,"in":20076,"cnt":2}})");
    screen->onHttpRequestCompleted(&client(), &answer);
    run(0.2);
    EXPECT_EQ(player().ui.gd, 600);
    ASSERT_EQ(player().ownItems.size(), 1u);
    // The cnt in the answer is what was gained, not the new total: 4 owned and 2 given make 6 on
    // the same own number 20076001.
    EXPECT_EQ(player().ownItems[0].cnt, 6);
    ASSERT_TRUE(testing_support::tapLabel("Got 600 gold and 2 stones", 1));
    ASSERT_TRUE(testing_support::tapLabel("OK", 1));
    screen = bag();
    // The choice stays on box 1 although the stone has gone from it, so the bag now stands on an
    // empty box.
    EXPECT_EQ(screen->selectedIndex(), 1);
    EXPECT_EQ(screen->actionMode(), Mode::EmptyBox);
}

// Needs no screen or fixture, as bagItemDetail works from the store and texts passed to it. The
// limits are filed under 2004, which serves stone 61002 at level 4.
TEST(HeroBagDetail, AStoneShowsItsPropertiesInOrderWithTheirColours) {
    xTemplateData store;
    store.block<ItemTemplate>().put(tables::positionOf(ItemTemplate::kTable, 61002),
                                    std::make_unique<ItemTemplate>(ItemTemplate{
                                        .itemno = 61002, .name = "Tidal", .itemtype = 61, .tradeenable = 2}));
    store.block<DragonStoneTemplate>().put(
        tables::positionOf(DragonStoneTemplate::kTable, 2004),
        std::make_unique<DragonStoneTemplate>(
            DragonStoneTemplate{.dstoneno = 2004, .hpmin = 100, .hpmax = 200, .atkdefmin = 10, .atkdefmax = 20}));
    TextDictionary texts;
    texts.set("bagscene_027", "Attack %d");
    texts.set("bagscene_026", "Attack %d best");
    texts.set("common_093", "HP %d");
    // Property 2 is empty: property 3 takes the line after property 1 and ends the block.
    const xOwnItem stone{
        .on = 61002000, .in = 61002, .cnt = 1, .dslv = 4, .dsp1t = 1, .dsp1v = 20, .dsp3t = 7, .dsp3v = 150};
    const BagDetail detail = bagItemDetail(stone, 1, store, texts);
    // The value 20 equals atkdefmax, which selects the "best" text and the gold colour. The HP
    // value of 150 lies below its maximum of 200, so it keeps the plain text and the grade's
    // colour.
    EXPECT_EQ(detail.lines[1].text, "Attack 20 best");
    EXPECT_EQ(detail.lines[1].color, (eng::Color3B{240, 200, 0})) << "at the maximum";
    EXPECT_EQ(detail.lines[2].text, "HP 150\n ");
    EXPECT_EQ(detail.lines[2].color, (eng::Color3B{80, 180, 50}));
    EXPECT_EQ(detail.lines[3].text, "");
    EXPECT_EQ(detail.titleColor, (eng::Color3B{80, 180, 50})) << "levels 4 to 6 are the second grade";
    EXPECT_EQ(bagActionFor(store, 61002, false).mode, 5);
}

}  // namespace
