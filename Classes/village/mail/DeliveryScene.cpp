/*
 * Runs one exchange at a time with the server: first the list request, then a receive request for
 * a tapped row. An answer is read into shared records, and the scene builds its pages from those
 * or applies the receipt to the player record. The entry's index in the mail list ties the parts
 * together: button tag, page and row are computed from it, so a received entry keeps its place in
 * the list until the next rebuild. While an answer is out, selected_ and pending_ close the input,
 * and the final answer clears both.
 */
#include "village/mail/DeliveryScene.h"

#include <algorithm>
#include <cstdlib>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/XBaseSceneManager.h"
#include "Common/lists/XBasePagerArrows.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/scenes/VillageArgs.h"
#include "data/rules/Deliveries.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/DivineTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "network/XBaseNetwork.h"
#include "network/commands/DeliveryNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

// The line of each row on a page, which the row's parts are placed against: the bar of the first
// row starts at 140 - 42 = 98.
constexpr float kRowLines[DeliveryScene::kEntriesPerPage] = {140, 225, 310, 395};
constexpr float kPageOffset = 136;
const eng::Color3B kYellow{240, 200, 0};
constexpr int kLabelTagBase = 1000;

// An entry's "itemCode": the type before the first colon and the code after it, both read as integers.
struct ItemCode {
    int type = 0;
    int code = 0;
};
// "7:1203" gives type 7 and code 1203. Without a colon the whole string is the type and the code
// is 0, and a part that does not begin with a number reads as 0. Reading stops at the first
// character that is no digit, so "3:40:2" gives code 40.
ItemCode splitItemCode(const std::string& itemCode) {
    const size_t colon = itemCode.find(':');
    const std::string type = itemCode.substr(0, colon);
    const std::string code = colon == std::string::npos ? std::string() : itemCode.substr(colon + 1);
    return {static_cast<int>(std::strtol(type.c_str(), nullptr, 10)),
            static_cast<int>(std::strtol(code.c_str(), nullptr, 10))};
}

// Asks the shared dictionary directly, so the static receiveReport works without a scene.
const std::string& serverText(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

// A number that the table of Row does not have gives an empty name, so a report can still be
// written for it.
template <typename Row>
std::string nameOf(int number) {
    const Row* row = ex_pTemplateData->find<Row>(number);
    return row ? row->name : std::string();
}

}  // namespace

// Gives null when the layer cannot be set up; the layer is then released with its last reference.
eng::RefPtr<eng::Scene> DeliveryScene::scene() {
    eng::RefPtr<DeliveryScene> layer = eng::makeRef<DeliveryScene>();
    return layer->initLoadData() ? sceneWith(layer) : nullptr;
}

void DeliveryScene::deliveryReplaceStack() {
    XBaseSceneManager::create()->stackPush(scenes::stackRecord(scenes::Delivery{}));
}

// The gates and the answer policy are in place before the list request goes out as the last step,
// so they cover the first wait too. Until that answer comes there is no pager, and the screen
// shows just its background, title and count.
bool DeliveryScene::initLoadData() {
    if (!init(Scene::Delivery)) {
        return false;
    }
    buttons_.setOptions({.skipsAtOrBelowOpacity = 0});
    // The gates ask the current state each time instead of being switched, so clearing selected_
    // and pending_ or closing the message is enough to let input through again.
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen(); });
    // A chosen entry or a receipt waits for its answer.
    gates_.closeWhile(InputGate::Answer, [this] { return selected_ >= 0 || pending_; });
    // A list or a receipt without its data would show the mail as gone while it still waits.
    answers().setPolicy({.requiresData = true});
    initBg();
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .tag = kCloseTag});
    requestDeliveryList();
    return true;
}

void DeliveryScene::initBg() {
    addSprite("Game/event_background.png", {.at = {400, 240}});
    addSprite("Guild/guild_top_back.png", {.at = {400, 0}, .anchor = ui::kTop});
    addSprite("Building/stadium_rule_back.png", {.at = {230, 55}});
    // The title is one look of a button sheet. Both looks are cut and placed, and the loop below
    // takes off all but the first.
    std::vector<eng::RefPtr<eng::Sprite>> title =
        cutButtonLooks(*this, "Game/delivery_button.png", 2, {.at = {105, 50}});
    for (size_t look = 1; look < title.size(); ++look) {
        title[look]->removeFromParent();
    }
    addLabel(text("deliveryscene_000"), {.at = {560, 55}, .size = 17, .color = kYellow});
    // The scene's children keep this label alive; count_ merely points to it. Until the list
    // arrives it shows the number already held in the player record.
    count_ = addLabel("", {.at = {230, 55}, .size = 17, .color = kYellow});
    refreshCount();
}

