// What the mail box and the lucky box give: the room a delivery needs, a delivered item added by its item
// type, and the gifts of the reward kinds, on a player record without the engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "data/rules/Deliveries.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/TableBlock.h"
#include "data/tables/xTemplateData.h"
#include "engine/FileUtils.h"
#include "network/commands/UserEventNetwork.h"
#include "support/TestFiles.h"
#include "village/luckybox/LuckyboxRootLayer.h"
#include "village/mail/DeliveryScene.h"

namespace {

class VillageMailRules : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = ex_pTemplateData;
        store_ = std::make_unique<xTemplateData>();
        ex_pTemplateData = store_.get();
        *ex_pUserGameInfo = xUserGameInfo{};
        item(10000, "Paladin Sword", 11);
        item(20001, "Energy Potion", 20);
        item(20072, "Rough Ore", 31);
        item(60001, "Ember Stone", 61);
        item(90001, "Soul of Might", 90, 3);
        put(HeroTemplate{.herono = 29, .name = "Rook"});
        player().ui.osc = 10;
    }
    void TearDown() override {
        *ex_pUserGameInfo = xUserGameInfo{};
        ex_pTemplateData = previous_;
    }
    template <typename Row>
    void put(Row row, int64_t number) {
        ex_pTemplateData->block<Row>().put(tables::positionOf(Row::kTable, number), std::make_unique<Row>(row));
    }
    void put(HeroTemplate row) { put(row, row.herono); }
    void item(int32_t number, const char* name, int32_t type, int32_t soulDegree = 0) {
        put(ItemTemplate{.itemno = number, .name = name, .itemtype = type, .souldegree = soulDegree}, number);
    }
    static xUserGameInfo& player() { return *ex_pUserGameInfo; }
    static void own(int32_t on, int32_t in, int32_t cnt) {
        player().ownItems.push_back({.on = on, .in = in, .cnt = cnt});
        player().ownItemsChanged();
    }

    xTemplateData* previous_ = nullptr;
    std::unique_ptr<xTemplateData> store_;
};

TEST_F(VillageMailRules, RoomNeededByCategory) {
    struct Case {
        int type, code, count, bag, souls;
    } cases[] = {
        {1, 10000, 2, 2, 0},    // equipment: a slot a piece
        {1, 20001, 120, 3, 0},  // consumables: a slot per started 50
        {1, 20001, 50, 1, 0},  {1, 30001, 4, 4, 0}, {1, 60001, 1, 1, 0}, {1, 90001, 2, 0, 2},  // souls take soul slots
        {1, 70001, 5, 0, 0},  // other categories need nothing
        {5, 0, 100, 0, 0},    // only items need room
    };
    for (const Case& c : cases) {
        const rules::DeliveryRoomNeed need = rules::deliveryRoomNeed(c.type, c.code, c.count);
        EXPECT_EQ(need.bagSlots, c.bag) << c.code << " x" << c.count;
        EXPECT_EQ(need.soulSlots, c.souls) << c.code << " x" << c.count;
    }
}

TEST_F(VillageMailRules, FullBagIsCheckedBeforeTheSoulSlots) {
    using rules::DeliveryRoom;
    EXPECT_EQ(rules::deliveryRoom({.bagSlots = 3}, 2, 0), DeliveryRoom::BagFull);
    EXPECT_EQ(rules::deliveryRoom({.bagSlots = 3}, 3, 0), DeliveryRoom::Enough);
    EXPECT_EQ(rules::deliveryRoom({.soulSlots = 1}, 0, 7), DeliveryRoom::Enough);
    EXPECT_EQ(rules::deliveryRoom({.soulSlots = 1}, 0, 8), DeliveryRoom::SoulSlotsFull);
    EXPECT_EQ(rules::deliveryRoom({}, -4, 20), DeliveryRoom::Enough);

    // The player's bag: its size less the slots its items fill.
    own(20001000, 20001, 120);  // three slots
    player().ui.osc = 5;
    EXPECT_EQ(rules::deliveryRoom(player(), 1, 20001, 100), DeliveryRoom::Enough);
    EXPECT_EQ(rules::deliveryRoom(player(), 1, 20001, 101), DeliveryRoom::BagFull);
}

