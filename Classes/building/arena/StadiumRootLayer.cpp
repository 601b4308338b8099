/*
 * Runs the arena's main screen: up to five opponents to fight or look up, the player's record, and
 * the season and refresh countdowns. The nodes are built once, empty or hidden, and then redrawn
 * by refreshVersusCharacter and refreshRightBottomText from the global arena data, so both have to
 * run after that data changes. requestStadiumVsList empties the list and closes the input; when
 * the answer has been read, one of two follow-up methods opens it again, the one for a claim with
 * the reward popup. Requests, messages, popups and the start of a battle each close a gate of
 * their own.
 */
#include "building/arena/StadiumRootLayer.h"

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/XBaseSceneManager.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/FriendArgs.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/Arena.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/commands/CombatNetwork.h"
#include "network/http/HttpPacket.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/TextFormat.h"

namespace {

// Horizontal design positions, indexed by slot. The box and back arrays hold left edges, as their
// sprites are placed by the top-left corner; the frame, nickname and place arrays hold centres.
constexpr std::array<float, 5> kFrameX{168, 287, 404, 519, 639};
constexpr std::array<float, 5> kNickX{167, 287, 403, 521, 639};
constexpr std::array<float, 5> kPlaceBoxX{127, 247, 364, 480, 599};
constexpr std::array<float, 5> kPlaceX{179, 300, 417, 533, 649};
constexpr std::array<float, 5> kGroupBackX{107, 229, 346, 462, 576};
constexpr std::array<float, 5> kLevelBackX{118, 237, 354, 469, 589};
constexpr float kSlotY = 205;
constexpr eng::Color3B kGold{240, 200, 0};
constexpr eng::Color3B kOrange{250, 120, 0};
constexpr eng::Color3B kGreen{80, 180, 50};
// Seconds between an answer and the redraw that follows it; the fail step waits as long.
constexpr double kAnswerDelay = 0.5;
constexpr int kUserWithoutProfile = 2;
// The rank change lies under the status frame (28), while the season reward lies over it and over
// the ticket button (30) and the bought-ticket sign (80).
constexpr int kRankChangeZ = 10;
constexpr int kRewardZ = 100;
constexpr int kHelpZ = 102;
constexpr int kStatusZ = 28;
constexpr int kTicketUseZ = 29;

// A hero number unknown to the table gets the same face the slots are built with.
std::string heroFace(int heroNo) {
    const HeroTemplate* row = ex_pTemplateData->getHeroTemplate(heroNo);
    return row ? row->imgpath2 : std::string("Hero/hero_face_1.png");
}

// The data is global and not owned by the layer, so a list fetched on one visit is still there on
// the next.
xStadiumVsUserListArray& arena() {
    return *ex_pStadiumVsUserListArray;
}

// The design point at the centre of a sprite placed by its top-left corner.
eng::Vec2 centreOf(const eng::Sprite* sprite, eng::Vec2 topLeft) {
    // Without a sprite the corner itself is returned, so the label is still placed. With a sprite
    // of 120 by 40 design units, the corner {335, 226} would give {395, 246}.
    if (!sprite) {
        return topLeft;
    }
    const eng::Size size = sprite->boundingBox().size;
    return {topLeft.x + ui::designLength(size.width) / 2, topLeft.y + ui::designLength(size.height) / 2};
}

// A list without the player's arena record would show a season long over (and offer its claim): the answer
// failed.
AnswerPolicy ownAnswers() {
    return {.clearedFlagFails = true,
            .requiredKeys = {{StadiumRootLayer::kListTag, "sr"}, {StadiumRootLayer::kRewardListTag, "sr"}},
            .meeting = AnswerPolicy::Meeting::Deferred};
}

// The ticket purchase, applied before it was sent: only its failures matter, and they wait as the list's do.
AnswerPolicy appliedAnswers() {
    // Differs from ownAnswers in one field only: here "rs" 2 counts as a success, while for the
    // list and the claim it is a failure.
    AnswerPolicy policy = ownAnswers();
    policy.rs2IsSuccess = true;
    return policy;
}

}  // namespace

eng::RefPtr<eng::Scene> StadiumRootLayer::scene(const scenes::Stadium& args) {
    eng::RefPtr<StadiumRootLayer> layer = eng::makeRef<StadiumRootLayer>();
    return layer->initLoadData(args) ? sceneWith(layer) : nullptr;
}

StadiumRootLayer::StadiumRootLayer() : appAnswers_(*this, appliedAnswers()) {
    // Each condition looks at one piece of state, and the input is meant to open only when all
    // four are clear. New code that has to block touches should set the matching member and leave
    // the others alone.
    gates_.closeWhile(InputGate::Answer, [this] { return !dataReady_; });
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen(); });
    gates_.closeWhile(InputGate::Window, [this] { return openPopup_ != OpenPopup::None; });
    // The ticket flies off before the combat starts.
    gates_.closeWhile(InputGate::Effect, [this] { return battleStarting_; });
}

StadiumRootLayer::~StadiumRootLayer() {
    // The frame was created with this layer as its delegate, so it stops taking touches before the
    // layer is gone.
    if (status_) {
        status_->detachTouch();
    }
}

