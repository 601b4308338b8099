/*
 * Sells the guild market's goods for medals, with ruby added when they are bought twice over. One
 * index runs through the screen: it is the goods' place in goods_ and cells_, its button tag less
 * kFirstCellTag, and the value of selected_. Selecting a cell refills the detail and lets
 * refreshBuyButton choose between buy buttons, level note and lock countdown. A purchase runs from
 * askPurchase to purchaseConfirmed, which checks again, books it locally, redraws and only then
 * posts the request.
 */
#include "guild/GuildShopRootLayer.h"

#include <algorithm>

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/lists/XBaseScrollLayerExt.h"
#include "Common/popups/PopupLayout.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "data/rules/Currency.h"
#include "data/rules/Deliveries.h"
#include "data/rules/GuildMarket.h"
#include "data/rules/Inventory.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/commands/UserEventNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

constexpr int kColumns = 3;
constexpr float kCellLeft = 228;
constexpr float kCellTop = 169;
// Steps run from left edge to left edge, so icons 60 wide leave gaps of 47 across, and the step of
// 97 below leaves 37 down.
constexpr float kCellStepX = 107;
constexpr float kCellStepY = 97;
// The pages' clip: three columns of cells and their margin.
constexpr eng::Rect kGridClip{{218, 159}, {330, 300}};
constexpr float kGridMargin = 50;
constexpr eng::Vec2 kDetailAt{571, 167};
constexpr eng::Size kDetailSize{220, 236};
constexpr float kBigIconCell = 60;
// Item pictures and frames are 80 units; the grid draws them smaller, so that the bottom row ends above the
// page plate at y 437.
constexpr float kItemPicture = 80;
constexpr float kIconWidth = 60;
// 60 / 80 gives 0.75. Frames and amount pictures use the same factor, so an amount picture of 60
// is drawn 45 wide.
constexpr float kIconScale = kIconWidth / kItemPicture;
// A shade under the goods' name and description, which would otherwise stand on the sky and the sand.
constexpr eng::Vec2 kDetailShadeAt{561, 122};
constexpr eng::Size kDetailShadeSize{232, 300};
constexpr eng::Vec2 kSpentAt{340, 200};
constexpr int kMedalIcon = 4;
constexpr int kRubyIcon = 5;

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}
const xTemplateData& store() {
    return *ex_pTemplateData;
}

// The cell of "Common/common_icon_big.png" that pictures an amount kind; -1 for none.
int amountIconCell(int32_t kind) {
    // The number counts cells of kBigIconCell from the strip's left, so cell 5 starts at 300.
    // Goods that end at -1 get no button in buildPage and therefore cannot be selected.
    switch (kind) {
        case rules::kGiftEnergy:
        case rules::kGiftBonusEnergy:
            return 2;
        case rules::kGiftRuby:
            return 5;
        case rules::kGiftGold:
            return 7;
        case rules::kGiftArmyPoints:
            return 9;
        case rules::kGiftDia:
            return 6;
        case rules::kGiftHonour:
            return 4;
        default:
            return -1;
    }
}

// The word of an amount kind.
const char* kindWord(int32_t kind) {
    // Covers the same kinds as amountIconCell. A kind added to only one of the two would have a
    // picture without a name, or a name without a cell to touch.
    switch (kind) {
        case rules::kGiftEnergy:
        case rules::kGiftBonusEnergy:
            return "common_149";
        case rules::kGiftRuby:
            return "common_057";
        case rules::kGiftGold:
            return "common_037";
        case rules::kGiftArmyPoints:
            return "common_024";
        case rules::kGiftDia:
            return "common_053";
        case rules::kGiftHonour:
            return "common_067";
        default:
            return nullptr;
    }
}

// Null for goods that are an amount and not an item. Callers use that to choose between the item's
// own texts and pictures and those of the amount kind.
const ItemTemplate* goodsItem(const GuildMarketGoodsTemplate& goods) {
    return goods.gifttype == rules::kGiftItem ? store().find<ItemTemplate>(goods.giftprimaryno) : nullptr;
}

