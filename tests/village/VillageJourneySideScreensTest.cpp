// Journeys through the village's side windows, with the real client and a real local server: the gold box
// of the day, the options with the logout, and the blessing. Each ends by logging in again and finding
// the player the server kept. (The file sorts beside the village journeys, so that the journeys of the
// program run one after another.)
#include "JourneyFixture.h"
#include "data/tables/CommerceTables.h"
#include "village/DailyPurchasePopup.h"
#include "village/VillageSidePopups.h"

namespace village::test {
namespace {

class SideScreenJourney : public VillageJourneyFixture {
  protected:
    // The village again, once the fade from the one before has run.
    VillageRootLayer* reenterVillage() {
        enterVillage();
        client().advance(1);
        return client().waitForScreen<VillageRootLayer>();
    }
    // Taps the gold box icon and waits for its window.
    GoldBoxPopup& openGoldBox(VillageRootLayer& village) {
        tapNode(*village.topIcons().icon(VillageTopIcons::GoldBox));
        GoldBoxPopup& popup = village.sidePopups().goldBox();
        EXPECT_TRUE(client().waitUntil([&] { return popup.isOpen(); }, 2, "the gold box window"));
        client().advance(0.3);
        return popup;
    }
    // Taps the window's button and lets the chest and the rising gold run out.
    void pressButton(const std::string& label) {
        EXPECT_TRUE(client().tapLabel(label)) << client().describeScreen();
        client().advance(3);
    }
};

TEST_F(SideScreenJourney, BuyGoldBoxesUntilRubiesOrTheAllowanceRunOut) {
    start("veteran");
    editPlayer([](server::PlayerRecord& player) {
        server::setInt(player.userInfo(), "rb", 35);
        server::setInt(player.userInfo(), "dcbc", 0);
    });
    logIn();
    VillageRootLayer* village = enterVillage();
    ASSERT_NE(village, nullptr);
    client().advance(1);
    const std::int64_t gold = ex_pUserGameInfo->ui.gd;
    const int perDay = ex_pTemplateData->find<VipInfoTemplate>(ex_pUserGameInfo->ui.vde)->dailychestbuycnt;
    const int chestGold = ex_pTemplateData->find<LevelInfoTemplate>(ex_pUserGameInfo->ui.mhlv)->chestgold;
    ASSERT_GE(perDay, 3);

    // 10 and 20 rubies; the third box costs 30 and only 5 are left.
    GoldBoxPopup& popup = openGoldBox(*village);
    pressButton("Open");
    pressButton("Open");
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 5);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + 2 * chestGold);
    ASSERT_TRUE(client().tapLabel("Open"));
    client().advance(0.5);
    EXPECT_FALSE(popup.isOpen());
    EXPECT_EQ(village->topIcons().badgeLabel(VillageTopIcons::GoldBox)->string(), std::to_string(perDay - 2));
    EXPECT_EQ(village->messageKind(), VillageRootLayer::MessageKind::None);
    EXPECT_TRUE(village->messages().isOpen());
    EXPECT_EQ(ex_pUserGameInfo->ui.dcbc, 2);
    client().pressBack();
    client().advance(1);

    // What the client shows is what the server kept.
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 5);
    EXPECT_EQ(ex_pUserGameInfo->ui.dcbc, 2);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + 2 * chestGold);

    // With rubies enough, the boxes of the day run out; then the button leads to the ruby shop.
    editPlayer([](server::PlayerRecord& player) { server::setInt(player.userInfo(), "rb", 5000); });
    logIn();
    village = reenterVillage();
    ASSERT_NE(village, nullptr);
    openGoldBox(*village);
    for (int box = 2; box < perDay; ++box) {
        pressButton("Open");
    }
    EXPECT_EQ(ex_pUserGameInfo->ui.dcbc, perDay);
    pressButton("Ruby Shop");
    EXPECT_TRUE(client().waitUntil(
        [] {
            const XBaseLayer* screen = runningRootLayer<XBaseLayer>();
            return screen && screen->sceneNo() == Scene::RubyCharge;
        },
        5, "the ruby shop"));

    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.dcbc, perDay);
    int spent = 0;
    for (int box = 2; box < perDay; ++box) {
        spent += 10 * (box + 1);
    }
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 5000 - spent);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + perDay * std::int64_t{chestGold});
}

}  // namespace
}  // namespace village::test