bool StadiumRootLayer::initLoadData(const scenes::Stadium& args) {
    if (!init(Scene::Stadium)) {
        return false;
    }
    args_ = args;
    // Errors wait behind the screen's own messages and windows (the rank change, the reward) and show once the
    // player has closed them; "rs" 2 is a failure of the list and of the claim alike.
    answers().setPolicy(ownAnswers());
    // The order matters. The nodes come first because the later steps look them up; the tutorial
    // comes next because refreshVersusCharacter uses tutorial_ unchecked; the list comes before
    // the rank change, which takes the opponent's name and hero from it.
    buildScreen();
    initTutorial();
    showOrRequestList();
    showBattleRankChange();
    initStatusFrame();
    // Returns true when an open popup used the key and false when none did. openPopup_ names a
    // single window, so at most one of the branches applies.
    addBackKeyCloser([this] {
        if (openPopup_ == OpenPopup::RankChange && rankChange_) {
            rankChange_->exitButtonTouched(kBackKeyTag);
            return true;
        }
        if (openPopup_ == OpenPopup::Reward && reward_) {
            reward_->confirmButtonTouched(kBackKeyTag);
            return true;
        }
        return false;
    });
    return true;
}

void StadiumRootLayer::initTutorial() {
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    if (step && step->eventcode == "STADIUM_BATTLE_BUTTON") {
        // Left before its battle: the tutorial asks for an opponent again.
        XBaseTutorialUI::setCurrentStep(XBaseTutorialUI::currentStep() - 1);
    }
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    // The first opponent is registered as a point, the centre of slot 0, while the two buttons are
    // registered by their sprites.
    tutorial_->addTutorialObject("STADIUM_USER_CLICK", eng::Vec2{kFrameX[0], kSlotY});
    if (ButtonSet::Button* battle = buttons_.find(kBattleTag)) {
        tutorial_->addTutorialObject("STADIUM_BATTLE_BUTTON", *battle->sprite());
    }
    if (ButtonSet::Button* close = buttons_.find(kCloseTag)) {
        tutorial_->addTutorialObject("CLOSE_BUTTON", *close->sprite());
    }
    tutorial_->initTutorialUI(this, nullptr, sceneNumber(Scene::Stadium));
    // Hidden for now; refreshVersusCharacter shows it again if the season is still running.
    tutorial_->setRotationVisible(false);
    // buildSlots leaves the selection frame and the two buttons visible under the first slot, so
    // they are hidden here before any slot is chosen.
    hideSelection();
}

// A second visit draws the held list without asking.
void StadiumRootLayer::showOrRequestList() {
    // requestStadiumVsList empties the list before it posts. A request that failed therefore
    // leaves it empty, and the next visit asks again.
    if (!arena().opponents.empty()) {
        dataReady_ = true;
        refreshVersusCharacter();
        refreshRightBottomText();
    } else {
        requestStadiumVsList(1);
    }
}

// Back from a battle that changed the ranks: the change shows first.
void StadiumRootLayer::showBattleRankChange() {
    if (!args_.ranked) {
        return;
    }
    // A negative index becomes a huge one in the conversion and fails the range check like any
    // other bad value. The popup then opens with a blank opponent, as it does when the list is
    // still being fetched.
    const auto index = static_cast<size_t>(args_.opponentIndex);
    const xStadiumVsUserList other = index < arena().opponents.size() ? arena().opponents[index] : xStadiumVsUserList{};
    openRankChange(args_.won, args_.ownRank, args_.rivalRank, other.mhn, other.mhlv, other.nick);
}

void StadiumRootLayer::initStatusFrame() {
    // Both widgets may be missing: the code that uses them checks first, and combatButtonTouched
    // goes on without the ticket animation.
    status_ = XBaseCharacterInfo::create(this, 0);
    if (status_) {
        addChild(status_, kStatusZ);
    }
    ticketUse_ = XBaseTakeIconLabelLayer::create(this, 10, -1);
    if (ticketUse_) {
        ticketUse_->setIconPosition(getWindowPoint({105, 125}));
        ticketUse_->setLabel("/1");
        addChild(ticketUse_, kTicketUseZ);
    }
}