// The lock's time as the detail words it: minutes under an hour, else hours, with minutes when there are any.
std::string lockText(const TextDictionary& texts, int32_t seconds) {
    // Whole minutes only, the seconds left over being dropped: 5400 gives 1 hour 30 minutes, 7200
    // gives 2 hours alone, and 1859 gives 30 minutes.
    const int32_t hours = seconds / 3600;
    const int32_t minutes = seconds % 3600 / 60;
    if (hours == 0) {
        return support::formatText(texts.text("guildshopscene_008"), minutes);
    }
    if (minutes == 0) {
        return support::formatText(texts.text("guildshopscene_007"), hours);
    }
    return support::formatText(texts.text("guildshopscene_006"), hours, minutes);
}

}  // namespace

eng::RefPtr<eng::Scene> GuildShopRootLayer::scene(const scenes::GuildShop&) {
    eng::RefPtr<GuildShopRootLayer> layer = eng::makeRef<GuildShopRootLayer>();
    return layer->initLoadData() ? sceneWith(layer) : nullptr;
}

GuildShopRootLayer::GuildShopRootLayer() {
    // Given as a condition and not as a switch, so the gate follows the message by itself and no
    // code has to reopen it when the message closes.
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen(); });
}

GuildShopRootLayer::~GuildShopRootLayer() = default;

// The order matters: the goods and page count come first because the grid is built from them, and
// the first cell is selected last because that writes into the detail, the buttons and the mark.
bool GuildShopRootLayer::initLoadData() {
    if (!init(Scene::GuildShop)) {
        return false;
    }
    goods_ = rules::guildMarketGoods(store());
    pages_ = rules::guildMarketPageCount(goods_.size());
    addSprite("Building/shop_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addSprite("Guild/guild_shop_mark.png", {.at = {400, 55}, .z = 2});
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .z = 10, .tag = kHelpTag});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = 10, .tag = kCloseTag});
    // The NPC: the right half of its button picture, which is not touched.
    if (eng::Sprite* npc =
            addSprite("Guild/guild_shop_npc_button.png", {.at = {7, 120}, .anchor = ui::kTopLeft, .z = 3})) {
        const eng::Size size = npc->contentSize();
        npc->setTextureRect({{size.width / 2, 0}, {size.width / 2, size.height}});
        const eng::Vec2 centre = getDesignPoint(getSpriteCenterPos(npc));
        addLabel(text("guildshopscene_000"), {.at = {centre.x, centre.y + 40}, .size = 16, .box = {140, 40}, .z = 4});
    }
    buildGrid();
    buildDetail();
    buildBuyButtons();
    // Both are made once, hidden, and reused by showSpent for each purchase.
    medalSpent_ = XBaseTakeIconLabelLayer::create(nullptr, kMedalIcon, -1);
    rubySpent_ = XBaseTakeIconLabelLayer::create(nullptr, kRubyIcon, -1);
    for (const eng::RefPtr<XBaseTakeIconLabelLayer>& spent : {medalSpent_, rubySpent_}) {
        if (spent) {
            spent->setVisible(false);
            addChild(spent, 40);
        }
    }
    addSprite("Common/popup_input_window.png", {.at = {335, 437}, .z = 6});
    pageLabel_ = addLabel("", {.at = {335, 437}, .size = 15, .z = 7});
    refreshPageLabel();
    // Keeps the opening selection from playing the click sound. marketIconButtonTouched clears the
    // flag once a selection has gone through.
    silent_ = true;
    marketIconButtonTouched(0);
    return true;
}