TEST_F(VillageMailRules, ADeliveredStackGoesToItsOwnNumberElseByItsType) {
    own(20072001, 20072, 25);
    own(20072002, 20072, 4);
    own(20001001, 20001, 6);
    own(20001002, 20001, 2);
    struct Case {
        xOwnItem item;
        int32_t first, second;  // the two stacks of the template afterwards
    };
    const Case cases[] = {
        // A material the player holds under another number: one more on every stack, whatever the count.
        {{.on = 20072005, .in = 20072, .cnt = 10}, 26, 5},
        // Its own number held: the count goes to that stack alone.
        {{.on = 20072002, .in = 20072, .cnt = 10}, 26, 15},
        // A stackable item under another number: every stack grows by the count.
        {{.on = 20001009, .in = 20001, .cnt = 3}, 9, 5},
        {{.on = 20001001, .in = 20001, .cnt = 3}, 12, 5},
    };
    for (const Case& c : cases) {
        rules::addDeliveredItem(player(), *ex_pTemplateData, c.item);
        const int32_t firstNo = c.item.in * 1000 + 1;
        EXPECT_EQ(player().getOwnItemAtOwnerItemNo(firstNo)->cnt, c.first) << c.item.on;
        EXPECT_EQ(player().getOwnItemAtOwnerItemNo(firstNo + 1)->cnt, c.second) << c.item.on;
    }
    EXPECT_EQ(player().ownItems.size(), 4u);
}

TEST_F(VillageMailRules, ADeliveredStackOfATemplateNotHeldStartsAtSerialZeroWithItsCount) {
    for (const int32_t templateNo : {20001, 20072}) {
        rules::addDeliveredItem(player(), *ex_pTemplateData, {.on = templateNo * 1000 + 7, .in = templateNo, .cnt = 3});
        ASSERT_NE(player().getOwnItemAtOwnerItemNo(templateNo * 1000), nullptr) << templateNo;
        EXPECT_EQ(player().getOwnItemAtOwnerItemNo(templateNo * 1000)->cnt, 3) << templateNo;
    }
}

TEST_F(VillageMailRules, NewPiecesTakeTheFirstFreeNumber) {
    own(10000000, 10000, 1);
    own(10000001, 10000, 1);
    own(10000003, 10000, 1);
    rules::addDeliveredItem(player(), *ex_pTemplateData, {.on = 99, .in = 10000, .cnt = 1});
    EXPECT_NE(player().getOwnItemAtOwnerItemNo(10000002), nullptr);

    rules::addDeliveredItem(player(), *ex_pTemplateData,
                            {.on = 7, .in = 60001, .cnt = 1, .dslv = 4, .dsp1t = 2, .dsp1v = 30});
    const xOwnItem* stone = player().getOwnItemAtOwnerItemNo(60001000);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->dslv, 4);
    EXPECT_EQ(stone->dsp1v, 30);

    // A soul is one piece of the template's degree, with a soul slot of its own and no bag slot.
    rules::addDeliveredItem(player(), *ex_pTemplateData, {.on = 8, .in = 90001, .cnt = 5});
    const xOwnItem* soul = player().getOwnItemAtOwnerItemNo(90001000);
    ASSERT_NE(soul, nullptr);
    EXPECT_EQ(soul->cnt, 1);
    EXPECT_EQ(soul->de, 3);
    ASSERT_EQ(player().slotDisks.size(), 1u);
    EXPECT_EQ(player().slotDisks[0].on, 90001000);
    EXPECT_EQ(player().getSlotItemArrayAtOwnItemNo(90001000).size(), 0u);

    // A template without a row gives nothing.
    const size_t owned = player().ownItems.size();
    rules::addDeliveredItem(player(), *ex_pTemplateData, {.on = 1, .in = 20999, .cnt = 1});
    EXPECT_EQ(player().ownItems.size(), owned);
}

