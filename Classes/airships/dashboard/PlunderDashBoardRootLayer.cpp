/*
 * Builds the plunder slot screen, sends its list and claim requests and rebuilds the rows from
 * their answers. Both scene functions make a layer and run initLoadData, which draws the player's
 * stored slots or clears them and asks for a fresh list. Rows are drawn from slots_, a copy of the
 * realm's slots, so each step that changes the player's slots has to bring that copy into line. An
 * answer takes effect through listAnswered or rewardAnswered, part of it half a second later. The
 * end of a slot's count-down and the close of the reward popup both lead to reenter, which opens
 * the screen anew on the current page.
 */
#include "airships/dashboard/PlunderDashBoardRootLayer.h"

#include <algorithm>
#include <string>

#include "Common/AnswerForms.h"
#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/lists/XBasePagerArrows.h"
#include "Common/popups/PopupLayout.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "airships/dashboard/PlunderRewardPopup.h"
#include "data/rules/Plunder.h"
#include "data/state/UserGameInfo.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/commands/AirshipsNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

constexpr int kTextZ = 2;
constexpr int kBadgeZ = 3;
constexpr int kPagerZ = 1;
constexpr int kSpinnerZ = 100;
// One above the spinner, so a popup that opens while the circle still finishes its turn covers it.
constexpr int kPopupZ = 101;
// Indexed by the row within a page, so it needs one height for each of the kSlotsPerPage rows.
constexpr float kRowYs[] = {177, 250, 321, 395};
constexpr float kRowTextSize = 17;
constexpr eng::Color3B kHeadColour{240, 200, 0};
// Seconds between an answer and its visible effect.
constexpr double kAfterAnswer = 0.5;
// The slot area: from x 73 to the window's right, between the column heads and the bottom.
const eng::Rect kSlotClip{{73, 129}, {727, 306}};

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}
// The clock that row kinds, the badge and the help cool-down are judged by, narrowed to the 32
// bits in which the end times are held.
int32_t now() {
    return static_cast<int32_t>(time_error_adjustment());
}

}  // namespace

// ---------------------------------------------------------------- the spinner

void DashBoardSpinner::build(eng::Node& screen) {
    // The spinner is built before the rest of the screen, so its place on top comes from its z
    // order and not from the order of adding. The backdrop is given that order afterwards, the
    // circle as it is made.
    backdrop_ = popups::addBackdrop(screen, {0, 0}, ui::kTopLeft, 8, 4.8f);
    if (backdrop_ != nullptr) {
        screen.reorderChild(backdrop_, kSpinnerZ);
        backdrop_->setVisible(false);
    }
    circle_ = ui::addSprite(screen, "Game/loading_progress_circle.png", {.at = {400, 240}, .z = kSpinnerZ});
    nodes::show(circle_, false);
}

// Starts the turn whatever the data flag says. The flag is read only at the end of each quarter
// turn, so even an immediate answer leaves the spinner up for half a second.
void DashBoardSpinner::visibleProgress() {
    shown_ = true;
    nodes::show(backdrop_, true);
    if (circle_ == nullptr) {
        return;
    }
    circle_->setVisible(true);
    // A second request during a turn would otherwise add another rotation to the running one.
    circle_->stopAllActions();
    circle_->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::RotateBy::create(0.5, 90), eng::CallFunc::create([this] { progressAniEnd(); })})));
}

// Runs after each quarter turn. With data not ready it returns and the repeat goes on; an answer
// 0.7 s after the start thus takes the spinner away at 1.0 s.
void DashBoardSpinner::progressAniEnd() {
    if (!dataReady_) {
        return;
    }
    shown_ = false;
    nodes::show(backdrop_, false);
    if (circle_ != nullptr) {
        circle_->setVisible(false);
        // Ends the endless repeat that called this method; hiding the circle alone would leave it
        // turning unseen.
        circle_->stopAllActions();
    }
}

// ---------------------------------------------------------------- the dashboard

eng::RefPtr<eng::Scene> PlunderDashBoardRootLayer::scene(const PlunderBoardRealm& realm, int32_t from, bool request,
                                                         int32_t page) {
    eng::RefPtr<PlunderDashBoardRootLayer> layer = eng::makeRef<PlunderDashBoardRootLayer>(realm);
    return layer->initLoadData(from, request, page) ? sceneWith(layer) : nullptr;
}

