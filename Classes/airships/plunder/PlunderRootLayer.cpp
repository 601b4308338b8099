/*
 * Runs the plunder scene: the target ships, the player's convoy, the revenge list and the requests
 * behind them. initLoadData builds the screen once from the player's state, and later changes go
 * through the refresh and show methods, which read that state again. openPopup_ records which
 * popup is up, while requestInFlight_ and the busy state cover a pending list or claim;
 * IsTouchEnable joins them all into one gate. Popups report back through callbacks that clear
 * openPopup_ before acting on the choice. Server answers arrive in onHttpRequestCompleted and are
 * told apart by their request tag.
 */
#include "airships/plunder/PlunderRootLayer.h"

#include <cstdlib>
#include <string>

#include "Common/AnswerForms.h"
#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/popups/DungeonLoseHelpPopup.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/popups/XBaseCloudLayer.h"
#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "airships/plunder/ConvoyLayer.h"
#include "airships/plunder/PlunderLayer.h"
#include "airships/plunder/RevengeListLayer.h"
#include "data/rules/Inventory.h"
#include "data/rules/Plunder.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/commands/AirshipsNetwork.h"
#include "network/commands/CombatNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

constexpr int kCountDownZ = 1;
constexpr int kBadgeZ = 1;
// The revenge list's height, the same as CargoPopup::kContentZ.
constexpr int kPopupZ = 100;
constexpr int kStatusZ = 28;
// Distance between a ship's centre and its name plate at scale 1; buildSlot multiplies it by the
// slot's scale.
constexpr float kPlateDrop = 57;
// Y grows downwards in these coordinates: the convoy waits at 581, rises 200 to 381 and then
// floats between 381 and 396.
constexpr eng::Vec2 kConvoyBelow{418, 581};
constexpr eng::Vec2 kConvoyAt{418, 381};
constexpr eng::Vec2 kConvoyLow{418, 396};
// A battle comes back here through the battle's reward window; the dragon stones' shortcut names its origin.
constexpr int32_t kBackFromBattle = 17;
constexpr int kDragonStoneOrigin = 51;
// A revenge battle is of its own kind; it comes back here as a plunder does.
constexpr int32_t kRevengeKind = 28;
// A tag ties a request to its answer: the policy in initLoadData and the branches in
// onHttpRequestCompleted compare these strings.
constexpr const char* kTagTargets = "requestPlunderTargetList";
constexpr const char* kTagConvoyFinish = "requestConvoyFinish";
constexpr const char* kTagConvoyStart = "requestConvoyStart";

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}
const SettingTemplate& setting() {
    return ex_pTemplateData->setting();
}
// Both deadlines, the target refresh and the convoy's arrival, are measured against this one
// clock.
int64_t now() {
    return time_error_adjustment();
}

// Moves to the low point first and then to the high one, each in the given seconds, so 1.5 makes a
// full swing of 3 seconds. A node that starts at the high point begins without a jump.
eng::RefPtr<eng::Action> bob(eng::Vec2 low, eng::Vec2 high, double seconds) {
    return eng::RepeatForever::create(
        eng::Sequence::create({eng::EaseOut(eng::MoveTo::create(seconds, getWindowPoint(low)), 1.0f),
                               eng::EaseIn(eng::MoveTo::create(seconds, getWindowPoint(high)), 1.0f)}));
}

}  // namespace

// Static, so the time outlives the scene object, just as the target list stays in the player's
// data; a later visit can go on counting without a new request. Zero means that no time is known.
int32_t PlunderRootLayer::m_nRefreshTime = 0;

// A failed initLoadData gives null instead of a half-built scene, so the caller has to check the
// result.
eng::RefPtr<eng::Scene> PlunderRootLayer::scene() {
    eng::RefPtr<PlunderRootLayer> layer = eng::makeRef<PlunderRootLayer>();
    return layer->initLoadData() ? sceneWith(layer) : nullptr;
}

// The countdown labels and the help popup receive the addresses of these event members, so the
// members must live as long as those objects use them.
PlunderRootLayer::PlunderRootLayer()
    : refreshEnds_([this] { refreshTimeEnded(); }),
      convoyEnds_([this] { convoyTimeEnded(); }),
      loseHelpEvents_({.closed = [this](const PopupResult&) { setOpen(OpenPopup::None); },
                       .button1 = [this](const PopupResult& result) { loseHelpShortcut(result); }}) {}

