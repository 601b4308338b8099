/*
 * Runs the shop screen, where a paged market grid and the black market's rows share one
 * information panel, one buy button and one purchase path. A touch on a cell stores the choice in
 * selected_ and fills the panel; the buy button opens a question, and popupAnswered sends a
 * confirmed answer on to the purchase or the exchange. What selected_ means depends on mode_, a
 * grid index in the market and a row number in the black market, so the two have to change
 * together. A market purchase or an exchange works on the player's data first and then posts its
 * request. Screen, tutorial and mode state are built in that order, each relying on the one
 * before.
 */
#include "building/shop/ShopRootLayer.h"

#include <algorithm>

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/XBaseSceneManager.h"
#include "Common/popups/PopupLayout.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/widgets/XBaseNpcCutIn.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/protocol/MarketCommands.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "network/commands/ItemNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

constexpr int kColumns = 3;
constexpr int kRows = 3;
// Cells are placed by their top left corner. The last column starts at 198 + 2 * 107 = 412, and an
// icon 80 wide ends at 492, inside the clip's right edge at 188 + 330 = 518.
constexpr float kCellLeft = 198;
constexpr float kCellTop = 139;
constexpr float kCellStepX = 107;
constexpr float kCellStepY = 97;
// The pages' clip (design units): the three columns of cells and a margin.
constexpr eng::Rect kGridClip{{188, 129}, {330, 300}};
constexpr eng::Vec2 kDetailAt{571, 167};
constexpr eng::Size kDetailSize{220, 236};
constexpr float kDetailTextSize = 16;
constexpr eng::Color3B kPurchaseColor{240, 200, 0};
// The exchange cell's picture: the dia, the seventh of the sixteen cells.
constexpr int kDiaIconCell = 6;
constexpr float kBigIconCell = 60;
constexpr eng::Vec2 kNumberEffectAt{340, 200};
// Picture numbers for the number effect; the currency that was paid decides which one is shown.
constexpr int kEffectGold = 7;
constexpr int kEffectRuby = 5;
constexpr int kEffectDia = 6;
constexpr float kIconWidth = 80;

// Neither this pointer nor the one behind store() is checked, so both globals have to be set
// before the screen is created.
xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}
const xTemplateData& store() {
    return *ex_pTemplateData;
}

// The current tutorial step waits on that anchor.
bool tutorialWaitsOn(std::string_view anchor) {
    // No current step means that no tutorial is waiting, which counts as false for each anchor.
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    return step != nullptr && step->eventcode == anchor;
}

// The selection mark frames an icon of that width with 5 units to spare on each side.
eng::RefPtr<eng::Sprite> blinkingMark(float iconWidth) {
    eng::RefPtr<eng::Sprite> mark = eng::Sprite::create("Hero/hero_icon_select.png");
    if (mark) {
        mark->setAnchorPoint(ui::kTopLeft);
        const float width = mark->contentSize().width;
        // The mark is scaled by its own picture: for an icon of 80, a picture 180 wide gets (80 +
        // 10) / 180 = 0.5. A picture without width keeps the factor 1 rather than dividing by
        // zero.
        mark->setScale(ui::nodeScale(width > 0 ? (iconWidth + 10) / width : 1.0f));
        mark->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::FadeTo::create(0.5, 100), eng::FadeTo::create(0.5, 255)})));
    }
    return mark;
}

}  // namespace

// Returns null when loading fails, so the caller has to be ready for a missing scene.
eng::RefPtr<eng::Scene> ShopRootLayer::scene(const scenes::Shop& args) {
    eng::RefPtr<ShopRootLayer> layer = eng::makeRef<ShopRootLayer>();
    return layer->initLoadData(args) ? sceneWith(layer) : nullptr;
}

ShopRootLayer::ShopRootLayer() {
    // The gates are conditions over live state, not switches set by hand. ready_ drops in
    // buyButtonTouched and comes back in popupAnswered, which keeps the Answer gate closed while a
    // purchase question is open.
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen(); });
    // The goods, or the black market's offers, are not in yet.
    gates_.closeWhile(InputGate::Answer, [this] { return !ready_ || loading_; });
}

ShopRootLayer::~ShopRootLayer() = default;

