/*
 * Runs the shipyard screen. `initLoadData` builds the pieces once, and the refresh methods then
 * show, place and fill them from the player's data, comparing the progress value `ofn` with the
 * table's opening thresholds. An upgrade or a remodel travels from its popup through an optional
 * ruby question to a start method, which changes the local data, posts the request and plays a
 * two-part animation. The screen takes on the new state between the two parts. Popup pointers and
 * `bAirshipAnimating` feed the input gates, so clearing them is what gives input back.
 */
#include "airships/AirshipShipyardRootLayer.h"

#include <algorithm>
#include <array>
#include <string>

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/scenes/AirshipArgs.h"
#include "Common/widgets/XBaseNpcCutIn.h"
#include "airships/RemodelRootLayer.h"
#include "data/rules/Airships.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/AirshipTables.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/commands/AirshipsNetwork.h"
#include "support/TextFormat.h"

namespace {

// Depths from back to front: the airship at 0, the animations at 1, the bottom bar at 2, buttons
// at 3, badges at 4 with their counts at 5, then the status bar and the guide's cut-in on top.
constexpr int kAnimationZ = 1;
constexpr int kButtonZ = 3;
constexpr int kBadgeZ = 4;
constexpr int kStatusZ = 28;
constexpr int kCutInZ = 30;
constexpr int kGuideNpc = 9;
constexpr eng::Vec2 kAirshipAt{502, 200};
constexpr float kAirshipScale = 0.95f;
// Alone, the upgrade button stands halfway between the two places used once remodelling is open:
// (99 + 189) / 2 = 144.
constexpr eng::Vec2 kUpgradeAlone{144, 402};
constexpr eng::Vec2 kUpgradeBeside{99, 402};
constexpr eng::Vec2 kRemodelAt{189, 402};
constexpr eng::Vec2 kTransportAt{628, 423};
constexpr eng::Vec2 kExploreAt{738, 423};
constexpr eng::Vec2 kExploreAlone{688, 423};
constexpr float kBarRise = 240;
constexpr double kBarRiseSeconds = 0.5;
constexpr double kTwinkleSeconds = 0.5;
// From a badge's top-right corner to its middle.
constexpr eng::Vec2 kBadgeMiddle{-17, 12};
constexpr const char* kTagUpgrade = "UPGRADE_AIRSHIP_LEVELUP";
constexpr const char* kTagRemodel = "REMODEL_AIRSHIP";

// Reads through the global pointer on each call, so a change made by the rules shows at once. The
// player's data must exist before this screen is built.
xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

const xTemplateData& store() {
    return *ex_pTemplateData;
}

const FunctionTemplate& opens() {
    return store().functionOpen();
}

// A reward of the info window: the table's value, with the remodel's rate beside it when it has one.
std::string rewardText(int32_t value, int32_t rate) {
    // A value of 120 with a rate of 15 reads "+ 120 (+15%)"; with a rate of 0 it reads "+ 120".
    return rate > 0 ? support::formatText("+ %d (+%d%%)", value, rate) : support::formatText("+ %d", value);
}

// The info window's reward rows: names at x 55, values at x 105 unless a name is wider than the gap.
constexpr float kNameX = 55;
constexpr float kValueX = 105;
constexpr float kNameGap = 8;

ui::TextStyle windowText(eng::Vec2 at, eng::Color3B color = eng::Color3B::kWhite) {
    return {.at = at, .size = 15, .anchor = ui::kTopLeft, .align = eng::TextAlignment::Left, .color = color};
}

// The top-right corner of a button's normal look, in design points.
eng::Vec2 topRightOf(const ButtonSet::Button* button) {
    // Without a button or sprite the zero point is returned, which keeps the callers free of null
    // checks.
    if (button == nullptr || button->sprite() == nullptr) {
        return {};
    }
    const eng::Rect box = button->sprite()->boundingBox();
    // The box is in window units with y growing upward, so `maxY` is its top edge. The result is
    // turned back into design points, where y grows downward.
    return getDesignPoint({box.maxX(), box.maxY()});
}

}  // namespace