void StadiumRootLayer::buildScreen() {
    addSprite("Building/stadium_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addSprite("Common/popup_input_window.png", {.at = {30, 110}, .anchor = ui::kTopLeft});
    ticketCount_ =
        addLabel(support::formatText("%d", ex_pUserGameInfo->ui.drctc), {.at = {89, 125}, .size = 15, .z = 1});
    // Above the status frame, whose corner it shares.
    buttons_.add("Building/stadium_ticket_button.png",
                 {.at = {10, 85}, .anchor = ui::kTopLeft, .z = 30, .tag = kTicketTag},
                 [this](int tag) { ticketButtonTouched(tag); });
    // The sign shown after buying a ticket. It stays hidden until requestTicketBuy puts it in
    // place and animates it.
    boughtIcon_ =
        addAtlasLabel("k", "Common/common_icon.png", 50, 50, 'a', {.at = {24, 100}, .anchor = ui::kTopLeft, .z = 80});
    boughtCount_ = addAtlasLabel(".1", "Dungeon/combat_damage_number.png", 20, 20, '.',
                                 {.at = {73, 115}, .anchor = ui::kTopLeft, .z = 80});
    nodes::show(boughtIcon_, false);
    nodes::show(boughtCount_, false);
    buildSlots();
    // The season-over text, the claim button and its label take the place of the opponents; all
    // three wait hidden until refreshVersusCharacter finds the season over.
    seasonOver_ = addLabel(text("stadiumscene_013"), {.at = {400, 191}, .size = 16});
    nodes::show(seasonOver_, false);
    ButtonSet::Button* reward =
        buttons_.add("Common/common_button.png", {.at = {335, 226}, .anchor = ui::kTopLeft, .tag = kRewardTag},
                     [this](int tag) { rewardButtonTouched(tag); });
    nodes::show(reward, false);
    rewardLabel_ = addLabel(text("common_079"),
                            {.at = centreOf(reward ? reward->sprite() : nullptr, {335, 226}), .size = 17, .z = 1});
    nodes::show(rewardLabel_, false);
    buildRecord();
    refreshBox_ = addSprite("Common/popup_input_window.png", {.at = {652, 114}, .anchor = ui::kTopLeft});
    // Created with no time and stopped. refreshRefreshCountdown starts it once the end of the
    // waiting time is known.
    refreshTime_ =
        XBaseTimeLabel::create(&refreshEnded_, {692, 129}, 0, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kMinSec);
    if (refreshTime_) {
        refreshTime_->setTimeLabelFontSize(15);
        refreshTime_->stopTimeUpdate();
        addChild(refreshTime_, 1);
    }
    buttons_.add("Airships/plunder_refresh_button.png",
                 {.at = {720, 104}, .anchor = ui::kTopLeft, .z = 2, .tag = kRefreshTag},
                 [this](int tag) { refreshButtonTouched(tag); });
    buttons_.add("Building/stadium_ranking_button.png", {.at = {710, 190}, .anchor = ui::kTopLeft, .tag = kRankingTag},
                 [this](int tag) { rankingButtonTouched(tag); });
    addHelpButton({.at = {682, 5}, .anchor = ui::kTopLeft, .tag = kHelpTag});
    addCloseButton({.at = {734, 5}, .anchor = ui::kTopLeft, .tag = kCloseTag});
}

// Makes the nodes of all slots once, without texts and hidden. refreshVersusCharacter only fills
// and shows them, so a new list creates no nodes.
void StadiumRootLayer::buildSlots() {
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = slots_[static_cast<size_t>(i)];
        const size_t k = static_cast<size_t>(i);
        slot.frame = addSprite("Common/item_bg.png", {.at = {kFrameX[k], kSlotY}});
        // The slot number is carried in the tag. The button has no sound of its own because
        // characterImageTouched plays one after its checks.
        slot.hero =
            buttons_.add("Hero/hero_face_1.png",
                         {.at = {kFrameX[k], kSlotY}, .z = 1, .tag = kFirstOpponentTag + i, .looks = 1, .sound = ""},
                         [this](int tag) { characterImageTouched(tag); });
        // Over the selection frame, whose lower edge reaches the name, and over the battle button and its
        // label, whose top edge does when they stand under the chosen slot.
        slot.nickname = addLabel("", {.at = {kNickX[k], 257}, .size = 16, .z = 6});
        slot.placeBox =
            addSprite("Common/popup_input_window.png", {.at = {kPlaceBoxX[k], 265}, .anchor = ui::kTopLeft});
        slot.place = addLabel("", {.at = {kPlaceX[k], 280}, .size = 15, .color = kOrange, .z = 1});
        slot.groupBack =
            addSprite("Building/stadium_group_back.png", {.at = {kGroupBackX[k], 269}, .anchor = ui::kTopLeft, .z = 1});
        const eng::Vec2 groupCentre = centreOf(slot.groupBack, {kGroupBackX[k], 269});
        slot.group = addLabel("", {.at = groupCentre, .size = 14, .z = 2});
        slot.levelBack =
            addSprite("Hero/inventory_hero_dipose.png", {.at = {kLevelBackX[k], 155}, .anchor = ui::kTopLeft, .z = 2});
        slot.level = addLabel("", {.at = centreOf(slot.levelBack, {kLevelBackX[k], 155}), .size = 13, .z = 3});
        showSlot(i, false);
    }
    // Loaded to learn the size, since only the left half of the image is used as the selection
    // frame.
    if (eng::RefPtr<eng::Sprite> frame = eng::Sprite::create("Game/formation_select_button.png")) {
        const eng::Size size = frame->texture()->contentSize();
        // Behind the portraits, over the slots' frames.
        selection_ = addSprite("Game/formation_select_button.png", eng::Rect{{0, 0}, {size.width / 2, size.height}},
                               {.at = {kFrameX[0], kSlotY}});
    }
    // There is one battle button and one info button for all slots; characterImageTouched moves
    // them under the chosen one. The positions here are just where they start.
    buttons_.add("Building/army_armytrain_combat_button.png",
                 {.at = {165, 277}, .z = 4, .tag = kBattleTag, .sound = ""},
                 [this](int tag) { combatButtonTouched(tag); });
    battleLabel_ = addLabel(text("stadiumscene_014"), {.at = {165, 277}, .size = 17, .z = 5});
    buttons_.add("Building/army_armytrain_ifno_button.png", {.at = {165, 334}, .z = 4, .tag = kInfoTag},
                 [this](int tag) { infoButtonTouched(tag); });
    infoLabel_ = addLabel(text("common_136"), {.at = {165, 334}, .size = 17, .z = 5});
}