// Does nothing before initBg has made the label. Whoever changes dlc must call this, as the label
// does not follow the record by itself.
void DeliveryScene::refreshCount() {
    if (count_) {
        count_->setString(support::formatText(text("deliveryscene_001"), ex_pUserGameInfo->dlc));
    }
}

void DeliveryScene::requestDeliveryList() {
    pending_ = true;
    setBusy(true);
    post(kListTag, DeliveryNetwork{}.getRequestItemDeliveryList());
}

// Expects selected_ to be set already, since receiveArrived finds the row through it. The scroll
// lock keeps the page with that row in place during the wait; onHttpRequestCompleted releases it.
void DeliveryScene::requestDeliveryItem(const std::string& requestKey) {
    pending_ = true;
    setBusy(true);
    if (pager_) {
        pager_->setScrollLock(true);
    }
    post(kReceiveTag, DeliveryNetwork{}.getRequestItemDeliveryItemReceive(requestKey));
}

// While there is no pager, the page remembered in page_ stands in for it.
int DeliveryScene::currentPage() const {
    return pager_ ? static_cast<int>(pager_->getCurrentScreen()) : page_;
}

// Takes down the old pages and counts the new ones. rows_ holds bare pointers to nodes inside the
// pages, so it is emptied along with them. The page count comes from dlc, which showDeliveryList
// must first set to the list's length, or pages and entries would not agree.
void DeliveryScene::setDeliveryData() {
    for (const eng::RefPtr<eng::Layer>& page : pages_) {
        page->removeAllChildren();
    }
    pages_.clear();
    rows_.clear();
    // The arrows were created on the pager, so they go before it.
    if (arrows_) {
        arrows_->removeFromParent();
        arrows_.reset();
    }
    if (pager_) {
        pager_->removeFromParent();
        pager_.reset();
    }
    // The buttons are also registered in buttons_ by tag, apart from the pages, so emptying the
    // pages is not enough to drop them.
    for (size_t entry = 0; entry < ex_pItemDeliveryList->mails.size() + kEntriesPerPage; ++entry) {
        buttons_.remove(kReceiveTagBase + static_cast<int>(entry));
    }
    const int count = std::max(0, ex_pUserGameInfo->dlc);
    // Rounds up: 8 entries give 11 / 4 = 2 pages and 9 give 12 / 4 = 3. An empty mail box still
    // gets one blank page, so the pager has something to show.
    pageCount_ = std::max(1, (count + kEntriesPerPage - 1) / kEntriesPerPage);
}

void DeliveryScene::createDeliveryScrollLayer() {
    // Sized before any page is built, because setDeliveryPageLayer and setRewardIcon write to
    // rows_ by index.
    rows_.assign(ex_pItemDeliveryList->mails.size(), Row{});
    for (int page = 0; page < pageCount_; ++page) {
        pages_.push_back(setDeliveryPageLayer(page));
    }
    // The two points are opposite corners of the visible strip, lower left and upper right. They
    // are converted first and subtracted afterwards, so the size is in the same units as the
    // origin.
    const eng::Vec2 origin = getWindowPoint({70, 434});
    const eng::Vec2 corner = getWindowPoint({800, 52});
    const eng::Rect clip{origin, {corner.x - origin.x, corner.y - origin.y}};
    pager_ = XBaseScrollLayerClip::nodeWithLayers(pages_, static_cast<int>(ui::textLength(kPageOffset)), clip);
    pager_->setMarginOffset(0);
    pager_->setShowPagesIndicator(false);
    pager_->setMinimumTouchLengthToChangePage(ex_nSceneWidth / 10.0f);
    // The new list may have fewer pages than the one last looked at: page 2 of a list that now has
    // 2 pages becomes page 1.
    page_ = std::min(page_, pageCount_ - 1);
    pager_->selectPage(static_cast<unsigned>(page_));
    addChild(pager_, 1);
    arrows_ = XBasePagerArrows::create(*pager_, this,
                                       {.left = {0, 237},
                                        .right = {725, 237},
                                        .arrowAnchor = ui::kTopLeft,
                                        .label = {400, 456},
                                        .labelSize = 15,
                                        .plate = "Common/popup_input_window.png"});
    addChild(arrows_, 2);
    arrows_->refresh();
    refreshCount();
}

