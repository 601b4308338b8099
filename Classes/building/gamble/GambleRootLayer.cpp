/*
 * Runs the dice gamble's screen, from loading the period's board to rolling, redrawing the boxes
 * and taking the reward. A tap must pass IsTouchEnable; the paid or final steps then ask in a
 * message, and popupAnswered turns the kind of message into the action. Requests posted here set
 * waiting_ and the busy state, and onHttpRequestCompleted clears both before it applies the answer
 * by its tag. What is shown follows from the shared user record and gamble data, measured against
 * the server clock, so those must be updated before any refresh method is called.
 */
#include "building/gamble/GambleRootLayer.h"

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/popups/XBaseImageNoticeLayer.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/protocol/GambleCommands.h"
#include "data/rules/Gamble.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/commands/UserEventNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

// The number picks the animation only; the name under the figure comes from a fixed text key in
// buildNpc and does not follow it.
constexpr int kNpcNo = 7;
constexpr float kNpcScale = 0.8f;
constexpr eng::Vec2 kNpcAt{250, 480};
constexpr eng::Vec2 kNpcShadowAt{80, 438};
// The figure, its shadow and its name are built this far to the left, out of view, and
// enterNpcAndStrip slides them in.
constexpr float kNpcStartX = -300;
constexpr double kEnterDelay = 0.5;
constexpr eng::Vec2 kInfoAt{394, 372};
constexpr eng::Vec2 kTimeAt{390, 446};
// The small icon sheet's cells, one letter each.
constexpr const char* kSmallIconLetters = "abcdefghijklmnop";
// Cells are square, and the labels are told that the sheet begins with "a", so "f" is the cell at
// index 5 and "h" the one at index 7.
constexpr int kSmallIcon = 30;

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}
const xTemplateData& store() {
    return *ex_pTemplateData;
}
xGambleData& gamble() {
    return *ex_pGambleData;
}

// The small icon sheet's letters: "h" gold, "f" ruby, "g" dia.
const char* currencyLetter(rules::Currency currency) {
    switch (currency) {
        case rules::Currency::Gold:
            return "h";
        case rules::Currency::Ruby:
            return "f";
        case rules::Currency::Dia:
            // Dia shares the return below the switch, which also keeps the function returning a
            // letter for a value that no case names.
            break;
    }
    return "g";
}

}  // namespace

eng::RefPtr<eng::Scene> GambleRootLayer::scene(const scenes::Gamble& args) {
    eng::RefPtr<GambleRootLayer> layer = eng::makeRef<GambleRootLayer>();
    return layer->initLoadData(args.fromScene) ? sceneWith(layer) : nullptr;
}

GambleRootLayer::GambleRootLayer() : info_(std::make_unique<GambleRewardInfoPopup>(*this, &infoEvents_)) {
    // Each gate asks its question at the moment it is tested, so the flags need no call to open or
    // close it. The price is that a flag left set keeps the screen shut: waiting_ must fall on
    // each way a request can end, and notice_ must be null again once the notice is gone.
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen(); });
    gates_.closeWhile(InputGate::Window, [this] { return info_->isOpen() || notice_ != nullptr; });
    gates_.closeWhile(InputGate::Answer, [this] { return waiting_; });
    gates_.closeWhile(InputGate::Effect, [this] { return rolling_; });
}

GambleRootLayer::~GambleRootLayer() {
    // The strip keeps a plain pointer to this layer as its delegate, so no tap may reach it once
    // the layer is going. It is null when loading failed before buildScreen.
    if (strip_) {
        strip_->detachTouch();
    }
}