bool ShopRootLayer::initLoadData(const scenes::Shop& args) {
    if (!init(Scene::Shop)) {
        return false;
    }
    // An offer list without its end time could not be shown: a server failure, not an empty list.
    answers().setPolicy({.requiredKeys = {{kListTag, "bmrt"}}});
    // Kept whole because askPurchase passes preselect1 and preselect2 on when the player is sent
    // to the bag and has to find the way back.
    args_ = args;
    mode_ = args.pageKind == 1 ? Mode::BlackMarket : Mode::Market;
    // Setting up the screen selects a cell through the same handlers as a touch; this flag keeps
    // that selection from sounding like a click.
    silent_ = true;
    // A set flag asks for the introductions, so they count as done when it is not set.
    marketIntroDone_ = !args.flag;
    blackIntroDone_ = !args.flag;
    // The goods and the page count have to be known before buildScreen, since buildGrid sizes its
    // cells and pages by them.
    goods_ = rules::marketGoodsList(store(), player().ui.ofn);
    pages_ = rules::marketPageCount(goods_.size());
    // The tab carries an item number here. The search starts at 1 because the first cell is the
    // exchange, which has no goods row; a number that matches no row leaves preselectIndex_ as it
    // was.
    if (args.tab > 0) {
        for (size_t index = 1; index < goods_.size(); ++index) {
            const MarketGoodsTemplate* row = store().find<MarketGoodsTemplate>(goods_[index]);
            if (row != nullptr && row->itemno == args.tab) {
                preselectIndex_ = static_cast<int>(index);
                break;
            }
        }
    }
    buildScreen();
    if (mode_ == Mode::BlackMarket && !blackIntroDone_) {
        // With the introduction the list is asked for at once; without it the first row's selection asks.
        requestBlackMarketSaleList(0);
    }
    buildTutorial();
    if (mode_ == Mode::BlackMarket) {
        // mode_ goes back to the market first, so that opening on the black market takes the same
        // path as touching its tab while the market is showing.
        mode_ = Mode::Market;
        blackMarketButtonTouched(kBlackMarketTabTag);
    } else {
        setShopState();
    }
    silent_ = false;
    addBackKeyCloser([this] { return introShowing_; });
    // The pages stand still in the black market, behind anything that has the player's attention and while
    // the tutorial waits on a cell or the buy button.
    schedule("shop.locks", [this](float) {
        // Worked out anew on each tick, so code that opens a message or starts a request need not
        // lock and release the pages itself.
        pager_->setScrollLock(mode_ != Mode::Market || !IsTouchEnable() || introShowing_ ||
                              tutorialWaitsOn("SHOP_ITEM_CLICK") || tutorialWaitsOn("SHOP_BUY_BUTTON"));
    });
    return true;
}

// ---------------------------------------------------------------- building

void ShopRootLayer::buildScreen() {
    addSprite("Building/shop_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    goodsBack_ = addSprite("Building/shop_goods_back.png", {.at = {180, 124}, .anchor = ui::kTopLeft, .z = 1});
    addSprite("Building/shop_info_back.png", {.at = {563, 120}, .anchor = ui::kTopLeft, .z = 1});
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .z = 10, .tag = kHelpTag});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = 10, .tag = kCloseTag});
    buildTabs();
    if (ButtonSet::Button* buy = buttons_.add("Common/common_button.png",
                                              {.at = {592, 378}, .anchor = ui::kTopLeft, .z = 10, .tag = kBuyTag},
                                              [this](int tag) { buyButtonTouched(tag); })) {
        buyCaption_ = popups::addButtonLabel(*this, *buy->sprite(), 16, text("common_038"), 11);
    }
    buildDetail();
    buildGrid();
    buildBlackMarket();
    statusFrame_ = XBaseCharacterInfo::create(this, 0);
    if (statusFrame_) {
        addChild(statusFrame_, kStatusFrameZ);
    }
    // One hidden effect node serves all payments; onNumberEffect gives it its picture, place and
    // text before each run.
    numberEffect_ = XBaseTakeIconLabelLayer::create(nullptr, kEffectGold, -1);
    if (numberEffect_) {
        numberEffect_->setVisible(false);
        addChild(numberEffect_, 40);
    }
}

void ShopRootLayer::buildTabs() {
    // Both tabs go through this helper; the handler is a template parameter because each tab
    // passes a lambda of its own type.
    const auto tab = [this](const char* image, eng::Vec2 at, int tag, const char* caption, auto handler) {
        // The button gets no sound of its own, as marketButtonTouched plays one only after it has
        // accepted the touch.
        ButtonSet::Button* button = buttons_.add(
            image, {.at = at, .anchor = ui::kTopLeft, .z = 6, .tag = tag, .looks = 3, .sound = ""}, handler);
        if (button != nullptr) {
            // Which tab looks pressed follows the mode, not the finger: setMarketState selects one
            // tab and deselects the other.
            button->setOwnerShowsPressed(true);
            // The caption under the tab's picture.
            const eng::Vec2 centre = getDesignPoint(getSpriteCenterPos(button->sprite()));
            addLabel(text(caption), {.at = {centre.x, centre.y + 48}, .size = 16, .box = {120, 20}, .z = 7});
        }
        return button;
    };
    tab("Building/shop_market_button.png", {7, 120}, kMarketTabTag, "shopscene_000",
        [this](int tag) { marketButtonTouched(tag); });
    ButtonSet::Button* black = tab("Building/shop_blackmarket_button.png", {7, 279}, kBlackMarketTabTag,
                                   "shopscene_001", [this](int tag) { blackMarketButtonTouched(tag); });
    if (black != nullptr) {
        // The badge sits 30 right of and 40 above the tab's centre while the offers have run out.
        const eng::Vec2 centre = getDesignPoint(getSpriteCenterPos(black->sprite()));
        const eng::Vec2 at{centre.x + 30, centre.y - 40};
        badge_ = addSprite("Game/town_message_cnt_bg.png", {.at = at, .z = 8});
        badgeLabel_ = addLabel(text("common_023"), {.at = at, .size = 13, .z = 9});
    }
}

