// The market screen's second mode: the black market's three offers, their purchase, the list's count-down
// and the paid refresh.
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "building/shop/ShopRootLayer.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/commands/ItemNetwork.h"
#include "support/TextFormat.h"

namespace {

// Offers run left to right on one line: row 0 sits at x 210, row 1 at 210 + 96 = 306 and row 2 at
// 402, all at y 202.
constexpr float kRowLeft = 210;
constexpr float kRowStep = 96;
constexpr float kRowY = 202;

// Reads the global record without a null check, so it must be set before any method here runs; the
// same goes for the template store below.
xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}
const xTemplateData& store() {
    return *ex_pTemplateData;
}

}  // namespace

// Null is a normal answer: it covers a row outside the range and a row for which
// initBlackMarketSellItemList made no button, so callers test the result.
eng::Sprite* ShopRootLayer::rowSprite(int row) const {
    if (row < 0 || row >= kBlackMarketRows || rowIcons_[static_cast<size_t>(row)] == nullptr) {
        return nullptr;
    }
    return rowIcons_[static_cast<size_t>(row)]->sprite();
}

// With silent_ set, the switch can be driven from code: the touch lock is passed over and no sound
// plays.
void ShopRootLayer::blackMarketButtonTouched(int /*tag*/) {
    if (!IsTouchEnable() && !silent_) {
        return;
    }
    if (!silent_) {
        setPlayEffect("basic_button");
    }
    // Only a switch from the market restarts the selection at the first offer; touching the tab
    // again in black market mode keeps the chosen row.
    if (mode_ == Mode::Market) {
        selected_ = 0;
    }
    // The mode changes before the list is built, because refreshShown and
    // initBlackMarketSellItemList both test it to decide what is visible.
    mode_ = Mode::BlackMarket;
    if (!blackIntroDone_ || rows_.empty()) {
        // A list that has not been read in this session, or whose end has passed, is asked for; the one the
        // record still holds is shown as it stands.
        if (ex_pBlackMarketResultList->bmrt < time_error_adjustment()) {
            // A request already under way is left to finish; applyBlackMarketList clears the flag
            // when the answer is taken in.
            if (!loading_) {
                requestBlackMarketSaleList(0);
            }
        } else {
            rows_ = rules::blackMarketRows(*ex_pBlackMarketResultList);
            loading_ = false;
            initBlackMarketSellItemList();
            initRefreshTimer();
        }
    }
    setShopState();
}

void ShopRootLayer::setBlackMarketState() {
    tutorialEvent("BLACKSHOP_NPC_CLICK");
    if (ButtonSet::Button* tab = buttons_.find(kBlackMarketTabTag)) {
        tab->setSelected(true);
    }
    if (ButtonSet::Button* tab = buttons_.find(kMarketTabTag)) {
        tab->setSelected(false);
    }
    nodes::show(badge_, false);
    if (badgeLabel_) {
        badgeLabel_->setVisible(false);
    }
    pager_->setVisible(false);
    pager_->setScrollLock(true);
    nodes::show(goodsBack_, false);
    nodes::show(pagePlate_, false);
    pageLabel_->setVisible(false);
    if (gridMark_) {
        gridMark_->setVisible(false);
    }
    // The first pass shows only the character, hides the offers and returns early. Since the flag
    // is set here, the next call goes on to show the list.
    if (!blackIntroDone_) {
        showNpc(2);
        blackIntroDone_ = true;
        for (int row = 0; row < kBlackMarketRows; ++row) {
            nodes::show(rowIcons_[static_cast<size_t>(row)], false);
            nodes::show(soldMarks_[static_cast<size_t>(row)], false);
        }
        nodes::show(rowMark_, false);
        return;
    }
    nodes::show(blackMarketBack_, true);
    for (int row = 0; row < kBlackMarketRows; ++row) {
        // Testing shown first also guards the rows_ lookup below: with two offers, row 2 is hidden
        // without reading past the end.
        const bool shown = row < static_cast<int>(rows_.size());
        nodes::show(rowIcons_[static_cast<size_t>(row)], shown);
        nodes::show(soldMarks_[static_cast<size_t>(row)], shown && rows_[static_cast<size_t>(row)].sold);
    }
    if (countdown_) {
        countdown_->setVisible(true);
    }
    nodes::show(buttons_.find(kRefreshTag), refreshShown());
    // Selecting through the touch handler refreshes the mark, buy button and detail text together.
    // The previous silent_ value is put back rather than false, since the caller may itself be
    // running silently.
    const bool wasSilent = silent_;
    silent_ = true;
    blackMarketIconButtonTouched(kFirstRowTag + selected_);
    silent_ = wasSilent;
}