PlunderRootLayer::~PlunderRootLayer() {
    if (status_) {
        // The status bar was created with this layer as its receiver, so its touches must end
        // before the layer is gone.
        status_->detachTouch();
    }
}

bool PlunderRootLayer::initLoadData() {
    if (!init(Scene::Plunder)) {
        return false;
    }
    // Form B: a transport failure of the list or the claim that met an open message offers to send it again. A
    // list without its targets or a claim without its pay cannot be applied (the server has drawn or paid), so
    // each counts as a server failure.
    AnswerPolicy policy = ladder::formB();
    policy.requiredKeys = {{.tag = kTagTargets, .key = "ptl"}, {.tag = kTagConvoyFinish, .key = "rgd"}};
    answers().setPolicy(std::move(policy));
    buildTop();
    for (int index = 0; index < rules::kPlunderTargetSlots; ++index) {
        buildSlot(index);
    }
    // Needs the slots from the loop above, as it writes into their labels. With an empty list it
    // changes nothing.
    refreshPlunder();
    buildConvoy();
    buildBottom();

    // These popup objects are made once and reused; each opening builds just their content anew.
    target_ = eng::makeRef<PlunderLayer>(
        *this, [this](std::optional<xPlunderTargetList> target) { targetChosen(std::move(target)); });
    convoy_ = eng::makeRef<ConvoyLayer>(*this, [this](bool start) { convoyChosen(start); });
    convoyResult_ = eng::makeRef<ConvoyResultLayer>(*this, [this] { convoyResultClosed(); });
    loseHelp_ = std::make_unique<DungeonLoseHelpPopup>(*this, &loseHelpEvents_);

    // The back key closes the open popup before anything else of the scene.
    addBackKeyCloser([this] {
        // True means that the key has been used up. With no popup open the answer is false, and
        // the key stays free for the rest of the scene.
        switch (openPopup_) {
            case OpenPopup::LoseHelp:
                return loseHelp_->closeByBackKey();
            case OpenPopup::ConvoyStart:
                convoy_->closeByBackKey();
                return true;
            case OpenPopup::ConvoyResult:
                convoyResult_->closeByBackKey();
                return true;
            case OpenPopup::Target:
                target_->closeByBackKey();
                return true;
            case OpenPopup::Revenge:
                if (revenge_) {
                    revenge_->closeButtonTouched(kBackKeyTag);
                }
                return true;
            case OpenPopup::None:
                break;
        }
        return false;
    });

    // A list left from an earlier visit is shown as it is; the server is asked when there is none.
    if (player().plunderTargets.empty()) {
        requestPlunderTargetList(rules::kTargetsAsTheyStand);
    }
    const rules::ConvoyState convoy = rules::convoyState(player().ui, now());
    if (convoy != rules::ConvoyState::None) {
        // Must come before convoyTimeEnded: it writes the under-way text, which an arrived convoy
        // then replaces with the arrival text.
        showConvoy(true);
        if (convoy == rules::ConvoyState::UnderWay) {
            resetLabelConvoyInfoTime();
        } else {
            convoyTimeEnded();
        }
    }
    // Looks buttons up by tag, so it has to follow buildTop and buildBottom.
    buildTutorial();
    status_ = XBaseCharacterInfo::create(this, 0);
    if (status_) {
        addChild(status_, kStatusZ);
    }
    return true;
}

void PlunderRootLayer::buildTop() {
    addSprite("Airships/plunder_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    if (eng::RefPtr<XBaseCloudLayer> clouds = XBaseCloudLayer::create(1, 0)) {
        addChild(clouds);
    }
    addSprite("Airships/plunder_top_bg.png", {.at = {418, 36}});
    plundersLeft_ = addLabel("", {.at = {418, 36}, .size = 15, .z = kCountDownZ});
    // The label is created empty; this call writes its first text, and it must follow the
    // creation.
    refreshPlunderCntLabel();
    addSprite("Airships/plunder_convoy_time_bg.png", {.at = {537, 36}});
    refreshCountDown_ =
        XBaseTimeLabel::create(&refreshEnds_, {537, 36}, 0, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kHourMinSec);
    if (refreshCountDown_) {
        refreshCountDown_->setTimeLabelFontSize(15);
        addChild(refreshCountDown_, kCountDownZ);
    }
    // Starts from the stored refresh time, so a countdown from an earlier visit goes on here.
    resetLabelRefreshLabelTime();
    buttons_.add("Airships/plunder_refresh_button.png", {.at = {588, 36}, .tag = kRefreshTag, .sound = ""},
                 [this](int tag) { refreshButtonSpriteTouched(tag); });
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .tag = kHelpTag});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .tag = kCloseTag});
}

