// The market on its own with the request queue held: while the tutorial waits on the buy button, the goods
// it pointed at stay chosen and marked whatever else is tapped, and the pages stand still.
#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/SceneTable.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "WidgetFixture.h"
#include "building/BuildingScenes.h"
#include "building/shop/ShopRootLayer.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/WorldTables.h"
#include "engine/render/Sprite.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/RunningRootLayer.h"

namespace {

class BuildingShopScreen : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        building::registerScenes();
        client().setHeld(true);
    }
    void TearDown() override {
        ex_pTemplateData->tutorialGroup = 0;
        client().releaseAllRequestQueue();
        client().setHeld(false);
        WidgetTest::TearDown();
    }
    static XBaseHttpClientFile& client() { return *XBaseHttpClientFile::sharedHttpClientFile(); }
    // Goods row `index` sells one piece of equipment for gold.
    static void goods(int index, int itemNo) {
        ItemTemplate item;
        item.itemno = itemNo;
        item.name = "Blade";
        item.itemtype = 11;
        item.imgpath = "Item/item_icon_none.png";
        item.buytype = 1;
        item.buyprice = 100;
        putRow(itemNo, item);
        MarketGoodsTemplate row;
        row.itemno = itemNo;
        putRow(index, row);
    }
};

TEST_F(BuildingShopScreen, WhileTheTutorialWaitsOnBuyTheChosenGoodsStayChosen) {
    for (int index = 0; index < 4; ++index) {
        goods(index, 10001 + index);
    }
    TutorialTemplate step;
    step.tutorialgroupno = 1;
    step.order = 0;
    step.sceneno = 34;
    step.eventcode = "SHOP_BUY_BUTTON";
    step.scale = 1.0f;
    putRow(1, 0, step);
    ex_pTemplateData->tutorialGroup = 1;
    XBaseTutorialUI::setCurrentStep(0);
    // The village opens the market on the item its quest names: goods row 1, the list's third entry.
    director().replaceScene(scenes::build(scenes::Shop{.fromScene = 6, .tab = 10002}));
    run(0.5);
    ShopRootLayer* shop = runningRootLayer<ShopRootLayer>();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->selected(), 2);
    const eng::Vec2 marked = shop->gridMark()->position();
    for (const int other : {1, 3, 4}) {
        shop->marketIconButtonTouched(ShopRootLayer::kFirstCellTag + other);
        EXPECT_EQ(shop->selected(), 2) << other;
        EXPECT_EQ(shop->gridMark()->position(), marked) << other;
        EXPECT_TRUE(shop->gridMark()->isVisible());
    }
    shop->marketDiamondButtonTouched(ShopRootLayer::kFirstCellTag);
    EXPECT_EQ(shop->selected(), 2);
    EXPECT_EQ(shop->detail().title, "Blade");
    run(0.1);
    EXPECT_TRUE(shop->pager()->isScrollLocked());
    // Once the tutorial has moved on, a tap chooses again.
    ex_pTemplateData->tutorialGroup = 0;
    shop->marketIconButtonTouched(ShopRootLayer::kFirstCellTag + 3);
    EXPECT_EQ(shop->selected(), 3);
    EXPECT_NE(shop->gridMark()->position(), marked);
}

}  // namespace