void StadiumRootLayer::buildRecord() {
    noLog_ = addLabel(text("stadiumscene_015"), {.at = {300, 393}, .size = 15});
    for (size_t i = 0; i < logs_.size(); ++i) {
        // Log lines are 22 units apart: the first at 329, the second at 351. Each has two labels,
        // the opponent at x 100 and the outcome at x 320.
        const float y = 329 + 22 * static_cast<float>(i);
        logs_[i][0] =
            addLabel("", {.at = {100, y}, .size = 15, .anchor = ui::kTopLeft, .align = eng::TextAlignment::Left});
        logs_[i][1] =
            addLabel("", {.at = {320, y}, .size = 15, .anchor = ui::kTopLeft, .align = eng::TextAlignment::Left});
    }
    const auto caption = [this](const char* key, eng::Vec2 at) {
        addLabel(text(key),
                 {.at = at, .size = 15, .anchor = ui::kTopLeft, .align = eng::TextAlignment::Left, .color = kGold});
    };
    const auto value = [this](eng::Vec2 at) {
        return addLabel("", {.at = at, .size = 15, .anchor = ui::kTopLeft, .align = eng::TextAlignment::Left});
    };
    caption("stadiumscene_005", {520, 326});
    // Like the refresh countdown, it is created stopped; refreshRightBottomText gives it the
    // season's end.
    seasonTime_ = XBaseTimeLabel::create(&seasonEnded_, {644, 335}, 0, 0, XBaseTimeLabel::kCountDown,
                                         XBaseTimeLabel::kHourMinSec);
    if (seasonTime_) {
        seasonTime_->setTimeLabelAnchorPoint(ui::kTopLeft);
        seasonTime_->setTimeLabelFontSize(15);
        seasonTime_->stopTimeUpdate();
        addChild(seasonTime_, 1);
    }
    caption("stadiumscene_007", {525, 359});
    ownPlace_ = addLabel("", {.at = {658, 368}, .size = 15, .color = kOrange});
    eng::Sprite* ownGroupBack =
        addSprite("Building/stadium_group_back.png", {.at = {580, 358}, .anchor = ui::kTopLeft});
    ownGroup_ = addLabel("", {.at = centreOf(ownGroupBack, {580, 358}), .size = 14, .z = 1});
    caption("stadiumscene_008", {525, 385});
    goldValue_ = value({629, 394});
    caption("stadiumscene_010", {540, 411});
    pointsValue_ = value({629, 420});
    caption("stadiumscene_012", {525, 438});
    recordValue_ = value({629, 447});
}

void StadiumRootLayer::showSlot(int i, bool shown) {
    Slot& slot = slots_[static_cast<size_t>(i)];
    // The nodes have different types, and the casts give the braced list the single type the loop
    // needs. The portrait is a button and not a node, so it is switched separately below.
    for (eng::Node* node : {static_cast<eng::Node*>(slot.frame), static_cast<eng::Node*>(slot.nickname),
                            static_cast<eng::Node*>(slot.placeBox), static_cast<eng::Node*>(slot.place),
                            static_cast<eng::Node*>(slot.groupBack), static_cast<eng::Node*>(slot.group),
                            static_cast<eng::Node*>(slot.levelBack), static_cast<eng::Node*>(slot.level)}) {
        nodes::show(node, shown);
    }
    nodes::show(slot.hero, shown);
}

// Returns the screen to no choice. selected_ is either a slot number or -1, and it is reset
// together with the nodes so that a hidden battle button cannot leave an opponent chosen.
void StadiumRootLayer::hideSelection() {
    nodes::show(selection_, false);
    nodes::show(buttons_.find(kBattleTag), false);
    nodes::show(buttons_.find(kInfoTag), false);
    nodes::show(battleLabel_, false);
    nodes::show(infoLabel_, false);
    selected_ = -1;
}

bool StadiumRootLayer::isSeasonOver() const {
    // The season counts as over when less than one second is left: with an end of 1000 it still
    // runs at 999 and is over at 1000.
    return arena().record.et - time_error_adjustment() < 1;
}

// Switches between the two looks of the screen. A running season shows the opponents and the
// refresh controls, a finished one the notice and the claim button. It needs buildScreen and
// initTutorial to have run.
void StadiumRootLayer::refreshVersusCharacter() {
    const bool over = isSeasonOver();
    tutorial_->setRotationVisible(!over);
    nodes::show(seasonOver_, over);
    nodes::show(buttons_.find(kRewardTag), over);
    nodes::show(rewardLabel_, over);
    nodes::show(refreshBox_, !over);
    nodes::show(buttons_.find(kRefreshTag), !over);
    if (refreshTime_) {
        refreshTime_->setVisible(!over);
    }
    // Returns before the list is read: opponents still held from the finished season are not
    // drawn, and dropping the selection keeps them from being fought.
    if (over) {
        for (int i = 0; i < kSlots; ++i) {
            showSlot(i, false);
        }
        hideSelection();
        return;
    }
    const std::vector<xStadiumVsUserList>& opponents = arena().opponents;
    for (int i = 0; i < kSlots; ++i) {
        // A shorter list leaves its slots empty.
        const bool listed = static_cast<size_t>(i) < opponents.size();
        showSlot(i, listed);
        if (!listed) {
            continue;
        }
        const xStadiumVsUserList& other = opponents[static_cast<size_t>(i)];
        Slot& slot = slots_[static_cast<size_t>(i)];
        // The portrait keeps its button and tag; only the texture of its sprite changes.
        if (slot.hero && slot.hero->sprite()) {
            slot.hero->sprite()->setTexture(std::string_view(heroFace(other.mhn)));
        }
        slot.nickname->setString(other.nick);
        slot.place->setString(support::formatText(text("common_013"), rules::arenaPlace(other.rank)));
        slot.group->setString(support::formatText("%d", rules::arenaGroup(other.rank)));
        slot.level->setString(support::formatText("%d", other.mhlv));
    }
    nodes::placeAt(selection_, {kFrameX[0], kSlotY});
    refreshRefreshCountdown();
}