bool GambleRootLayer::initLoadData(int fromScene) {
    if (!init(Scene::Gamble)) {
        return false;
    }
    fromScene_ = fromScene;
    // A transport failure that took a message's place offers to send the request again. An answer without
    // the board, the dice or the rewards it must apply is a server failure, not a success with nothing in it.
    answers().setPolicy({.retryWhenChained = true,
                         .requiredKeys = {{kStateTag, "gamble"}, {kDiceTag, "curidx"}, {kRewardTag, "rewards"}}});
    // The screen is built before the request goes out, because applyState writes straight into the
    // strip and labels without checking that they exist.
    buildScreen();
    setBusy(true);
    waiting_ = true;
    // redrawConfirmed posts the same request under the same tag, with 1 in front and the current
    // rct and rcp, so both answers end in applyState.
    post(kStateTag, UserEventNetwork{}.getRequestGambleData(0, 0, 0));
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    // The tutorial points at the button's own sprite, so this has to follow buildScreen.
    if (ButtonSet::Button* close = buttons_.find(kCloseTag)) {
        tutorial_->addTutorialObject("CLOSE_BUTTON", *close->sprite());
    }
    tutorial_->initTutorialUI(this, nullptr, sceneNumber(Scene::Gamble));
    // A closer returns false when its window was not open, which leaves the key to others, and
    // true when it has used the key up.
    addBackKeyCloser([this] {
        if (!info_->isOpen()) {
            return false;
        }
        info_->close();
        return true;
    });
    addBackKeyCloser([this] {
        if (!notice_) {
            return false;
        }
        // The back key takes the same way out as the notice's own close button, so whatever
        // follows a closing happens for both.
        notice_->closeButtonTouched(kBackKeyTag);
        return true;
    });
    return true;
}

// ---------------------------------------------------------------- building