// The index must be valid for both kSlots and slots_, neither of which is checked here.
void PlunderRootLayer::buildSlot(int index) {
    const Slot& slot = kSlots[static_cast<size_t>(index)];
    TargetSlot& shown = slots_[static_cast<size_t>(index)];
    // The tag carries the slot: plunderShipSpriteTouched subtracts kShipTag to get the index back,
    // so the tags above kShipTag must stay free for all the slots.
    shown.ship = buttons_.add("Airships/plunder_ship.png",
                              {.at = slot.at, .tag = kShipTag + index, .scale = slot.scale, .looks = 1, .sound = ""},
                              [this](int tag) { plunderShipSpriteTouched(tag); });
    if (shown.ship != nullptr) {
        eng::Sprite* ship = shown.ship->sprite();
        // The first three ships, 0 to 2, are mirrored against the others.
        ship->setFlipX(index <= 2);
        // Gives 1.0 to 1.9 seconds for each half swing, so that the ships do not all bob in step;
        // a remainder of 7 makes 1.7.
        const double seconds = 1.0 + 0.1 * (std::rand() % 10);
        ship->runAction(bob(slot.at + eng::Vec2{0, 5}, slot.at, seconds));
    }
    // Subtracting from y puts the plate above the ship. At scale 0.5 the distance is 28.5, so
    // smaller ships keep theirs closer.
    const eng::Vec2 plateAt = slot.at - eng::Vec2{0, kPlateDrop * slot.scale};
    shown.plate = addSprite("Airships/plunder_name_bg.png", {.at = plateAt, .z = 1});
    shown.name = addLabel("", {.at = plateAt, .size = 14, .z = 2});
    // Lies on the same spot as the name; refreshPlunder decides by the target's state which of
    // them shows.
    shown.success = addSprite("Airships/plunder_success.png", {.at = plateAt, .z = 2});
}

void PlunderRootLayer::buildConvoy() {
    convoyShip_ = addSprite("Airships/plunder_convoy_ship.png", {.at = kConvoyBelow});
    arrival_ = buttons_.add("Airships/plunder_convoy_icon.png",
                            {.at = kConvoyAt, .z = kBadgeZ, .tag = kArrivalTag, .looks = 1, .sound = ""},
                            [this](int tag) { convoyResultButtonSpriteTouched(tag); });
    // The badge is how a convoy is claimed, so it stays hidden until convoyTimeEnded shows it.
    nodes::show(arrival_, false);
    convoyStatus_ = addLabel("", {.at = {418, 434}, .size = 15, .z = kBadgeZ});
    nodes::show(convoyStatus_, false);
    convoyCountDown_ =
        XBaseTimeLabel::create(&convoyEnds_, {418, 450}, 0, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kHourMinSec);
    if (convoyCountDown_) {
        convoyCountDown_->setTimeLabelFontSize(15);
        // Blank and at rest until resetLabelConvoyInfoTime gives it an arrival time.
        convoyCountDown_->stopTimeUpdate();
        convoyCountDown_->setTimeString("");
        addChild(convoyCountDown_, kCountDownZ);
    }
}

void PlunderRootLayer::buildBottom() {
    addLoopingAnimation("UIAnimation/map_state_continue_back.sam", "map_state_continue_back",
                        {.at = {50, 428}, .scale = 0.75f});
    buttons_.add("Airships/plunder_revenge_button.png", {.at = {50, 428}, .z = 1, .tag = kRevengeTag, .sound = ""},
                 [this](int tag) { revengeButtonSpriteTouched(tag); });
    addSprite("Game/town_message_cnt_bg.png", {.at = {85, 393}, .z = 2, .tag = kRevengeTag});
    revengeCount_ = addLabel("", {.at = {85, 393}, .size = 15, .z = 3});
    refreshRevengeLabel();
    buttons_.add("Airships/plunder_convoy_button.png", {.at = {148, 428}, .z = 1, .tag = kConvoyTag, .sound = ""},
                 [this](int tag) { convoyButtonSpriteTouched(tag); });
    convoyBadgeBack_ = addSprite("Game/town_message_cnt_bg.png", {.at = {183, 393}, .z = 2});
    convoyCount_ = addLabel("", {.at = {183, 393}, .size = 15, .z = 3});
    // Follows the creation of both the count and its background, since it sets the visibility of
    // the two together.
    refreshConvoyLabel();
    buttons_.add("Etc/etc_icon_bag_button.png", {.at = {587, 450}, .z = 1, .tag = kBagTag, .sound = ""},
                 [this](int tag) { bagButtonTouched(tag); });
    buttons_.add("Etc/dungeon_strong_nutton.png",
                 {.at = {620, 450}, .anchor = ui::kLeft, .z = 1, .tag = kStrongTag, .sound = ""},
                 [this](int tag) { strongButtonTouched(tag); });
}