eng::RefPtr<eng::Layer> DeliveryScene::setDeliveryPageLayer(int page) {
    eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    const std::vector<xDeliveryData>& mails = ex_pItemDeliveryList->mails;
    for (int line = 0; line < kEntriesPerPage; ++line) {
        const int entry = page * kEntriesPerPage + line;
        // The last page may be partly filled: with 9 entries, page 2 holds entry 8 alone. With an
        // empty list the single page stays blank.
        if (entry >= static_cast<int>(mails.size())) {
            break;
        }
        const xDeliveryData& mail = mails[static_cast<size_t>(entry)];
        const float y = kRowLines[line];
        ui::addSprite(*layer, "Game/event_bar.png", {.at = {70, y - 42}, .anchor = ui::kTopLeft});
        ui::addSprite(*layer, "Game/delivery_icon.png", {.at = {70, y - 42}, .anchor = ui::kTopLeft});
        ui::addLabel(*layer, mail.message,
                     {.at = {160, y - 34},
                      .size = 16,
                      .anchor = ui::kTopLeft,
                      .box = {286, 72},
                      .align = eng::TextAlignment::Left,
                      .valign = eng::VerticalTextAlignment::Center});
        // The tag carries the entry's index to the handler: entry 5 gets tag 15, and
        // onRecvButtonTouched takes the 10 off again. With the page as its parent, the button
        // moves along when the page is swiped.
        buttons_.add(
            "Common/common_button.png",
            {.at = {594, y - 30}, .anchor = ui::kTopLeft, .tag = kReceiveTagBase + entry, .parent = layer.get()},
            [this](int tag) { onRecvButtonTouched(tag); });
        Row& row = rows_[static_cast<size_t>(entry)];
        row.page = layer.get();
        // The caption is a label of its own above the button, not part of it, so receiveArrived
        // can hide the button and leave the caption standing with a new text.
        row.label = ui::addLabel(*layer, text("common_073"),
                                 {.at = {660, y}, .size = 17, .z = 1, .tag = kLabelTagBase + entry});
        setRewardIcon(*layer, entry, y, splitItemCode(mail.itemCode).type, mail.itemAmount);
    }
    return layer;
}

// The letter picks a cell of the icon sheet, which setRewardIcon reads in cells of 50 by 50
// starting at 'a': 'c' is the third cell and 'd' the fourth. Several types share a picture. Type
// 0, which an unreadable item code gives, has none, and neither has 10.
char DeliveryScene::rewardIconLetter(int type) {
    switch (type) {
        case 1:
        case 2:
        case 11:
        case 12:
        case 13:
            return 'd';
        case 3:
        case 4:
            return 'c';
        case 5:
            return 'f';
        case 6:
            return 'h';
        case 7:
            return 'j';
        case 8:
            return 'g';
        case 9:
            return 'e';
        case 14:
            return 'm';
        default:
            return 0;
    }
}

// A type without a letter gets neither plate nor amount, and the row's icon stays null; the entry
// can still be tapped.
void DeliveryScene::setRewardIcon(eng::Node& page, int entry, float y, int type, int amount) {
    const char letter = rewardIconLetter(type);
    if (letter == 0) {
        return;
    }
    ui::addSprite(page, "Common/common_unit_back_short.png", {.at = {480, y - 14}, .anchor = ui::kTopLeft});
    rows_[static_cast<size_t>(entry)].icon =
        ui::addAtlasLabel(page, std::string(1, letter), "Common/common_icon.png", 50, 50, 'a',
                          {.at = {464, y - 14}, .anchor = ui::kTopLeft, .z = 1, .scale = 0.7f});
    // Aligned to the right edge of its box at 437 + 140 = 577, so longer numbers grow to the left,
    // away from the button at 594.
    ui::addLabel(page, support::formatText("%d", amount),
                 {.at = {437, y - 8},
                  .size = 15,
                  .anchor = ui::kTopLeft,
                  .box = {140, 23},
                  .align = eng::TextAlignment::Right,
                  .z = 1});
}

// Null for an index outside the rows, which includes the -1 of "nothing selected".
eng::Label* DeliveryScene::receiveLabel(int entry) const {
    return entry >= 0 && entry < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(entry)].label : nullptr;
}