void GuildShopRootLayer::buildGrid() {
    // Sized before the pages are built because buildPage writes by index. Goods without a picture
    // keep a null entry.
    cells_.assign(goods_.size(), nullptr);
    for (int page = 0; page < pages_; ++page) {
        pageLayers_.push_back(buildPage(page));
    }
    // The pager is given the scene's width less this step, so that pages lie one clip width apart
    // and not one screen apart.
    const float step = ui::windowLength(kGridClip.size.width);
    pager_ = XBaseScrollLayerClip::nodeWithLayers(
        pageLayers_, static_cast<int>(static_cast<float>(ex_nSceneWidth) - step), ui::windowRect(kGridClip));
    pager_->setMarginOffset(ui::windowLength(kGridMargin));
    pager_->setDelegate(this);
    pager_->setShowPagesIndicator(false);
    // A drag must cover a tenth of the scene's width to turn the page, which is 80 on a scene 800
    // wide.
    pager_->setMinimumTouchLengthToChangePage(static_cast<float>(ex_nSceneWidth) / 10.0f);
    addChild(pager_, 5);
    // Created without a parent: marketIconButtonTouched attaches it to the page of the selected
    // cell, so that it scrolls along with that page.
    mark_ = eng::Sprite::create("Hero/hero_icon_select.png");
    if (mark_) {
        mark_->setAnchorPoint(ui::kTopLeft);
        const float width = mark_->contentSize().width;
        // Makes the mark 70 wide, ten more than an icon, which pairs with the shift of five up and
        // left in marketIconButtonTouched. A picture without width keeps factor 1, which avoids
        // dividing by zero.
        mark_->setScale(ui::nodeScale(width > 0 ? (kIconWidth + 10) / width : 1.0f));
        mark_->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::FadeTo::create(0.5, 100), eng::FadeTo::create(0.5, 255)})));
    }
}

// Makes one page's layer and records its buttons in cells_. The loop stops at the end of goods_,
// so the last page may be only partly filled.
eng::RefPtr<eng::Layer> GuildShopRootLayer::buildPage(int page) {
    eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    for (int slot = 0; slot < rules::kGuildMarketCellsPerPage; ++slot) {
        const int index = page * rules::kGuildMarketCellsPerPage + slot;
        if (index >= static_cast<int>(goods_.size())) {
            break;
        }
        const GuildMarketGoodsTemplate& goods = *goods_[static_cast<size_t>(index)];
        // Cells fill row by row. Slot 4 falls in column 1 of row 1, so it stands at x 228 + 107 =
        // 335 and y 169 + 97 = 266.
        const eng::Vec2 at{kCellLeft + kCellStepX * static_cast<float>(slot % kColumns),
                           kCellTop + kCellStepY * static_cast<float>(slot / kColumns)};
        // The button belongs to the page's layer so that it moves with the page. Its own sound is
        // empty because marketIconButtonTouched plays one, and only when the touch really selects
        // something.
        const ButtonPlace place{.at = at,
                                .anchor = ui::kTopLeft,
                                .z = 6,
                                .tag = kFirstCellTag + index,
                                .scale = kIconScale,
                                .looks = 1,
                                .sound = "",
                                .parent = layer.get()};
        const auto touched = [this](int tag) { marketIconButtonTouched(tag - kFirstCellTag); };
        ButtonSet::Button* cell = nullptr;
        if (const ItemTemplate* item = goodsItem(goods)) {
            // Only consumables and emblem scrolls have a picture here.
            const int32_t category = item->itemno / 10000;
            // The category is the item number's ten-thousands: 20015 gives 2 and 41003 gives 4. An
            // item of another category leaves the cell null, so it shows nothing and takes no
            // touch.
            if (category == 2 || category == 4) {
                cell = buttons_.add(item->imgpath, place, touched);
            }
        } else if (const int icon = amountIconCell(goods.gifttype); icon >= 0) {
            eng::RefPtr<eng::Sprite> picture = eng::Sprite::create(
                "Common/common_icon_big.png",
                eng::Rect{{static_cast<float>(icon) * kBigIconCell, 0}, {kBigIconCell, kBigIconCell}});
            if (picture) {
                // An amount's picture sits in an item's frame.
                ui::addSprite(*layer, "Common/item_bg.png",
                              {.at = {at.x + kIconWidth / 2, at.y + kIconWidth / 2}, .z = 5, .scale = kIconScale});
                // Centres the smaller picture in the frame: (80 - 60) / 2 * 0.75 is 7.5, and 7.5 +
                // 45 + 7.5 makes up the frame's 60.
                const float inset = (kItemPicture - kBigIconCell) / 2 * kIconScale;
                ui::place(*layer, picture,
                          {.at = {at.x + inset, at.y + inset}, .anchor = ui::kTopLeft, .z = 6, .scale = kIconScale});
                // The picture already placed becomes the button itself. It gets the same tag and
                // handler as an item's cell, so selection does not tell the two apart.
                cell = buttons_.add(picture, nullptr, place.tag, touched, "");
            }
        }
        cells_[static_cast<size_t>(index)] = cell;
    }
    return layer;
}