void ShopRootLayer::buildDetail() {
    title_ = addLabel("", {.at = {660, 137}, .size = 18, .box = {230, 22}, .z = 3});
    detailScroll_ = XBaseScrollLayerExt::textWindow(kDetailAt, kDetailSize);
    detailScroll_->setScrollDelegate(this);
    addChild(detailScroll_, 3);
    eng::LayerColor& content = *detailScroll_->contentLayer();
    // The labels all start at {0, 0} with a fixed width and no fixed height. setScrollLayerExtData
    // stacks them later, because their heights depend on the text they are given.
    for (eng::Label*& line : lines_) {
        // The scroll window's contents are laid out in window pixels.
        line = ui::addLabel(content, "",
                            ui::contentStyle({.at = {0, 0},
                                              .size = kDetailTextSize,
                                              .anchor = ui::kTopLeft,
                                              .box = {kDetailSize.width, 0},
                                              .align = eng::TextAlignment::Left}));
    }
}

void ShopRootLayer::buildGrid() {
    // There is a slot for each place on each page, so goods index and slot index are the same
    // number. Slots past the last goods, or without a usable item, stay null, and cellSprite
    // passes that on to its callers.
    cells_.assign(static_cast<size_t>(pages_ * rules::kMarketCellsPerPage), nullptr);
    for (int page = 0; page < pages_; ++page) {
        pageLayers_.push_back(buildPage(page));
    }
    // A page is only as wide as the clip, so the pager is given the rest of the scene's width as
    // an offset. With a scene of 800 and a clip of 330 window pixels, that would be 470.
    const float step = ui::windowLength(kGridClip.size.width);
    pager_ = XBaseScrollLayerClip::nodeWithLayers(
        pageLayers_, static_cast<int>(static_cast<float>(ex_nSceneWidth) - step), ui::windowRect(kGridClip));
    pager_->setMarginOffset(kGridClip.origin.x);
    pager_->setDelegate(this);
    pager_->setShowPagesIndicator(true);
    pager_->setPagesIndicatorPosition(getWindowPoint({kGridClip.origin.x + kGridClip.size.width / 2, 420}));
    pager_->setMinimumTouchLengthToChangePage(static_cast<float>(ex_nSceneWidth) / 10.0f);
    addChild(pager_, 5);
    pagePlate_ = addSprite("Common/popup_input_window.png", {.at = {335, 437}, .z = 6});
    pageLabel_ = addLabel("", {.at = {335, 437}, .size = 15, .z = 7});
    // The mark is kept here without a parent. The selection handlers hang it on the page of the
    // chosen cell, so that it scrolls along with the cell.
    gridMark_ = blinkingMark(kIconWidth);
}

eng::RefPtr<eng::Layer> ShopRootLayer::buildPage(int page) {
    eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // kMarketCellsPerPage has to equal kRows * kColumns, which is 9, or pages would repeat
            // or skip goods. Page 1, row 2, column 1 is then 9 + 6 + 1 = 16, and the cell's tag is
            // kFirstCellTag + 16.
            const int index = page * rules::kMarketCellsPerPage + row * kColumns + column;
            if (index >= static_cast<int>(goods_.size())) {
                continue;
            }
            const eng::Vec2 at{kCellLeft + kCellStepX * static_cast<float>(column),
                               kCellTop + kCellStepY * static_cast<float>(row)};
            // The page layer is the parent, so the cell moves with its page. The sound is left
            // empty because the touch handler decides whether a click is heard.
            const ButtonPlace place{.at = at,
                                    .anchor = ui::kTopLeft,
                                    .z = 6,
                                    .tag = kFirstCellTag + index,
                                    .looks = 1,
                                    .sound = "",
                                    .parent = layer.get()};
            ButtonSet::Button* cell = nullptr;
            if (index == rules::kExchangeCell) {
                // This picture is cut out of a strip, starting at x = 6 * 60 = 360, so the sprite
                // is made and placed here before the button set takes it over. It sits 10 units
                // further in than the other cells, which the mark's placing has to allow for.
                eng::RefPtr<eng::Sprite> dia =
                    eng::Sprite::create("Common/common_icon_big.png",
                                        eng::Rect{{kDiaIconCell * kBigIconCell, 0}, {kBigIconCell, kBigIconCell}});
                if (dia) {
                    ui::place(*layer, dia, {.at = {at.x + 10, at.y + 10}, .anchor = ui::kTopLeft, .z = 6});
                    cell = buttons_.add(
                        dia, nullptr, place.tag, [this](int tag) { marketDiamondButtonTouched(tag); }, "");
                }
            } else {
                const MarketGoodsTemplate* goods =
                    store().find<MarketGoodsTemplate>(goods_[static_cast<size_t>(index)]);
                const ItemTemplate* item = goods ? store().find<ItemTemplate>(goods->itemno) : nullptr;
                // Goods whose row or item is not found leave a gap; the cells after them keep
                // their places and indices.
                if (item != nullptr) {
                    cell = buttons_.add(item->imgpath, place, [this](int tag) { marketIconButtonTouched(tag); });
                }
            }
            cells_[static_cast<size_t>(index)] = cell;
        }
    }
    return layer;
}