// Gives null when the layer cannot be initialised, so the caller must check before showing the
// scene.
eng::RefPtr<eng::Scene> AirshipShipyardRootLayer::scene(bool enteredFromHub, bool openUpgrade) {
    eng::RefPtr<AirshipShipyardRootLayer> layer = eng::makeRef<AirshipShipyardRootLayer>();
    return layer->initLoadData(enteredFromHub, openUpgrade) ? sceneWith(layer) : nullptr;
}

// The listeners capture the layer and look up the animation nodes only when they are called, which
// is why they can be made before `buildAnimations` creates those nodes.
AirshipShipyardRootLayer::AirshipShipyardRootLayer()
    : remodelEvents_([this](const PopupResult& result) { remodelClosed(result); }),
      remodelEnds_([this](const std::string& section) { animationEnded(*remodelNode_, section); }),
      upgradeEnds_([this](const std::string& section) { animationEnded(*upgradeNode_, section); }) {
    // A gate is closed for as long as its condition holds. Nothing reopens the first one by hand:
    // the popup pointers have to go back to null once a popup is gone.
    gates_.closeWhile(InputGate::Window, [this] { return pUpgradePopup || pRemodelPopup; });
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen(); });
    gates_.closeWhile(InputGate::Effect, [this] { return bAirshipAnimating; });
    // The null check matters because the constructor runs before `initTutorial` has made the
    // tutorial.
    gates_.closeWhile(InputGate::Tutorial, [this] { return tutorial_ && tutorial_->isOpenAnimationRunning(); });
}

AirshipShipyardRootLayer::~AirshipShipyardRootLayer() {
    // The status bar was created with this layer as its target, so its touch handling is detached
    // before the layer goes.
    if (status_) {
        status_->detachTouch();
    }
}