void GuildShopRootLayer::buildDetail() {
    popups::addBackdrop(*this, kDetailShadeAt, ui::kTopLeft, kDetailShadeSize.width / 100,
                        kDetailShadeSize.height / 100);
    name_ = addLabel("", {.at = {660, 137}, .size = 17, .box = {230, 22}, .z = 3});
    detail_ = XBaseScrollLayerExt::textWindow(kDetailAt, kDetailSize);
    addChild(detail_, 3);
    // The blocks are made once and refilled for each selection. Their box has a fixed width and no
    // height, since setScrollLayerExtData measures the height after setting the text.
    for (eng::Label*& block : blocks_) {
        // The window's content is laid out in window pixels.
        block = ui::addLabel(*detail_->contentLayer(), "",
                             ui::contentStyle({.at = {0, 0},
                                               .size = 16,
                                               .anchor = ui::kTopLeft,
                                               .box = {kDetailSize.width, 0},
                                               .align = eng::TextAlignment::Left}));
    }
}

void GuildShopRootLayer::buildBuyButtons() {
    struct Buy {
        int tag;
        float x;
        const char* caption;
    };
    constexpr Buy kButtons[] = {
        {kBuyTag, 592, "common_038"}, {kBuyOnceTag, 527, "common_038"}, {kBuyDoubleTag, 657, "guildshopscene_001"}};
    // buyCaptions_ is filled by position, so the order of kButtons must stay that of kTags in
    // refreshBuyButton; otherwise a caption would show with the wrong button.
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const Buy& buy = kButtons[i];
        // kBuyTag and kBuyOnceTag both buy once. They differ in place only, as the second shares
        // the row with the double button.
        ButtonSet::Button* button = buttons_.add(
            "Common/common_button.png", {.at = {buy.x, 378}, .anchor = ui::kTopLeft, .z = 10, .tag = buy.tag},
            [this](int tag) { tag == kBuyDoubleTag ? buy2DoubleButtonTouched() : buy1ButtonTouched(); });
        if (button != nullptr) {
            buyCaptions_[i] = popups::addButtonLabel(*this, *button->sprite(), 16, text(buy.caption), 11);
        }
    }
    // The level note and the lock's count-down stand where the single buy button does.
    levelNote_ = addLabel("", {.at = {656, 399}, .size = 15, .box = {220, 40}, .color = {240, 200, 0}, .z = 10});
    lockTime_ = XBaseTimeLabel::create(this, {656, 399}, 0, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kHourMinSec);
    if (lockTime_) {
        lockTime_->setTimeLabelFontSize(17);
        // Stands still until refreshBuyButton finds a locked goods and resetTimeLabel gives it an
        // end time.
        lockTime_->stopTimeUpdate();
        addChild(lockTime_, 10);
    }
}

// Counts from 0, and is 0 as well while there is no pager.
int GuildShopRootLayer::currentPage() const {
    return pager_ ? static_cast<int>(pager_->getCurrentScreen()) : 0;
}

// Null for an index out of range as well as for goods that got no button, so one test in
// marketIconButtonTouched covers both.
eng::Sprite* GuildShopRootLayer::cellSprite(int index) const {
    if (index < 0 || index >= static_cast<int>(cells_.size()) || cells_[static_cast<size_t>(index)] == nullptr) {
        return nullptr;
    }
    return cells_[static_cast<size_t>(index)]->sprite();
}

// Null while selected_ points at no goods; the buying methods and refreshBuyButton then stop
// early.
const GuildMarketGoodsTemplate* GuildShopRootLayer::selectedGoods() const {
    return selected_ >= 0 && selected_ < static_cast<int>(goods_.size()) ? goods_[static_cast<size_t>(selected_)]
                                                                         : nullptr;
}

// Empty for an item that is not found and for a kind that has no word.
std::string GuildShopRootLayer::goodsName(const GuildMarketGoodsTemplate& goods) const {
    if (goods.gifttype == rules::kGiftItem) {
        const ItemTemplate* item = goodsItem(goods);
        return item != nullptr ? item->name : std::string();
    }
    const char* word = kindWord(goods.gifttype);
    return word != nullptr ? text(word) : std::string();
}