void ShopRootLayer::buildBlackMarket() {
    blackMarketBack_ =
        addSprite("Building/shop_blackmarket_back.png", {.at = {148, 91}, .anchor = ui::kTopLeft, .z = 4});
    for (int row = 0; row < kBlackMarketRows; ++row) {
        // The marks stand at 186, 292 and 388. The gaps are uneven, 106 and then 96, so the
        // positions are written out rather than computed from a step.
        soldMarks_[static_cast<size_t>(row)] =
            addSprite("Building/shop_soldout_mark.png",
                      {.at = {row == 0 ? 186.0f : (row == 1 ? 292.0f : 388.0f), 176}, .anchor = ui::kTopLeft, .z = 8});
        nodes::show(soldMarks_[static_cast<size_t>(row)], false);
    }
    // Unlike the grid's mark, this one never changes its parent: the layer owns it from addChild
    // on, and rowMark_ is a plain pointer to it.
    if (eng::RefPtr<eng::Sprite> mark = blinkingMark(kIconWidth)) {
        addChild(mark, 9);
        rowMark_ = mark.get();
        rowMark_->setVisible(false);
    }
    if (ButtonSet::Button* refresh = buttons_.add(
            "Airships/pop_change_button.png", {.at = {394, 353}, .anchor = ui::kTopLeft, .z = 8, .tag = kRefreshTag},
            [this](int tag) { refreshButtonTouched(tag); })) {
        refresh->setVisible(false);
    }
    // No end time is known at this point, so the clock is stopped and blanked instead of showing a
    // countdown from zero.
    countdown_ =
        XBaseTimeLabel::create(this, {343, 385}, 0, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kHourMinSec);
    if (countdown_) {
        countdown_->stopTimeUpdate();
        countdown_->setTimeString("");
        addChild(countdown_, 8);
    }
}

void ShopRootLayer::buildTutorial() {
    // The anchors are the sprites of buttons that already exist, so this has to follow
    // buildScreen, and they are registered before initTutorialUI starts the tutorial.
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    if (ButtonSet::Button* black = buttons_.find(kBlackMarketTabTag)) {
        tutorial_->addTutorialObject("BLACKSHOP_NPC_CLICK", *black->sprite());
    }
    if (ButtonSet::Button* close = buttons_.find(kCloseTag)) {
        tutorial_->addTutorialObject("CLOSE_BUTTON", *close->sprite());
    }
    if (ButtonSet::Button* buy = buttons_.find(kBuyTag)) {
        tutorial_->addTutorialObject("SHOP_BUY_BUTTON", *buy->sprite());
    }
    // Index 0 is the exchange cell and never counts as a preselection. With 9 cells a page, index
    // 16 opens page 16 / 9 = 1. Setting selected_ here is enough, as setMarketState later shows
    // whatever is selected.
    if (preselectIndex_ > 0) {
        pager_->selectPage(static_cast<unsigned>(preselectIndex_ / rules::kMarketCellsPerPage));
        selected_ = preselectIndex_;
        if (eng::Sprite* cell = cellSprite(preselectIndex_)) {
            tutorial_->addTutorialObject("SHOP_ITEM_CLICK", *cell);
        }
    }
    tutorial_->initTutorialUI(this, nullptr, sceneNumber(Scene::Shop));
}

// Null stands for an index out of range as well as for an empty slot, so callers can pass an
// unchecked index but have to test the result.
eng::Sprite* ShopRootLayer::cellSprite(int index) const {
    if (index < 0 || index >= static_cast<int>(cells_.size()) || cells_[static_cast<size_t>(index)] == nullptr) {
        return nullptr;
    }
    return cells_[static_cast<size_t>(index)]->sprite();
}

int ShopRootLayer::currentPage() const {
    return pager_ ? static_cast<int>(pager_->getCurrentScreen()) : 0;
}

// ---------------------------------------------------------------- modes

void ShopRootLayer::setShopState() {
    // The old introduction goes first, which clears introShowing_. The mode's own setup may then
    // show a new one and set the flag again, so the tutorial's visibility is decided last.
    removeNpc();
    if (mode_ == Mode::Market) {
        setMarketState();
    } else {
        setBlackMarketState();
    }
    if (tutorial_) {
        tutorial_->setRotationVisible(!introShowing_);
    }
}

// Hides what belongs to the black market, shows the grid and then selects again. It also runs when
// an introduction is dismissed, so it has to give the same result when repeated.
void ShopRootLayer::setMarketState() {
    nodes::show(blackMarketBack_, false);
    for (int row = 0; row < kBlackMarketRows; ++row) {
        nodes::show(rowIcons_[static_cast<size_t>(row)], false);
        nodes::show(soldMarks_[static_cast<size_t>(row)], false);
    }
    nodes::show(rowMark_, false);
    nodes::show(buttons_.find(kRefreshTag), false);
    if (countdown_) {
        countdown_->setVisible(false);
    }
    if (ButtonSet::Button* tab = buttons_.find(kMarketTabTag)) {
        tab->setSelected(true);
    }
    ButtonSet::Button* black = buttons_.find(kBlackMarketTabTag);
    // The black market's tab shows only once the player's ofn has reached the table's value; an
    // equal value is enough.
    const bool blackOpen = player().ui.ofn >= store().functionOpen().blackmarket;
    nodes::show(black, blackOpen);
    if (black != nullptr) {
        black->setSelected(false);
    }
    // The badge needs both an open black market and a bmrt that lies before the adjusted server
    // time.
    const bool due = blackOpen && player().ui.bmrt < time_error_adjustment();
    nodes::show(badge_, due);
    if (badgeLabel_) {
        badgeLabel_->setVisible(due);
    }
    pager_->setVisible(true);
    nodes::show(goodsBack_, true);
    nodes::show(pagePlate_, true);
    pageLabel_->setVisible(true);
    // Marked as done as soon as it is shown, so coming back to this tab on the same screen does
    // not repeat it.
    if (!marketIntroDone_) {
        showNpc(1);
        marketIntroDone_ = true;
    }
    // The page on view stays, held within range: with 3 pages the result is 0 to 2. pages_ has to
    // be at least 1, because std::clamp needs a lower bound no greater than the upper.
    pager_->selectPage(static_cast<unsigned>(std::clamp(currentPage(), 0, pages_ - 1)));
    refreshPageLabel();
    nodes::show(buttons_.find(kBuyTag), true);
    buyCaption_->setString(text("common_038"));
    buyCaption_->setVisible(true);
    // Running the selection handler again refills the panel, which may still show something from
    // the black market, and puts the mark back on the cell.
    if (selected_ == rules::kExchangeCell) {
        marketDiamondButtonTouched(kFirstCellTag);
    } else {
        marketIconButtonTouched(kFirstCellTag + selected_);
    }
}

