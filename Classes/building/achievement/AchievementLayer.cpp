/*
 * Runs the achievement scene from list request to claimed reward. initLoadData() builds the fixed
 * parts and asks for the list; the answer updates the shared achievement list, from which
 * rebuildRows() derives rows_ and draws them. A row's button carries its index in its tag, so
 * rows_ and the buttons must be rebuilt together. A claim is applied to the shared user data at
 * once, shown in a popup and posted to the server, and the rows are redrawn when the popup closes.
 * While the function is still locked, no list is requested and a touch leaves the scene.
 */
#include "building/achievement/AchievementLayer.h"

#include <algorithm>
#include <utility>

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/XBaseSceneManager.h"
#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/FriendArgs.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/scenes/VillageArgs.h"
#include "Common/widgets/XBaseNpcCutIn.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/Deliveries.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "network/XBaseNetwork.h"
#include "network/commands/AchievementNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Size kListSize{700, 360};
constexpr eng::Vec2 kListTopLeft{88, 108};
// Up to this many rows, the content keeps the height of the list window; see
// setAchievementScrollLayer().
constexpr int kVisibleRows = 3;
constexpr int kCutInZ = 30;
constexpr int kStatusZ = 28;
// Lies above the status frame and the cut-in, and is shared by the complete popup, the flying
// reward strip and the answer messages.
constexpr int kPopupZ = 100;
constexpr eng::Color3B kNameColor{250, 120, 0};
// Tops of the two reward backs, measured from the top of their row.
constexpr std::array<float, 2> kRewardBackY{12, 43};

}  // namespace

// Gives null when initLoadData() fails, so no half-built layer is put into a scene.
eng::RefPtr<eng::Scene> AchievementLayer::scene(const scenes::Achievement&) {
    eng::RefPtr<AchievementLayer> layer = eng::makeRef<AchievementLayer>();
    return layer->initLoadData() ? sceneWith(layer) : nullptr;
}

AchievementLayer::AchievementLayer() {
    // Each gate is a condition evaluated on demand, so nothing has to be reopened by hand:
    // clearing complete_ or listRequested_ is enough. The conditions are set up before
    // initLoadData() has made takeIcon_, which is why that one tests the pointer first.
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen(); });
    gates_.closeWhile(InputGate::Window, [this] { return complete_ != nullptr; });
    gates_.closeWhile(InputGate::Answer, [this] { return listRequested_; });
    // The reward strip flies to the status frame.
    gates_.closeWhile(InputGate::Effect, [this] { return takeIcon_ && takeIcon_->isAnimating(); });
}

AchievementLayer::~AchievementLayer() {
    // The status frame was given this layer when it was created, so it is taken out of touch
    // handling before the layer goes away.
    if (status_) {
        status_->detachTouch();
    }
}

bool AchievementLayer::initLoadData() {
    if (!init(Scene::Achievement)) {
        return false;
    }
    // The list's failures, "rs" 2 among them, empty the queue when they arrive; its messages lie under the help.
    answers().setPolicy({.rs2EmptiesQueue = true, .z = kPopupZ});
    addSprite("Building/achievement_background.png", {.at = {400, 240}});
    ButtonSet::Button* close = addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .tag = kCloseTag});
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .tag = kHelpTag});
    initAchievementScroll();
    takeIcon_ = XBaseTakeIconLabelLayer::create(nullptr, 7, -1);
    if (takeIcon_) {
        takeIcon_->setIconPosition(getWindowPoint({400, 250}));
        addChild(takeIcon_, kPopupZ);
    }

    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    // The tutorial points at the close button under this name, and closeButtonTouched() reports
    // its event with the same one; the two strings must match.
    if (close) {
        tutorial_->addTutorialObject("CLOSE_BUTTON", *close->sprite());
    }
    tutorial_->initTutorialUI(this, nullptr, sceneNumber(Scene::Achievement));

    // The function opens once ofn reaches the template's value: with a value of 5, an ofn of 4
    // locks the scene and 5 requests the list. When locked, rows_ stays empty, the cut-in is
    // shown, and the touch methods test locked_ to leave the scene.
    if (ex_pUserGameInfo->ui.ofn < ex_pTemplateData->functionOpen().archievement) {
        locked_ = true;
        cutIn_ = eng::makeRef<XBaseNpcCutIn>();
        cutIn_->createNpcCutIn(kCutInNpc, XBaseNpcCutIn::kChat, XBaseNpcCutIn::kCorner);
        addChild(cutIn_, kCutInZ);
    } else {
        requestAchievementList();
    }

    status_ = XBaseCharacterInfo::create(this, 0);
    if (status_) {
        addChild(status_, kStatusZ);
    }
    // With no popup open the closer declines, leaving the back key to its other uses. Otherwise it
    // takes the same path as the popup's close button, so sound and closing order are the same.
    addBackKeyCloser([this] {
        if (!complete_) {
            return false;
        }
        complete_->closeButtonTouched(kBackKeyTag);
        return true;
    });
    return true;
}

