/*
 * Draws the server's event list as pages of rows, routes touches to them and turns the answers of
 * windows, messages and requests into changes of the player data. After such a change rebuildList
 * makes the rows and their nodes anew, so pointers to either do not outlive it. A touched row
 * stays in selectedRow_ through its notice, request and answer, and isTouchable refuses input
 * meanwhile. An open window also closes InputGate::Window and locks the pager. Requests are
 * matched with their answers by tag in onHttpRequestCompleted.
 */
#include "village/events/EventLayer.h"

#include <algorithm>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/lists/XBasePagerArrows.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/scenes/VillageArgs.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/Deliveries.h"
#include "data/rules/EventRewards.h"
#include "data/rules/Rewards.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/XBaseNetwork.h"
#include "network/commands/UserEventNetwork.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/JavaBridge.h"
#include "support/TextFormat.h"
#include "village/BlessPopup.h"
#include "village/events/CouponInputLayer.h"

namespace {

constexpr const char* kFont = "Fonts/MSYHBD.TTF.mp3";
// Drawing order within the scene: the arrows lie above the pages, and the rising take icon lies
// above both.
constexpr int kPagerZ = 5;
constexpr int kArrowsZ = 6;
constexpr int kTakeIconZ = 100;

// Design height of a row by its slot on the page, 85 apart: slots 0 to 3 give 130, 215, 300 and
// 385. The other parts of a row are placed relative to it.
float rowBase(int slot) {
    return 130.0f + 85.0f * static_cast<float>(slot);
}

}  // namespace

// Returns null if the base layer fails to start. initLoadData must come after init, because it
// adds children to the layer and sends the first request.
eng::RefPtr<eng::Scene> EventLayer::scene() {
    eng::RefPtr<EventLayer> layer = eng::makeRef<EventLayer>();
    if (!layer->init()) {
        return nullptr;
    }
    layer->initLoadData();
    return sceneWith(layer);
}

EventLayer::EventLayer() : rowButtons_(*this) {}

EventLayer::~EventLayer() {
    // The destructor's body runs before the members are destroyed, so the row buttons go while
    // pages_ still holds the layers they were placed on.
    rowButtons_.clear();
}

bool EventLayer::init() {
    if (!XBaseLayer::init(Scene::Event)) {
        return false;
    }
    // Open windows close first, the coupon window before the blessing window.
    addBackKeyCloser([this] { return coupon_ && coupon_->closeByBackKey(); });
    // Both closers test their pointer first, because the windows are made only later, in
    // initLoadData.
    addBackKeyCloser([this] { return bless_ && bless_->closeByBackKey(); });
    return true;
}

// The order matters. The background labels must exist before the first list fills them, and the
// close button before the tutorial looks it up by tag. The list is requested last; no row exists
// until its answer arrives.
void EventLayer::initLoadData() {
    initBg();
    initCloseButtonSprite();
    // The windows get plain pointers to these handler objects, so the handlers are made first and
    // have to live as long as the windows that call them.
    blessEvents_ = std::make_unique<WindowHandlers>(WindowHandlers::Handlers{
        .closed = [this](const PopupResult&) { windowClosed(); },
        .button1 = [this](const PopupResult& blessing) { blessed(blessing.count); },
        .rubyLack = [this](int missing) { rubyLack(*bless_, missing); },
    });
    couponEvents_ = std::make_unique<WindowHandlers>(WindowHandlers::Handlers{
        .closed = [this](const PopupResult&) { windowClosed(); },
        .button1 = [this](const PopupResult& coupon) { couponEntered(coupon.text); },
        .rubyLack = [this](int missing) { rubyLack(*coupon_, missing); },
    });
    bless_ = std::make_unique<BlessPopup>(*this, blessEvents_.get());
    coupon_ = std::make_unique<CouponInputLayer>(*this, couponEvents_.get());
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    if (const ButtonSet::Button* close = buttons_.find(kCloseTag)) {
        tutorial_->addTutorialObject("CLOSE_BUTTON", *close->sprite());
    }
    tutorial_->initTutorialUI(this, nullptr, sceneNumber(Scene::Event));
    requestUserEventList();
}

void EventLayer::initBg() {
    addSprite("Game/event_background.png", {.at = {400, 240}});
    // Both counters start empty. initEventScrollLayerClip fills them after each build of the pages
    // and does not test them for null.
    unfinishedLabel_ = addLabel("", {.at = {290, 58}, .size = 17, .box = {180, 23}, .color = {255, 255, 0}, .z = 1});
    receivableLabel_ = addLabel("", {.at = {430, 58}, .size = 17, .box = {140, 23}, .z = 1});
}