void ShopRootLayer::marketButtonTouched(int /*tag*/) {
    if (!IsTouchEnable() || mode_ == Mode::Market) {
        return;
    }
    setPlayEffect("basic_button");
    silent_ = true;
    // Until now selected_ could be a black market row, which would point at unrelated goods in the
    // grid, so it is reset before the market is shown.
    selected_ = rules::kExchangeCell;
    mode_ = Mode::Market;
    setShopState();
    silent_ = false;
}

void ShopRootLayer::refreshPageLabel() {
    // Pages count from 0 inside and from 1 on screen: the first of three reads "1/3".
    pageLabel_->setString(support::formatText("%d/%d", currentPage() + 1, pages_));
}

void ShopRootLayer::refreshStatusFrame() {
    if (statusFrame_) {
        statusFrame_->setLabelGold();
        statusFrame_->setLabelRuby();
        statusFrame_->setLabelDia();
    }
}

void ShopRootLayer::showNpc(int npcNo) {
    npc_ = eng::makeRef<XBaseNpcCutIn>();
    npc_->createNpcCutIn(npcNo, XBaseNpcCutIn::kChat, XBaseNpcCutIn::kCorner);
    addChild(npc_, kNpcZ);
    // From here on touches are swallowed, and the end of the next one calls setShopState, which
    // takes the figure away.
    introShowing_ = true;
}

// Harmless when no figure is up, which is the usual case as setShopState calls it each time.
void ShopRootLayer::removeNpc() {
    if (npc_) {
        npc_->removeFromParent();
        npc_ = nullptr;
    }
    introShowing_ = false;
}

// ---------------------------------------------------------------- selection and the information panel

void ShopRootLayer::marketIconButtonTouched(int tag) {
    const int index = tag - kFirstCellTag;
    // Read before anything below can send a tutorial event, so the check speaks of the step that
    // was current when the touch arrived.
    const bool waitsOnBuy = tutorialWaitsOn("SHOP_BUY_BUTTON");
    if (tag < kFirstCellTag) {
        gridMark_->setVisible(false);
        return;
    }
    // Null for an empty slot or an index past the grid; the earlier selection and its panel then
    // stay.
    eng::Sprite* cell = cellSprite(index);
    if (cell == nullptr) {
        return;
    }
    if (waitsOnBuy && index != selected_) {
        // The tutorial waits on the buy button: the mark stays on the chosen goods, which stay chosen.
        gridMark_->setVisible(true);
        return;
    }
    // The chosen cell may be on another page, and a node has only one parent. gridMark_ holds its
    // own reference, so the mark outlives the moment between leaving one page and joining the
    // next.
    if (gridMark_->parent() != cell->parent()) {
        gridMark_->removeFromParent();
        cell->parent()->addChild(gridMark_, 11);
    }
    const eng::Vec2 corner = getDesignPoint(cell->position());
    // The mark is 10 units wider than the icon, so it starts 5 units up and left: for the cell at
    // {198, 139} that is {193, 134}.
    nodes::placeAt(gridMark_.get(), {corner.x - 5, corner.y - 5});
    gridMark_->setVisible(true);
    if (index == rules::kExchangeCell) {
        marketDiamondButtonTouched(tag);
        return;
    }
    // Only the preselected cell was registered as this tutorial anchor, so no other cell may
    // complete the step.
    if (index == preselectIndex_) {
        tutorialEvent("SHOP_ITEM_CLICK");
    }
    selected_ = index;
    showGoods(index);
    if (!silent_) {
        setPlayEffect("item_click");
    }
    // Silence lasts for one selection only; the next touch is heard again.
    silent_ = false;
}

void ShopRootLayer::marketDiamondButtonTouched(int /*tag*/) {
    // While the tutorial waits on the buy button, goods already chosen must not be swapped for the
    // exchange.
    if (tutorialWaitsOn("SHOP_BUY_BUTTON") && selected_ != rules::kExchangeCell) {
        return;
    }
    selected_ = rules::kExchangeCell;
    // Without the exchange picture there is nothing to mark, but the selection and the panel are
    // still set.
    if (eng::Sprite* cell = cellSprite(rules::kExchangeCell)) {
        if (gridMark_->parent() != cell->parent()) {
            gridMark_->removeFromParent();
            cell->parent()->addChild(gridMark_, 11);
        }
        const eng::Vec2 corner = getDesignPoint(cell->position());
        // The exchange picture sits 10 units inside its cell, so 15 are taken off instead of 5:
        // 198 + 10 - 15 = 193, where the mark would stand for an ordinary cell.
        nodes::placeAt(gridMark_.get(), {corner.x - 15, corner.y - 15});
        gridMark_->setVisible(true);
    }
    // The text is built from the current balance, which is why requestBuyDiaForRuby calls this
    // handler again after a trade.
    setScrollLayerExtData(shopExchangeDetail(rules::diaTrade(store()), player().ui, *ex_pLanguageDic));
    if (!silent_) {
        setPlayEffect("item_click");
    }
    silent_ = false;
}