// The paid refresh is offered only while at least one whole unit of time remains, so the button is
// already hidden when the remainder is 0.
bool ShopRootLayer::refreshShown() const {
    const int64_t left = int64_t{player().ui.bmrt} - time_error_adjustment();
    return mode_ == Mode::BlackMarket && left >= 1 && rules::blackMarketRefreshAllowed(store(), player().ui.vde);
}

// Passing 0 reads the list, while refreshConfirmed passes 1 after payment. The selection returns
// to the first row because the coming list may hold other offers, and loading_ stays set until
// applyBlackMarketList runs.
void ShopRootLayer::requestBlackMarketSaleList(int refresh) {
    selected_ = 0;
    if (messages_.isOpen()) {
        messages_.displace();
    }
    loading_ = true;
    setBusy(true);
    post(kListTag, ItemNetwork{}.getRequesBlackMarketItemSaleList(refresh));
}

void ShopRootLayer::applyBlackMarketList() {
    // The end time is copied to the player's record first, as both the count-down and refreshShown
    // read it from there.
    player().ui.bmrt = ex_pBlackMarketResultList->bmrt;
    initRefreshTimer();
    rows_ = rules::blackMarketRows(*ex_pBlackMarketResultList);
    loading_ = false;
    setBusy(false);
    initBlackMarketSellItemList();
    // In the market mode or during the introduction the new list is only stored, and its icons are
    // built hidden.
    if (mode_ == Mode::BlackMarket && !introShowing_) {
        setShopState();
    }
}

void ShopRootLayer::initRefreshTimer() {
    if (!countdown_) {
        return;
    }
    countdown_->restartUntil(player().ui.bmrt);
    nodes::show(buttons_.find(kRefreshTag), refreshShown());
}

// When the count-down ends, a new list is requested only if no purchase is pending, the black
// market is on view and no list is already loading.
void ShopRootLayer::endTimeup(XBaseTimeLabel* /*label*/) {
    nodes::show(buttons_.find(kRefreshTag), false);
    if (!purchasePending_ && mode_ == Mode::BlackMarket && !loading_) {
        requestBlackMarketSaleList(0);
    }
}

void ShopRootLayer::initBlackMarketSellItemList() {
    for (int row = 0; row < kBlackMarketRows; ++row) {
        const int tag = kFirstRowTag + row;
        buttons_.remove(tag);
        // The old button has just been removed, so its pointer is cleared at once. It stays null
        // if the list is shorter or the item has no template, which leaves a gap instead of moving
        // later offers.
        rowIcons_[static_cast<size_t>(row)] = nullptr;
        if (row >= static_cast<int>(rows_.size())) {
            continue;
        }
        const ItemTemplate* item = store().find<ItemTemplate>(rows_[static_cast<size_t>(row)].in);
        if (item == nullptr) {
            continue;
        }
        rowIcons_[static_cast<size_t>(row)] = buttons_.add(
            item->imgpath,
            {.at = {kRowLeft + kRowStep * static_cast<float>(row), kRowY}, .z = 7, .tag = tag, .looks = 1, .sound = ""},
            [this](int touched) { blackMarketIconButtonTouched(touched); });
        nodes::show(rowIcons_[static_cast<size_t>(row)], mode_ == Mode::BlackMarket && !introShowing_);
        nodes::show(soldMarks_[static_cast<size_t>(row)],
                    mode_ == Mode::BlackMarket && !introShowing_ && rows_[static_cast<size_t>(row)].sold);
    }
}