// The names registered here must match those passed to tutorialEventProcess in the touch handlers.
// Those handlers use tutorial_ without a check, so it has to exist before the first touch.
void PlunderRootLayer::buildTutorial() {
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    if (const ButtonSet::Button* convoy = buttons_.find(kConvoyTag)) {
        tutorial_->addTutorialObject("CONVOY_BUTTON", *convoy->sprite());
    }
    if (const ButtonSet::Button* close = buttons_.find(kCloseTag)) {
        tutorial_->addTutorialObject("CLOSE_BUTTON", *close->sprite());
    }
    tutorial_->initTutorialUI(this, nullptr, sceneNumber(Scene::Plunder));
}

// ---------------------------------------------------------------- what the scene shows

void PlunderRootLayer::refreshPlunder() {
    const std::vector<xPlunderTargetList>& targets = player().plunderTargets;
    for (size_t index = 0; index < slots_.size(); ++index) {
        TargetSlot& slot = slots_[index];
        // With fewer targets than slots the remaining slots keep what they showed: two targets
        // update slots 0 and 1 and leave slot 2 onwards alone.
        if (index >= targets.size()) {
            continue;
        }
        const xPlunderTargetList& target = targets[index];
        nodes::show(slot.name, false);
        nodes::show(slot.success, false);
        if (slot.name != nullptr) {
            slot.name->setString(support::formatText(text("common_021"), target.mhlv, target.nick));
        }
        // States 0 and 2 show the name, kTargetPlundered shows the success mark.
        nodes::show(slot.name, target.pr == 0 || target.pr == 2);
        nodes::show(slot.success, target.pr == rules::kTargetPlundered);
    }
}

void PlunderRootLayer::refreshPlunderCntLabel() {
    if (plundersLeft_ != nullptr) {
        plundersLeft_->setString(
            support::formatText(text("plunderscene_002"), rules::plundersLeft(player().ui, setting())));
    }
}

void PlunderRootLayer::refreshConvoyLabel() {
    const int32_t left = rules::convoysLeft(player().ui, setting());
    // The badge needs both a convoy left today and none on its way or waiting to be claimed. With
    // 2 left and one under way it stays hidden, though its text is set to 2.
    const bool shown = left > 0 && rules::convoyState(player().ui, now()) == rules::ConvoyState::None;
    if (convoyCount_ != nullptr) {
        convoyCount_->setString(support::formatText("%d", left));
    }
    nodes::show(convoyCount_, shown);
    nodes::show(convoyBadgeBack_, shown);
}

void PlunderRootLayer::refreshRevengeLabel() {
    if (revengeCount_ != nullptr) {
        // Counted from the player's defence records, so it is called again whenever the revenge
        // list closes or a convoy result has been applied.
        revengeCount_->setString(support::formatText("%d", rules::revengeableCount(player().plunderDefenses)));
    }
}

// Picks one of three cases. With a stored time of 1000, a clock at 1001 ends the countdown at
// once, while 1000 or earlier restarts it towards 1000. A stored 0 counts to the present moment.
void PlunderRootLayer::resetLabelRefreshLabelTime() {
    XBaseTimeLabel* label = refreshCountDown_.get();
    if (label == nullptr) {
        return;
    }
    const int64_t t = m_nRefreshTime;
    if (t != 0 && now() > t) {
        refreshTimeEnded();
        return;
    }
    label->restartUntil(t == 0 ? now() : t, XBaseTimeLabel::CountFrom::SecondLess);
}

// Reached from the label's own end event and also from resetLabelRefreshLabelTime when the time
// has already passed.
void PlunderRootLayer::refreshTimeEnded() {
    if (refreshCountDown_) {
        refreshCountDown_->stopTimeUpdate();
        refreshCountDown_->setTimeString(text("common_089"));
    }
}