// With less than a second left the timer stops and a word takes the place of the time.
// refreshButtonTouched relies on this, as it asks the timer whether it is running to decide if a
// refresh is allowed.
void StadiumRootLayer::refreshRefreshCountdown() {
    if (!refreshTime_) {
        return;
    }
    if (arena().refreshEnd - time_error_adjustment() < 1) {
        refreshTime_->stopTimeUpdate();
        refreshTime_->setTimeString(text("common_089"));
    } else {
        refreshTime_->restartUntil(arena().refreshEnd);
    }
}

void StadiumRootLayer::refreshRightBottomText() {
    const xStadiumVsUserListArray& data = arena();
    for (size_t i = 0; i < logs_.size(); ++i) {
        // The number of label pairs is fixed: unused ones are hidden, and logs beyond the last
        // pair are not drawn.
        const bool shown = i < data.logs.size();
        nodes::show(logs_[i][0], shown);
        nodes::show(logs_[i][1], shown);
        if (!shown) {
            continue;
        }
        const xStadiumLogData& log = data.logs[i];
        // Entries with vs 1 or 2 are written in white with an outcome in the second column; all
        // others are green and have the first column only.
        if (log.vs == 1 || log.vs == 2) {
            logs_[i][0]->setString(support::formatText(text("stadiumscene_000"), log.anick, log.amhlv));
            logs_[i][0]->setColor(eng::Color3B::kWhite);
            // The value picks the sentence: with 0 it names only the gold, with 1 or 2 it names
            // that value as well.
            switch (log.lvp) {
                case 0:
                    logs_[i][1]->setString(support::formatText(text("stadiumscene_004"), log.lagd));
                    break;
                case 1:
                    logs_[i][1]->setString(support::formatText(text("stadiumscene_003"), log.lagd, log.lvp));
                    break;
                case 2:
                    logs_[i][1]->setString(support::formatText(text("stadiumscene_002"), log.lagd, log.lvp));
                    break;
                default:
                    break;
            }
        } else {
            logs_[i][0]->setString(support::formatText(text("stadiumscene_001"), log.anick, log.amhlv));
            logs_[i][0]->setColor(kGreen);
            logs_[i][1]->setString("");
        }
    }
    if (seasonTime_) {
        // The same limit as in isSeasonOver, so the clock shows zero exactly when the claim button
        // is due.
        if (data.record.et - time_error_adjustment() < 1) {
            seasonTime_->stopTimeUpdate();
            seasonTime_->setTimeString("00:00:00");
        } else {
            seasonTime_->restartUntil(data.record.et);
        }
    }
    // Place and group are both worked out from this one rank.
    const int32_t rank = data.record.rk;
    ownPlace_->setString(support::formatText(text("common_013"), rules::arenaPlace(rank)));
    ownGroup_->setString(support::formatText("%d", rules::arenaGroup(rank)));
    goldValue_->setString(support::formatText(text("stadiumscene_009"), data.record.agd));
    pointsValue_->setString(support::formatText(text("stadiumscene_011"), data.record.vp));
    recordValue_->setString(support::formatText(text("common_011"), data.record.wc, data.record.lc));
    nodes::show(noLog_, data.logs.empty());
}

// Both parts depend on the season's end: the first swaps the opponents for the claim button, the
// second stops the clock at zero.
void StadiumRootLayer::seasonEnded() {
    refreshVersusCharacter();
    refreshRightBottomText();
}