void EventLayer::initCloseButtonSprite() {
    // The coupon button is made hidden: this edition never shows it.
    couponButton_ = buttons_.add("Game/event_cupon_button.png",
                                 {.at = {620, 33}, .anchor = ui::kTopLeft, .z = 1, .tag = kCouponTag},
                                 [this](int tag) { onCuponButtonTouched(tag); });
    if (couponButton_) {
        couponButton_->setVisible(false);
    }
    buttons_.add("Common/common_close_button.png", {.at = {736, 4}, .anchor = ui::kTopLeft, .z = 1, .tag = kCloseTag},
                 [this](int tag) { onCloseButtonTouched(tag); });
}

void EventLayer::setBusyState(bool busy) {
    setBusy(busy);
}

void EventLayer::requestUserEventList() {
    setBusyState(true);
    post("requestUserEventList", UserEventNetwork{}.getRequestUserEventListData());
}

void EventLayer::eventListArrived() {
    setBusyState(false);
    rebuildList();
}

// The rows come first, then the nodes drawn from them. It throws away the pager, pages, row
// buttons and row nodes, so callers must finish with a selected row before calling it.
void EventLayer::rebuildList() {
    setEventData();
    initEventScrollLayerClip();
}

void EventLayer::setEventData() {
    // On the first list there is no pager and nothing to take down. Later the old pages are
    // emptied and the row buttons dropped together with them, so that no button of the old list
    // can be hit with a position of the new one.
    if (pager_) {
        for (const eng::RefPtr<eng::Layer>& page : pages_) {
            page->removeAllChildren();
        }
        pager_->removeFromParent();
        pager_.reset();
        rowButtons_.clear();
    }
    pages_.clear();
    rowNodes_.clear();
    // Read from the settings on every rebuild, so a visit to the store page made in an earlier run
    // of the game still counts.
    reviewVisited_ = eng::Settings::shared().getBool(kReviewKey, false);
    rows_ = buildEventRows(*ex_pUserEventList, *ex_pUserGameInfo, *ex_pTemplateData, time_error_adjustment(),
                           reviewVisited_);
    pageCount_ = eventPageCount(rows_.size());
}

void EventLayer::createEventScrollLayerPages(std::vector<eng::RefPtr<eng::Layer>>& pages) {
    // setEventPageLayer adds to both counters and writes into rowNodes_ by list position, so the
    // counters are reset and the vector is sized for all rows before the first page is made.
    unfinished_ = 0;
    receivable_ = 0;
    rowNodes_.assign(rows_.size(), RowNodes{});
    for (int page = 0; page < pageCount_; ++page) {
        pages.push_back(setEventPageLayer(page));
    }
}

void EventLayer::initEventScrollLayerClip() {
    // This has to run before the labels are set, because unfinished_ and receivable_ are counted
    // while the pages are built. ex_EnableEventReward then tells the rest of the game whether at
    // least one row can be received.
    createEventScrollLayerPages(pages_);
    unfinishedLabel_->setString(support::formatText(text("eventscene_004"), unfinished_));
    receivableLabel_->setString(support::formatText(text("eventscene_005"), receivable_));
    ex_EnableEventReward = receivable_ > 0 ? 1 : 0;

    // The four rows of a page, from the first bar's top to the last one's bottom, between the arrows: the
    // next page begins one step (the window less 136) to the right.
    const eng::Rect clip = ui::windowRect({70, 434 - 336, 652, 336});
    pager_ = XBaseScrollLayerClip::nodeWithLayers(pages_, static_cast<int>(ui::textLength(136)), clip);
    addChild(pager_, kPagerZ);
    // A rebuild keeps the player's page unless the list got shorter: on page 2 of three pages, a
    // new list with two pages moves the view to page 1.
    if (currentPage_ >= pageCount_) {
        currentPage_ = pageCount_ - 1;
    }
    pager_->selectPage(static_cast<unsigned>(currentPage_));
    pager_->setMarginOffset(0);
    pager_->setShowPagesIndicator(false);
    // A drag must cover a tenth of the scene's width to turn the page, for example 80 on a scene
    // 800 wide; a shorter one returns to the same page.
    pager_->setMinimumTouchLengthToChangePage(static_cast<float>(ex_nSceneWidth) / 10.0f);
    // The lock was set on the old pager. If the list is rebuilt while a window is open, the new
    // pager has to be locked again or it would scroll under the window.
    if (isWindowOpen()) {
        pager_->setScrollLock(true);
    }

    // The arrows follow the new list and hand its events on to this scene.
    if (arrows_) {
        arrows_->removeFromParent();
    }
    arrows_ = XBasePagerArrows::create(*pager_, this,
                                       {.left = {0, 237},
                                        .right = {725, 237},
                                        .arrowAnchor = ui::kTopLeft,
                                        .label = {400, 456},
                                        .labelSize = 15,
                                        .plate = "Common/popup_input_window.png"});
    addChild(arrows_, kArrowsZ);
    arrows_->refresh();
}