// Null also for a row whose type has no icon.
eng::Node* DeliveryScene::rewardIcon(int entry) const {
    return entry >= 0 && entry < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(entry)].icon : nullptr;
}

void DeliveryScene::scrollLayerScrollingStarted(XBaseScrollLayer* /*sender*/) {
    // A swipe is no tap: the pressed button lets go as the page starts to move.
    buttons_.touchCancelled({});
}

// Remembered so that a rebuilt list opens on the same page.
void DeliveryScene::scrollLayerScrolledToPageNumber(XBaseScrollLayer* /*sender*/, unsigned page) {
    page_ = static_cast<int>(page);
}

// Checks the tap and the player's room, then starts the receipt. When there is no room, selected_
// stays -1 and no request goes out, so the entry remains and can be tapped again once the message
// is closed.
void DeliveryScene::onRecvButtonTouched(int tag) {
    const int entry = tag - kReceiveTagBase;
    const std::vector<xDeliveryData>& mails = ex_pItemDeliveryList->mails;
    // The buttons of all pages are registered at once, so a tap counts only for the page on view:
    // entry 5 belongs to page 5 / 4 = 1.
    if (!IsTouchEnable() || entry < 0 || entry >= static_cast<int>(mails.size()) ||
        currentPage() != entry / kEntriesPerPage) {
        return;
    }
    const xDeliveryData& mail = mails[static_cast<size_t>(entry)];
    const ItemCode code = splitItemCode(mail.itemCode);
    switch (rules::deliveryRoom(*ex_pUserGameInfo, code.type, code.code, mail.itemAmount)) {
        case rules::DeliveryRoom::BagFull:
            // Confirming opens the bag, which comes back here.
            reason_ = PopupReason::BagFull;
            // This prompt does not go through onViewPopup, so the reason is set and cleared by
            // hand here.
            prompts::showBagFull(*this, "gamblescene_006", "common_000", {scenes::stackRecord(scenes::Delivery{})},
                                 scenes::Bag{.fromScene = 0, .selectTag = 0},
                                 [this](Messages::Answer) { reason_ = PopupReason::None; });
            return;
        case rules::DeliveryRoom::SoulSlotsFull:
            onViewPopup(text("gamblescene_005"), text("common_000"), PopupReason::SoulSlotsFull);
            return;
        case rules::DeliveryRoom::Enough:
            break;
    }
    // The index stays on this side to find the row again; the server is told the entry's
    // requestKey.
    selected_ = entry;
    requestDeliveryItem(mail.requestKey);
}

// The inner function handles a good answer. It reads the packet into the shared records first,
// because both branches work from those records and not from the packet; the request's tag then
// tells a list from a receipt.
void DeliveryScene::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    const AnswerOutcome outcome = answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        pending_ = false;
        DeliveryNetwork{}.resposeDataPacketProcess(ok.json());
        if (ok.request().tag == kListTag) {
            showDeliveryList();
        } else if (ok.request().tag == kReceiveTag) {
            receiveArrived();
        }
    });
    // In these two cases the wait is not over, so the pending state, the selection and the scroll
    // lock stay as they are.
    if (outcome == AnswerOutcome::Resent || outcome == AnswerOutcome::Ignored) {
        return;
    }
    // Every answer that came back ends the wait, the errors too (their message restarts the client).
    pending_ = false;
    // Cleared after the handler above has run, since receiveArrived still needs the index to find
    // its row.
    selected_ = -1;
    setBusy(false);
    if (pager_) {
        pager_->setScrollLock(false);
    }
}

// The order matters: dlc takes the list's length, setDeliveryData derives the page count from it,
// and the pages are then built to that count. The length of the list replaces whatever number the
// player record held before.
void DeliveryScene::showDeliveryList() {
    // The list has come: its wait is over.
    pending_ = false;
    setBusy(false);
    ex_pUserGameInfo->dlc = static_cast<int32_t>(ex_pItemDeliveryList->mails.size());
    setDeliveryData();
    createDeliveryScrollLayer();
}