// Goods without a known item leave the panel as it is. The index must already be within goods_, as
// it is not checked here.
void ShopRootLayer::showGoods(int index) {
    const MarketGoodsTemplate* goods = store().find<MarketGoodsTemplate>(goods_[static_cast<size_t>(index)]);
    const ItemTemplate* item = goods ? store().find<ItemTemplate>(goods->itemno) : nullptr;
    if (item != nullptr) {
        setScrollLayerExtData(shopItemDetail(*item, 1, rules::MarketKind::Market, player().ui, *ex_pLanguageDic));
    }
}

void ShopRootLayer::setScrollLayerExtData(const ShopDetail& detail) {
    // Kept so that showPurchaseMessage can later find the price line of what is on display.
    detail_ = detail;
    title_->setString(detail.title);
    // The heights are added up first, because the scroll window needs the total before it can say
    // where the top lies.
    float total = 0;
    for (size_t k = 0; k < lines_.size(); ++k) {
        lines_[k]->setString(detail.lines[k]);
        // Takes back the colour that showPurchaseMessage may have left on the price line.
        lines_[k]->setColor(eng::Color3B::kWhite);
        total += lines_[k]->contentSize().height * lines_[k]->scaleY();
    }
    float top = detailScroll_->showContentFromTop(total) - ui::windowLength(2);
    for (eng::Label* line : lines_) {
        line->setPosition({0, top});
        top -= line->contentSize().height * line->scaleY();
    }
}

// ---------------------------------------------------------------- purchases

const ItemTemplate* ShopRootLayer::selectedItem(int32_t* count) const {
    *count = 1;
    if (mode_ == Mode::Market) {
        // The exchange cell is not an item, so it yields null just like an index past the goods.
        if (selected_ <= rules::kExchangeCell || selected_ >= static_cast<int>(goods_.size())) {
            return nullptr;
        }
        const MarketGoodsTemplate* goods = store().find<MarketGoodsTemplate>(goods_[static_cast<size_t>(selected_)]);
        return goods ? store().find<ItemTemplate>(goods->itemno) : nullptr;
    }
    // In the black market selected_ is a row number, and the row itself says how many pieces are
    // sold together.
    if (selected_ < 0 || selected_ >= static_cast<int>(rows_.size())) {
        return nullptr;
    }
    *count = rows_[static_cast<size_t>(selected_)].cnt;
    return store().find<ItemTemplate>(rows_[static_cast<size_t>(selected_)].in);
}