void StadiumRootLayer::characterImageTouched(int tag) {
    if (!IsTouchEnable()) {
        return;
    }
    const int slot = tag - kFirstOpponentTag;
    // Checked against the slots and against the list, which may be shorter than the row of slots.
    if (slot < 0 || slot >= kSlots || static_cast<size_t>(slot) >= arena().opponents.size()) {
        return;
    }
    setPlayEffect("basic_button", false);
    // While the tutorial is on this screen the first opponent is the one to choose, and in its two
    // arena steps the other slots are refused.
    if (const TutorialTemplate* step = XBaseTutorialUI::currentRow();
        step && step->sceneno == sceneNumber(Scene::Stadium)) {
        if (slot == 0) {
            // The slot is already chosen at this step. Another touch would take the choice back
            // and hide the battle button the tutorial is asking for.
            if (step->eventcode == "STADIUM_BATTLE_BUTTON") {
                return;
            }
            tutorial_->tutorialEventProcess("STADIUM_USER_CLICK");
        } else if (step->eventcode == "STADIUM_USER_CLICK" || step->eventcode == "STADIUM_BATTLE_BUTTON") {
            return;
        }
    }
    // A second touch on the chosen opponent takes the choice back.
    if (slot == selected_) {
        hideSelection();
        return;
    }
    selected_ = slot;
    // The frame, the buttons and their labels all move to the slot's centre; slot 2, for example,
    // puts them at x 404.
    const float x = kFrameX[static_cast<size_t>(slot)];
    nodes::placeAt(selection_, {x, kSlotY});
    nodes::show(selection_, true);
    nodes::placeButton(buttons_.find(kBattleTag), {x, 277});
    nodes::placeButton(buttons_.find(kInfoTag), {x, 334});
    nodes::placeAt(battleLabel_, {x, 277});
    nodes::placeAt(infoLabel_, {x, 334});
    nodes::show(battleLabel_, true);
    nodes::show(infoLabel_, true);
}

void StadiumRootLayer::combatButtonTouched(int) {
    if (!IsTouchEnable() || selected_ < 0) {
        return;
    }
    setPlayEffect("combat_start", false);
    tutorial_->tutorialEventProcess("STADIUM_BATTLE_BUTTON");
    // With no ticket left nothing is spent, and the message leaves the chosen opponent as it was.
    if (ex_pUserGameInfo->ui.drctc < 1) {
        showMessage(MessageKind::NoTicket, text("stadiumscene_016"), text("common_000"));
        return;
    }
    // The ticket is taken from the player's data before the animation, so the label already shows
    // the new count while the icon flies.
    rules::spendArenaTicket(*ex_pUserGameInfo);
    ticketCount_->setString(support::formatText("%d", ex_pUserGameInfo->ui.drctc));
    // Must be set before the animation starts or its end is called directly, because
    // endTakeIconLabelAnimation does nothing without it. It also keeps a second touch from
    // spending another ticket.
    battleStarting_ = true;
    if (ticketUse_) {
        ticketUse_->startAnimation();
    } else {
        endTakeIconLabelAnimation(nullptr);
    }
}

void StadiumRootLayer::endTakeIconLabelAnimation(XBaseTakeIconLabelLayer*) {
    // Lets each start lead to one combat at most: the flag is cleared before startCombat, so a
    // repeated call ends here.
    if (!battleStarting_) {
        return;
    }
    battleStarting_ = false;
    startCombat();
}

void StadiumRootLayer::startCombat() {
    // With no choice selected_ is -1, which becomes a huge index here and fails the check below.
    const auto index = static_cast<size_t>(selected_);
    if (index >= arena().opponents.size()) {
        return;
    }
    const xStadiumVsUserList& other = arena().opponents[index];
    const xUserInfo& ui = ex_pUserGameInfo->ui;
    // Both fighters are copied into the entry data, so the door scene does not depend on this
    // layer, which it replaces on the way to the combat.
    xDoorSceneEnterData entry;
    entry.nNextScene = sceneNumber(Scene::Combat);
    entry.nOriginKind = sceneNumber(Scene::Stadium);
    entry.nTargetIndex = selected_;
    entry.bVersus = true;
    entry.nMyCharacter = ui.mhn;
    entry.nMyLevel = ui.mhlv;
    entry.szMyName = ui.um;
    entry.nEnemyCharacter = other.mhn;
    entry.nEnemyLevel = other.mhlv;
    entry.szEnemyName = other.nick;
    openScene(scenes::Door{.data = entry});
}

void StadiumRootLayer::infoButtonTouched(int) {
    // Covers the case without a choice too: -1 turns into an index past the end of any list.
    const auto index = static_cast<size_t>(selected_);
    if (!IsTouchEnable() || index >= arena().opponents.size()) {
        return;
    }
    const xStadiumVsUserList& other = arena().opponents[index];
    if (other.uno == kUserWithoutProfile) {
        showMessage(MessageKind::NoDetail, text("common_184"), text("common_000"));
        return;
    }
    openScene(scenes::FriendDetail{.fromScene = sceneNumber(Scene::Stadium),
                                   .userNo = other.uno,
                                   .nickname = other.nick,
                                   .arenaRank = other.rank});
}

void StadiumRootLayer::ticketButtonTouched(int) {
    if (!IsTouchEnable()) {
        return;
    }
    const std::optional<rules::TicketRefusal> refusal = rules::arenaTicketRefusal(*ex_pUserGameInfo, *ex_pTemplateData);
    // At the limit the touch is dropped without a message.
    if (refusal == rules::TicketRefusal::AtMost) {
        return;
    }
    const int32_t price = rules::arenaTicketPrice(*ex_pUserGameInfo, *ex_pTemplateData);
    if (refusal == rules::TicketRefusal::RubyShort) {
        // The prompt gets the missing amount and not the price: with a price of 50 and 30 rubies
        // it is 20.
        prompts::showRubyShortage(*this, price - ex_pUserGameInfo->ui.rb);
        return;
    }
    // Nothing is bought yet; requestTicketBuy runs only when the message is confirmed.
    showMessage(MessageKind::TicketConfirm, support::formatText(text("stadiumscene_019"), price), text("common_000"));
}