// Item gifts add the owned records that came with the answer, not the amount; a hero gift ignores
// the amount as well. Types without a case of their own go to addGiftAmount, whose result decides
// whether anything was given.
bool DeliveryScene::applyReceived(const xItemDeliveryGetItem& received) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    const int32_t amount = received.itemcnt;
    switch (received.itemtype) {
        case rules::kGiftItem:
            for (const xOwnItem& item : received.items) {
                rules::addDeliveredItem(player, *ex_pTemplateData, item);
            }
            return true;
        case rules::kGiftHero:
            rules::addDismissedHero(player, *ex_pTemplateData, received.itempno,
                                    rules::DismissedHeroCheck::TemplateAndOwned);
            return true;
        case rules::kGiftDivineItem:
            return rules::addDivineItems(player, received.itempno, amount);
        case rules::kGiftDivineBeastPieces:
            rules::addDivineBeastPieces(player, received.itempno, amount);
            return true;
        default:
            return rules::addGiftAmount(player, received.itemtype, amount);
    }
}

// The arguments must match the placeholders of each text in kind and order: a name before an
// amount, a name alone for a hero, an amount alone for the rest. Item reports name itempno and
// itemcnt, even though applyReceived adds the records in items.
std::string DeliveryScene::receiveReport(const xItemDeliveryGetItem& received) {
    const int32_t amount = received.itemcnt;
    switch (received.itemtype) {
        case rules::kGiftItem:
            return support::formatText(serverText("common_264"), nameOf<ItemTemplate>(received.itempno), amount);
        case rules::kGiftHero:
            return support::formatText(serverText("common_265"), nameOf<HeroTemplate>(received.itempno));
        case rules::kGiftEnergy:
        case rules::kGiftBonusEnergy:
            return support::formatText(serverText("common_266"), amount);
        case rules::kGiftRuby:
            return support::formatText(serverText("common_267"), amount);
        case rules::kGiftGold:
            return support::formatText(serverText("common_268"), amount);
        case rules::kGiftArmyPoints:
            return support::formatText(serverText("common_269"), amount);
        case rules::kGiftDia:
            return support::formatText(serverText("common_270"), amount);
        case rules::kGiftHonour:
            return support::formatText(serverText("common_271"), amount);
        case rules::kGiftDivineItem:
            return support::formatText(serverText("common_272"), nameOf<DivineItemTemplate>(received.itempno), amount);
        case rules::kGiftDivineBeastPieces:
            return support::formatText(serverText("common_273"), nameOf<DivineBeastTemplate>(received.itempno), amount);
        case rules::kGiftDivineStones:
            return support::formatText(serverText("common_274"), amount);
        case rules::kGiftSoulStones:
            return support::formatText(serverText("common_275"), amount);
        default:
            return {};
    }
}

// Applies the receipt before reporting it, as the report depends on whether anything was given.
// Any success value but 1 leaves record, row and count untouched.
void DeliveryScene::receiveArrived() {
    const xItemDeliveryGetItem& received = *ex_pItemDeliveryGetItem;
    if (received.success != 1) {
        return;
    }
    // A divine item at a position the stock does not have gives nothing, and says so by an empty report.
    const std::string report = applyReceived(received) ? receiveReport(received) : std::string();
    onViewPopup(report, text("common_000"), PopupReason::Report);
    // Hidden and not removed: the entry also stays in the mail list, so the tags and indices of
    // the other rows keep their meaning.
    if (ButtonSet::Button* button = buttons_.find(kReceiveTagBase + selected_)) {
        button->setVisible(false);
    }
    if (eng::Label* label = receiveLabel(selected_)) {
        label->setString(text("common_075"));
    }
    xUserGameInfo& player = *ex_pUserGameInfo;
    // The count falls while the list and its pages keep their size: after one receipt out of 9 it
    // shows 8, still over three pages.
    player.dlc -= 1;
    // With nothing left, the shared ex_EnableDelivery flag is cleared together with the count,
    // which is kept from going below 0.
    if (player.dlc <= 0) {
        player.dlc = 0;
        ex_EnableDelivery = 0;
    }
    refreshCount();
}

// The reason stands from the moment the message is shown until it is answered; answering does
// nothing beyond clearing it.
void DeliveryScene::onViewPopup(const std::string& message, const std::string& buttonLabel, PopupReason reason) {
    reason_ = reason;
    messages().show({.text = message, .button = buttonLabel},
                    [this](Messages::Answer) { reason_ = PopupReason::None; });
}

void DeliveryScene::closeButtonTouched(int tag) {
    // The back key arrives here too, so it is held off by the same check as a tap on the button.
    if (!IsTouchEnable()) {
        return;
    }
    // The back key acts as the close button, sound included.
    if (tag == kBackKeyTag) {
        setPlayEffect("basic_button");
    }
    sceneReplace();
}