void GuildShopRootLayer::marketIconButtonTouched(int index) {
    eng::Sprite* cell = cellSprite(index);
    // A cell counts only on the page now shown, so a touch that reaches a cell of a neighbouring
    // page changes nothing.
    if (cell == nullptr || index / rules::kGuildMarketCellsPerPage != currentPage()) {
        return;
    }
    if (mark_) {
        // A node can have one parent only, so the mark leaves its old page before it joins the new
        // one. The member mark_ keeps it alive in between.
        if (mark_->parent() != cell->parent()) {
            mark_->removeFromParent();
            cell->parent()->addChild(mark_, 11);
        }
        const eng::Vec2 corner = getDesignPoint(cell->position());
        nodes::placeAt(mark_.get(), {corner.x - 5, corner.y - 5});
    }
    // Set before refreshBuyButton, which reads the choice through selectedGoods. Scrolling does
    // not alter it, so the detail keeps showing the chosen goods while another page is in view.
    selected_ = index;
    setScrollLayerExtData(index);
    refreshBuyButton();
    if (!silent_) {
        setPlayEffect("item_click");
    }
    silent_ = false;
}

// The index must be a valid place in goods_, as nothing is tested here; callers pass one that
// cellSprite or selectedGoods has already checked. Goods this market does not sell end up with an
// empty name and empty blocks.
void GuildShopRootLayer::setScrollLayerExtData(int index) {
    const GuildMarketGoodsTemplate& goods = *goods_[static_cast<size_t>(index)];
    const ItemTemplate* item = goodsItem(goods);
    detailTexts_.clear();
    std::string name;
    if (rules::guildMarketSells(store(), goods)) {
        name = goodsName(goods);
        const int32_t amount = rules::guildMarketAmount(store(), goods, player().ui.mhlv);
        const int32_t itemType = item != nullptr ? item->itemtype : 0;
        static constexpr const char* kEmblemWords[] = {"common_192", "common_181", "common_065", "common_095"};
        // Types 41 to 44 map to entries 0 to 3 of kEmblemWords, so type 43 takes "common_065".
        // These show the highest emblem level in place of an amount.
        if (item != nullptr && itemType >= 41 && itemType <= 44) {
            detailTexts_.push_back(support::formatText(text(kEmblemWords[itemType - 41]), item->maxemblemlv));
        } else if (itemType == 20 || goods.gifttype == rules::kGiftRuby || goods.gifttype == rules::kGiftGold ||
                   goods.gifttype == rules::kGiftArmyPoints) {
            detailTexts_.push_back(support::formatText(text("common_033"), amount));
        } else if (item == nullptr) {
            // Amount kinds other than ruby, gold and army points, such as energy, take this
            // wording. Items outside type 20 and the emblems get no line here at all.
            detailTexts_.push_back(support::formatText(text("guildshopscene_010"), amount));
        }
        if (item != nullptr && itemType == 20) {
            detailTexts_.push_back(item->usebydescribe);
        }
        detailTexts_.push_back(lockText(*ex_pLanguageDic, goods.repurchasesec));
        // Quotes the medals held as well as the price, so the detail has to be refilled after a
        // purchase. An item of type 20 has the longest list, four texts: amount, description, lock
        // and price.
        detailTexts_.push_back(support::formatText(text("common_040"), goods.needmedal, player().ui.medal));
    }
    name_->setString(name);
    float total = 0;
    for (size_t k = 0; k < blocks_.size(); ++k) {
        // Blocks beyond the texts are emptied, or lines of the former goods would remain. The
        // height is read after the text is set and multiplied by the scale, because the content
        // size does not include it.
        blocks_[k]->setString(k < detailTexts_.size() ? detailTexts_[k] : std::string());
        total += blocks_[k]->contentSize().height * blocks_[k]->scaleY();
    }
    float top = detail_->showContentFromTop(total);
    // Stacks the blocks downwards, with y growing upwards. For heights of 20 and 40 and a returned
    // top of 60, the first block stands at 60 and the second at 40.
    for (eng::Label* block : blocks_) {
        block->setPosition({0, top});
        top -= block->contentSize().height * block->scaleY();
    }
}