// Builds one page and adds its rows to the two counters. Each row's reward parts, button and
// caption are made hidden first; then eventRowLook decides from the row and the current time which
// of them appear. The nodes are kept in rowNodes_ under the row's list position.
eng::RefPtr<eng::Layer> EventLayer::setEventPageLayer(int page) {
    eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    const int64_t now = time_error_adjustment();
    const int first = page * kRowsPerPage;
    // The last page may be short: with 6 rows and four to a page, page 1 runs from 4 to the
    // smaller of 8 and 6, so it holds positions 4 and 5.
    const int last = std::min(first + kRowsPerPage, static_cast<int>(rows_.size()));
    for (int position = first; position < last; ++position) {
        EventData& row = rows_[static_cast<size_t>(position)];
        RowNodes& nodes = rowNodes_[static_cast<size_t>(position)];
        const float y = rowBase(position - first);
        ui::addSprite(*layer, "Game/event_bar.png", {.at = {70, y - 32}, .anchor = ui::kTopLeft});
        ui::addSprite(*layer, support::formatText("Game/event_icon_%d.png", row.eventType),
                      {.at = {70, y - 32}, .anchor = ui::kTopLeft, .z = 1});
        nodes.title = ui::addLabel(*layer, "",
                                   {.at = {160, y - 12},
                                    .size = 16,
                                    .anchor = ui::kTopLeft,
                                    .box = {286, 46},
                                    .align = eng::TextAlignment::Left,
                                    .z = 1});
        nodes.rewardPlate = ui::addSprite(*layer, "Common/common_unit_back_short.png",
                                          {.at = {480, y - 4}, .anchor = ui::kTopLeft, .z = 1});
        // The atlas begins at 'a' with cells of 50 by 50, so a letter picks its cell by distance
        // from 'a'. The text given here is only a start; setRewardIcon puts in the letter for the
        // row's reward before showing the icon.
        nodes.rewardIcon = ui::addAtlasLabel(*layer, "h", "Common/common_icon.png", 50, 50, 'a',
                                             {.at = {464, y - 4}, .anchor = ui::kTopLeft, .z = 2, .scale = 0.7f});
        nodes.rewardCount = ui::addLabel(*layer, "",
                                         {.at = {437, y + 2},
                                          .size = 15,
                                          .anchor = ui::kTopLeft,
                                          .box = {140, 23},
                                          .align = eng::TextAlignment::Right,
                                          .z = 2});
        for (eng::Node* node :
             std::initializer_list<eng::Node*>{nodes.rewardPlate, nodes.rewardIcon, nodes.rewardCount}) {
            if (node) {
                node->setVisible(false);
            }
        }
        const EventRowLook look = eventRowLook(row, now);
        // The tag carries the position in the whole list, not the slot on the page;
        // onRecvButtonTouched subtracts the same base to find the row.
        const int tag = position + kRowButtonTag;
        nodes.button =
            rowButtons_.add(look.friendButton ? "Common/common_button2.png" : "Common/common_button.png",
                            {.at = {594, y - 20}, .anchor = ui::kTopLeft, .z = 1, .tag = tag, .parent = layer.get()},
                            [this](int touched) { onRecvButtonTouched(touched); });
        if (nodes.button) {
            nodes.button->setVisible(false);
        }
        nodes.caption = ui::addLabel(*layer, text("common_073"), {.at = {660, y + 10}, .size = 17, .z = 3});
        if (nodes.caption) {
            nodes.caption->setVisible(false);
        }

        if (look.title && nodes.title) {
            nodes.title->setString(row.description);
        }
        if (look.rewardIcon) {
            setRewardIcon(nodes, row.rewardKind, row.rewardCount);
        }
        if (look.blessingCount && nodes.rewardCount) {
            nodes.rewardCount->setString(support::formatText(text("eventscene_003"), row.rewardCount));
            nodes.rewardCount->setVisible(true);
        }
        if (look.countdownLeft) {
            // A time that has already passed counts as zero: 5 seconds over gives -5, which
            // becomes 0. The label is then emptied, stopped and hidden below, as endTimeup does
            // with one that runs out on screen.
            const int left = static_cast<int>(std::max<int64_t>(*look.countdownLeft, 0));
            nodes.countdown = XBaseTimeLabel::create(this, {655, y + 12}, left, 0, XBaseTimeLabel::kCountDown,
                                                     XBaseTimeLabel::kHourMinSec);
            nodes.countdown->setTimeLabelFontSize(15);
            nodes.countdown->setTimeString(XBaseTimeLabel::timeText(left, XBaseTimeLabel::kHourMinSec, true));
            layer->addChild(nodes.countdown, 3);
            if (left <= 0) {
                nodes.countdown->setTimeString("");
                nodes.countdown->stopTimeUpdate();
                nodes.countdown->timeLabelVisible(false);
            }
        }
        if (look.button && nodes.button) {
            nodes.button->setVisible(true);
        }
        if (nodes.caption) {
            // Current shows the text the caption was made with, Key replaces it with a dictionary
            // text, and Progress writes the two numbers, such as 3 / 10. Hidden leaves the caption
            // invisible.
            switch (look.caption) {
                case EventRowLook::Caption::Hidden:
                    break;
                case EventRowLook::Caption::Current:
                    nodes.caption->setVisible(true);
                    break;
                case EventRowLook::Caption::Key:
                    nodes.caption->setString(text(look.captionKey));
                    nodes.caption->setVisible(true);
                    break;
                case EventRowLook::Caption::Progress:
                    nodes.caption->setString(support::formatText("%d / %d", row.progress, row.target));
                    nodes.caption->setVisible(true);
                    break;
            }
            if (look.over) {
                nodes.caption->setPosition(getWindowPoint({620, y}));
            }
        }
        if (look.unfinished) {
            ++unfinished_;
        }
        // A row whose look is both unfinished and over adds one and loses it again, so it does not
        // count in the unfinished label.
        if (look.over) {
            --unfinished_;
        }
        if (look.receivable) {
            ++receivable_;
        }
    }
    // The take-icon layer of the last page is the one the claims use.
    if (takeIcon_) {
        takeIcon_->removeFromParent();
    }
    // The layer is a child of the scene, not of the page, so taking down the pages does not remove
    // it. That is why each page removes the one made before it; after the last page exactly one is
    // left.
    takeIcon_ = XBaseTakeIconLabelLayer::create(nullptr, 7, -1);
    if (takeIcon_) {
        takeIcon_->setIconPosition(getWindowPoint({650, 130}));
        addChild(takeIcon_, kTakeIconZ);
    }
    return layer;
}