// Must run before any rows are built, because rebuildRows() and addRow() use list_ without testing
// it.
void AchievementLayer::initAchievementScroll() {
    list_ = XBaseScrollLayerExt::scrollNode({{0, 0}, ui::windowSize(kListSize)});
    list_->setAnchorPoint(ui::kTopLeft);
    // A layer may ignore its anchor when it is positioned; turning that off makes the top-left
    // anchor count, so that kListTopLeft is the corner of the list.
    list_->setIgnoreAnchorPointForPosition(false);
    list_->setPosition(getWindowPoint(kListTopLeft));
    list_->setLockHorizontal(true);
    list_->setScrollIndicatorEnable(false);
    list_->setScrollDelegate(this);
    addChild(list_, 1);
    // Binds the row buttons to the scrolling content, with the list as their view. It needs the
    // finished list, hence its place at the end.
    rowButtons_.reset(*list_->contentLayer(), ListRowButtons::nodeView(*list_));
}

void AchievementLayer::requestAchievementList() {
    // Closes the Answer gate until the list's answer has been processed in
    // onHttpRequestCompleted().
    listRequested_ = true;
    setBusy(true);
    post(kListTag, AchievementNetwork().getRequestAchievementListData());
}

void AchievementLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    if (!response) {
        return;
    }
    // Answers to the list and to a claimed reward both arrive here, so the tag is checked. Only
    // the list changes the rows; a reward was already applied by onRewardAchievement().
    const AnswerOutcome outcome = answers().handle(sender, response, [this](const HttpResponsePacket& answer) {
        if (answer.request().tag == kListTag) {
            listRequested_ = false;
            // The answer has to be processed before the rebuild, since rebuildRows() takes its
            // rows from the shared list and not from the answer.
            AchievementNetwork().resposeDataPacketProcess(answer.json());
            rebuildRows();
        }
    });
    // A resent request is still under way and an ignored answer settles nothing, so in both cases
    // the busy state stays.
    if (outcome != AnswerOutcome::Resent && outcome != AnswerOutcome::Ignored) {
        setBusy(false);
    }
}

// Runs after the list's answer and again after the complete popup closes. The buttons are dropped
// before the content that holds their sprites, and rows_ is replaced before new buttons are made,
// because their tags index into it.
void AchievementLayer::rebuildRows() {
    rowButtons_.clear();
    list_->clearContent();
    rows_ = rules::achievementRows(*ex_pAchievementList, *ex_pTemplateData, ex_pUserGameInfo->ui.mhlv);
    // A shared flag, 1 while at least one row has a reward ready. Since it is set with each
    // rebuild, a claim changes it when the popup closes, not at the tap.
    ex_EnableAchievementReward = rows_.readyCount > 0 ? 1 : 0;
    setAchievementScrollLayer();
}

// Rows without a button, such as finished ones, have no entry under their tag.
ButtonSet::Button* AchievementLayer::rowButton(int row) const {
    return rowButtons_.find(kFirstRowTag + row);
}

void AchievementLayer::setAchievementScrollLayer() {
    const auto count = static_cast<int>(rows_.rows.size());
    // Keeps the content at least as tall as the list window: two rows give 360, while five give
    // five times kRowHeight and can be scrolled.
    const float height = count > kVisibleRows ? kRowHeight * static_cast<float>(count) : kListSize.height;
    list_->setContentLayerSize(ui::windowSize({kListSize.width, height}));
    for (int n = 0; n < count; ++n) {
        addRow(n, rows_.rows[static_cast<size_t>(n)]);
    }
}