// The order matters: the build methods come before the refresh methods, which look for the
// finished labels and buttons, and the tutorial comes after the buttons it is anchored to. False
// means that the base layer failed and nothing was built.
bool AirshipShipyardRootLayer::initLoadData(bool enteredFromHub, bool openUpgrade) {
    if (!init(Scene::Shipyard)) {
        return false;
    }
    bEnteredFromHub = enteredFromHub;
    bOpenUpgradeOnEnter = openUpgrade;
    cutIn_ = eng::makeRef<XBaseNpcCutIn>();

    addSprite("Airships/airships_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    buildInfoWindow();
    airship_ = airships::addAirshipPicture(*this, player().ui.asrlv, kAirshipAt, kAirshipScale);
    buildBottomBar();
    buildButtons();
    buildAnimations();
    refreshInfoWindow();
    refreshBottomBar();
    refreshUpgradeRemodelButton();

    // The popups close before the screen does: the remodel popup, then the upgrade popup.
    addBackKeyCloser([this] {
        // Returning true reports the back key as used, so one press closes one popup. False lets
        // the next closer try.
        if (pRemodelPopup) {
            pRemodelPopup->closeButtonTouched(kBackKeyTag);
            return true;
        }
        return false;
    });
    addBackKeyCloser([this] {
        if (pUpgradePopup) {
            pUpgradePopup->closeButtonTouched(kBackKeyTag);
            return true;
        }
        return false;
    });

    initTutorial();
    // Kept in a local because the answer is needed again below, after `startFunctionOpen` has
    // acted on the tutorial.
    const bool opening = tutorial_->isFunctionOpenPending();
    if (opening) {
        startFunctionOpen();
    }
    // Coming from anywhere but the hub, the bottom bar slides in and the upgrade window may open
    // straight away. Coming from the hub, the guide speaks instead, unless a function is being
    // opened or the tutorial's marker is already showing.
    if (!bEnteredFromHub) {
        startBottomSetUp();
        // A request to open the upgrade window is ignored until the player's progress has reached
        // that function.
        if (bOpenUpgradeOnEnter && player().ui.ofn >= opens().airships_upgrade) {
            openUpgradeLayer();
        }
    } else if (!opening && !tutorial_->getRotationVisible()) {
        // While this flag is set, a touch closes the cut-in instead of reaching the buttons.
        bNpcCutInVisible = true;
        cutIn_->createNpcCutIn(kGuideNpc, XBaseNpcCutIn::kChat, XBaseNpcCutIn::kCorner);
        addChild(cutIn_, kCutInZ);
        tutorial_->setRotationVisible(false);
    }
    status_ = XBaseCharacterInfo::create(this, 0);
    if (status_) {
        addChild(status_, kStatusZ);
    }
    return true;
}

// Lays out four reward rows, two for exploration and two for convoys. The convoy header, names and
// values are also gathered in `convoyRows_`, so that `refreshInfoWindow` can show or hide the
// whole block together.
void AirshipShipyardRootLayer::buildInfoWindow() {
    addSprite("Airships/airships_info_window.png", {.at = {24, 121}, .anchor = ui::kTopLeft});
    level_ = addLabel("", {.at = {145, 160}, .size = 15});
    const eng::Color3B orange = airships::kHeaderOrange;
    addLabel(text("common_169"), windowText({55, 196}, orange));
    const std::array<eng::Label*, 4> names = {addLabel(text("common_035"), windowText({kNameX, 217})),
                                              addLabel(text("common_037"), windowText({kNameX, 238})),
                                              addLabel(text("common_067"), windowText({kNameX, 291})),
                                              addLabel(text("common_037"), windowText({kNameX, 312}))};
    convoyRows_[0] = addLabel(text("common_188"), windowText({55, 270}, orange));
    convoyRows_[1] = names[2];
    convoyRows_[2] = names[3];
    // The values stand in one column at x 105, or just after the widest name when a name reaches that far.
    float valueX = kValueX;
    for (const eng::Label* name : names) {
        if (name != nullptr) {
            // The text width is converted to design units first. A name 60 wide gives 55 + 60 + 8
            // = 123 and moves the whole value column there, while one 40 wide gives 103 and leaves
            // it at 105.
            valueX = std::max(valueX, kNameX + ui::designLength(name->textWidth()) + kNameGap);
        }
    }
    // These heights repeat those of the name labels above, so a row that moves must be changed in
    // both places.
    const std::array<float, 4> valueY = {217, 238, 291, 312};
    for (size_t row = 0; row < values_.size(); ++row) {
        values_[row] = addLabel("", windowText({valueX, valueY[row]}));
    }
    convoyRows_[3] = values_[2];
    convoyRows_[4] = values_[3];
}

void AirshipShipyardRootLayer::buildBottomBar() {
    bar_ = addSprite("Airships/airships_botton_button_bg.png", {.at = {530, 400}, .anchor = ui::kTopLeft, .z = 2});
    buttons_.add("Airships/airships_transport_button.png",
                 {.at = kTransportAt, .anchor = ui::kTopLeft, .z = kButtonZ, .tag = kTransportTag, .sound = ""},
                 [this](int tag) { transportButtonTouched(tag); });
    buttons_.add("Airships/airships_exploration_button.png",
                 {.at = kExploreAt, .anchor = ui::kTopLeft, .z = kButtonZ, .tag = kExploreTag, .sound = ""},
                 [this](int tag) { exploreButtonTouched(tag); });
    // The badges sit in the buttons' top-right corners, their counts in the middle of them.
    fuelBadge_ = addSprite("Game/town_message_cnt_bg.png", {.at = {}, .anchor = ui::kTopRight, .z = kBadgeZ});
    fuelCount_ = addLabel("", {.at = {}, .size = 13, .z = kBadgeZ + 1});
    convoyBadge_ = addSprite("Game/town_message_cnt_bg.png", {.at = {}, .anchor = ui::kTopRight, .z = kBadgeZ});
    convoyCount_ = addLabel("", {.at = {}, .size = 13, .z = kBadgeZ + 1});
}

void AirshipShipyardRootLayer::buildButtons() {
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .z = kButtonZ, .tag = kHelpTag});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = kButtonZ, .tag = kCloseTag});
    buttons_.add("Airships/pop_upgrade_button.png",
                 {.at = kUpgradeAlone, .anchor = ui::kTopLeft, .z = kButtonZ, .tag = kUpgradeTag, .sound = ""},
                 [this](int tag) { upgradeButtonTouched(tag); });
    buttons_.add("Airships/airships_remodel_button.png",
                 {.at = kRemodelAt, .anchor = ui::kTopLeft, .z = kButtonZ, .tag = kRemodelTag, .sound = ""},
                 [this](int tag) { remodelButtonTouched(tag); });
}