void PlunderRootLayer::resetLabelConvoyInfoTime() {
    XBaseTimeLabel* label = convoyCountDown_.get();
    if (label == nullptr) {
        return;
    }
    const int64_t t = player().ui.cft;
    // A convoy that has arrived just clears the countdown here. The arrival text and badge are the
    // work of convoyTimeEnded, which callers choose themselves after asking convoyState.
    if (t != 0 && now() >= t) {
        label->stopTimeUpdate();
        label->setTimeString("");
        return;
    }
    label->restartUntil(t == 0 ? now() : t, XBaseTimeLabel::CountFrom::SecondLess);
}

// The convoy comes in from below the screen (or is there already) and floats over the sea.
void PlunderRootLayer::showConvoy(bool rising) {
    // While a convoy exists no second one can be started, so the button goes together with its
    // count.
    showConvoyButton(false);
    nodes::show(convoyStatus_, true);
    if (convoyStatus_ != nullptr) {
        convoyStatus_->setString(text("plunderscene_000"));
    }
    if (convoyShip_ == nullptr) {
        return;
    }
    // Ends an earlier bobbing, which would otherwise keep moving the ship against the new rise.
    convoyShip_->stopAllActions();
    nodes::placeAt(convoyShip_, kConvoyBelow);
    // The ship starts from below in either case; the flag just selects 1.5 or 1.0 seconds for the
    // way up.
    convoyShip_->runAction(eng::Sequence::create(
        {eng::MoveTo::create(rising ? 1.5 : 1.0, getWindowPoint(kConvoyAt)), eng::CallFunc::create([this] {
             if (convoyShip_ != nullptr) {
                 // Started from a callback because an endless action cannot be a step of a
                 // sequence. The rise ends at kConvoyAt, the high point, so the swing follows
                 // without a jump.
                 convoyShip_->runAction(bob(kConvoyLow, kConvoyAt, 1.5));
             }
         })}));
}

void PlunderRootLayer::showConvoyButton(bool shown) {
    nodes::show(buttons_.find(kConvoyTag), shown);
    if (shown) {
        // Bringing the button back does not mean showing the badge: refreshConvoyLabel checks the
        // day's count and the convoy's state first.
        refreshConvoyLabel();
    } else {
        nodes::show(convoyCount_, false);
        nodes::show(convoyBadgeBack_, false);
    }
}

// Runs from the countdown's end event, when the scene opens and on the return to the foreground.
// It sets the same state however often it is called.
void PlunderRootLayer::convoyTimeEnded() {
    if (convoyStatus_ != nullptr) {
        convoyStatus_->setString(text("plunderscene_001"));
    }
    nodes::show(convoyStatus_, true);
    if (convoyCountDown_) {
        convoyCountDown_->setTimeString("");
        convoyCountDown_->stopTimeUpdate();
    }
    nodes::show(arrival_, true);
}

// Slots fade out when a refresh is requested and fade in when its answer arrives. The fade works
// on opacity, so a piece hidden by refreshPlunder stays hidden.
void PlunderRootLayer::fadeSlots(bool in) {
    for (TargetSlot& slot : slots_) {
        eng::Node* pieces[] = {slot.ship != nullptr ? slot.ship->sprite() : nullptr, slot.plate, slot.name,
                               slot.success};
        for (eng::Node* piece : pieces) {
            if (piece != nullptr) {
                // Both branches are converted to the base action, since the conditional needs one
                // common type.
                piece->runAction(in ? eng::RefPtr<eng::Action>(eng::FadeIn::create(1.0))
                                    : eng::RefPtr<eng::Action>(eng::FadeOut::create(1.0)));
            }
        }
    }
}

// ---------------------------------------------------------------- touches

bool PlunderRootLayer::IsTouchEnable() const {
    // The check on openPopup_ matters because the cargo popups let touches beside their buttons
    // fall through to this layer.
    return acceptsInput() && openPopup_ == OpenPopup::None && !messages_.isOpen() && !help_.isOpen() &&
           !requestInFlight_ && !isBusy();
}

// Refusing the touch at its start keeps every button of the scene quiet while the gate is closed.
bool PlunderRootLayer::onTouchBegan(const eng::Touch& touch) {
    if (!IsTouchEnable()) {
        return false;
    }
    return XBaseLayer::onTouchBegan(touch);
}