void GambleRootLayer::buildScreen() {
    addSprite("Building/gamble_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = 10, .tag = kCloseTag});
    strip_ = GambleRewardLayer::create(this);
    addChild(strip_, kStripZ);
    buildNpc();
    countdown_ = XBaseTimeLabel::create(this, kTimeAt, 0, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kHourMinSec);
    if (countdown_) {
        // No end time is known until the server answers, so the clock stands stopped and blank
        // until resetEndTimeLabel starts it. It may also fail to be created, hence the null checks
        // wherever it is used.
        countdown_->stopTimeUpdate();
        countdown_->setTimeString("");
        countdown_->setTimeLabelAnchorPoint(ui::kLeft);
        addChild(countdown_, 6);
    }
    timeTitle_ =
        addLabel(text("gamblescene_003"), {.at = {kTimeAt.x - 6, kTimeAt.y}, .size = 16, .anchor = ui::kRight, .z = 6});
    buildRollButtons();
    // The info line stands on a plate of its own, clear of the NPC beside it.
    addSprite("Building/gamble_info_back.png", {.at = kInfoAt, .z = 5});
    // The three lines lie on the same spot and showInfo picks one by index: 0 while a board is
    // played, 1 when it is closed, 2 when a reward is waiting or the last box is won.
    for (size_t k = 0; k < infoLabels_.size(); ++k) {
        static constexpr std::array<const char*, 3> kInfoKeys{"gamblescene_000", "gamblescene_001", "gamblescene_002"};
        infoLabels_[k] = addLabel(text(kInfoKeys[k]),
                                  {.at = kInfoAt, .size = 17, .box = {420, 44}, .color = {255, 240, 170}, .z = 6});
        infoLabels_[k]->setVisible(false);
    }
    buildBoard();
    if (ButtonSet::Button* take =
            buttons_.add("Building/gamble_get_reward_button.png", {.at = {740, 328}, .z = 8, .tag = kTakeTag},
                         [this](int tag) { getRewardButtonTouched(tag); })) {
        take->setVisible(false);
    }
    takePlate_ = addSprite("Building/gamble_gauge_background.png", {.at = {740, 278}, .z = 8});
    takeLabel_ = addLabel("", {.at = {740, 278}, .size = 14, .box = {110, 20}, .z = 9});
    nodes::show(takePlate_, false);
    takeLabel_->setVisible(false);
    buttons_.add("Building/gamble_help_button.png", {.at = {740, 200}, .z = 8, .tag = kHelpTag, .sound = ""},
                 [this](int tag) { helpButtonTouched(tag); });
    buildOwnBalances();
}

void GambleRootLayer::buildRollButtons() {
    buttons_.add("Building/gamble_normal_button.png", {.at = {736, 425}, .z = 8, .tag = kNormalRollTag, .sound = ""},
                 [this](int tag) { gambleNormalButtonTouched(tag); });
    buttons_.add("Building/gamble_gold_button.png", {.at = {602, 425}, .z = 8, .tag = kSureRollTag, .sound = ""},
                 [this](int tag) { gambleGoldButtonTouched(tag); });
    pricePieces_[0] = addSprite("Etc/vip_ruby_count_back.png", {.at = {736, 460}, .z = 9});
    pricePieces_[1] = addSprite("Etc/vip_ruby_count_back.png", {.at = {602, 460}, .z = 9});
    // The normal roll's icon is kept out of pricePieces_ because refreshGamblePrice changes its
    // letter with the currency. The sure roll is priced in ruby alone, so its "f" is fixed.
    normalIcon_ = addAtlasLabel("h", "Common/common_icon_small.png", kSmallIcon, kSmallIcon, kSmallIconLetters[0],
                                {.at = {706, 460}, .z = 10});
    pricePieces_[2] = addAtlasLabel("f", "Common/common_icon_small.png", kSmallIcon, kSmallIcon, kSmallIconLetters[0],
                                    {.at = {572, 460}, .z = 10});
    normalPrice_ = addLabel("", {.at = {741, 460}, .size = 14, .box = {56, 18}, .z = 10});
    surePrice_ = addLabel("", {.at = {607, 460}, .size = 14, .box = {56, 18}, .z = 10});
    // Hidden until the state is known; showing them would also read prices that have not arrived
    // yet.
    showRollButtons(false);
}

void GambleRootLayer::buildBoard() {
    dice_ = addAnimation("UIAnimation/dive_dice.sam", &diceEnds_, {.at = {400, 240}, .z = 12}, {.visible = false});
    // The sheet starts at "1", so a face's cell is its number less one: a 6 is cell 5.
    faces_[0] = addAtlasLabel("1", "Building/gamble_dice.png", 90, 90, '1', {.at = {375, 339}, .z = 30});
    faces_[1] = addAtlasLabel("1", "Building/gamble_dice.png", 90, 90, '1', {.at = {449, 382}, .z = 30});
    for (eng::LabelAtlas* face : faces_) {
        nodes::show(face, false);
    }
    scoreBoard_ = addSprite("Building/gamble_vs_label.png", {.at = {400, 180}, .z = 7});
    // "/" comes right before "0" in ASCII, so it is cell 0 of the sheet and each digit sits one
    // cell further than its value: "7" is cell 8.
    leftNumber_ = addAtlasLabel("/", "Building/gamble_number.png", 40, 60, '/', {.at = {335, 180}, .z = 8});
    rightNumber_ = addAtlasLabel("/", "Building/gamble_number.png", 40, 60, '/', {.at = {460, 180}, .z = 8});
    // Lies exactly over the right number, one step higher, so showing it covers the number without
    // moving anything.
    rightWhite_ = addAtlasLabel("/", "Building/gamble_number_white.png", 40, 60, '/', {.at = {460, 180}, .z = 9});
    nodes::show(rightWhite_, false);
    results_[0] = addSprite("Building/gamble_win_label.png", {.at = {400, 222}, .z = 13});
    results_[1] = addSprite("Building/gamble_lose_label.png", {.at = {400, 222}, .z = 13});
    results_[2] = addSprite("Building/gamble_lose_label2.png", {.at = {400, 222}, .z = 13});
    for (eng::Sprite* result : results_) {
        nodes::show(result, false);
    }
    for (eng::Node* piece : std::array<eng::Node*, 3>{scoreBoard_, leftNumber_, rightNumber_}) {
        nodes::show(piece, false);
    }
}

void GambleRootLayer::buildNpc() {
    // The talking NPC, mirrored, its section played again whenever it ends.
    npc_ = addLoopingAnimation(support::formatText("NPCAnimation/quest_character_large_%d_talk.sam", kNpcNo), "start1",
                               {.at = {kNpcStartX, kNpcAt.y}, .anchor = ui::kBottom, .z = 3, .scale = kNpcScale});
    if (npc_) {
        // Turning only the sign mirrors the figure and keeps its size: 0.8 becomes -0.8.
        npc_->setScaleX(-npc_->scaleX());
    }
    npcShadow_ = addSprite("Building/army_armytrain_shadow.png", {.at = {kNpcStartX, kNpcShadowAt.y}, .z = 2});
    npcName_ = addLabel(localText("xbasepopupcutin_007"), {.at = {kNpcStartX, kNpcShadowAt.y}, .size = 12, .z = 4});
}

void GambleRootLayer::buildOwnBalances() {
    // Builds one balance row and hands back its count label, which is the only part that changes
    // later.
    const auto plate = [this](float y, const char* letter) {
        addSprite("Etc/vip_ruby_count_back.png", {.at = {65, y}, .z = 6});
        addAtlasLabel(letter, "Common/common_icon_small.png", kSmallIcon, kSmallIcon, kSmallIconLetters[0],
                      {.at = {35, y}, .z = 7});
        return addLabel("", {.at = {70, y}, .size = 14, .box = {50, 18}, .z = 7});
    };
    ownDia_ = plate(165, "g");
    ownRuby_ = plate(195, "f");
    refreshOwnBalances();
    spent_ = XBaseTakeIconLabelLayer::create(nullptr, 7, -1);
    if (spent_) {
        spent_->setVisible(false);
        addChild(spent_, 40);
    }
}

// ---------------------------------------------------------------- the period

void GambleRootLayer::applyState() {
    waiting_ = false;
    setBusy(false);
    strip_->setRewardItemInfo();
    strip_->refreshRefreshButton();
    // This comes before refreshGambleSceneState for two reasons: it may reset gbrw, which the
    // board is worked out from, and it may show the clock, which the next call hides again unless
    // the board is being played.
    resetEndTimeLabel();
    refreshGambleSceneState();
    refreshOwnBalances();
    // Redraw answers pass through here too. Clearing fromScene_ on the first pass keeps the notice
    // to one showing per visit from the village, and a missing image file skips it.
    if (fromScene_ == sceneNumber(Scene::Village)) {
        fromScene_ = -1;
        if (eng::FileUtils::shared().exists(kNoticeImage)) {
            notice_ = XBaseImageNoticeLayer::create(&noticeClosed_, kNoticeImage);
            addChild(notice_, 200, kNoticeTag);
        }
    }
}

void GambleRootLayer::refreshGambleSceneState() {
    const xUserInfo& user = player().ui;
    // The rules alone decide which board is up; the code below only maps it to pieces, so a new
    // board kind needs a case here and a line in infoLabels_.
    const rules::GambleBoard board = rules::gambleBoard(user, gamble(), time_error_adjustment());
    for (eng::Node* piece : std::array<eng::Node*, 3>{scoreBoard_, leftNumber_, rightNumber_}) {
        nodes::show(piece, board == rules::GambleBoard::Playing);
    }
    showRollButtons(board == rules::GambleBoard::Playing);
    if (board != rules::GambleBoard::Playing) {
        // The count-down belongs to a running board; resetEndTimeLabel shows it for one.
        timeTitle_->setVisible(false);
        if (countdown_) {
            countdown_->setVisible(false);
        }
        nodes::show(dice_.get(), false);
    }
    switch (board) {
        case rules::GambleBoard::Playing:
            nodes::setString(leftNumber_, std::to_string(gamble().ndtn));
            showInfo(0);
            break;
        case rules::GambleBoard::AllWon:
        case rules::GambleBoard::OverWaiting:
            showInfo(2);
            break;
        case rules::GambleBoard::Closed:
            showInfo(1);
            break;
    }
    // A closed board has nothing to offer, so the figure comes in alone and the strip stays where
    // it is.
    enterNpcAndStrip(board != rules::GambleBoard::Closed);
    refreshGetRewardButtonVisible();
}

void GambleRootLayer::enterNpcAndStrip(bool strip) {
    // Each refresh of the scene ends here. Pieces already in place are moved to where they stand,
    // while a strip sent away by a redraw comes back. Whether the strip enters is fixed at the
    // call, not when the half second is up.
    scheduleOnce(
        "gamble.enter",
        [this, strip](float) {
            const auto slide = [](eng::Node* node, eng::Vec2 to) {
                if (node != nullptr) {
                    node->stopAllActions();
                    node->runAction(eng::EaseBackOut(eng::MoveTo::create(0.3, getWindowPoint(to))));
                }
            };
            slide(npc_, kNpcAt);
            slide(npcShadow_, kNpcShadowAt);
            slide(npcName_, kNpcShadowAt);
            if (strip) {
                strip_->startEnterLayer();
            }
        },
        kEnterDelay);
}

void GambleRootLayer::refreshGetRewardButtonVisible() {
    const bool shown = rules::gambleTakeShown(player().ui, gamble());
    nodes::show(buttons_.find(kTakeTag), shown);
    nodes::show(takePlate_, shown);
    takeLabel_->setVisible(shown);
    // curidx counts from 0 and is -1 before the first win, so adding one gives the number of boxes
    // won: 2 reads as 3.
    takeLabel_->setString(support::formatText(text("gamblescene_004"), gamble().curidx + 1));
}

void GambleRootLayer::refreshGamblePrice() {
    // Without a price for the normal roll its icon and amount keep what they last showed. The sure
    // roll's amount is read directly from gcrb.
    if (const std::optional<rules::Price> price = rules::gambleRollPrice(gamble(), false)) {
        nodes::setString(normalIcon_, currencyLetter(price->currency));
        normalPrice_->setString(std::to_string(price->amount));
    }
    surePrice_->setString(std::to_string(gamble().gcrb));
}

void GambleRootLayer::showRollButtons(bool shown) {
    nodes::show(buttons_.find(kNormalRollTag), shown);
    nodes::show(buttons_.find(kSureRollTag), shown);
    for (eng::Node* piece : pricePieces_) {
        nodes::show(piece, shown);
    }
    nodes::show(normalIcon_, shown);
    normalPrice_->setVisible(shown);
    surePrice_->setVisible(shown);
    // Prices are brought up to date only on showing, so a board that is not played needs no valid
    // price.
    if (shown) {
        refreshGamblePrice();
    }
}

void GambleRootLayer::refreshOwnBalances() {
    ownDia_->setString(std::to_string(player().ui.dia));
    ownRuby_->setString(std::to_string(player().ui.rb));
}

void GambleRootLayer::showInfo(int index) {
    for (size_t k = 0; k < infoLabels_.size(); ++k) {
        // An index outside 0 to 2 would hide the three lines together.
        infoLabels_[k]->setVisible(static_cast<int>(k) == index);
    }
}

std::string GambleRootLayer::shownInfo() const {
    for (const eng::Label* label : infoLabels_) {
        if (label->isVisible()) {
            return label->string();
        }
    }
    return {};
}

void GambleRootLayer::resetEndTimeLabel() {
    xUserInfo& user = player().ui;
    const int64_t remaining = int64_t{user.gbet} - time_error_adjustment();
    // With gbet 1000 the clock still shows at 1000 and goes at 1001. A gbet of 0 does not count as
    // an ended period and takes the branch below.
    if (user.gbet != 0 && remaining < 0) {
        timeTitle_->setVisible(false);
        if (countdown_) {
            countdown_->stopTimeUpdate();
            countdown_->setVisible(false);
        }
        // The period ended with no box won, so nothing is waiting to be taken and the local record
        // goes back to open. No request is sent for it.
        if (gamble().curidx == -1) {
            user.gbrw = rules::kGambleOpen;
        }
        return;
    }
    timeTitle_->setVisible(true);
    if (countdown_) {
        countdown_->setVisible(true);
        // Takes the end as a point in time, not a length, so calling it again cannot make the
        // count drift.
        countdown_->restartUntil(user.gbet);
    }
}

// Runs when the count-down reaches its end and closes the board from local data, without asking
// the server. Rolling stops here, but boxes already won can still be taken, so the take button is
// worked out afresh at the end.
void GambleRootLayer::endTimeup(XBaseTimeLabel* /*label*/) {
    for (eng::Node* piece : std::array<eng::Node*, 3>{scoreBoard_, leftNumber_, rightNumber_}) {
        nodes::show(piece, false);
    }
    if (countdown_) {
        countdown_->setVisible(false);
    }
    timeTitle_->setVisible(false);
    nodes::show(dice_.get(), false);
    for (eng::LabelAtlas* face : faces_) {
        nodes::show(face, false);
    }
    // Only the marker, the frames and the redraw button depend on the clock; the pictures in the
    // boxes stay as drawn.
    strip_->refreshChanllege();
    strip_->refreshRefreshButton();
    // A reward taken inside the period leaves the boxes won but nothing waiting.
    if (rules::gambleTakeShown(player().ui, gamble())) {
        showInfo(2);
    } else {
        showInfo(1);
        // The same reset as in resetEndTimeLabel, needed here because the count can run out while
        // the screen is open.
        if (gamble().curidx == -1) {
            player().ui.gbrw = rules::kGambleOpen;
        }
    }
    showRollButtons(false);
    refreshGetRewardButtonVisible();
}

void GambleRootLayer::onEnterForeground() {
    // The count may have stood still in the background, so it is set again from the server clock,
    // or taken down if the period ended meanwhile.
    resetEndTimeLabel();
}

// ---------------------------------------------------------------- the buttons

void GambleRootLayer::gambleNormalButtonTouched(int /*tag*/) {
    if (!IsTouchEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    // Only the first roll of a board asks before it starts. This is also the one state in which
    // askRedraw works, so a first win ends the chance to redraw the boxes.
    if (gamble().curidx == -1) {
        onViewPopup(PopupKind::FirstRoll, text("gamblescene_009"), text("gamblescene_010"));
        return;
    }
    startDiceRoll(false);
}

void GambleRootLayer::gambleGoldButtonTouched(int /*tag*/) {
    if (!IsTouchEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    // Below 100 the message names the chance beside the price: a gcwr of 80 fills in gcrb and then
    // 80. From 100 up the chance is left out.
    const std::string message = gamble().gcwr >= 100
                                    ? support::formatText(text("gamblescene_011"), gamble().gcrb)
                                    : support::formatText(text("gamblescene_012"), gamble().gcrb, gamble().gcwr);
    onViewPopup(PopupKind::SureRoll, message, text("common_086"));
}

void GambleRootLayer::getRewardButtonTouched(int /*tag*/) {
    if (!IsTouchEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    onViewPopup(PopupKind::Take, text("gamblescene_013"), text("gamblescene_014"));
}

void GambleRootLayer::gambleRewardInfoTouched(int tag) {
    if (!IsTouchEnable()) {
        return;
    }
    if (tag == GambleRewardLayer::kRedrawTag) {
        askRedraw();
    } else {
        info_->createPopGambleRewardInfoPopup(tag);
    }
}

void GambleRootLayer::checkGetItemEnable() {
    // Room is checked before anything is sent, so each refusal returns with no request out and the
    // reward still waiting. Only Enough goes on to the post.
    switch (rules::gambleRoom(player(), gamble())) {
        case rules::GambleRoom::NoneWon:
            onViewPopup(PopupKind::NoneWon, text("gamblescene_007"), text("common_000"));
            return;
        case rules::GambleRoom::BagFull:
            // This prompt and the next do not go through onViewPopup, so they have to set
            // popupKind_ and clear it themselves.
            popupKind_ = PopupKind::BagFull;
            prompts::showBagFull(*this, "gamblescene_006", "common_000", {scenes::stackRecord(scenes::Gamble{})},
                                 {.fromScene = 0, .selectTag = 0},
                                 [this](Messages::Answer) { popupKind_ = PopupKind::None; });
            return;
        case rules::GambleRoom::HeroesFull:
            popupKind_ = PopupKind::NoRoom;
            messages().show({.text = text("common_113"), .button = text("common_141"), .button2 = text("common_000")},
                            [this](Messages::Answer answer) {
                                popupKind_ = PopupKind::None;
                                if (answer == Messages::Answer::Confirmed) {
                                    openScene(scenes::Formation{});
                                }
                            });
            return;
        case rules::GambleRoom::SoulsFull:
            onViewPopup(PopupKind::NoRoom, text("gamblescene_005"), text("common_000"));
            return;
        case rules::GambleRoom::Enough:
            break;
    }
    setBusy(true);
    waiting_ = true;
    // Sends the index of the last box won, counted from 0, not the number of boxes.
    post(kRewardTag, UserEventNetwork{}.getRequestGamebleReward(gamble().curidx));
}

void GambleRootLayer::applyRewards(const HttpResponsePacket& answer) {
    UserEventNetwork network;
    network.resposeDataPacketProcess(answer.json());
    // The rewards are credited to the local player first, since the balances and the board
    // refreshed below read from it.
    for (const xGambleRewardData& reward : network.getGambleRewards()) {
        rules::applyGambleReward(player(), store(), reward);
    }
    refreshOwnBalances();
    showRollButtons(false);
    refreshGetRewardButtonVisible();
    refreshGambleSceneState();
    // The message comes last because its closing, in rewardTakenClosed, sends the strip away and
    // may replace the whole scene.
    onViewPopup(PopupKind::RewardTaken, text("gamblescene_016"), text("common_000"));
}

void GambleRootLayer::rewardTakenClosed() {
    strip_->startLeaveLayer();
    const int64_t now = time_error_adjustment();
    const xUserInfo& user = player().ui;
    // The start belongs to the period and the end does not: for 100 to 200, second 100 counts and
    // 200 does not.
    if (int64_t{user.gbst} <= now && now < int64_t{user.gbet}) {
        // The server opened a new period: the board starts again.
        replaceScene(scene(scenes::Gamble{.fromScene = -1}), 0.2f);
    }
}

void GambleRootLayer::askRedraw() {
    const int64_t now = time_error_adjustment();
    // Boxes can be redrawn only before the first win and until the period's end; otherwise the tap
    // is dropped without a message.
    if (int64_t{player().ui.gbet} < now || gamble().curidx != -1) {
        return;
    }
    const std::optional<rules::Price> price = rules::gambleRedrawPrice(gamble());
    if (!price) {
        return;
    }
    static constexpr std::array<const char*, 3> kWords{"common_037", "common_057", "common_053"};
    // The currency's number less one picks the word, so the enum has to run from 1 to 3 in the
    // order of kWords.
    const std::string& word = text(kWords[static_cast<size_t>(price->currency) - 1]);
    onViewPopup(PopupKind::Redraw, support::formatText(text("gamblescene_015"), price->amount, word),
                text("common_089"));
}

void GambleRootLayer::redrawConfirmed() {
    // The price is read again rather than carried over from the question, so the charge matches
    // the state at the time of the answer. If charge refuses, nothing is posted and the strip
    // stays.
    const std::optional<rules::Price> price = rules::gambleRedrawPrice(gamble());
    if (!price || !charge(*price)) {
        return;
    }
    showSpent(*price);
    // The old boxes go out of sight while the request runs; applyState repaints them and, unless
    // the board is closed, brings the strip back.
    strip_->startLeaveLayer();
    setBusy(true);
    waiting_ = true;
    post(kStateTag, UserEventNetwork{}.getRequestGambleData(1, gamble().rct, gamble().rcp));
}

// ---------------------------------------------------------------- messages

void GambleRootLayer::onViewPopup(PopupKind kind, const std::string& message, const std::string& buttonLabel) {
    popupKind_ = kind;
    messages().show({.text = message, .button = buttonLabel},
                    [this, kind](Messages::Answer answer) { popupAnswered(kind, answer); });
}

void GambleRootLayer::popupAnswered(PopupKind kind, Messages::Answer answer) {
    // Cleared before acting, because the actions below may open the next message and set the kind
    // anew; clearing it afterwards would wipe that out.
    popupKind_ = PopupKind::None;
    // The reward's notice acts however it closes; the questions only on their button.
    if (kind == PopupKind::RewardTaken && answer != Messages::Answer::Displaced) {
        rewardTakenClosed();
        return;
    }
    if (answer != Messages::Answer::Confirmed) {
        return;
    }
    switch (kind) {
        case PopupKind::Redraw:
            redrawConfirmed();
            break;
        case PopupKind::FirstRoll:
            startDiceRoll(false);
            break;
        case PopupKind::SureRoll:
            startDiceRoll(true);
            break;
        case PopupKind::Take:
            checkGetItemEnable();
            break;
        // The remaining kinds are plain notices, with nothing to do beyond closing.
        default:
            break;
    }
}

void GambleRootLayer::showShortage(const rules::Shortage& lack) {
    popupKind_ = lack.currency == rules::Currency::Gold   ? PopupKind::GoldLack
                 : lack.currency == rules::Currency::Ruby ? PopupKind::RubyLack
                                                          : PopupKind::DiaLack;
    prompts::showShortage(*this, lack, {scenes::stackRecord(scenes::Gamble{})},
                          [this](Messages::Answer) { popupKind_ = PopupKind::None; });
}

void GambleRootLayer::tutorialEvent(std::string_view name) {
    if (tutorial_) {
        tutorial_->tutorialEventProcess(name);
    }
}

// ---------------------------------------------------------------- touches, answers, leaving

bool GambleRootLayer::onTouchBegan(const eng::Touch& touch) {
    if (!IsTouchEnable()) {
        return true;  // taken and ignored
    }
    return XBaseLayer::onTouchBegan(touch);
}

void GambleRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    const AnswerOutcome outcome = answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        // Both locks are lifted before the answer is applied, so what it sets in motion, such as a
        // message or the notice, finds the screen free.
        waiting_ = false;
        setBusy(false);
        const std::string& tag = ok.request().tag;
        if (tag == kStateTag) {
            UserEventNetwork network;
            network.resposeDataPacketProcess(ok.json());
            applyState();
        } else if (tag == kDiceTag) {
            UserEventNetwork network;
            network.resposeDataPacketProcess(ok.json());
            // The board is not repainted here, so the answer alone does not give the result away;
            // the flag only notes that it has come in.
            answerArrived_ = true;
        } else if (tag == kRewardTag) {
            applyRewards(ok);
        }
    });
    // A resent request is still on its way and an ignored answer ended nothing, so both leave
    // waiting_ as it is. Success has cleared it above, and any other outcome must do so here or
    // the Answer gate would stay closed.
    if (outcome != AnswerOutcome::Succeeded && outcome != AnswerOutcome::Resent && outcome != AnswerOutcome::Ignored) {
        waiting_ = false;
    }
}

void GambleRootLayer::helpButtonTouched(int tag) {
    // The gate is tested here because the base class is reached only through this override, and
    // the sound must not play for a tap that does nothing.
    if (IsTouchEnable()) {
        setPlayEffect("basic_button");
        XBaseLayer::helpButtonTouched(tag);
    }
}

void GambleRootLayer::closeButtonTouched(int /*tag*/) {
    if (!IsTouchEnable()) {
        return;
    }
    // The tutorial hears of the tap before sceneReplace, while this layer is still the one in use.
    tutorialEvent("CLOSE_BUTTON");
    sceneReplace();
}