// A letter of 0 means the kind has no icon; plate, icon and count then all stay hidden, as they
// were created. The count is shown only together with its icon here, while the blessing row sets
// its own count text.
void EventLayer::setRewardIcon(RowNodes& nodes, int32_t rewardKind, int32_t count) {
    const char letter = rules::giftAmountIconLetter(rewardKind);
    if (letter == 0) {
        return;
    }
    if (nodes.rewardPlate) {
        nodes.rewardPlate->setVisible(true);
    }
    if (nodes.rewardIcon) {
        nodes.rewardIcon->setString(std::string(1, letter));
        nodes.rewardIcon->setVisible(true);
    }
    if (nodes.rewardCount) {
        nodes.rewardCount->setString(support::formatText("%d", count));
        nodes.rewardCount->setVisible(true);
    }
}

// Null for a position outside the list, and for every position before the first list has arrived.
// The pointer is good only until the next rebuild, which reassigns the vector.
const EventLayer::RowNodes* EventLayer::rowNodes(int position) const {
    return position >= 0 && position < static_cast<int>(rowNodes_.size()) ? &rowNodes_[static_cast<size_t>(position)]
                                                                          : nullptr;
}

eng::Label* EventLayer::pageLabel() const {
    return arrows_ ? arrows_->pageLabel() : nullptr;
}