void PlunderRootLayer::closeButtonTouched(int tag) {
    // The back key does not pass through onTouchBegan, so it needs its own check that the scene
    // may be left.
    if (tag == kBackKeyTag && !isSceneMoveEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    tutorial_->tutorialEventProcess("CLOSE_BUTTON");
    sceneReplace();
}

void PlunderRootLayer::characterInfoTouched(eng::Node* /*frame*/, int tag) {
    // Touches on the status bar reach the scene through this call, so the same gate is asked here.
    if (IsTouchEnable()) {
        statusFrameTouched(tag);
    }
}

void PlunderRootLayer::plunderReplaceStack() {
    pushReturn(scenes::Plunder{});
}

void PlunderRootLayer::openBag() {
    // The way back is stored before the new scene opens, so that the bag can return here.
    plunderReplaceStack();
    openScene(scenes::Bag{.fromScene = 0, .selectTag = 0});
}

void PlunderRootLayer::bagButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    openBag();
}

void PlunderRootLayer::strongButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    setOpen(OpenPopup::LoseHelp);
    loseHelp_->createPopDungeonLoseHelpPopup();
}

void PlunderRootLayer::loseHelpShortcut(const PopupResult& result) {
    // Copied out before the popup is closed, so that the shortcut does not depend on the popup's
    // result afterwards.
    const int shortcut = result.code;
    loseHelp_->close();
    // Codes from 0 to kShortcuts - 1 name a shortcut; any other code ends with the popup closed
    // and no change of scene.
    if (shortcut < 0 || shortcut >= DungeonLoseHelpPopup::kShortcuts) {
        return;
    }
    plunderReplaceStack();
    DungeonLoseHelpPopup::openShortcut(*this, shortcut, kDragonStoneOrigin);
}

// ---------------------------------------------------------------- the targets

void PlunderRootLayer::plunderShipSpriteTouched(int tag) {
    setPlayEffect("basic_button");
    // Null when the slot has no target, as before the first list has arrived; the touch then has
    // no effect beyond its sound.
    const xPlunderTargetList* target = player().getPlunderTargetListAtIndex(tag - kShipTag);
    if (target == nullptr) {
        return;
    }
    // Asked before the target's own state, so with no plunders left even an already plundered ship
    // brings up this message.
    if (rules::plundersLeft(player().ui, setting()) < 1) {
        messages().show({.text = text("plunderscene_005"), .button = text("common_000")});
        return;
    }
    if (target->pr == rules::kTargetPlundered) {
        return;
    }
    // A full bag stops the plunder before the popup opens, and confirming the message leads to the
    // bag.
    if (rules::freeBagSlots(player()) <= 0) {
        messages().show({.text = text("plunderscene_006"), .button = text("common_000")},
                        [this](Messages::Answer answer) {
                            if (answer == Messages::Answer::Confirmed) {
                                openBag();
                            }
                        });
        return;
    }
    // From here on the gate in IsTouchEnable is closed, until targetChosen opens it again.
    setOpen(OpenPopup::Target);
    target_->createLayerPlunder(*target);
}

// Called for both ways out of the popup. The content is removed in either case; an empty target
// means closed and ends here.
void PlunderRootLayer::targetChosen(std::optional<xPlunderTargetList> target) {
    setOpen(OpenPopup::None);
    target_->removeContainer();
    if (!target) {
        return;
    }
    // The day's count rises as the battle starts, whatever its outcome.
    player().ui.dpc += 1;
    startPlunder(*target);
}

void PlunderRootLayer::startPlunder(const xPlunderTargetList& target) {
    // The scene's own number marks the battle as a plunder, where startRevenge passes
    // kRevengeKind.
    startVersusBattle({.kind = sceneNumber(Scene::Plunder),
                       .index = target.index,
                       .userNo = target.uno,
                       .hero = target.mhn,
                       .level = target.mhlv,
                       .name = target.nick});
}

// Both battles face the other captain as the versus door shows them, and come back here through the reward window.
void PlunderRootLayer::startVersusBattle(const VersusBattle& battle) {
    scenes::Door door;
    xDoorSceneEnterData& data = door.data;
    // The return scene is the same for both kinds of battle; nOriginKind is what tells a plunder
    // from a revenge.
    data.nNextScene = kBackFromBattle;
    data.nOriginKind = battle.kind;
    data.nTargetIndex = battle.index;
    data.nTargetUserNo = battle.userNo;
    data.bVersus = true;
    data.nMyCharacter = player().ui.mhn;
    data.nMyLevel = player().ui.mhlv;
    data.szMyName = player().ui.um;
    data.nEnemyCharacter = battle.hero;
    data.nEnemyLevel = battle.level;
    data.szEnemyName = battle.name;
    openScene(door);
}