TEST_F(VillageMailRules, ReceivedGiftsByType) {
    player().ui.gd = 100;
    player().ui.rb = 7;
    xItemDeliveryGetItem gold{.success = 1, .itemtype = 6, .itemcnt = 5000};
    EXPECT_TRUE(DeliveryScene::applyReceived(gold));
    EXPECT_EQ(player().ui.gd, 5100);
    EXPECT_TRUE(DeliveryScene::applyReceived({.success = 1, .itemtype = 5, .itemcnt = 3}));
    EXPECT_EQ(player().ui.rb, 10);
    EXPECT_TRUE(DeliveryScene::applyReceived({.success = 1, .itemtype = 14, .itemcnt = 9}));
    EXPECT_EQ(player().ui.ssc, 9);

    // A divine item's position comes from the answer: one outside the stock changes nothing.
    EXPECT_TRUE(DeliveryScene::applyReceived({.success = 1, .itemtype = 11, .itemcnt = 4, .itempno = 9}));
    EXPECT_EQ(player().divineItemStock[9], 4);
    for (const int32_t position : {10, -1, 1 << 30}) {
        EXPECT_FALSE(DeliveryScene::applyReceived({.success = 1, .itemtype = 11, .itemcnt = 4, .itempno = position}));
    }

    EXPECT_TRUE(DeliveryScene::applyReceived({.success = 1, .itemtype = 12, .itemcnt = 6, .itempno = 1001}));
    EXPECT_TRUE(DeliveryScene::applyReceived({.success = 1, .itemtype = 12, .itemcnt = 4, .itempno = 1001}));
    ASSERT_EQ(player().ownDivineBeasts.size(), 1u);
    EXPECT_EQ(player().ownDivineBeasts[0].dbpc, 10);

    // A hero comes as a dismissed hero of level 1, only when it has a row and is neither owned nor dismissed.
    player().ownHeroes.push_back({.hn = 1});
    put(HeroTemplate{.herono = 1, .name = "Aldric"});
    for (const int32_t hero : {29, 29, 1, 31}) {
        DeliveryScene::applyReceived({.success = 1, .itemtype = 2, .itemcnt = 1, .itempno = hero});
    }
    ASSERT_EQ(player().firedHeroes.size(), 1u);
    EXPECT_EQ(player().firedHeroes[0].hn, 29);
    EXPECT_EQ(player().firedHeroes[0].lv, 1);

    EXPECT_FALSE(DeliveryScene::applyReceived({.success = 1, .itemtype = 10, .itemcnt = 4}));
}

TEST_F(VillageMailRules, LuckyBoxRewardsByKind) {
    player().ui.gd = 1000;
    LuckyboxRootLayer::applyReward({.giftType = 6, .count = -300});
    EXPECT_EQ(player().ui.gd, 700);  // the count is sign-extended into the 64-bit gold
    LuckyboxRootLayer::applyReward({.giftType = 9, .count = 150});
    EXPECT_EQ(player().ui.hr, 150);
    LuckyboxRootLayer::applyReward({.giftType = 1, .primaryNo = 20001, .count = 5});
    LuckyboxRootLayer::applyReward({.giftType = 1, .primaryNo = 20001, .count = 5});
    ASSERT_NE(player().getOwnItemAtItemNo(20001), nullptr);
    EXPECT_EQ(player().getOwnItemAtItemNo(20001)->cnt, 10);

    // The box adds a dismissed hero unless the list holds it already; its rows are not asked.
    for (const int32_t hero : {31, 31}) {
        LuckyboxRootLayer::applyReward({.giftType = 2, .primaryNo = hero, .count = 1});
    }
    ASSERT_EQ(player().firedHeroes.size(), 1u);
    EXPECT_EQ(player().firedHeroes[0].hn, 31);

    // Kinds past honour give nothing here, the mail box's own kinds included.
    const xUserInfo before = player().ui;
    LuckyboxRootLayer::applyReward({.giftType = 14, .count = 50});
    LuckyboxRootLayer::applyReward({.giftType = 13, .count = 50});
    EXPECT_EQ(player().ui.ssc, before.ssc);
    EXPECT_EQ(player().ui.sps, before.sps);
}

TEST_F(VillageMailRules, BoxPicturesArePlainFileNamesOfTheFilesDirectory) {
    eng::test::TestDirectory files;
    const std::string previous = eng::FileUtils::shared().writablePath();
    eng::FileUtils::shared().setWritablePath(files.path().string() + "/");
    std::filesystem::create_directories(files.path() / "Vari");
    std::ofstream(files.path() / "Vari" / "luckybox_1_top.png") << "png";
    std::ofstream(files.path() / "secret_top.png") << "png";
    LuckyBoxVerTemplate box{.ver = 1, .imageurl = "luckybox_1"};
    EXPECT_EQ(LuckyboxRootLayer::boxPicture(box, "top"), files.path().string() + "/Vari/luckybox_1_top.png");
    EXPECT_EQ(LuckyboxRootLayer::boxPicture(box, "left"), "");  // not downloaded
    // A name from the table that is more than a file name names nothing.
    for (const char* name : {"../secret", "Event/luckybox_1", "/tmp/x", "", ".."}) {
        box.imageurl = name;
        EXPECT_EQ(LuckyboxRootLayer::boxPicture(box, "top"), "") << name;
    }
    eng::FileUtils::shared().setWritablePath(previous);
}

}  // namespace