// The realm comes from the constructor, and refresh takes the place of request in the shared
// initLoadData.
eng::RefPtr<eng::Scene> HeavenPlunderDashBoardRootLayer::scene(int32_t from, bool refresh, int32_t page) {
    eng::RefPtr<HeavenPlunderDashBoardRootLayer> layer = eng::makeRef<HeavenPlunderDashBoardRootLayer>();
    return layer->initLoadData(from, refresh, page) ? sceneWith(layer) : nullptr;
}

// The realm is held by reference and must outlive the layer. The count-down labels are handed the
// addresses of the two handlers, so the handlers are members and not locals of the methods that
// make the labels.
PlunderDashBoardRootLayer::PlunderDashBoardRootLayer(const PlunderBoardRealm& realm)
    : realm_(realm),
      helpEnds_([this] {
          if (helpCountDown_) {
              helpCountDown_->stopTimeUpdate();
              helpCountDown_->timeLabelVisible(false);
          }
      }),
      slotEnds_([this] { slotTimeEnded(); }) {}

// Defined here, where the popup, arrows and time label that the header only forward-declares are
// complete types for the RefPtr members to release.
PlunderDashBoardRootLayer::~PlunderDashBoardRootLayer() = default;

// Returns false only if the base init fails, and scene then returns null. The answer policy is set
// before the first request can go out, and the spinner is built before requestApiPlunderRuinInfo
// shows it.
bool PlunderDashBoardRootLayer::initLoadData(int32_t from, bool request, int32_t page) {
    if (!init(Scene::Dashboard)) {
        return false;
    }
    from_ = from;
    page_ = page;
    // Form C: a failure waits behind the screen's own messages and opens no second message; the queue goes
    // when its message closes.
    // A claim answered without its reward cannot be shown nor applied, though the server has paid it.
    AnswerPolicy policy = ladder::formC();
    policy.meeting = AnswerPolicy::Meeting::Deferred;
    policy.requiredKeys = {{.tag = realm_.rewardTag, .key = realm_.rewardKey}};
    answers().setPolicy(std::move(policy));

    spinner_.build(*this);
    addSprite("Game/event_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    initTopUI();
    initPageScrollTopText();
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = kTextZ, .tag = kCloseTag});
    // With the popup open the key closes the popup, by the same path as its buttons, and true is
    // returned; otherwise false is returned and the popup is not involved.
    addBackKeyCloser([this] {
        if (reward_) {
            reward_->closeButtonTouched(kBackKeyTag);
            return true;
        }
        return false;
    });

    slots_ = realm_.slots(player());
    // Stored slots are good enough unless the caller asks for a request or there are none. In the
    // other branch no pager exists until listAnswered builds it, which is why users of pager_ test
    // it first.
    if (!request && !slots_.empty()) {
        initScrollLayerClip(page_);
        refreshBadge();
    } else {
        realm_.clearSlots(player());
        slots_.clear();
        requestApiPlunderRuinInfo();
    }
    return true;
}