void StadiumRootLayer::requestTicketBuy() {
    // Read once before the purchase and kept, so the amount taken from the player and the amount
    // sent to the server are the same.
    const int32_t price = rules::arenaTicketPrice(*ex_pUserGameInfo, *ex_pTemplateData);
    // An earlier purchase left the sign moved and faded out, so its place, visibility and opacity
    // are all restored, and a run still under way is stopped first.
    nodes::placeAt(boughtIcon_, {24, 100});
    nodes::placeAt(boughtCount_, {73, 115});
    for (eng::Node* node : {boughtIcon_, boughtCount_}) {
        if (!node) {
            continue;
        }
        node->stopAllActions();
        node->setVisible(true);
        node->setOpacity(255);
        // The callback holds a plain pointer to the node, which works because the action runs on
        // that same node.
        node->runAction(
            eng::Sequence::create({eng::MoveBy::create(0.5, ui::windowVector({0, 40})), eng::FadeOut::create(0.1),
                                   eng::CallFunc::create([node] { node->setVisible(false); })}));
    }
    // The ticket is the player's at once; the answer can only report an error.
    rules::buyArenaTicket(*ex_pUserGameInfo, price);
    if (status_) {
        status_->setLabelRuby();
    }
    ticketCount_->setString(support::formatText("%d", ex_pUserGameInfo->ui.drctc));
    // The answer goes through onAppHttpRequestCompleted, so the input stays open and the screen
    // does not wait for it.
    postOptimistic(kTicketBuyTag, CombatNetwork().getRequestChallenGetTicketRuby(price));
}

void StadiumRootLayer::refreshButtonTouched(int) {
    if (!IsTouchEnable()) {
        return;
    }
    // A refresh would empty the list and drop the selection while the tutorial is asking for one
    // of its opponents.
    if (const TutorialTemplate* step = XBaseTutorialUI::currentRow();
        step && (step->eventcode == "STADIUM_USER_CLICK" || step->eventcode == "STADIUM_BATTLE_BUTTON")) {
        return;
    }
    // While the countdown runs the message tells the time left, and no request is made.
    if (refreshTime_ && refreshTime_->isTimeRunning()) {
        showMessage(MessageKind::RefreshCooling,
                    support::formatText(text("stadiumscene_018"), refreshTime_->getTimeString()), text("common_000"));
        return;
    }
    showMessage(MessageKind::RefreshConfirm, text("stadiumscene_017"), text("common_089"));
}

void StadiumRootLayer::rewardButtonTouched(int) {
    if (!IsTouchEnable()) {
        return;
    }
    // Kind 3 is the claim. It posts under its own tag, by which the answer is led to the reward
    // popup.
    requestStadiumVsList(3);
}

void StadiumRootLayer::rankingButtonTouched(int) {
    if (!IsTouchEnable()) {
        return;
    }
    openScene(scenes::StadiumRanking{.fromScene = sceneNumber(Scene::Stadium), .firstTab = true});
}

void StadiumRootLayer::requestStadiumVsList(int kind) {
    xStadiumVsUserListArray& data = arena();
    // The waiting time starts only when a list is being replaced; the first fetch into an empty
    // one leaves it alone. At a clock of 1000 and a period of 600 seconds, the next refresh would
    // open at 1600.
    if (!data.opponents.empty()) {
        data.refreshEnd =
            static_cast<int32_t>(time_error_adjustment() + ex_pTemplateData->setting().stadiumvsperiodsecs);
    }
    // Emptied after the check above, which needs the old list, and before the post, so no opponent
    // of the old list can be used while the new one is on its way.
    data.opponents.clear();
    data.logs.clear();
    dataReady_ = false;
    setBusy(true);
    post(kind == 3 ? kRewardListTag : kListTag, CombatNetwork().getRequestStadiumVsList(kind));
}

void StadiumRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    if (!response) {
        return;
    }
    const std::string tag = response->request().tag;
    // The tag is captured by value because the choice of follow-up is made in this callback, from
    // the request that was answered.
    const AnswerOutcome outcome = answers().handle(sender, response, [this, tag](const HttpResponsePacket& answer) {
        CombatNetwork().resposeDataPacketProcess(answer.json());
        const bool reward = tag == kRewardListTag;
        // The data is read at once but the screen follows half a second later. Until then
        // dataReady_ stays false and the input closed.
        runAction(eng::Sequence::create({eng::DelayTime::create(kAnswerDelay), eng::CallFunc::create([this, reward] {
                                             reward ? refreshAndRewardReceiveDataUISetting()
                                                    : refreshReceiveDataUISetting();
                                         })}));
    });
    if (outcome != AnswerOutcome::Succeeded && outcome != AnswerOutcome::Resent && outcome != AnswerOutcome::Ignored) {
        // The fail step: the busy circle turns on until the error's message restarts the client.
        runAction(eng::Sequence::create(
            {eng::DelayTime::create(kAnswerDelay), eng::CallFunc::create([this] { dataReady_ = false; })}));
    }
}

void StadiumRootLayer::onAppHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    // Only answers to requests sent ahead of their result arrive here. Their effect is already on
    // the screen, so there is nothing to redraw.
    appAnswers_.handle(sender, response);
}