namespace {

// A row's part of the list's content, which is drawn unscaled: design points from the row's top-left corner,
// which the builders take to window units.
struct RowCanvas {
    eng::LayerColor& content;
    // Distance in design units from the top of the content to this row. Row 2 begins two row
    // heights down, and y grows downward.
    float top;

    eng::Vec2 at(float x, float y) const { return {x, top + y}; }
    eng::Sprite* sprite(std::string_view path, eng::Vec2 point, eng::Vec2 anchor, int z) const {
        return ui::addSprite(content, path, ui::contentPlace({.at = point, .anchor = anchor, .z = z}));
    }
    eng::Label* label(const std::string& text, const ui::TextStyle& style) const {
        return ui::addLabel(content, text, ui::contentStyle(style));
    }
    void line(const std::string& text, float y, eng::Color3B color) const {
        label(text, {.at = at(100, y),
                     .size = 15,
                     .anchor = ui::kTopLeft,
                     .box = {286, 23},
                     .align = eng::TextAlignment::Left,
                     .color = color,
                     .z = 1});
    }
};

// The bar, icon, level badge, texts and gauge of a row; every level taken shows the last level's row with a
// full gauge.
void addRowProgress(const RowCanvas& row, const rules::AchievementData& d, const AchievementTemplate& level,
                    bool allTaken) {
    const bool done = d.state == rules::AchievementState::Finished;
    const bool complete = done || d.state == rules::AchievementState::RewardReady;
    // Finished and reward-ready rows get the complete bar, other rows the mission bar. The bar is
    // left out in one case: no next level exists, yet the state is not Finished.
    if (!allTaken || done) {
        row.sprite(complete ? "Building/achievement_complete_bar.png" : "Building/achievement_mission_bar.png",
                   row.at(0, 0), ui::kTopLeft, 0);
    }
    row.sprite(support::formatText("%s%d.png", "Building/archivement_icon_", d.kind), row.at(20, 13), ui::kTopLeft, 1);
    // The badge sits in the row's corner with a top-left anchor, so half its size, taken back to
    // design units, is its centre and the place for the number.
    if (eng::Sprite* badge = row.sprite("Hero/inventory_hero_dipose.png", row.at(0, 0), ui::kTopLeft, 2)) {
        const eng::Size size = badge->boundingBox().size;
        row.label(
            support::formatText("%d", level.achievementlv),
            {.at = row.at(ui::designLength(size.width) / 2, ui::designLength(size.height) / 2), .size = 15, .z = 3});
    }
    row.line(level.name, 24, kNameColor);
    row.line(level.describe, 44, eng::Color3B::kWhite);
    // With a target of 50 and a count of 30 the text is "30/50". Once every level is taken it is
    // "50/50" whatever the count is, to agree with the gauge being set to 100 below.
    const int shown = allTaken ? level.target : d.count;
    row.label(support::formatText("%d/%d", shown, level.target),
              {.at = row.at(428, 25), .size = 14, .anchor = {0.5f, 1}, .z = 1});
    if (eng::RefPtr<eng::ProgressTimer> gauge =
            eng::ProgressTimer::create(eng::Sprite::create("Common/common_exp_gauge.png"))) {
        // The midpoint on the left edge and a change rate in x alone make the gauge grow from left
        // to right at full height.
        gauge->setMidpoint({0, 0.5f});
        gauge->setBarChangeRate({1, 0});
        ui::place(row.content, gauge, ui::contentPlace({.at = row.at(383, 51), .anchor = ui::kTopLeft, .z = 1}));
        gauge->setPercentage(static_cast<float>(allTaken ? 100 : rules::achievementPercentage(d.count, level.target)));
    }
}

// The level's two rewards of the amount kinds, each on its short back with its icon and count.
void addRowRewards(const RowCanvas& row, const AchievementTemplate& level) {
    const std::array<std::pair<int, int>, 2> rewards{std::pair{level.gifttype1, level.giftcnt1},
                                                     std::pair{level.gifttype2, level.giftcnt2}};
    for (size_t k = 0; k < rewards.size(); ++k) {
        const char letter = rules::giftAmountIconLetter(rewards[k].first);
        // A reward with a zero count or a type without an icon letter is skipped, and its place
        // stays empty: the second reward keeps its own height even when the first one is missing.
        if (rewards[k].second == 0 || letter == 0) {
            continue;
        }
        eng::Sprite* back =
            row.sprite("Common/common_unit_back_short.png", row.at(490, kRewardBackY[k]), ui::kTopLeft, 0);
        // Icon and amount are centred on the back: a back 28 design units high at y 12 gives 12 +
        // 14 = 26. If the sprite could not be made, its top is used instead.
        const float middle =
            back ? kRewardBackY[k] + ui::designLength(back->boundingBox().size.height) / 2 : kRewardBackY[k];
        ui::addAtlasLabel(row.content, std::string(1, letter), "Common/common_icon.png", 50, 50, 'a',
                          ui::contentPlace({.at = row.at(474, middle), .anchor = ui::kLeft, .z = 1, .scale = 0.7f}));
        row.label(
            support::formatText("%d", rewards[k].second),
            {.at = row.at(590, middle), .size = 15, .anchor = ui::kRight, .align = eng::TextAlignment::Right, .z = 1});
    }
}

}  // namespace