void PlunderDashBoardRootLayer::initTopUI() {
    addSprite("Guild/guild_top_back.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    // The tab of the screen already open: it is disabled, does nothing and shows its pressed
    // picture to mark it as the current one.
    if (ButtonSet::Button* own =
            buttons_.add("Etc/friend_top_button.png", {.at = {147, 53}, .tag = kOwnTabTag}, [](int) {})) {
        own->setOwnerShowsPressed(true);
        own->setEnabled(false);
        nodes::show(own->sprite(), false);
        nodes::show(own->pressedSprite(), true);
    }
    addLabel(text(realm_.ownTabText), {.at = {147, 53}, .size = 15, .z = kTextZ});
    buttons_.add("Etc/friend_top_button.png", {.at = {296, 53}, .tag = kHelpTabTag},
                 [this](int tag) { guildHelpButtonTouched(tag); });
    addLabel(text(realm_.helpTabText), {.at = {296, 53}, .size = 15, .z = kTextZ});
    helpCountDown_ =
        XBaseTimeLabel::create(&helpEnds_, {296, 77}, 0, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kHourMinSec);
    if (helpCountDown_) {
        helpCountDown_->setTimeLabelFontSize(15);
        helpCountDown_->setTimeLabelColor(kHeadColour);
        addChild(helpCountDown_, kTextZ);
        // The realm supplies a pointer to member, so each realm picks its own cool-down field of
        // the player's ui data.
        const int32_t end = player().ui.*realm_.helpCoolDown;
        // Counts only if at least one second is left: with an end of 1000 the label runs at 999
        // and is blank at 1000. guildHelpButtonTouched asks this label whether the cool-down still
        // runs.
        if (end - now() >= 1) {
            helpCountDown_->restartUntil(end);
        } else {
            helpCountDown_->setTimeString("");
            helpCountDown_->stopTimeUpdate();
        }
    }
    const bool member = player().ui.isGuildJoinIn();
    ButtonSet::Button* chat = buttons_.add("Etc/friend_cell_button.png", {.at = {643, 53}, .tag = kChatTag},
                                           [this](int tag) { guildChatButtonTouched(tag); });
    eng::Label* chatText = addLabel(text("common_203"), {.at = {643, 53}, .size = 15, .z = kTextZ});
    // The button and its text are separate nodes, so both have to follow guild membership.
    nodes::show(chat, member);
    nodes::show(chatText, member);
    badgeBack_ = addSprite("Game/town_message_cnt_bg.png", {.at = {206, 38}, .z = kBadgeZ});
    badgeCount_ = addLabel("", {.at = {206, 38}, .size = 15, .z = kBadgeZ + 1});
    // Hidden until refreshBadge has a count to show.
    nodes::show(badgeBack_, false);
    nodes::show(badgeCount_, false);
}

void PlunderDashBoardRootLayer::initPageScrollTopText() {
    const char* heads[] = {"common_204", "common_205", "common_206", "common_207"};
    const float xs[] = {203, 370, 518, 651};
    for (size_t k = 0; k < 4; ++k) {
        addLabel(text(heads[k]), {.at = {xs[k], 120}, .size = 15, .color = kHeadColour});
    }
}

// Replaces the pager, its arrows and all row buttons, so it can be called again after a new list.
// The realm must have at least one slot, since the clamp of the page needs a last page of 0 or
// more.
void PlunderDashBoardRootLayer::initScrollLayerClip(int32_t page) {
    if (pager_) {
        pager_->removeFromParent();
    }
    if (arrows_) {
        arrows_->removeFromParent();
    }
    // Each drawn row has an entry in rowTexts_, so the list names every slot that may own a
    // button. It has to be walked before it is cleared. pager_ still holds the old pager here, as
    // it is only replaced further down.
    for (const auto& [slot, label] : rowTexts_) {
        buttons_.remove(kSlotTag + slot);
    }
    // These are plain pointers to labels of the old pages and must not outlive them.
    rowTexts_.clear();
    slotCountDowns_.clear();
    // Rounds up, so a part-filled page counts: 10 slots give 13 / 4 = 3 pages, 8 slots give 11 / 4
    // = 2.
    const int pages = (realm_.slotCount + kSlotsPerPage - 1) / kSlotsPerPage;
    std::vector<eng::RefPtr<eng::Layer>> layers;
    for (int p = 0; p < pages; ++p) {
        layers.push_back(setScrollLayer(p));
    }
    pager_ =
        XBaseScrollLayerClip::nodeWithLayers(layers, static_cast<int>(ui::textLength(130)), ui::windowRect(kSlotClip));
    addChild(pager_, kPagerZ);
    pager_->selectPage(0);
    pager_->setMarginOffset(0);
    pager_->setShowPagesIndicator(false);
    pager_->setMinimumTouchLengthToChangePage(static_cast<float>(ex_nSceneWidth / 10));
    // The wanted page may come from an earlier screen, so it is held to the range: with 3 pages, 7
    // becomes 2 and -1 becomes 0.
    pager_->selectPage(static_cast<unsigned>(std::clamp(page, 0, pages - 1)));
    // The arrows are bound to this very pager, so they are made after it and anew with each
    // rebuild.
    arrows_ = XBasePagerArrows::create(
        *pager_, this,
        {.left = {33, 283}, .right = {764, 283}, .leftTag = kLeftTag, .rightTag = kRightTag, .showsLabel = false});
    addChild(arrows_, kTextZ);
    arrows_->refresh();
}

eng::RefPtr<eng::Layer> PlunderDashBoardRootLayer::setScrollLayer(int page) {
    eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    for (int row = 0; row < kSlotsPerPage; ++row) {
        // Slots are numbered across pages: with 10 slots, page 2 draws slots 8 and 9 and stops at
        // 10.
        const int slot = page * kSlotsPerPage + row;
        if (slot >= realm_.slotCount) {
            break;
        }
        // A realm may have more slots than the list has entries. Those get a null entry, and
        // plunderSlotRow decides what such a row shows. The pointer leads into slots_ and is used
        // only while the row is built.
        const xPlunderRuinInfoData* entry =
            static_cast<size_t>(slot) < slots_.size() ? &slots_[static_cast<size_t>(slot)] : nullptr;
        addRow(*layer, slot, entry, kRowYs[row]);
    }
    return layer;
}

// Picks the row kind first and then puts the row together from small helpers. The nodes go into
// the page, so they scroll with it and leave with it.
void PlunderDashBoardRootLayer::addRow(eng::Layer& page, int slot, const xPlunderRuinInfoData* entry, float y) {
    const rules::PlunderSlotRow kind = rules::plunderSlotRow(entry, now());
    if (kind == rules::PlunderSlotRow::Empty) {
        return;
    }
    const auto bar = [&](const char* image) { ui::addSprite(page, image, {.at = {400, y}}); };
    const auto icon = [&](const std::string& image) { ui::addSprite(page, image, {.at = {104, y}, .z = 1}); };
    const auto leftText = [&](const std::string& shown) {
        eng::Label* label = ui::addLabel(
            page, shown,
            {.at = {153, y}, .size = kRowTextSize, .anchor = ui::kLeft, .align = eng::TextAlignment::Left, .z = 1});
        // Each kind except Empty calls this once, which keeps rowTexts_ complete for the button
        // removal in initScrollLayerClip.
        rowTexts_.emplace_back(slot, label);
    };
    const auto text520 = [&](const char* key) {
        // The entry may be null here, unlike in the helpers below, so the number falls back to 0.
        ui::addLabel(page, support::formatText(text(key), entry != nullptr ? entry->ps : 0),
                     {.at = {520, y}, .size = kRowTextSize, .z = 1});
    };
    const auto slotButton = [&](const char* image, void (PlunderDashBoardRootLayer::*handler)(int)) {
        // The tag carries the slot number back to the handler: slot 5 gets 105. The button set
        // owns the lookup while the page is the parent. The inner lambda copies handler, because
        // it outlives this call.
        buttons_.add(image, {.at = {650, y}, .z = 1, .tag = kSlotTag + slot, .parent = &page},
                     [this, handler](int tag) { (this->*handler)(tag); });
    };
    // Needs a non-null entry, so it may serve only kinds that plunderSlotRow gives to a real one.
    // All slot labels share slotEnds_, as any slot that runs out has the whole screen opened anew.
    const auto countDown = [&] {
        eng::RefPtr<XBaseTimeLabel> label =
            XBaseTimeLabel::create(&slotEnds_, {650, y}, 0, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kHourMinSec);
        if (label) {
            label->setTimeLabelFontSize(15);
            page.addChild(label, 1);
            label->restartUntil(entry->pt);
            slotCountDowns_.push_back(label);
        }
    };
    // The part that Plundering and Done have in common: ruin picture, level and the other player's
    // name. It reads the entry without a test, so it needs a real one.
    const auto plundered = [&] {
        bar("Guild/guild_bar_back.png");
        icon(support::formatText(realm_.ruinIcon, entry->prrn));
        leftText(support::formatText(text(realm_.levelText), entry->prlv));
        ui::addLabel(page, support::formatText("%s", entry->prnick), {.at = {367, y}, .size = kRowTextSize, .z = 1});
    };
    switch (kind) {
        case rules::PlunderSlotRow::Locked:
            bar("Airships/ruin_plunder_gray.png");
            icon("Airships/ruin_plunder_icon_lock.png");
            leftText(text("common_208"));
            break;
        case rules::PlunderSlotRow::Enable:
            bar("Guild/guild_bar_back.png");
            icon(realm_.blankIcon);
            leftText(text("common_210"));
            text520("common_209");
            slotButton("Airships/ruin_plunder_exploration.png", &PlunderDashBoardRootLayer::explorationButtonTouched);
            break;
        case rules::PlunderSlotRow::Waiting:
            bar("Airships/ruin_plunder_brown.png");
            leftText(text("common_212"));
            text520("common_213");
            countDown();
            break;
        case rules::PlunderSlotRow::Plundering:
            plundered();
            ui::addLabel(page, text("common_211"), {.at = {520, y}, .size = kRowTextSize, .z = 1});
            countDown();
            break;
        case rules::PlunderSlotRow::Done:
            plundered();
            text520("common_214");
            slotButton("Airships/ruin_plunder_reward_button.png", &PlunderDashBoardRootLayer::rewardButtonTouched);
            break;
        case rules::PlunderSlotRow::Empty:
            break;
    }
}

// Null for a slot that has no row, and for each slot before the pager is first built.
eng::Label* PlunderDashBoardRootLayer::rowText(int slot) const {
    for (const auto& [index, label] : rowTexts_) {
        if (index == slot) {
            return label;
        }
    }
    return nullptr;
}

void PlunderDashBoardRootLayer::refreshBadge() {
    // Counted from the player's data and the clock, not from slots_, so it must run after the
    // player's slots have been replaced.
    const int32_t count = realm_.readyCount(player(), now());
    if (badgeCount_ != nullptr) {
        badgeCount_->setString(support::formatText("%d", count));
    }
    nodes::show(badgeBack_, count != 0);
    nodes::show(badgeCount_, count != 0);
}

// Before the first list there is no pager, and the page asked for at the start stands in.
int32_t PlunderDashBoardRootLayer::currentPage() const {
    return pager_ ? static_cast<int32_t>(pager_->getCurrentScreen()) : page_;
}

// Remembered so that listAnswered can rebuild the rows on the page the player has scrolled to.
void PlunderDashBoardRootLayer::scrollLayerScrolledToPageNumber(XBaseScrollLayer* /*sender*/, unsigned page) {
    page_ = static_cast<int32_t>(page);
}

// ---------------------------------------------------------------- touches and buttons

bool PlunderDashBoardRootLayer::IsTouchEnable() const {
    // rewardShown_ is set as soon as the claim is answered, so it also covers the wait before the
    // popup is there.
    return acceptsInput() && !rewardShown_ && spinner_.isDataReady() && !spinner_.isShown();
}

bool PlunderDashBoardRootLayer::onTouchBegan(const eng::Touch& touch) {
    if (!IsTouchEnable()) {
        return false;
    }
    return XBaseLayer::onTouchBegan(touch);
}

void PlunderDashBoardRootLayer::closeButtonTouched(int tag) {
    // The back key does not come through onTouchBegan, so the same condition is tested here for
    // it.
    if (tag == kBackKeyTag && !isSceneMoveEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    realm_.openMap(*this, from_ == 68);
}

void PlunderDashBoardRootLayer::guildHelpButtonTouched(int /*tag*/) {
    // Guild membership is tested before the cool-down, so a player without a guild gets that
    // message even while the count-down runs.
    if (!player().ui.isGuildJoinIn()) {
        messages().show({.text = text(realm_.noGuildText), .button = text("common_000")});
        return;
    }
    if (helpCountDown_ && helpCountDown_->isTimeRunning()) {
        messages().show({.text = text(realm_.coolDownText), .button = text("common_000")});
        return;
    }
    realm_.openHelpBoard(*this);
}

void PlunderDashBoardRootLayer::guildChatButtonTouched(int /*tag*/) {
    realm_.openChat(*this);
}

void PlunderDashBoardRootLayer::explorationButtonTouched(int tag) {
    // Tag 103 gives slot 3. A tag below kSlotTag wraps to a huge unsigned number and fails the
    // range test, as does a row beyond the end of the list.
    const size_t slot = static_cast<size_t>(tag - kSlotTag);
    if (slot < slots_.size()) {
        realm_.openRuinPlunder(*this, slots_[slot].prn);
    }
}

void PlunderDashBoardRootLayer::rewardButtonTouched(int tag) {
    const size_t slot = static_cast<size_t>(tag - kSlotTag);
    if (slot < slots_.size()) {
        // The server is told the entry's own number prn, not its position in the list.
        requestApiPlunderReward(slots_[slot].prn);
    }
}

// ---------------------------------------------------------------- requests and answers

void PlunderDashBoardRootLayer::requestApiPlunderRuinInfo() {
    spinner_.visibleProgress();
    post(realm_.listTag, realm_.listRequest());
}

// The slot is freed in the player's data and in the local copy alike, before the server answers.
// The rows stay as drawn until the screen is rebuilt. slotNo is a value, so freeing the entry it
// came from does not change it for the request.
void PlunderDashBoardRootLayer::requestApiPlunderReward(int32_t slotNo) {
    // No input until the answer: a second claim would free the slot twice.
    spinner_.setDataReady(false);
    spinner_.visibleProgress();
    realm_.freeSlot(player(), slotNo);
    rules::freePlunderSlot(slots_, slotNo);
    post(realm_.rewardTag, realm_.rewardRequest(slotNo));
}

void PlunderDashBoardRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    // A missing response or task gives an empty tag and so normally takes the general path below.
    const std::string tag = response != nullptr && response->task ? response->task->tag : std::string();
    if (tag != realm_.listTag && tag != realm_.rewardTag) {
        answers().handle(sender, response);
        return;
    }
    // The callback holds what is done with a good answer; the outcome returned is used only to
    // tell the failures apart.
    const AnswerOutcome outcome = answers().handle(sender, response, [this, &tag](const HttpResponsePacket& ok) {
        if (tag == realm_.listTag) {
            // The parser replaces the player's slots.
            AirshipsNetwork{}.resposeDataPacketProcess(ok.json());
            runAction(eng::Sequence::create(
                {eng::DelayTime::create(kAfterAnswer), eng::CallFunc::create([this] { listAnswered(); })}));
        } else {
            rewardAnswered(ok);
        }
    });
    if (outcome == AnswerOutcome::TransportFailure || outcome == AnswerOutcome::ServerFailure ||
        outcome == AnswerOutcome::SessionExpired) {
        // Not ready means that IsTouchEnable stays false after such a failure.
        runAction(eng::Sequence::create(
            {eng::DelayTime::create(kAfterAnswer), eng::CallFunc::create([this] { spinner_.setDataReady(false); })}));
    }
}

void PlunderDashBoardRootLayer::listAnswered() {
    spinner_.setDataReady(true);
    // Has to follow the parser and precede the rebuild, as the rows are drawn from this copy.
    slots_ = realm_.slots(player());
    initScrollLayerClip(page_);
    refreshBadge();
}

void PlunderDashBoardRootLayer::rewardAnswered(const HttpResponsePacket& answer) {
    // Set before the data is marked ready. In the other order the screen would take touches in the
    // half second before the popup appears.
    rewardShown_ = true;
    // The reward is the player's as its answer comes; only the popup waits, so that a count-down that
    // rebuilds the screen meanwhile loses nothing.
    pendingReward_ = realm_.applyReward(player(), answer);
    spinner_.setDataReady(true);
    runAction(eng::Sequence::create({eng::DelayTime::create(kAfterAnswer), eng::CallFunc::create([this] {
                                         if (pager_) {
                                             // Keeps the page still under the popup; rewardClosed
                                             // releases it.
                                             pager_->setScrollLock(true);
                                         }
                                         // If applyReward gave no look, an empty one is shown: no
                                         // explanation lines and three empty boxes.
                                         reward_ = PlunderRewardPopup::create(
                                             [this] { rewardClosed(); }, pendingReward_.value_or(PlunderRewardLook{}));
                                         if (reward_) {
                                             addChild(reward_, kPopupZ);
                                         }
                                     })}));
}

// Puts the flag and the scroll lock back before reenter, which may return without doing anything.
void PlunderDashBoardRootLayer::rewardClosed() {
    if (reward_) {
        reward_->removeFromParent();
        reward_ = nullptr;
    }
    rewardShown_ = false;
    if (pager_) {
        pager_->setScrollLock(false);
    }
    reenter();
}

void PlunderDashBoardRootLayer::slotTimeEnded() {
    reenter();
}

void PlunderDashBoardRootLayer::reenter() {
    // Count-downs may end together or during a move to another screen; once a change is under way,
    // later calls are dropped.
    if (isSceneChanging()) {
        return;
    }
    realm_.reenter(*this, currentPage());
}