void ShopRootLayer::blackMarketIconButtonTouched(int tag) {
    // A tag below the first row's selects nothing and just hides the mark.
    if (tag < kFirstRowTag) {
        nodes::show(rowMark_, false);
        return;
    }
    if (!silent_) {
        setPlayEffect("item_click");
    }
    selected_ = tag - kFirstRowTag;
    ButtonSet::Button* buy = buttons_.find(kBuyTag);
    if (rows_.empty()) {
        // An empty list shows no rows and waits for its end time or a paid refresh; asking again here would
        // ask for ever.
        nodes::show(rowMark_, false);
        nodes::show(buy, false);
        buyCaption_->setVisible(false);
        setScrollLayerExtData({});
        return;
    }
    // A shorter list can leave the selection past its end: with two rows, index 2 becomes 1.
    selected_ = std::clamp(selected_, 0, static_cast<int>(rows_.size()) - 1);
    const rules::BlackMarketRow& row = rows_[static_cast<size_t>(selected_)];
    if (eng::Sprite* icon = rowSprite(selected_); icon && rowMark_) {
        const eng::Rect box = icon->boundingBox();
        const eng::Vec2 corner = getDesignPoint({box.origin.x, box.origin.y + box.size.height});
        nodes::placeAt(rowMark_, {corner.x - 5, corner.y - 5});
        rowMark_->setVisible(true);
    }
    nodes::show(buy, !row.sold);
    buyCaption_->setVisible(!row.sold);
    buyCaption_->setString(text(row.sold ? "shopscene_012" : "common_038"));
    if (const ItemTemplate* item = store().find<ItemTemplate>(row.in)) {
        setScrollLayerExtData(
            shopItemDetail(*item, row.cnt, rules::MarketKind::BlackMarket, player().ui, *ex_pLanguageDic));
    }
}

// Nothing is paid here. An ended list is simply read again, a shortage opens the ruby prompt, and
// otherwise a confirmation opens with the price.
void ShopRootLayer::refreshButtonTouched(int /*tag*/) {
    if (!IsTouchEnable()) {
        return;
    }
    const int64_t left = int64_t{player().ui.bmrt} - time_error_adjustment();
    // Only a negative remainder counts as ended, matching blackMarketButtonTouched, where an end
    // time equal to now still counts as running.
    if (left < 0) {
        requestBlackMarketSaleList(0);
        return;
    }
    const rules::Price price = rules::blackMarketRefreshPrice(store());
    if (const std::optional<rules::Shortage> lack = rules::shortage(player(), price)) {
        popupKind_ = PopupKind::RubyLack;
        ready_ = false;
        prompts::showRubyShortage(*this, lack->missing,
                                  [this](Messages::Answer answer) { popupAnswered(PopupKind::RubyLack, answer); });
        return;
    }
    ready_ = false;
    onViewPopup(PopupKind::PaidRefresh, support::formatText(text("shopscene_013"), price.amount), text("common_089"));
}

void ShopRootLayer::refreshConfirmed() {
    // The price is worked out again and paid on confirmation; if paying fails, no refresh is
    // requested.
    if (!rules::pay(player(), rules::blackMarketRefreshPrice(store()))) {
        return;
    }
    refreshStatusFrame();
    requestBlackMarketSaleList(1);
}

// The purchase is applied to the local records first and posted afterwards. A refusal returns
// before the row is marked or anything is sent.
void ShopRootLayer::onBlackMarketItemPurchase(const ItemTemplate& item, const rules::BlackMarketRow& row) {
    const rules::MarketPurchase bought =
        rules::buyBlackMarketOffer(player(), store(), *ex_pBlackMarketResultList, item.itemno, row.cnt);
    if (bought.refused) {
        refused(bought);
        return;
    }
    popupKind_ = PopupKind::Bought;
    showPurchaseMessage(bought);
    // Marks the row by selected_, not by the row argument, so the caller must pass the selected
    // offer.
    rows_[static_cast<size_t>(selected_)].sold = true;
    nodes::show(buttons_.find(kBuyTag), false);
    buyCaption_->setString(text("shopscene_012"));
    buyCaption_->setVisible(false);
    // Rebuilds the buttons from rows_ without replacing its elements, so row can still be read for
    // the request below.
    initBlackMarketSellItemList();
    postOptimistic(kBlackPurchaseTag,
                   ItemNetwork{}.getRequesBlackMarketItemPurchase(bought.added.on, bought.added.on / 1000, row.cnt));
}