void AchievementLayer::addRow(int n, const rules::AchievementData& data) {
    // The row describes the level to be reached next. When there is none, the last level is looked
    // up so that the row still has a name, a target and an icon to show.
    const AchievementTemplate* next = rules::nextAchievementLevel(*ex_pTemplateData, data.kind, data.level);
    const AchievementTemplate* level =
        next ? next : rules::lastAchievementLevel(*ex_pTemplateData, data.kind, data.level);
    // Without a template for the kind nothing can be drawn. The row's space stays blank, because
    // the rows after it are placed by their own index.
    if (level == nullptr) {
        return;
    }
    const RowCanvas row{*list_->contentLayer(), kRowHeight * static_cast<float>(n)};
    // Every level taken: no rewards or button.
    const bool allTaken = next == nullptr;
    addRowProgress(row, data, *level, allTaken);
    // Such a row gets a fixed text where the rewards and the button would be, so it offers nothing
    // to tap.
    if (allTaken || data.state == rules::AchievementState::Finished) {
        row.label(text("achievementscene_000"), {.at = row.at(545, 44), .size = 17, .box = {286, 23}, .z = 1});
        return;
    }
    addRowRewards(row, *level);
    addRowButton(n, data.state, row.at(620, 2));
}

// The state picks the button, and states other than these two get none. The index goes into the
// tag, from which the two handlers recover the row.
void AchievementLayer::addRowButton(int n, rules::AchievementState state, eng::Vec2 at) {
    const ButtonPlace button =
        contentButton({.at = at, .anchor = ui::kTopLeft, .z = 2, .tag = kFirstRowTag + n, .sound = ""});
    if (state == rules::AchievementState::RewardReady) {
        rowButtons_.add("Building/achievement_reward_button.png", button, [this](int t) { onRewardAchievement(t); });
    } else if (state == rules::AchievementState::RunningWithMove) {
        rowButtons_.add("Building/achievement_move_button.png", button, [this](int t) { onMoveAchievement(t); });
    }
}

// Applies the claim locally first, then shows it, then posts it. The template row is looked up
// before anything changes and serves all three steps, so the popup and the request name the level
// that was claimed.
void AchievementLayer::onRewardAchievement(int tag) {
    if (!IsTouchEnable()) {
        return;
    }
    // Turns the tag back into an index: kFirstRowTag + 2 is row 2. A tag below the first one wraps
    // to a huge unsigned value, so the single range check covers both ends.
    const size_t position = static_cast<size_t>(tag - kFirstRowTag);
    if (position >= rows_.rows.size()) {
        return;
    }
    rules::AchievementData& data = rows_.rows[position];
    const AchievementTemplate* row = rules::nextAchievementLevel(*ex_pTemplateData, data.kind, data.level);
    if (row == nullptr) {
        return;
    }
    setPlayEffect("basic_button", false);
    rules::claimAchievement(*ex_pUserGameInfo, *ex_pAchievementList, *row);
    // rows_ is not derived again until the popup closes, so its entry is raised by hand. From here
    // on a lookup through data gives the following level, while row still points at the claimed
    // one.
    ++data.level;
    // Dia shows at once; the other numbers of the frame follow when the popup closes.
    const bool dia = (row->gifttype1 == rules::kGiftDia && row->giftcnt1 != 0) ||
                     (row->gifttype2 == rules::kGiftDia && row->giftcnt2 != 0);
    if (status_ && dia) {
        status_->setLabelDia();
    }
    // Once complete_ is set, the Window gate closes input to the rows below until
    // onAchievementCompletePopupClose() clears it.
    complete_ = AchievementCompletePopup::create(this);
    if (complete_) {
        addChild(complete_, kPopupZ);
        complete_->setAchievement(row->achievementtype, row->name, row->achievementlv, row->gifttype1, row->giftcnt1,
                                  row->gifttype2, row->giftcnt2);
    }
    // The level and gifts come from the template row and not from data, whose level has already
    // moved on.
    postOptimistic(kRewardTag, AchievementNetwork().getRequestAchievementRewardData({.type = row->achievementtype,
                                                                                     .level = row->achievementlv,
                                                                                     .giftType1 = row->gifttype1,
                                                                                     .count1 = row->giftcnt1,
                                                                                     .giftType2 = row->gifttype2,
                                                                                     .count2 = row->giftcnt2}));
}