void ShopRootLayer::buyButtonTouched(int /*tag*/) {
    if (!IsTouchEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    // Input closes before the question opens, so a second touch cannot start another purchase.
    // Each way out has to set ready_ again: askPurchase when there is no item, popupAnswered in
    // the other cases.
    ready_ = false;
    // The exchange has no item behind it, so it would end in askPurchase without a question; it
    // asks with its own text here.
    if (mode_ == Mode::Market && selected_ == rules::kExchangeCell) {
        const rules::DiaTrade trade = rules::diaTrade(store());
        onViewPopup(PopupKind::Exchange, support::formatText(text("shopscene_002"), trade.ruby, trade.dia),
                    text("common_038"));
        return;
    }
    askPurchase();
}

// Makes sure there is something to sell and room for it before asking about the price. refused
// also comes here when the bag proves full, to get the same prompt.
void ShopRootLayer::askPurchase() {
    int32_t count = 1;
    const ItemTemplate* item = selectedItem(&count);
    if (item == nullptr) {
        // No message opens on this path, so no answer would ever come to open the input again.
        ready_ = true;
        return;
    }
    if (rules::freeBagSlots(player()) <= 0) {
        popupKind_ = PopupKind::BagFull;
        const Scene number = mode_ == Mode::Market ? Scene::Shop : Scene::BlackMarket;
        // The record for the way back: pageKind returns to the same market, flag false leaves out
        // the introduction, and tab 0 preselects nothing.
        const scenes::Shop back{.fromScene = sceneNumber(number),
                                .pageKind = mode_ == Mode::Market ? 0 : 1,
                                .preselect1 = args_.preselect1,
                                .preselect2 = args_.preselect2,
                                .flag = false,
                                .tab = 0};
        prompts::showBagFull(*this, "common_026", "common_000", {scenes::stackRecord(back, number)},
                             {.fromScene = sceneNumber(number), .selectTag = 0},
                             [this](Messages::Answer answer) { popupAnswered(PopupKind::BagFull, answer); });
        return;
    }
    const rules::MarketKind kind = mode_ == Mode::Market ? rules::MarketKind::Market : rules::MarketKind::BlackMarket;
    const std::optional<rules::Price> price = rules::marketPrice(*item, count, kind);
    std::string message;
    if (price) {
        static constexpr std::array<const char*, 3> kMarketKeys{"shopscene_003", "shopscene_004", "shopscene_005"};
        static constexpr std::array<const char*, 3> kBlackKeys{"shopscene_006", "shopscene_007", "shopscene_008"};
        // The currencies count from 1 and the key tables from 0, so currency 2 takes the entry at
        // index 1. A new currency needs an entry in both tables.
        const auto currency = static_cast<size_t>(price->currency) - 1;
        message = kind == rules::MarketKind::Market
                      ? support::formatText(text(kMarketKeys[currency]), item->name, price->amount)
                      : support::formatText(text(kBlackKeys[currency]), item->name, count, price->amount);
    }
    onViewPopup(PopupKind::Confirm, message, text("common_038"));
}

// Looks up item and price anew instead of carrying them over from the question, then tests in
// order for a missing price, a lack of money and a type that cannot be added, all before the
// purchase itself starts.
void ShopRootLayer::purchaseConfirmed() {
    int32_t count = 1;
    const ItemTemplate* item = selectedItem(&count);
    if (item == nullptr) {
        return;
    }
    const rules::MarketKind kind = mode_ == Mode::Market ? rules::MarketKind::Market : rules::MarketKind::BlackMarket;
    const std::optional<rules::Price> price = rules::marketPrice(*item, count, kind);
    if (!price) {
        return;
    }
    if (const std::optional<rules::Shortage> lack = rules::shortage(player(), *price)) {
        const PopupKind lackKind = lack->currency == rules::Currency::Gold   ? PopupKind::GoldLack
                                   : lack->currency == rules::Currency::Ruby ? PopupKind::RubyLack
                                                                             : PopupKind::DiaLack;
        // The shortage prompt does not go through onViewPopup, so its kind is recorded here by
        // hand.
        popupKind_ = lackKind;
        prompts::showShortage(*this, *lack, {},
                              [this, lackKind](Messages::Answer answer) { popupAnswered(lackKind, answer); });
        return;
    }
    if (!rules::marketAdds(*item, kind)) {
        // A type the market cannot add is refused before anything is taken.
        onViewPopup(PopupKind::Bought, text("common_039"), text("common_000"));
        return;
    }
    if (mode_ == Mode::Market) {
        onShopItemPurchase(*item);
    } else {
        // The row index needs no check of its own, since selectedItem returned an item only for a
        // selected_ within rows_.
        onBlackMarketItemPurchase(*item, rows_[static_cast<size_t>(selected_)]);
    }
}

void ShopRootLayer::onShopItemPurchase(const ItemTemplate& item) {
    // The rules have the last word, even though purchaseConfirmed has looked at price and type
    // before. On a refusal nothing is announced or posted.
    const rules::MarketPurchase bought = rules::buyMarketItem(player(), store(), item.itemno);
    if (bought.refused) {
        refused(bought);
        return;
    }
    popupKind_ = PopupKind::Bought;
    const int icon = bought.price.currency == rules::Currency::Gold   ? kEffectGold
                     : bought.price.currency == rules::Currency::Ruby ? kEffectRuby
                                                                      : kEffectDia;
    onNumberEffect(bought.price.amount, icon);
    tutorialEvent("SHOP_BUY_BUTTON");
    // Comes after the purchase, so the price line and the status frame show the new balance.
    showPurchaseMessage(bought);
    // Set before the request goes out and cleared in onHttpRequestCompleted, so that an answer
    // finds it set however soon it arrives.
    purchasePending_ = true;
    post(kPurchaseTag, ItemNetwork{}.getRequestShopItemPurchase(bought.added.on, bought.added.in, 1));
}

void ShopRootLayer::refused(const rules::MarketPurchase& bought) {
    if (bought.refused == rules::MarketRefusal::BagFull) {
        // askPurchase finds the full bag itself and shows the prompt that leads there.
        askPurchase();
    } else if (bought.refused == rules::MarketRefusal::Short && bought.lack) {
        prompts::showShortage(*this, *bought.lack);
    } else {
        // Bought serves as a plain notice here: popupAnswered does nothing further for that kind.
        onViewPopup(PopupKind::Bought, text("common_039"), text("common_000"));
    }
}

void ShopRootLayer::showPurchaseMessage(const rules::MarketPurchase& bought) {
    // Only this one line changes; the others keep their text and place. priceLine is 2 or 3,
    // depending on the layout that filled the panel.
    eng::Label* line = lines_[static_cast<size_t>(detail_.priceLine)];
    line->setString(shopPriceText(bought.price, player().ui, *ex_pLanguageDic));
    line->setColor(kPurchaseColor);
    refreshStatusFrame();
}

void ShopRootLayer::onNumberEffect(int64_t amount, int iconType) {
    if (!numberEffect_) {
        // The effect is decoration, so a purchase goes through without it.
        return;
    }
    numberEffect_->setIconType(iconType);
    numberEffect_->setIconPosition(getWindowPoint(kNumberEffectAt));
    numberEffect_->setLabel(support::formatText("/%d", amount));
    numberEffect_->setVisible(true);
    numberEffect_->startAnimation();
    setPlayEffect("gold_up_down");
}

void ShopRootLayer::requestBuyDiaForRuby() {
    const rules::DiaTrade trade = rules::diaTrade(store());
    // A false result means too little ruby, and nothing is posted. The prompt is given the
    // difference only: a price of 100 with 70 in hand asks for 30.
    if (!rules::tradeRubyForDia(player(), store())) {
        popupKind_ = PopupKind::RubyLack;
        prompts::showRubyShortage(*this, trade.ruby - player().ui.rb,
                                  [this](Messages::Answer answer) { popupAnswered(PopupKind::RubyLack, answer); });
        return;
    }
    refreshStatusFrame();
    postOptimistic(kTradeTag, AccountsAndUserDataNetwork{}.getRequestBuyDiaForRuby(trade.ruby, trade.dia));
    onNumberEffect(trade.ruby, kEffectRuby);
    // Fills the exchange panel again so that it shows the balance after the trade; the handler
    // ignores the tag.
    marketDiamondButtonTouched(kFirstCellTag);
}

// ---------------------------------------------------------------- messages

void ShopRootLayer::onViewPopup(PopupKind kind, const std::string& message, const std::string& buttonLabel) {
    popupKind_ = kind;
    // The kind is captured by value, so the answer is matched to the message it belongs to,
    // whatever popupKind_ holds by then.
    messages().show({.text = message, .button = buttonLabel},
                    [this, kind](Messages::Answer answer) { popupAnswered(kind, answer); });
}

void ShopRootLayer::popupAnswered(PopupKind kind, Messages::Answer answer) {
    // Both are reset before the switch because its branches may open another message and set
    // popupKind_ again; a reset afterwards would wipe that out.
    popupKind_ = PopupKind::None;
    ready_ = true;
    // Any other answer just closes the message and leaves the selection as it was.
    if (answer != Messages::Answer::Confirmed) {
        return;
    }
    tutorialEvent("SHOP_BUY_BUTTON");
    switch (kind) {
        case PopupKind::Confirm:
            purchaseConfirmed();
            break;
        case PopupKind::Exchange:
            requestBuyDiaForRuby();
            break;
        case PopupKind::PaidRefresh:
            refreshConfirmed();
            break;
        // The prompts themselves lead to the bag, the ruby shop, the market or the friends.
        case PopupKind::BagFull:
        case PopupKind::Bought:
        case PopupKind::DiaLack:
        case PopupKind::RubyLack:
        case PopupKind::GoldLack:
        case PopupKind::None:
            break;
    }
}

void ShopRootLayer::tutorialEvent(std::string_view name) {
    // Selection and purchase code may report events without asking whether a tutorial object
    // exists.
    if (tutorial_) {
        tutorial_->tutorialEventProcess(name);
    }
}

// ---------------------------------------------------------------- touches, answers, leaving

bool ShopRootLayer::onTouchBegan(const eng::Touch& touch) {
    if (introShowing_) {
        return true;  // taken: its end removes the introduction
    }
    // The touch is claimed but not passed on, so a closed gate keeps it from the buttons.
    if (!IsTouchEnable()) {
        return true;
    }
    return XBaseLayer::onTouchBegan(touch);
}

void ShopRootLayer::onTouchEnded(const eng::Touch& touch) {
    if (introShowing_) {
        // Removes the introduction and sets the current mode up again, which also lets the
        // tutorial's pointer reappear.
        setShopState();
        return;
    }
    XBaseLayer::onTouchEnded(touch);
}

void ShopRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        if (ok.request().tag == kPurchaseTag) {
            // The goods and the balance were already updated when the purchase was posted, so a
            // good answer only ends the waiting.
            purchasePending_ = false;
        } else if (ok.request().tag == kListTag) {
            ItemNetwork network;
            // The answer has to be processed into the stored data first, as the list is applied
            // without being handed any of it.
            network.resposeDataPacketProcess(ok.json());
            applyBlackMarketList();
        }
    });
}

