// The framework's own rows: the "not available yet" screen, every widget and popup, and the lists.
#include <memory>
#include <string>
#include <vector>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/lists/XBasePagerArrows.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "Common/lists/XBaseScrollLayerExt.h"
#include "Common/lists/XBaseTableView.h"
#include "Common/scenes/NotAvailableLayer.h"
#include "Tour.h"
#include "engine/Layer.h"
#include "engine/render/Sprite.h"

namespace {

using tour::Row;

// The number counts from 0 while the label counts from 1 against a fixed "of 3", so the row that
// builds these pages has to make exactly three.
eng::RefPtr<eng::Layer> pagerPage(int number) {
    eng::RefPtr<eng::Layer> page = eng::Layer::create();
    ui::addSprite(*page, "Common/common_popup_shadow.png", {.at = {400, 240}});
    for (int hero = 0; hero < 4; ++hero) {
        // Four faces a page drawn from six pictures: page 0 shows 1 to 4, page 1 shows 5, 6, 1, 2
        // and page 2 shows 3 to 6. The remainder keeps the file number between 1 and 6.
        const int face = (number * 4 + hero) % 6 + 1;
        // Centres at 265, 355, 445 and 535 stand evenly about the middle of the page, x 400.
        ui::addSprite(*page, "Common/item_bg.png", {.at = {265.0f + 90 * hero, 230}});
        ui::addSprite(*page, "Hero/hero_face_" + std::to_string(face) + ".png", {.at = {265.0f + 90 * hero, 230}});
    }
    ui::addLabel(*page, "Page " + std::to_string(number + 1) + " of 3", {.at = {400, 290}, .size = 16});
    return page;
}

// Twelve rows of a hero list, recycled as the table view asks.
class HeroRows : public XBaseTableViewDataSource {
  public:
    // As wide as the table made in list_table_view and a quarter of its height of 336, so four
    // whole rows fit at a time.
    eng::Size cellSizeForTable(XBaseTableView*) override { return {360 * ex_fScale, 84 * ex_fScale}; }
    eng::RefPtr<XBaseTableViewCell> tableCellAtIndex(XBaseTableView* table, unsigned idx) override {
        // Null when the table has no used cell to give back; only then is a new one made.
        eng::RefPtr<XBaseTableViewCell> cell = table->dequeueCell();
        if (!cell) {
            cell = XBaseTableViewCell::create();
        }
        // A reused cell still carries the pictures and label of the row it showed before, and the
        // new ones would pile up on them.
        cell->removeAllChildren();
        cell->setContentSize(cellSizeForTable(table));
        // A cell's content is in window pixels: local places are scaled by hand.
        const float s = ex_fScale;
        // Half of the 84 row height, which centres the icon between the row's edges.
        const eng::Vec2 icon{45 * s, 42 * s};
        ui::addSprite(*cell, "Common/item_bg.png", {.at = icon, .scale = s, .local = true});
        ui::addSprite(*cell, "Hero/hero_face_" + std::to_string(idx % 6 + 1) + ".png",
                      {.at = icon, .scale = s, .local = true});
        ui::addLabel(*cell, "Hero " + std::to_string(idx + 1) + "  Lv. " + std::to_string(10 + idx),
                     {.at = {100 * s, 42 * s}, .size = 18 * s, .anchor = ui::kLeft, .local = true});
        return cell;
    }
    // Twelve rows of 84 make 1008 against a view of 336, so most of the list lies outside the
    // view.
    unsigned numberOfCellsInTableView(XBaseTableView*) override { return 12; }
};

std::vector<Row> listRows() {
    return {
        {"list_pager",
         [](pictures::Stage& stage) {
             std::vector<eng::RefPtr<eng::Layer>> pages;
             for (int page = 0; page < 3; ++page) {
                 pages.push_back(pagerPage(page));
             }
             // 500 by 200 about the screen's middle, so a page's four faces, at x 265 to 535, fall
             // inside it.
             const eng::Rect clip{{getWindowX(150), getWindowY(340)}, {500 * ex_fScale, 200 * ex_fScale}};
             eng::RefPtr<XBaseScrollLayerClip> pager = XBaseScrollLayerClip::nodeWithLayers(std::move(pages), 0, clip);
             stage.root.addChild(pager);
             // The arrows are tied to a pager that must already exist. They stand at x 110 and
             // 690, outside the clip's 150 to 650.
             stage.root.addChild(XBasePagerArrows::create(*pager, nullptr,
                                                          {.left = {110, 240},
                                                           .right = {690, 240},
                                                           .label = {400, 370},
                                                           .plate = "Etc/vip_ruby_count_back.png"}));
             // Pages count from 0, so this is the one labelled "Page 2 of 3", with a neighbour on
             // either side.
             pager->moveToPage(1);
             stage.run(0.6);
         }},
        {"list_free_scroll",
         [](pictures::Stage& stage) {
             eng::RefPtr<XBaseScrollLayerExt> view =
                 XBaseScrollLayerExt::scrollNode({{0, 0}, {600 * ex_fScale, 100 * ex_fScale}});
             // Twice the view's width and just its height, so there is only sideways room to
             // scroll.
             view->setContentLayerSize({1200 * ex_fScale, 100 * ex_fScale});
             view->setLockVertical(true);
             view->setScrollIndicatorEnable(false);
             for (int i = 0; i < 12; ++i) {
                 // Centres run from 50 to 1150. The offset of -150 set below puts item 1 on the
                 // view's left edge and item 7 on its right, each cut in half.
                 const float x = (50 + 100 * i) * ex_fScale;
                 auto frame = eng::Sprite::create("Common/item_bg.png");
                 if (frame) {
                     frame->setPosition({x, 50 * ex_fScale});
                     frame->setScale(ex_fScale);
                     view->addContentChild(frame);
                 }
                 auto face = eng::Sprite::create("Hero/hero_face_" + std::to_string(i % 6 + 1) + ".png");
                 if (face) {
                     face->setPosition({x, 50 * ex_fScale});
                     face->setScale(ex_fScale);
                     view->addContentChild(face);
                 }
             }
             // As the owners place it: by its top-left corner, the anchor honoured.
             view->setIgnoreAnchorPointForPosition(false);
             // From its top-left corner at 100, 190 the 600 by 100 view reaches to 700, 290, which
             // centres it on the screen.
             view->setAnchorPoint(ui::kTopLeft);
             view->setPosition(getWindowPoint({100, 190}));
             stage.root.addChild(view);
             // A strip locked to its row: the content's top-left corner stays at the view's top (y = height).
             view->setContentOffset({-150 * ex_fScale, 100 * ex_fScale}, true);
             stage.run(0.6);
         }},
        {"list_table_view",
         [](pictures::Stage& stage) {
             // The table gets a bare pointer to this data source, so something else has to own it
             // for as long as the table may ask for cells.
             auto rows = std::make_shared<HeroRows>();
             ui::addSprite(stage.root, "Common/common_popup_back3.png", {.at = {400, 240}});
             eng::RefPtr<XBaseTableView> table = XBaseTableView::create(rows.get(), {360 * ex_fScale, 336 * ex_fScale});
             table->setPosition(getWindowPoint({220, 408}));
             table->setVerticalFillOrder(0);  // hero 1 at the top, as the hero lists show it
             stage.root.addChild(table);
             table->reloadData();
             stage.run(0.3);
             // Hands a share of the ownership to the stage; otherwise the data source would die
             // with this function while the table still points at it.
             stage.keep.push_back(rows);
         }},
    };
}

std::vector<Row> frameworkRows() {
    std::vector<Row> rows{
        // Every destination whose area is not built yet opens this one screen.
        {"not_available",
         [](pictures::Stage& stage) {
             eng::Director::instance().replaceScene(NotAvailableLayer::scene(Scene::Shop));
             stage.run(0.5);
         }},
    };
    // Widgets and popups come from the shared set-up lists, so a set-up added there gets its row
    // here under its own name.
    for (const pictures::SetUp& setUp : pictures::widgetSetUps()) {
        rows.push_back({setUp.name, setUp.build});
    }
    for (const pictures::SetUp& setUp : pictures::popupSetUps()) {
        rows.push_back({setUp.name, setUp.build});
    }
    // The reference is not const because each row is moved out of the temporary vector, which
    // lives until the loop ends.
    for (Row& row : listRows()) {
        rows.push_back(std::move(row));
    }
    return rows;
}

// Built during static initialisation, so collecting the rows must not need a running scene. The
// work on a stage sits in the row functions, which wait until they are given one.
const tour::Rows framework(frameworkRows());

}  // namespace