// Leads to the scene named by the next level's template, where the achievement can be worked on.
// The tag is decoded and checked as in onRewardAchievement(), but nothing in the row changes.
void AchievementLayer::onMoveAchievement(int tag) {
    if (!IsTouchEnable()) {
        return;
    }
    const size_t position = static_cast<size_t>(tag - kFirstRowTag);
    if (position >= rows_.rows.size()) {
        return;
    }
    const rules::AchievementData& data = rows_.rows[position];
    const AchievementTemplate* row = rules::nextAchievementLevel(*ex_pTemplateData, data.kind, data.level);
    if (row == nullptr) {
        return;
    }
    setPlayEffect("basic_button", false);
    sceneReplaceBySceneNo(row->sceneno);
}

void AchievementLayer::sceneReplaceBySceneNo(int sceneNo) {
    XBaseSceneManager::create()->stackClear();
    constexpr int from = sceneNumber(Scene::Achievement);
    // Each scene needs its own arguments, so a target has to be listed here to be reachable from a
    // row. A number that is not listed opens nothing and this scene stays.
    switch (static_cast<Scene>(sceneNo)) {
        case Scene::Village:
            return openScene(scenes::Village{.fromScene = from, .questNo = 0, .openOptions = false});
        case Scene::ArmySkill:
            return openScene(scenes::ArmySkill{});
        case Scene::Bag:
            return openScene(scenes::Bag{.fromScene = 0, .selectTag = 0});
        case Scene::Formation:
            return openScene(scenes::Formation{});
        case Scene::Inventory:
            return openScene(scenes::Inventory{.originScene = 0, .heroNo = -1, .slotType = -1, .delayEntry = true});
        case Scene::Strengthen:
            return openScene(scenes::Strengthen{.originScene = -1, .heroNo = -1, .slotType = -1, .flag = true});
        case Scene::SoulEquip:
            return openScene(scenes::SoulEquip{.originScene = from, .heroNo = -1, .slotType = -1, .flag = true});
        case Scene::Emblem:
            return openScene(scenes::Emblem{.originScene = from, .heroNo = -1, .emblemKind = -1, .slideIn = true});
        case Scene::Friends:
            return openScene(scenes::FriendList{});
        // This one goes through the shared move by scene number, with 0.2 as its second argument,
        // instead of openScene().
        case Scene::RubyCharge:
            return sceneMoveBySceneNo(sceneNo, 0.2f);
        case Scene::Shipyard:
            return openScene(scenes::Shipyard{.fromVillage = true, .fromMap = false});
        case Scene::Explore:
            return openScene(scenes::Explore{.fromScene = 0, .requestList = false});
        case Scene::Plunder:
            return openScene(scenes::Plunder{});
        case Scene::Pub:
            return openScene(scenes::Pub{.mercenary = -1});
        case Scene::Stadium:
            return openScene(scenes::Stadium{.fromScene = from});
        case Scene::Shop:
            return openScene(scenes::Shop{.fromScene = from, .pageKind = 0, .flag = true});
        // Opens the same scene as Shop; pageKind 1 instead of 0 tells the two apart.
        case Scene::BlackMarket:
            return openScene(scenes::Shop{.fromScene = from, .pageKind = 1, .flag = true});
        case Scene::SoulShop:
            return openScene(scenes::SoulShop{.fromScene = from, .flag = true});
        case Scene::SoulExplanation:
            return openScene(scenes::SoulExplanation{.grade = 1});
        case Scene::ArmyTrain:
            return openScene(scenes::ArmyTrain{.fromScene = from, .friendUserNo = 0, .won = true, .exp = -1});
        case Scene::Event:
            return openScene(scenes::Event{});
        default:
            return;
    }
}