// Both animations come from one file, told apart by id, and stay hidden until a start method plays
// them. Each has its own listener, so the ending is applied to the right node.
void AirshipShipyardRootLayer::buildAnimations() {
    const std::string path = "UIAnimation/airships_animation.sam";
    remodelNode_ = addAnimation(path, &remodelEnds_, {.at = {400, 240}, .z = kAnimationZ}, {.id = 0, .visible = false});
    upgradeNode_ = addAnimation(path, &upgradeEnds_, {.at = {400, 240}, .z = kAnimationZ}, {.id = 1, .visible = false});
}

void AirshipShipyardRootLayer::initTutorial() {
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    // These names are the same strings that the button handlers pass to `tutorialEventProcess`, so
    // a renamed entry has to change in both places.
    const std::pair<const char*, int> anchors[] = {{"AIRSHIPS_EXPLORE", kExploreTag},
                                                   {"AIRSHIPS_UPGRADE", kUpgradeTag},
                                                   {"AIRSHIPS_CONVOY", kTransportTag},
                                                   {"AIRSHIPS_REMODEL", kRemodelTag},
                                                   {"CLOSE_BUTTON", kCloseTag}};
    for (const auto& [name, tag] : anchors) {
        if (const ButtonSet::Button* button = buttons_.find(tag)) {
            tutorial_->addTutorialObject(name, *button->sprite());
        }
    }
    // Runs after the anchors are registered, so the tutorial can find them when it starts.
    tutorial_->initTutorialUI(this, this, sceneNumber(Scene::Shipyard));
}

// The function that the tutorial's step opens: its button shows and plays the opening.
void AirshipShipyardRootLayer::startFunctionOpen() {
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    // Without a current step the value is -1, which stands for no function and ends in the last
    // branch.
    const int32_t opened = step != nullptr ? step->openfunction : -1;
    const FunctionTemplate& open = opens();
    ButtonSet::Button* target = nullptr;
    if (opened == open.airships) {
        // `refreshBottomBar` has already run and went by the player's progress. This branch shows
        // the bar and the exploration button whatever that decided, and the fuel badge if there is
        // at least 1 fuel.
        nodes::show(bar_, true);
        nodes::show(buttons_.find(kExploreTag), true);
        nodes::show(fuelBadge_, player().ui.rafc >= 1);
        nodes::show(fuelCount_, player().ui.rafc >= 1);
        target = buttons_.find(kExploreTag);
    } else if (opened == open.airships_upgrade) {
        target = buttons_.find(kUpgradeTag);
    } else if (opened == open.airships_convoy) {
        // Makes room for the second button: exploration moves from its lone place at x 688 to 738,
        // and transport takes x 628.
        nodes::placeButton(buttons_.find(kTransportTag), kTransportAt);
        nodes::placeButton(buttons_.find(kExploreTag), kExploreAt);
        target = buttons_.find(kTransportTag);
    } else if (opened == open.airships_remodel) {
        // The upgrade button gives way in the same manner, from x 144 to x 99, with the remodel
        // button at 189.
        nodes::placeButton(buttons_.find(kUpgradeTag), kUpgradeBeside);
        nodes::placeButton(buttons_.find(kRemodelTag), kRemodelAt);
        target = buttons_.find(kRemodelTag);
    } else {
        return;
    }
    // The marker is hidden while the opening plays; `funtionOpenCloseAnimation` shows it again.
    tutorial_->setRotationVisible(false);
    tutorial_->startOpenAction(target != nullptr ? target->sprite() : nullptr);
}

void AirshipShipyardRootLayer::startBottomSetUp() {
    // The rise covers the badges and both sprites of each button, the normal and the pressed one,
    // so that nothing is left behind when the bar moves.
    std::vector<eng::Node*> pieces = {bar_, fuelBadge_, fuelCount_, convoyBadge_, convoyCount_};
    for (int tag : {kTransportTag, kExploreTag}) {
        if (const ButtonSet::Button* button = buttons_.find(tag)) {
            pieces.push_back(button->sprite());
            pieces.push_back(button->pressedSprite());
        }
    }
    for (eng::Node* piece : pieces) {
        if (piece == nullptr) {
            continue;
        }
        // Each piece is dropped by 240 and then moved up by 240, so it ends exactly where it was:
        // the bar, placed at y 400, starts from 640. The pieces must therefore have their final
        // places before this runs.
        piece->setPosition(piece->position() + ui::windowVector({0, -kBarRise}));
        piece->runAction(eng::MoveBy::create(kBarRiseSeconds, ui::windowVector({0, kBarRise})));
    }
}