// Hides everything first and then shows one state. The lock comes before the level, and the level
// before the question whether the goods are sold at all, so a locked goods shows its countdown
// even when the level is too low too.
void GuildShopRootLayer::refreshBuyButton() {
    for (const int tag : {kBuyTag, kBuyOnceTag, kBuyDoubleTag}) {
        nodes::show(buttons_.find(tag), false);
    }
    for (eng::Label* caption : buyCaptions_) {
        nodes::show(caption, false);
    }
    levelNote_->setVisible(false);
    if (lockTime_) {
        lockTime_->stopTimeUpdate();
        lockTime_->timeLabelVisible(false);
    }
    const GuildMarketGoodsTemplate* goods = selectedGoods();
    if (goods == nullptr) {
        return;
    }
    const int64_t now = time_error_adjustment();
    if (rules::guildMarketLocked(player(), *goods, now)) {
        // The lock's npt is the moment the label counts down to; when it is reached, endTimeup
        // comes back to this method and the buttons can return.
        resetTimeLabel(rules::guildMarketLock(player(), *goods)->npt);
        return;
    }
    // The level note shows for every goods, those that this market does not sell included; only their
    // buttons stay hidden.
    if (player().ui.mhlv < goods->needmainherolv) {
        levelNote_->setString(support::formatText(text("guildshopscene_002"), goods->needmainherolv));
        levelNote_->setVisible(true);
        return;
    }
    if (!rules::guildMarketSells(store(), *goods)) {
        return;
    }
    // One buy button, or buy once and twice over; a caption shows with its button.
    const bool twice = goods->doubled == 1;
    // In the order of kTags: goods with doubled at 1 give false, true, true, and others give true,
    // false, false.
    const std::array<bool, 3> shown{!twice, twice, twice};
    constexpr std::array<int, 3> kTags{kBuyTag, kBuyOnceTag, kBuyDoubleTag};
    for (size_t i = 0; i < kTags.size(); ++i) {
        nodes::show(buttons_.find(kTags[i]), shown[i]);
        nodes::show(buyCaptions_[i], shown[i]);
    }
}

// Makes the label visible again as well, since refreshBuyButton has just hidden and stopped it.
void GuildShopRootLayer::resetTimeLabel(int64_t until) {
    if (lockTime_) {
        lockTime_->timeLabelVisible(true);
        lockTime_->restartUntil(until);
    }
}

void GuildShopRootLayer::endTimeup(XBaseTimeLabel*) {
    // Judges the state anew instead of simply showing the buttons, as the level or the goods
    // itself may still rule them out.
    refreshBuyButton();
}

void GuildShopRootLayer::onEnterForeground() {
    // A lock may have run out while the application was in the background, so the state is worked
    // out again from the current time.
    refreshBuyButton();
}

void GuildShopRootLayer::refreshPageLabel() {
    // Pages count from 0 inside and from 1 on the label: the first of three reads "1/3".
    pageLabel_->setString(support::formatText("%d/%d", currentPage() + 1, pages_));
}

void GuildShopRootLayer::scrollLayerScrolledToPageNumber(XBaseScrollLayer*, unsigned) {
    refreshPageLabel();
}

void GuildShopRootLayer::buy1ButtonTouched() {
    if (IsTouchEnable()) {
        askPurchase(1);
    }
}

void GuildShopRootLayer::buy2DoubleButtonTouched() {
    if (IsTouchEnable()) {
        askPurchase(2);
    }
}

// Only the bag is checked before the question. Medals, ruby, lock and level are left to
// purchaseConfirmed, which looks at them when the player has agreed.
void GuildShopRootLayer::askPurchase(int32_t times) {
    const GuildMarketGoodsTemplate* goods = selectedGoods();
    if (goods == nullptr) {
        return;
    }
    setPlayEffect("basic_button");
    // Each purchase of an item needs a free slot, so with one slot left buying once goes on and
    // buying twice is refused. Amounts take no slot and skip the test.
    if (goods->gifttype == rules::kGiftItem && rules::freeBagSlots(player()) < times) {
        prompts::showBagFull(*this, "common_026", "common_000", {scenes::stackRecord(scenes::GuildShop{})},
                             {.fromScene = sceneNumber(Scene::Shop), .selectTag = 0});
        return;
    }
    const std::string name = goodsName(*goods);
    const int32_t amount = rules::guildMarketAmount(store(), *goods, player().ui.mhlv);
    // Buying twice doubles the amount but not the medals; the extra is paid in ruby. With an
    // amount of 50 the second question offers 100 for the same needmedal plus dobuleneedruby.
    const std::string question = times == 1
                                     ? support::formatText(text("guildshopscene_003"), name, amount, goods->needmedal)
                                     : support::formatText(text("guildshopscene_004"), name, 2 * amount,
                                                           goods->needmedal, goods->dobuleneedruby);
    messages().show({.text = question, .button = text("common_038")}, [this, times](Messages::Answer answer) {
        if (answer == Messages::Answer::Confirmed) {
            purchaseConfirmed(times);
        }
    });
}