void EventLayer::refreshPageLabel() {
    if (arrows_) {
        arrows_->refresh();
    }
}

void EventLayer::eventReplaceStack() {
    pushReturn(scenes::Event{});
}

// A selected row blocks input as much as an open window or message does. This covers the time
// between a touch and its answer, so every path that ends a claim has to clear the selection or
// the scene stays closed to touches.
bool EventLayer::isTouchable() const {
    return acceptsInput() && selectedRow_ < 0 && !isWindowOpen() && !messages_.isOpen();
}

// The scene's buttons are asked first; a touch that hits none of them may press a row's receive button.
bool EventLayer::onTouchBegan(const eng::Touch& touch) {
    if (!isTouchable()) {
        return false;
    }
    return rowButtons_.touchBegan(touch, true, buttons_) || buttons_.touchBegan(touch);
}

void EventLayer::onTouchMoved(const eng::Touch& touch) {
    if (!rowButtons_.touchMoved(touch)) {
        buttons_.touchMoved(touch);
    }
}

void EventLayer::onTouchEnded(const eng::Touch& touch) {
    // Touchability is tested again on release, since a message or window may have opened after the
    // press. In that case the scene's own buttons get a cancel instead of an end, so they are
    // released without acting.
    if (rowButtons_.touchEnded(touch, isTouchable())) {
        return;
    }
    isTouchable() ? buttons_.touchEnded(touch) : buttons_.touchCancelled(touch);
}

void EventLayer::onTouchCancelled(const eng::Touch& touch) {
    if (!rowButtons_.touchCancelled(touch)) {
        buttons_.touchCancelled(touch);
    }
}

void EventLayer::onCloseButtonTouched(int /*tag*/) {
    if (tutorial_) {
        tutorial_->tutorialEventProcess("CLOSE_BUTTON");
    }
    sceneReplace();
}

// Entry for callers that do not come through the touch handlers. Those have already tested
// isTouchable, so this method makes the same test before closing.
void EventLayer::closeButtonTouched(int tag) {
    if (isTouchable()) {
        onCloseButtonTouched(tag);
    }
}

// Flag, gate and scroll lock are set before the window opens, in the same way as for the blessing
// window. windowClosed takes them back.
void EventLayer::onCuponButtonTouched(int /*tag*/) {
    couponOpen_ = true;
    gates_.close(InputGate::Window);
    if (pager_) {
        pager_->setScrollLock(true);
    }
    coupon_->createPopCouponInput();
}

void EventLayer::onArrowButtonTouched(int tag) {
    if (!arrows_) {
        return;
    }
    tag == kLeftArrowTag ? arrows_->leftArrowTouched() : arrows_->rightArrowTouched();
}

void EventLayer::onExtraEventButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    eng::Settings::shared().setBool(kWebViewKey, true);
    showWebView("", text("common_000").c_str());
}

// Once a press turns into a scroll, both button sets drop what they hold. Without this, lifting
// the finger after a swipe that began on a receive button could claim that row.
void EventLayer::scrollLayerScrollingStarted(XBaseScrollLayer* /*sender*/) {
    const eng::Touch cancel{};
    buttons_.touchCancelled(cancel);
    rowButtons_.touchCancelled(cancel);
}

void EventLayer::scrollLayerScrolledToPageNumber(XBaseScrollLayer* /*sender*/, unsigned page) {
    // onRecvButtonTouched accepts only rows of this page, and a rebuild returns to it, so it has
    // to follow each page change.
    currentPage_ = static_cast<int>(page);
    refreshPageLabel();
}

// The row's look depends on the time, so a countdown that reaches zero needs a rebuild to show
// what comes next. A null label is tolerated and still causes the rebuild.
void EventLayer::endTimeup(XBaseTimeLabel* label) {
    if (label) {
        label->setTimeString("00:00:00");
        label->stopTimeUpdate();
        label->timeLabelVisible(false);
    }
    // The label belongs to a page that the rebuild removes; rebuild once this call has returned.
    scheduleOnce(
        "eventRebuild", [this](float) { rebuildList(); }, 0);
}

// Windows.