void PlunderRootLayer::refreshButtonSpriteTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    // Decided from the current targets, the stored refresh time and the clock. A refresh that is
    // not free asks for the price first, and nothing is sent until the player confirms.
    if (!rules::targetRefreshIsFree(player().plunderTargets, m_nRefreshTime, now())) {
        messages().show({.text = support::formatText(text("plunderscene_003"), setting().plundertargetsrefreshruby),
                         .button = text("common_000")},
                        [this](Messages::Answer answer) {
                            if (answer == Messages::Answer::Confirmed) {
                                paidRefresh();
                            }
                        });
        return;
    }
    fadeSlots(false);
    requestPlunderTargetList(rules::kTargetsFree);
}

void PlunderRootLayer::paidRefresh() {
    const int32_t price = setting().plundertargetsrefreshruby;
    // Read before the payment, so that the shortage is figured from what the player had: a price
    // of 30 with 12 rubies asks for 18 more.
    const int32_t ruby = player().ui.rb;
    if (!rules::payTargetRefresh(player().ui, setting())) {
        // Widened to 64 bits before the subtraction, so that the difference cannot overflow.
        prompts::showRubyShortage(*this, int64_t{price} - ruby);
        return;
    }
    if (status_) {
        // The rubies are paid locally before the request goes out, so the status bar shows the new
        // amount without waiting for the answer.
        status_->setLabelRuby();
    }
    fadeSlots(false);
    requestPlunderTargetList(rules::kTargetsPaid);
}

void PlunderRootLayer::requestPlunderTargetList(int32_t refresh) {
    // Closes the gate until onHttpRequestCompleted clears it; a second refresh cannot be sent in
    // between.
    requestInFlight_ = true;
    setBusy(true);
    post(kTagTargets, CombatNetwork{}.getRequestPlunderTargetList(refresh));
}

void PlunderRootLayer::targetsAnswered(const HttpResponsePacket& answer) {
    CombatNetwork network;
    // Must run first: the refresh time is read from this same network object, and refreshPlunder
    // reads the player's list.
    network.resposeDataPacketProcess(answer.json());
    m_nRefreshTime = network.getPlunderTargetListRefreshTime();
    fadeSlots(true);
    refreshPlunder();
    resetLabelRefreshLabelTime();
}

// ---------------------------------------------------------------- the revenge list

void PlunderRootLayer::revengeButtonSpriteTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    // Unlike the cargo popups, the list is created for each opening and dropped in revengeClosed.
    revenge_ = RevengeListLayer::create(
        [this](std::optional<xPlunderDefenseData> revenge) { revengeClosed(std::move(revenge)); });
    // The popup state is set only when the list exists; otherwise the gate would stay closed with
    // nothing on screen to close.
    if (revenge_) {
        addChild(revenge_, kPopupZ);
        setOpen(OpenPopup::Revenge);
    }
}

// The choice is taken by value, so it remains valid after the list is released below. Starting the
// battle comes last because it leaves the scene.
void PlunderRootLayer::revengeClosed(std::optional<xPlunderDefenseData> revenge) {
    setOpen(OpenPopup::None);
    if (revenge_) {
        revenge_->removeFromParent();
        revenge_ = nullptr;
    }
    refreshRevengeLabel();
    if (revenge) {
        startRevenge(*revenge);
    }
}

void PlunderRootLayer::startRevenge(const xPlunderDefenseData& defense) {
    startVersusBattle({.kind = kRevengeKind,
                       .index = defense.pdn,
                       .userNo = defense.pun,
                       .hero = defense.pmhn,
                       .level = defense.pmhlv,
                       .name = defense.pnick});
}

// ---------------------------------------------------------------- the convoy

void PlunderRootLayer::convoyButtonSpriteTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    tutorial_->tutorialEventProcess("CONVOY_BUTTON");
    tutorial_->setRotationVisible(false);
    // With a convoy on its way or waiting to be claimed, the touch ends here without a message.
    if (rules::convoyState(player().ui, now()) != rules::ConvoyState::None) {
        return;
    }
    if (rules::convoysLeft(player().ui, setting()) > 0) {
        setOpen(OpenPopup::ConvoyStart);
        convoy_->createLayerConvoy();
        return;
    }
    messages().show({.text = text("plunderscene_004"), .button = text("common_000")});
}