void StadiumRootLayer::refreshReceiveDataUISetting() {
    dataReady_ = true;
    setBusy(false);
    refreshVersusCharacter();
    refreshRightBottomText();
    // A choice made before the request would point into the old list, so it is dropped.
    hideSelection();
    const xStadiumRecordData& record = arena().record;
    // The record itself can ask for the rank change popup, here without a battle just fought on
    // this device; it opens over the redrawn screen.
    if (record.brd == 1) {
        openRankChange(false, record.ark, record.mrk, record.amhn, record.amhlv, record.anick);
    }
}

void StadiumRootLayer::refreshAndRewardReceiveDataUISetting() {
    // Taken from the label and not from the record: the label was last drawn before the claim and
    // still shows the finished season, while the data already belongs to the answer.
    const std::string recordText = recordValue_ ? recordValue_->string() : std::string();
    // The window is noted and its gate closed before dataReady_ opens the other one, so there is
    // no moment at which a touch could reach the screen in between.
    openPopup_ = OpenPopup::Reward;
    gates_.close(InputGate::Window);
    dataReady_ = true;
    setBusy(false);
    reward_ = eng::makeRef<StadiumRewardPopup>();
    reward_->setTag(StadiumRewardPopup::kTag);
    // This call also credits the reward, so it must run once for each claim.
    reward_->initVisibleRewardPopup(this, this, recordText);
    addChild(reward_, kRewardZ);
    messages_.hold(true);
}

// The popup takes itself off the screen after this call, so only the reference is dropped here.
void StadiumRootLayer::popupStadiumRewardClosePop(StadiumRewardPopup*) {
    openPopup_ = OpenPopup::None;
    gates_.open(InputGate::Window);
    reward_ = nullptr;
    if (status_) {
        // The reward was credited when the popup opened; the frame catches up now.
        status_->setLabelGold();
        status_->setLabelRuby();
    }
    // The first redraw since the claim, which brings in the new season's opponents and record.
    refreshVersusCharacter();
    refreshRightBottomText();
    // An error that came meanwhile shows now.
    messages_.hold(false);
}

void StadiumRootLayer::openRankChange(bool rise, int myRank, int otherRank, int otherHero, int otherLevel,
                                      const std::string& other) {
    const xUserInfo& ui = ex_pUserGameInfo->ui;
    rankChange_ = eng::makeRef<RankingChangePopup>();
    // The player's own hero, level and name come from the user data; the caller supplies only the
    // ranks and the other side.
    rankChange_->initVisibleRankingChangePopup(this, rise ? 1 : 0, myRank, ui.mhn, ui.mhlv, ui.um, otherRank, otherHero,
                                               otherLevel, other);
    addChild(rankChange_, kRankChangeZ);
    openPopup_ = OpenPopup::RankChange;
    gates_.close(InputGate::Window);
    // Errors that arrive while the popup is open are held until popupRankingChangeClosePop lets
    // them through.
    messages_.hold(true);
}

void StadiumRootLayer::popupRankingChangeClosePop(RankingChangePopup* popup) {
    openPopup_ = OpenPopup::None;
    gates_.open(InputGate::Window);
    if (popup) {
        // Unlike the reward popup, this one is removed by the layer. That happens before
        // rankChange_ is cleared, so the object still has an owner during the call.
        popup->removeFromParent();
    }
    rankChange_ = nullptr;
    messages_.hold(false);
}

void StadiumRootLayer::showMessage(MessageKind kind, const std::string& message, const std::string& button) {
    // The kind travels with the callback, so one handler serves all messages and no member has to
    // remember which one is open.
    messages().show({.text = message, .button = button},
                    [this, kind](Messages::Answer answer) { messageClosed(kind, answer); });
}

void StadiumRootLayer::messageClosed(MessageKind kind, Messages::Answer answer) {
    if (answer != Messages::Answer::Confirmed) {
        return;
    }
    switch (kind) {
        case MessageKind::RefreshConfirm:
            requestStadiumVsList(1);
            break;
        case MessageKind::TicketConfirm:
            requestTicketBuy();
            break;
        // The remaining kinds only inform the player, and confirming them just closes the message.
        default:
            break;
    }
}

void StadiumRootLayer::resetTimeEnd() {
    if (ticketCount_) {
        ticketCount_->setString(support::formatText("%d", ex_pUserGameInfo->ui.drctc));
    }
}

void StadiumRootLayer::onEnterForeground() {
    if (status_) {
        status_->resetLabelEnergyRechangeTimeDelay(0.1f);
    }
}

void StadiumRootLayer::characterInfoTouched(eng::Node*, int tag) {
    if (!IsTouchEnable()) {
        return;
    }
    statusFrameTouched(tag);
}

void StadiumRootLayer::helpButtonTouched(int) {
    // Tests less than IsTouchEnable does: help also opens while a message or a popup is up, but
    // not before the data has arrived or while the scene is changing.
    if (dataReady_ && !isSceneChanging()) {
        // Above the screen's messages (z 101), which it does not hold back.
        help_.open(sceneNumber(Scene::Stadium), {}, kHelpZ);
    }
}

void StadiumRootLayer::closeButtonTouched(int) {
    if (!IsTouchEnable()) {
        return;
    }
    // The tutorial hears of the touch before the scene is left, while its objects still exist.
    tutorial_->tutorialEventProcess("CLOSE_BUTTON");
    sceneReplace();
}