void EventLayer::windowClosed() {
    couponOpen_ = coupon_ && coupon_->isOpen();
    // Compares the remembered state with the window's present one to find out whether the blessing
    // window is the one that just closed. It has to be worked out before blessOpen_ is overwritten
    // on the next line; closing the coupon window alone leaves the selection untouched.
    const bool blessClosed = blessOpen_ && !(bless_ && bless_->isOpen());
    blessOpen_ = bless_ && bless_->isOpen();
    // The blessing row stays selected while its window is open; a window closed without a blessing lets it go.
    if (blessClosed) {
        clearSelection();
    }
    // The gate and the pager are shared by both windows, so they are released only when neither is
    // open.
    if (!isWindowOpen()) {
        gates_.open(InputGate::Window);
        if (pager_) {
            pager_->setScrollLock(false);
        }
    }
}

void EventLayer::rubyLack(PopupWindowPage& popup, int missing) {
    popup.close();
    purpose_ = Purpose::RubyLack;
    // Confirming opens the ruby shop; either way the row is let go.
    prompts::showRubyShortage(*this, missing, [this](Messages::Answer) {
        purpose_ = Purpose::None;
        clearSelection();
    });
}

void EventLayer::couponEntered(const std::string& code) {
    // The limit is 4 boxes times 4 characters, 16, compared with the string's size in bytes. Three
    // full boxes give 12 and lead to the message; 16 or more are sent. The window closes in both
    // cases.
    if (code.size() < CouponInputLayer::kCodeLength) {
        showMessage(static_cast<Purpose>(11), {.text = text("common_129"), .button = text("common_000")});
    } else {
        requestUseCoupon(code);
    }
    coupon_->close();
}

void EventLayer::blessed(int honourGained) {
    // The icon takes its place from selectedRow_, so it has to start before the window closes and
    // the selection is cleared. A blessing that gains no honour shows no icon.
    if (honourGained > 0 && takeIcon_ && selectedRow_ >= 0) {
        showTakeIcon(selectedRow_, 4, honourGained);
    }
    bless_->close();
    // Set before the rebuild, because the new rows are built from the player data.
    ex_pUserGameInfo->ui.btgb = 1;
    clearSelection();
    rebuildList();
}

// Messages.

void EventLayer::showMessage(Purpose purpose, Message message) {
    purpose_ = purpose;
    // The purpose is captured with the message, so the answer is handled for the message that was
    // shown even if purpose_ has changed since.
    messages().show(std::move(message), [this, purpose](Messages::Answer answer) { messageClosed(purpose, answer); });
}

void EventLayer::messageClosed(Purpose purpose, Messages::Answer answer) {
    purpose_ = Purpose::None;
    // An error took the message's place: it shows instead, and the purpose does not act.
    if (answer == Messages::Answer::Displaced) {
        return;
    }
    // Only the two full-storage cases ask whether the player confirmed. The item and hero notices
    // act on any answer other than Displaced, so closing them is enough to take the reward.
    const bool confirmed = answer == Messages::Answer::Confirmed;
    EventData* row = selected();
    switch (purpose) {
        case Purpose::ItemNotice:
            if (row) {
                // The item is added now, before the claim is sent, because the request carries the
                // number that OwnItemAdd returns. If the selection is gone, nothing is added and
                // nothing is sent.
                sendRewardClaim(*row, OwnItemAdd(row->rewardNo, row->rewardCount));
            }
            return;
        case Purpose::HeroNotice:
            if (row) {
                rules::OwnHeroAdd(*ex_pUserGameInfo, *ex_pTemplateData, row->rewardNo);
                sendRewardClaim(*row, 0);
            }
            return;
        case Purpose::BagFull:
            clearSelection();
            if (confirmed) {
                eventReplaceStack();
                openScene(scenes::Bag{.fromScene = 0, .selectTag = 0});
            }
            return;
        case Purpose::RosterFull:
            clearSelection();
            if (confirmed) {
                openScene(scenes::Formation{});
            }
            return;
        // applyExternalCoupon changed only the event list; the row is drawn as taken by this
        // rebuild, after the player has closed the code.
        case Purpose::ExternalCoupon:
            clearSelection();
            rebuildList();
            return;
        default:
            clearSelection();
            return;
    }
}

// Null when no row is selected or the index no longer fits the list. The pointer leads into rows_
// and becomes invalid with the next rebuildList.
EventData* EventLayer::selected() {
    return selectedRow_ >= 0 && selectedRow_ < static_cast<int>(rows_.size())
               ? &rows_[static_cast<size_t>(selectedRow_)]
               : nullptr;
}

// Answers of the scene's own requests; the fund, potion and review answers come through the application.

void EventLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    const AnswerOutcome outcome = answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        const std::string& tag = ok.request().tag;
        UserEventNetwork network;
        // The packet is processed before the tag is looked at, because the apply methods take
        // their results from the shared ex_p records and not from the response. The busy state is
        // also lifted first, so that a method called below may start a new request.
        network.resposeDataPacketProcess(ok.json());
        setBusyState(false);
        if (tag == "requestUserEventList") {
            eventListArrived();
        } else if (tag == "requestEventReward") {
            applyEventReward();
        } else if (tag == "requestParticipation") {
            applyParticipation();
        } else if (tag == "requestExternalCoupon") {
            applyExternalCoupon();
        } else if (tag == "requestUseCoupon") {
            applyCouponAnswer();
        }
    });
    // A failure's message leads to the restart; until then the scene shows it and takes nothing else.
    if (outcome == AnswerOutcome::TransportFailure || outcome == AnswerOutcome::ServerFailure ||
        outcome == AnswerOutcome::SessionExpired) {
        setBusyState(false);
    }
}

void EventLayer::requestUseCoupon(const std::string& code) {
    lastCoupon_ = code;
    setBusyState(true);
    post("requestUseCoupon", UserEventNetwork{}.getRequestUseCoupon(code));
}

// Works on ex_pCouponRewardInfo. An irc other than 200 is a refusal and changes no player data;
// otherwise the reward is added locally according to gt and no further request follows, unlike an
// event reward, which has to be claimed.
void EventLayer::applyCouponAnswer() {
    static constexpr struct {
        const char* code;
        int purpose;
        const char* key;
    } kRefusals[] = {
        {"ERR-1000", 6, "eventscene_010"}, {"ERR-1001", 7, "eventscene_011"},  {"ERR-1002", 8, "eventscene_012"},
        {"ERR-1003", 9, "eventscene_013"}, {"ERR-1004", 10, "eventscene_014"}, {"ERR-1005", 11, "common_129"},
        {"ERR-2001", 12, "common_129"},    {"ERR-2002", 13, "common_129"},     {"ERR-2003", 14, "eventscene_012"},
    };
    const xCouponRewardInfo& reward = *ex_pCouponRewardInfo;
    if (reward.irc != "200") {
        // Looks the refusal up by its code and shows the text belonging to it. A code that is not
        // in the table shows no message and only clears the selection.
        for (const auto& refusal : kRefusals) {
            if (reward.irc == refusal.code) {
                showMessage(static_cast<Purpose>(refusal.purpose),
                            {.text = text(refusal.key), .button = text("common_000")});
                return;
            }
        }
        clearSelection();
        return;
    }
    xUserInfo& user = ex_pUserGameInfo->ui;
    const std::string& takeText = text("common_137");
    std::string message;
    switch (reward.gt) {
        case 1: {
            // The returned item number is not needed, since no claim is sent for a coupon. The
            // lookup below serves only the message, which has an empty name if the template is not
            // found.
            OwnItemAdd(reward.pn, reward.cnt);
            const ItemTemplate* item = ex_pTemplateData->find<ItemTemplate>(reward.pn);
            message = support::formatText(takeText, item ? item->name : std::string(), reward.cnt);
            break;
        }
        case 2: {
            rules::OwnHeroAdd(*ex_pUserGameInfo, *ex_pTemplateData, reward.pn);
            const HeroTemplate* hero = ex_pTemplateData->find<HeroTemplate>(reward.pn);
            message = support::formatText(text("eventscene_017"), hero ? hero->name : std::string());
            break;
        }
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9: {
            static constexpr const char* kWords[] = {"common_149", "common_149", "common_057", "common_037",
                                                     "common_024", "common_053", "common_067"};
            rules::addEventReward(user, reward.gt, reward.cnt);
            // Seven kinds share this case, and kWords holds one key for each, beginning at 3: kind
            // 5 takes kWords[2], common_057, and kind 9 takes the last entry, index 6. A new kind
            // here needs a matching entry.
            message = support::formatText(takeText, text(kWords[reward.gt - 3]), reward.cnt);
            break;
        }
        // A kind outside 1 to 9 adds nothing to the player data, but the player still gets a
        // message.
        default:
            message = text("eventscene_018");
            break;
    }
    // CouponReward has no case of its own in messageClosed, so closing this message only clears
    // the selection; the list is not rebuilt.
    showMessage(Purpose::CouponReward, {.text = message, .button = text("common_000")});
}