void AirshipShipyardRootLayer::refreshInfoWindow() {
    const xUserInfo& user = player().ui;
    const AirshipLvTemplate empty{};
    const AirshipLvTemplate* found = store().find<AirshipLvTemplate>(user.aslv);
    // A level without a table row falls back to the default row instead of a null pointer. Both
    // candidates outlive the reference.
    const AirshipLvTemplate& row = found != nullptr ? *found : empty;
    // The rates of the current look; the first look (0) has no row and adds nothing.
    const rules::RemodelBonus bonus = rules::remodelBonus(store(), user.asrlv);
    if (level_ != nullptr) {
        level_->setString(support::formatText(text("airshipshipyardscene_001"), user.aslv));
    }
    // The order must match the labels in `values_`: exploration experience and gold, then convoy
    // honour and gold. The first pair carries the exploration rate, the second the convoy rate.
    const std::array<std::string, 4> values = {
        rewardText(row.myruinsrewardexp, bonus.explore), rewardText(row.myruinsrewardgold, bonus.explore),
        rewardText(row.convoyrewardhonor, bonus.convoy), rewardText(row.convoyrewardgold, bonus.convoy)};
    for (size_t index = 0; index < values.size(); ++index) {
        if (values_[index] != nullptr) {
            values_[index]->setString(values[index]);
        }
    }
    const bool convoys = user.ofn >= opens().airships_convoy;
    for (eng::Node* node : convoyRows_) {
        nodes::show(node, convoys);
    }
}

void AirshipShipyardRootLayer::refreshBottomBar() {
    const xUserInfo& user = player().ui;
    const bool airships = user.ofn >= opens().airships;
    const bool convoys = user.ofn >= opens().airships_convoy;
    nodes::show(bar_, airships);
    ButtonSet::Button* explore = buttons_.find(kExploreTag);
    ButtonSet::Button* transport = buttons_.find(kTransportTag);
    nodes::show(explore, airships);
    if (explore != nullptr && airships) {
        // With convoys still closed, exploration stands alone at x 688; otherwise it shares the
        // bar with transport at x 738.
        nodes::placeButton(explore, convoys ? kExploreAt : kExploreAlone);
    }
    nodes::show(transport, convoys);
    const bool fuel = airships && user.rafc >= 1;
    // The badges are placed after the buttons, since `topRightOf` reads the button's current box.
    // Placed earlier, they would stay at the old corner.
    nodes::placeAt(fuelBadge_, topRightOf(explore));
    // The count is centred in the badge: for a corner at (780, 423) it goes to (763, 435).
    nodes::placeAt(fuelCount_, topRightOf(explore) + kBadgeMiddle);
    nodes::show(fuelBadge_, fuel);
    nodes::show(fuelCount_, fuel);
    if (fuelCount_ != nullptr) {
        fuelCount_->setString(support::formatText("%d", user.rafc));
    }
    // With a daily allowance of 5 and 3 used, the badge shows 2. At 5 used nothing is left and the
    // badge is hidden, though the text is still written.
    const int32_t convoysLeft = store().setting().dailyconvoycnt - user.dcc;
    const bool convoyBadge = convoys && convoysLeft > 0;
    nodes::placeAt(convoyBadge_, topRightOf(transport));
    nodes::placeAt(convoyCount_, topRightOf(transport) + kBadgeMiddle);
    nodes::show(convoyBadge_, convoyBadge);
    nodes::show(convoyCount_, convoyBadge);
    if (convoyCount_ != nullptr) {
        convoyCount_->setString(support::formatText("%d", convoysLeft));
    }
}