void ShopRootLayer::characterInfoTouched(eng::Node* /*frame*/, int tag) {
    if (!IsTouchEnable() || introShowing_) {
        return;
    }
    statusFrameTouched(tag);
}

void ShopRootLayer::scrollLayerScrollingStarted(XBaseScrollLayer*) {
    // A drag that starts on a button is a scroll, not a press, so the pressed button is let go
    // before the finger lifts. The status frame keeps its own charge button, which has to be
    // released separately.
    buttons_.touchCancelled({});
    if (statusFrame_) {
        statusFrame_->buttonTouchEnd(XBaseCharacterInfo::kChargeTag);
    }
}

void ShopRootLayer::scrollLayerScrolledToPageNumber(XBaseScrollLayer*, unsigned) {
    // The label depends on the pager's current page, so it is rewritten whenever a page change
    // ends.
    refreshPageLabel();
}

void ShopRootLayer::helpButtonTouched(int tag) {
    // The introduction is not among the gates set up in the constructor, so it is tested on its
    // own here, as it is for the close button and the status frame.
    if (IsTouchEnable() && !introShowing_) {
        XBaseLayer::helpButtonTouched(tag);
    }
}

void ShopRootLayer::closeButtonTouched(int /*tag*/) {
    if (!IsTouchEnable() || introShowing_) {
        return;
    }
    // Reported before the scene is replaced, while the tutorial object still belongs to a running
    // screen.
    tutorialEvent("CLOSE_BUTTON");
    sceneReplace();
}

void ShopRootLayer::onEnterForeground() {
    if (statusFrame_) {
        statusFrame_->resetLabelEnergyRechangeTimeDelay(0.1f);
    }
}