void AchievementLayer::closeButtonTouched(int) {
    if (!isSceneMoveEnable()) {
        return;
    }
    // Reported before the scene is replaced, while the tutorial object still belongs to a live
    // scene.
    tutorial_->tutorialEventProcess("CLOSE_BUTTON");
    openScene(scenes::Village{.fromScene = sceneNumber(Scene::Achievement), .questNo = 0, .openOptions = false});
}

void AchievementLayer::helpButtonTouched(int) {
    // The first test keeps a second tap from opening the help again over itself.
    if (!help_.isOpen() && IsTouchEnable()) {
        help_.open(sceneNumber(Scene::Achievement), {}, kHelpZ);
    }
}

// The middle step of closing: the popup's button leads here, this asks the popup to close, and the
// popup calls onAchievementCompletePopupClose() before this call returns. complete_ is therefore
// already null afterwards and must not be used.
void AchievementLayer::onAchievementCompletePopupButtonTouched() {
    if (complete_) {
        complete_->onAchievementPopupClose();
    }
}

void AchievementLayer::onAchievementCompletePopupCloseButtonTouched() {
    onAchievementCompletePopupButtonTouched();
}

// Called from inside the popup's own method, which holds a reference to itself for that time, so
// both the parent's and this layer's can go. A repeated call finds complete_ null and does
// nothing.
void AchievementLayer::onAchievementCompletePopupClose() {
    if (!complete_) {
        return;
    }
    complete_->removeFromParent();
    complete_ = nullptr;
    // Brings the frame up to date with the claim made earlier, when at most the dia number was
    // refreshed. The rebuild then moves the claimed row on to its next level.
    refreshStatus();
    rebuildRows();
}

// Reads the shared user data, so it has to come after the claim has been applied.
void AchievementLayer::refreshStatus() {
    if (!status_) {
        return;
    }
    status_->setLabelEnergy(ex_pUserGameInfo->ui.ce, ex_pUserGameInfo->ui.ee);
    status_->setLabelExp();
    status_->setLabelLevel();
    status_->setLabelGold();
    status_->setLabelRuby();
    status_->setLabelDia();
}

void AchievementLayer::characterInfoTouched(eng::Node*, int tag) {
    // Touches on the status frame can change the scene, so they pass the same test as the close
    // button.
    if (!isSceneMoveEnable()) {
        return;
    }
    statusFrameTouched(tag);
}

// The recharge time shown in the status frame is reset when the app comes back to the front, after
// a short delay.
void AchievementLayer::onEnterForeground() {
    if (status_) {
        status_->resetLabelEnergyRechangeTimeDelay(0.1f);
    }
}

// The order matters: closed gates refuse the touch first, then a locked scene claims it so that
// its end arrives in onTouchEnded(), and after that the row buttons are tried before the layer's
// own handling.
bool AchievementLayer::onTouchBegan(const eng::Touch& touch) {
    if (!IsTouchEnable()) {
        return false;
    }
    // Before the function opens any touch goes back.
    if (locked_) {
        return true;
    }
    return (list_ && rowButtons_.touchBegan(touch, true, buttons_)) || XBaseLayer::onTouchBegan(touch);
}

void AchievementLayer::onTouchMoved(const eng::Touch& touch) {
    // A touch that does not belong to a row button goes on to the base layer; the end and cancel
    // methods divide touches in the same way.
    if (!rowButtons_.touchMoved(touch)) {
        XBaseLayer::onTouchMoved(touch);
    }
}

void AchievementLayer::onTouchEnded(const eng::Touch& touch) {
    if (locked_) {
        sceneReplace();
        return;
    }
    // Input may have closed between press and release, so the current state is passed along with
    // the release and not the one from the press.
    if (!rowButtons_.touchEnded(touch, IsTouchEnable())) {
        XBaseLayer::onTouchEnded(touch);
    }
}

void AchievementLayer::onTouchCancelled(const eng::Touch& touch) {
    if (!rowButtons_.touchCancelled(touch)) {
        XBaseLayer::onTouchCancelled(touch);
    }
}