void AirshipShipyardRootLayer::refreshUpgradeRemodelButton() {
    const int32_t progress = player().ui.ofn;
    ButtonSet::Button* upgrade = buttons_.find(kUpgradeTag);
    ButtonSet::Button* remodel = buttons_.find(kRemodelTag);
    const bool remodelOpen = progress >= opens().airships_remodel;
    // Open remodelling counts as open upgrading too, so the upgrade button cannot be missing while
    // the remodel button is shown.
    const bool upgradeOpen = remodelOpen || progress >= opens().airships_upgrade;
    nodes::show(remodel, remodelOpen);
    nodes::show(upgrade, upgradeOpen);
    if (upgradeOpen) {
        nodes::placeButton(upgrade, remodelOpen ? kUpgradeBeside : kUpgradeAlone);
    }
    // The hint is decided anew on each refresh, and a hidden button does not twinkle.
    setTwinkle(upgradeOpen && rules::airshipUpgradeHinted(player(), store()));
}

// Uses the button's pressed sprite as the twinkle, fading it out and in over one second in front
// of the player while no finger is on it.
void AirshipShipyardRootLayer::setTwinkle(bool on) {
    twinkling_ = on;
    ButtonSet::Button* upgrade = buttons_.find(kUpgradeTag);
    eng::Sprite* pressed = upgrade != nullptr ? upgrade->pressedSprite() : nullptr;
    if (pressed == nullptr) {
        return;
    }
    // Any earlier fade is stopped and full opacity restored first. Otherwise repeated calls would
    // stack fades, and a fade cut off halfway would leave the pressed look half transparent.
    pressed->stopAllActions();
    pressed->setOpacity(255);
    upgrade->setOwnerShowsPressed(on);
    pressed->setVisible(on);
    if (on) {
        pressed->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::FadeTo::create(kTwinkleSeconds, 0), eng::FadeTo::create(kTwinkleSeconds, 255)})));
    }
}

// The sprites are replaced, not changed, because the look is part of the image name. The new
// picture also starts floating again, which ends the rest that the start methods put the old one
// in.
void AirshipShipyardRootLayer::refreshAirship() {
    airship_.remove();
    airship_ = airships::addAirshipPicture(*this, player().ui.asrlv, kAirshipAt, kAirshipScale);
}

bool AirshipShipyardRootLayer::onTouchBegan(const eng::Touch& touch) {
    // Only the first finger counts, and only while touch is enabled.
    if (!IsTouchEnable() || touch.id != 0) {
        return false;
    }
    if (bNpcCutInVisible) {
        // The touch is claimed here but the cut-in closes when the finger lifts, so the same touch
        // cannot also press a button below.
        cutInTouch_ = true;
        return true;
    }
    ButtonSet::Button* upgrade = buttons_.find(kUpgradeTag);
    if (twinkling_ && upgrade != nullptr && buttons_.buttonAt(touch.location) == upgrade) {
        // The twinkle stops before the base layer handles the touch, which frees the pressed
        // sprite to show a real press.
        setTwinkle(false);
    }
    return XBaseLayer::onTouchBegan(touch);
}

void AirshipShipyardRootLayer::onTouchEnded(const eng::Touch& touch) {
    if (cutInTouch_) {
        // The flag belongs to one touch and is cleared before the cut-in closes, so the next touch
        // takes the normal way.
        cutInTouch_ = false;
        closeCutIn();
        return;
    }
    XBaseLayer::onTouchEnded(touch);
    // Touching the button stopped its twinkle, so the hint is worked out again once the touch is
    // over. This is skipped when the tap has already started a scene change.
    if (!twinkling_ && !isSceneChanging()) {
        refreshUpgradeRemodelButton();
    }
}

// Ends the claim on touches and shows the tutorial's marker, which was hidden when the cut-in
// appeared.
void AirshipShipyardRootLayer::closeCutIn() {
    bNpcCutInVisible = false;
    if (cutIn_) {
        cutIn_->removeFromParent();
    }
    tutorial_->setRotationVisible(true);
}

void AirshipShipyardRootLayer::helpButtonTouched(int /*tag*/) {
    help_.open(sceneNumber(Scene::Shipyard), {}, kHelpZ);
}

void AirshipShipyardRootLayer::closeButtonTouched(int tag) {
    // The back key is refused while the scene may not move. The check applies to that key alone;
    // other tags go straight on.
    if (tag == kBackKeyTag && !isSceneMoveEnable()) {
        return;
    }
    tutorial_->tutorialEventProcess("CLOSE_BUTTON");
    sceneReplace();
}