void PlunderRootLayer::convoyChosen(bool start) {
    setOpen(OpenPopup::None);
    convoy_->removeContainer();
    // Turns back on what convoyButtonSpriteTouched turned off when the popup opened.
    tutorial_->setRotationVisible(true);
    tutorial_->changeRotatinParentsNode(this);
    if (start) {
        startConvoy();
    }
}

void PlunderRootLayer::startConvoy() {
    // Sent first; the count and the arrival time change right after, before any answer.
    requestConvoyStart();
    // When the rules refuse the start, the screen stays as it was.
    if (!rules::startConvoy(player().ui, setting(), now())) {
        return;
    }
    showConvoy(false);
    // Reads the arrival time from the player's data, so it has to follow rules::startConvoy.
    resetLabelConvoyInfoTime();
}

void PlunderRootLayer::requestConvoyStart() {
    // Sets neither requestInFlight_ nor the busy state, so the scene stays usable while the answer
    // is on its way.
    postOptimistic(kTagConvoyStart, AirshipsNetwork{}.getRequestConvoyStart());
}

void PlunderRootLayer::convoyResultButtonSpriteTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    requestConvoyResult();
}

void PlunderRootLayer::requestConvoyResult() {
    // Blocks further touches, so the arrival badge cannot send a second claim while the first is
    // pending.
    requestInFlight_ = true;
    setBusy(true);
    post(kTagConvoyFinish, AirshipsNetwork{}.getRequestConvoyFinish());
}

void PlunderRootLayer::convoyAnswered(const HttpResponsePacket& answer) {
    AirshipsNetwork network;
    network.resposeDataPacketProcess(answer.json());
    result_ = network.getConvoyResultData();
    if (!result_) {
        return;
    }
    // Applied before the labels are refreshed, as the revenge count and the gold are read from the
    // player's data.
    rules::applyConvoyResult(player(), setting(), *result_);
    refreshRevengeLabel();
    if (status_) {
        status_->setLabelGold();
    }
    setOpen(OpenPopup::ConvoyResult);
    convoyResult_->createLayerConvoyResult(*result_);
    setPlayEffect("rewar_effect");
}

// Undoes what showConvoy and convoyTimeEnded set up, and then offers the convoy button again.
void PlunderRootLayer::convoyResultClosed() {
    setOpen(OpenPopup::None);
    convoyResult_->removeContainer();
    if (convoyShip_ != nullptr) {
        // The bobbing never ends by itself, so it is stopped before the ship sinks back to its
        // starting place below the screen.
        convoyShip_->stopAllActions();
        convoyShip_->runAction(eng::MoveTo::create(0.25, getWindowPoint(kConvoyBelow)));
    }
    nodes::show(arrival_, false);
    nodes::show(convoyStatus_, false);
    if (convoyCountDown_) {
        convoyCountDown_->stopTimeUpdate();
        convoyCountDown_->setTimeString("");
    }
    showConvoyButton(true);
}

// ---------------------------------------------------------------- answers and the background

void PlunderRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    // The function passed in handles a successful answer; the returned outcome covers the rest.
    // The waiting state is cleared before the tag is looked at, so it ends for every answer
    // handled there.
    const AnswerOutcome outcome = answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        const std::string& tag = ok.request().tag;
        requestInFlight_ = false;
        setBusy(false);
        if (tag == kTagTargets) {
            targetsAnswered(ok);
        } else if (tag == kTagConvoyFinish) {
            convoyAnswered(ok);
        }
    });
    // A failure ends in the restart or a resend; either way the scene waits no longer.
    if (outcome != AnswerOutcome::Succeeded && outcome != AnswerOutcome::Ignored) {
        // A resent request is still pending, so the gate stays closed for it; the other failures
        // open it.
        requestInFlight_ = outcome == AnswerOutcome::Resent;
        setBusy(requestInFlight_);
    }
}

// Both countdowns are set again from their stored deadlines and the present time, so the time
// spent in the background is accounted for. An arrival time of 0 means that there is no convoy to
// update.
void PlunderRootLayer::onEnterForeground() {
    // A convoy that arrived meanwhile shows its arrival at once, so that it can be claimed.
    if (player().ui.cft != 0) {
        if (rules::convoyState(player().ui, now()) == rules::ConvoyState::Arrived) {
            convoyTimeEnded();
        } else {
            resetLabelConvoyInfoTime();
        }
    }
    resetLabelRefreshLabelTime();
    if (status_) {
        status_->resetLabelEnergyRechangeTimeDelay(0.1f);
    }
}