// Reads the goods and the time again, because both the lock and the player's means may have
// changed while the question was open. Short medals or ruby get a message of their own with the
// missing number.
void GuildShopRootLayer::purchaseConfirmed(int32_t times) {
    const GuildMarketGoodsTemplate* goods = selectedGoods();
    if (goods == nullptr) {
        return;
    }
    const int64_t now = time_error_adjustment();
    const rules::GuildMarketCheck check = rules::checkGuildMarketPurchase(player(), store(), *goods, times, now);
    if (check.refusal == rules::GuildMarketRefusal::Medals) {
        messages().show(
            {.text = support::formatText(text("guildshopscene_005"), check.shortfall), .button = text("common_000")});
        return;
    }
    if (check.refusal == rules::GuildMarketRefusal::Ruby) {
        prompts::showRubyShortage(*this, check.shortfall);
        return;
    }
    if (check.refusal != rules::GuildMarketRefusal::None) {
        // The lock, the level or the bag changed under the question: nothing is bought.
        refreshBuyButton();
        return;
    }
    showSpent(goods->needmedal, times == 2 ? goods->dobuleneedruby : 0);
    // Books the purchase on the device before the server answers. It must come before the request,
    // which carries the returned ownItemNo, and before the redraw, which shows the medals left and
    // the state of the lock.
    const int32_t ownItemNo = rules::buyGuildMarketGoods(player(), store(), *goods, times, now);
    setScrollLayerExtData(selected_);
    refreshBuyButton();
    // count is the amount of a single purchase even when buying twice: for 100 pieces in two lots
    // of 50 the request says 50 with doubled at 1.
    postOptimistic(
        kBuyRequestTag,
        UserEventNetwork{}.getRequestBuyGuildMarketItem(
            {.order = goods->order,
             .giftType = goods->gifttype,
             .primaryNo = goods->giftprimaryno,
             .count = rules::guildMarketAmount(store(), *goods, player().ui.mhlv),
             .ownItemNo = ownItemNo,
             .doubled = times == 2 ? 1 : 0}),
        [](const HttpResponsePacket& answer) { UserEventNetwork{}.resposeDataPacketProcess(answer.json()); });
}

// Ruby appears only when some was spent, 40 below the medals so that the two do not overlap. The
// sound plays once for both.
void GuildShopRootLayer::showSpent(int32_t medals, int32_t ruby) {
    const auto start = [](XBaseTakeIconLabelLayer* spent, int32_t amount, eng::Vec2 at) {
        if (spent == nullptr) {
            return;
        }
        spent->setIconPosition(getWindowPoint(at));
        spent->setLabel(support::formatText("/%d", amount));
        spent->setVisible(true);
        spent->startAnimation();
    };
    start(medalSpent_.get(), medals, kSpentAt);
    if (ruby > 0) {
        start(rubySpent_.get(), ruby, {kSpentAt.x, kSpentAt.y + 40});
    }
    setPlayEffect("gold_up_down");
}

void GuildShopRootLayer::helpButtonTouched(int) {
    if (!IsTouchEnable() || help_.isOpen()) {
        return;
    }
    // The pages are locked while the help is open, and the callback given to open releases them. A
    // second touch is turned away above, so the lock is not taken twice.
    pager_->setScrollLock(true);
    help_.open(sceneNumber(Scene::GuildShop), [this] { pager_->setScrollLock(false); });
}

void GuildShopRootLayer::closeButtonTouched(int) {
    if (IsTouchEnable()) {
        sceneReplace();
    }
}