void AirshipShipyardRootLayer::upgradeButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    tutorial_->tutorialEventProcess("AIRSHIPS_UPGRADE");
    tutorial_->setRotationVisible(false);
    openUpgradeLayer();
}

// Shared by the button and by `initLoadData`, so the sound and the tutorial event stay in the
// button's handler. With 10 levels in the table, level 9 still opens the popup and level 10 gets
// the message instead.
void AirshipShipyardRootLayer::openUpgradeLayer() {
    if (player().ui.aslv < rules::airshipLevelCount(store())) {
        pUpgradePopup = AirshipUpgradeLayer::create(this);
        if (pUpgradePopup) {
            addChild(pUpgradePopup, kPopupZ);
        }
        return;
    }
    messages().show({.text = text("airshipshipyardscene_000"), .button = text("common_000")});
}

void AirshipShipyardRootLayer::remodelButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    tutorial_->tutorialEventProcess("AIRSHIPS_REMODEL");
    tutorial_->setRotationVisible(false);
    openRemodelLayer();
}

void AirshipShipyardRootLayer::openRemodelLayer() {
    // The same limit for looks: the popup opens while the current look is below the number of
    // remodel levels. Its result comes back through `remodelEvents_` to `remodelClosed`.
    if (player().ui.asrlv < rules::remodelLevelCount(store())) {
        pRemodelPopup = RemodelRootLayer::create(&remodelEvents_);
        if (pRemodelPopup) {
            addChild(pRemodelPopup, kPopupZ);
        }
        return;
    }
    messages().show({.text = text("airshipshipyardscene_002"), .button = text("common_000")});
}

void AirshipShipyardRootLayer::transportButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    tutorial_->tutorialEventProcess("AIRSHIPS_CONVOY");
    // The return record is pushed before the new scene opens, so that the way back leads to the
    // shipyard.
    pushReturn(scenes::Shipyard{.fromVillage = false, .fromMap = false});
    openScene(scenes::Plunder{});
}

void AirshipShipyardRootLayer::exploreButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    tutorial_->tutorialEventProcess("AIRSHIPS_EXPLORE");
    pushReturn(scenes::Shipyard{.fromVillage = false, .fromMap = false});
    openScene(scenes::Explore{.fromScene = sceneNumber(Scene::Shipyard), .requestList = false});
}

void AirshipShipyardRootLayer::characterInfoTouched(eng::Node* /*frame*/, int tag) {
    // The cut-in has no gate of its own in the constructor, so it is checked here by name.
    if (!IsTouchEnable() || bNpcCutInVisible) {
        return;
    }
    statusFrameTouched(tag);
}

void AirshipShipyardRootLayer::onEnterForeground() {
    if (status_) {
        status_->resetLabelEnergyRechangeTimeDelay(0.1f);
    }
}

void AirshipShipyardRootLayer::funtionOpenCloseAnimation() {
    tutorial_->setRotationVisible(true);
}

void AirshipShipyardRootLayer::popupUpgradeClosePop(eng::Node* /*popup*/) {
    // Works on the member and ignores the argument, so a second call finds null and does nothing.
    // Clearing the pointer also reopens the window gate.
    if (pUpgradePopup) {
        pUpgradePopup->removeFromParent();
        pUpgradePopup = nullptr;
    }
}

void AirshipShipyardRootLayer::popupUpgradeButtonTouched(eng::Node* popup, int rubyPrice) {
    // The popup goes first, so the ruby question or the animation does not start beneath it. A
    // price below 1 means nothing is to be paid and the question is skipped.
    popupUpgradeClosePop(popup);
    if (rubyPrice < 1) {
        startUpgrade(0);
        return;
    }
    nUpgradeRubyCost = rubyPrice;
    askRuby(support::formatText(text("airshipshipyardscene_005"), rubyPrice), text("common_108"), rubyPrice,
            &AirshipShipyardRootLayer::startUpgrade);
}

void AirshipShipyardRootLayer::remodelClosed(const PopupResult& result) {
    if (pRemodelPopup) {
        pRemodelPopup->removeFromParent();
        pRemodelPopup = nullptr;
    }
    if (result.code != RemodelRootLayer::kRemodelChosen) {
        // Any other result counts as a cancel: the player's data stays as it was and the
        // tutorial's marker is handed back to this layer.
        tutorial_->changeRotatinParentsNode(this);
        return;
    }
    // `count` carries the ruby price of the missing materials; at 0 or less the remodel starts
    // without a question.
    if (result.count <= 0) {
        startRemodel(0);
        return;
    }
    nRemodelRubyCost = result.count;
    askRuby(support::formatText(text("airshipshipyardscene_003"), result.count), text("airshipshipyardscene_004"),
            result.count, &AirshipShipyardRootLayer::startRemodel);
}

// Asks before paying the missing materials' ruby; the close mark cancels without any change.
void AirshipShipyardRootLayer::askRuby(const std::string& question, const std::string& button, int price,
                                       void (AirshipShipyardRootLayer::*go)(int)) {
    // The answer arrives after this method has returned, so the price and the method to call are
    // captured by value.
    messages().show({.text = question, .button = button}, [this, price, go](Messages::Answer answer) {
        if (answer != Messages::Answer::Confirmed) {
            return;
        }
        // The balance is checked when the player confirms, not when the question opens. With a
        // price of 30 and 12 ruby in hand, the prompt reports a shortage of 18 and nothing is
        // spent.
        if (player().ui.rb < price) {
            prompts::showRubyShortage(*this, price - player().ui.rb);
            return;
        }
        (this->*go)(price);
    });
}

void AirshipShipyardRootLayer::startUpgrade(int ruby) {
    // The rule decides whether the upgrade can happen. If it refuses, no request is posted and no
    // animation starts.
    if (!rules::upgradeAirship(player(), store(), ruby)) {
        return;
    }
    if (status_) {
        status_->setLabelRuby();
    }
    // The level is read after the rule has run, so the request carries the level as the local data
    // now holds it. Moving this line above the rule would change what is sent.
    postOptimistic(kTagUpgrade, AirshipsNetwork{}.getRequestAirshipsUpgrade(player().ui.aslv, ruby));
    // Closes the effect gate until `animationEnded` sees the second part finish.
    bAirshipAnimating = true;
    upgradeNode_->setVisible(true);
    // `animationEnded` pauses the node after a run, so it has to be resumed or a second upgrade
    // would not play.
    upgradeNode_->resume();
    upgradeNode_->play("upgrade1");
    // Stops the float so that the ship stands at its base point under the animation. It still has
    // the old picture until the first part ends.
    airship_.rest(kAirshipAt);
}

void AirshipShipyardRootLayer::startRemodel(int ruby) {
    // Follows the same path as `startUpgrade`: the rule first, then the request with the look read
    // afterwards, then the animation.
    if (!rules::remodelAirship(player(), store(), ruby)) {
        return;
    }
    postOptimistic(kTagRemodel, AirshipsNetwork{}.getRequestAirshipsRemodel(player().ui.asrlv, ruby));
    if (status_) {
        status_->setLabelRuby();
    }
    bAirshipAnimating = true;
    remodelNode_->setVisible(true);
    remodelNode_->resume();
    remodelNode_->play("transform1");
    airship_.rest(kAirshipAt);
}

// Called between the two parts of an animation, so the new level, look and button hints appear
// together. The bottom bar is not redrawn here.
void AirshipShipyardRootLayer::refreshAfterChange() {
    refreshInfoWindow();
    refreshAirship();
    refreshUpgradeRemodelButton();
}

// Moves each animation through its two sections. The end of the first starts the second and
// redraws the screen, and the end of the second cleans up. Names other than these four are
// ignored.
void AirshipShipyardRootLayer::animationEnded(eng::AnimationNode& node, const std::string& section) {
    if (section == "transform1") {
        node.play("transform2");
        refreshAfterChange();
    } else if (section == "upgrade1") {
        node.play("upgrade2");
        refreshAfterChange();
    } else if (section == "transform2" || section == "upgrade2") {
        // Lets input through again, then pauses and hides the node so that it is ready for the
        // next run.
        bAirshipAnimating = false;
        node.pause();
        node.setVisible(false);
        tutorial_->changeRotatinParentsNode(this);
    }
}
