/*
 * Builds the scrolling map of the heaven realm from one table of buildings, shows how far the
 * player has opened them, and turns touches into scene changes. A row's tag ties its parts
 * together: it is the button's tag, the slot in buildings_ and the drawing depth. initLoadData()
 * builds everything in a fixed order, and refreshBuilding() sets the buildings' looks from the
 * player's data, then and again after a function opening. Touches on buildings have to pass
 * touchesAllowed(), and leaving for a building first puts the hub on the scene stack. While the
 * entry animation plays, three locks hold input back, and its end releases them together.
 */
#include "heaven/HeavenMainRootLayer.h"

#include <cstdlib>

#include "Common/AnswerForms.h"
#include "Common/Builders.h"
#include "Common/ButtonSet.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/XBaseSceneManager.h"
#include "Common/lists/HubMapView.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/HeavenArgs.h"
#include "Common/scenes/HeroArgs.h"
#include "data/rules/Gamble.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "support/TextFormat.h"

// Static, so that the map's scroll place outlives the layer: a new hub hands it to its map view in
// the constructor.
float HeavenMainRootLayer::S_fHeavenPosX = 0;

namespace {

constexpr std::uint8_t kOpaque = 255;
// Serves both as the look of a closed building and as the limit at or below which buttons take no
// touch. A building given a value from 101 up would look dimmed yet still react.
constexpr std::uint8_t kDimmed = 100;
constexpr std::uint8_t kCleared = 0;
constexpr float kObjectScale = 0.8f;
constexpr float kBadgeFontSize = 13;
constexpr float kBadgeLabelRise = 2;
constexpr float kBobDistance = 15;
constexpr double kBobSeconds = 3;
// Marks the bobbing action, so that bob() can tell a part that already moves.
constexpr int kBobActionTag = 7400;
constexpr float kFade = 0.2f;
constexpr double kEnterSettle = 0.2;
constexpr const char* kLoop = "start";
constexpr const char* kTempleLocked = "아직 신전을 입장할 수 없습니다";

// Depths: the map under everything, the fixed buttons, the status bar, the entry and the take-icon layer.
constexpr int kButtonZ = 10;
constexpr int kStatusZ = 28;
constexpr int kEnterZ = 99;
constexpr int kTakeIconZ = 100;
constexpr int kHelpZ = 102;
constexpr int kCloudZ = 99;
constexpr int kBadgeZ = 20;

using Tag = HeavenMainRootLayer::Tag;

// One row of the table below. The rows are filled by position, so the order of these fields
// matters. A null animation, badge or tutorial event means the building has none, and the builders
// skip that part.
struct BuildingInfo {
    int tag;
    const char* picture;
    eng::Vec2 at;
    const char* animation = nullptr;
    // Compared with the id a finished section reports, so it has to differ from the other rows'
    // ids and from kEnterId.
    int animationId = -1;
    eng::Vec2 animationAt{};  // where it differs from the building's place
    const char* badge = nullptr;
    eng::Vec2 badgeOffset{};  // right and up from the building's centre
    const char* tutorialEvent = nullptr;
};

// A tag is also an index into buildings_, so it must be unique and no greater than kLastObjectTag.
// Rows from kFirstObjectTag on are scenery: drawn smaller, dimmed and without a touch action.
constexpr BuildingInfo kBuildings[] = {
    {Tag::kTempleTag,
     "Heaven/heaven_temple_button.png",
     {160, 236},
     "UIAnimation/heaven_building_5.sam",
     HeavenMainRootLayer::kTempleId,
     {},
     "Game/town_message_cnt_bg.png",
     {60, 40},
     "BUILDING_HEAVEN_TEMPLE"},
    {Tag::kFactoryTag,
     "Heaven/heaven_divinemake_button.png",
     {394, 127},
     "UIAnimation/heaven_building_1.sam",
     HeavenMainRootLayer::kFactoryId,
     {},
     "Heaven/heaven_hammer_bg.png",
     {45, 20},
     "BUILDING_HEAVEN_DIVINE_ITEM_FACTORY"},
    {Tag::kGambleTag, "Heaven/heaven_gamble.png", {394, 351}},
    {Tag::kTowerTag,
     "Heaven/heaven_tower_button.png",
     {573, 230},
     "UIAnimation/heaven_building_6.sam",
     HeavenMainRootLayer::kTowerId,
     {},
     nullptr,
     {},
     "BUILDING_HEAVEN_TOWER"},
    {Tag::kExploreTag,
     "Heaven/heaven_heavenexplore_button.png",
     {806, 148},
     "UIAnimation/heaven_circle.sam",
     HeavenMainRootLayer::kCircleId,
     {806, 240},
     "Game/town_message_cnt_bg.png",
     {50, 35},
     "BUILDING_HEAVEN_EXPLORE"},
    {7, "Heaven/heaven_object_button4.png", {805, 392}},
    {8, "Heaven/heaven_object_button3.png", {1081, 180}},
    {9, "Heaven/heaven_object_button1.png", {1243, 333}},
    {10, "Heaven/heaven_object_button2.png", {1435, 180}},
};

// Returns null for a tag that has no row.
const BuildingInfo* infoOf(int tag) {
    for (const BuildingInfo& info : kBuildings) {
        if (info.tag == tag) {
            return &info;
        }
    }
    return nullptr;
}

// The clouds over the sky, measured up from the bottom: the large ones drawn five times their picture's size
// whatever the window, the small ones at the design size.
constexpr HubMapView::CloudLook kClouds{.largeScale = 5, .largeZ = kCloudZ, .smallZ = kCloudZ, .yFromBottom = true};

const FunctionTemplate& functions() {
    return ex_pTemplateData->functionOpen();
}

// ofn is a single progress figure, and a function is open once it reaches the function's
// threshold: with a threshold of 12, a player at 11 finds it closed and one at 12 open.
bool opened(int threshold) {
    return ex_pUserGameInfo->ui.ofn >= threshold;
}

// The building a tutorial step's function opening belongs to: the tower, the exploration gate, the temple
// (for the temple and for the two beast functions) or the factory; 0 for none.
int buildingOfFunction(int value, bool withBeastFunctions) {
    const FunctionTemplate& fo = functions();
    // Looks for the exact threshold and not for one already passed, since a tutorial step names a
    // single function.
    if (value == fo.heaven_tower) {
        return Tag::kTowerTag;
    }
    if (value == fo.heaven_explore) {
        return Tag::kExploreTag;
    }
    if (value == fo.heaven_temple) {
        return Tag::kTempleTag;
    }
    if (value == fo.heaven_divine_item_factory) {
        return Tag::kFactoryTag;
    }
    if (withBeastFunctions && (value == fo.heaven_divine_animal_item || value == fo.heaven_divine_animal_strengthen)) {
        return Tag::kTempleTag;
    }
    return 0;
}

}  // namespace

HeavenMainRootLayer::HeavenMainRootLayer()
    : map_(std::make_unique<HubMapView>(eng::Size{kContentWidth, kContentHeight}, S_fHeavenPosX)) {}

HeavenMainRootLayer::~HeavenMainRootLayer() {
    map_->remember();
    // The animations hold a bare pointer to this layer as their listener and may have other
    // owners, so the pointer is taken back before the layer goes.
    for (const Building& building : buildings_) {
        if (building.animation) {
            building.animation->setListener(nullptr);
        }
    }
    if (enter_) {
        enter_->setListener(nullptr);
    }
    // The tutorial is left where it stands: a heaven tutorial goes on in the building the hub was left for.
    if (characterInfo_) {
        characterInfo_->detachTouch();
    }
}

// The layer is placed in its scene before initLoadData() fills it. Only a failed base init gives
// null; initLoadData() has no failing path, so its result is not looked at.
eng::RefPtr<eng::Scene> HeavenMainRootLayer::scene(int from) {
    eng::RefPtr<HeavenMainRootLayer> layer = eng::makeRef<HeavenMainRootLayer>();
    if (!layer->XBaseLayer::init(Scene::HeavenMain)) {
        return nullptr;
    }
    eng::RefPtr<eng::Scene> built = sceneWith(layer);
    layer->initLoadData(from);
    return built;
}

// Records the hub so that a scene opened from it can come back. The record carries 0 as the scene
// it came from, while initLoadData() plays the entry only for the village's number.
void HeavenMainRootLayer::heavenMainReplaceStack() {
    XBaseSceneManager::create()->stackPush(scenes::stackRecord(scenes::HeavenMain{.fromScene = 0}));
}

// The order matters: the button options come before the buttons, the map's content before the
// buildings placed in it, the buildings before refreshBuilding(), and the tutorial last because it
// looks up buttons and places on the map.
bool HeavenMainRootLayer::initLoadData(int from) {
    from_ = from;
    answers_.setPolicy(ladder::formB());
    // A dimmed building (opacity 100) and a cleared one (0) take no touch.
    buttons_.setOptions({.skipsAtOrBelowOpacity = kDimmed});

    buildMap();
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = kButtonZ, .tag = kCloseTag});
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .z = kButtonZ, .tag = kHelpTag});
    buildBuildings();
    refreshBuilding();

    map_->addClouds(kClouds);
    // Made on each opening but hidden and paused; only an arrival from the village lets it run.
    enter_ = addAnimation("UIAnimation/enter_heaven.sam", this, {.at = {400, 240}, .z = kEnterZ},
                          {.id = kEnterId, .visible = false});
    enter_->pause();

    characterInfo_ = XBaseCharacterInfo::create(this, 1);
    if (characterInfo_) {
        addChild(characterInfo_, kStatusZ);
    }
    takeIcon_ = XBaseTakeIconLabelLayer::create(this, 8, -1);
    if (takeIcon_) {
        addChild(takeIcon_, kTakeIconZ);
    }

    if (from == sceneNumber(Scene::Village)) {
        // While the entry plays the map takes no touch.
        enterRunning_ = true;
        // The flag, this gate and the map's lock belong together. OnAnimSectionEnd() undoes the
        // three when the entry has ended, so a further lock set here needs its release there.
        gates_.close(InputGate::Effect);
        map_->setLocked(true);
        enter_->setVisible(true);
        enter_->resume();
        enter_->play(kLoop);
    }

    // A tutorial step that opens a heaven building brings it to the middle of the view.
    if (const TutorialTemplate* step = XBaseTutorialUI::currentRow()) {
        if (const int tag = buildingOfFunction(step->openfunction, false); tag != 0) {
            // infoOf() cannot give null here, because the tags buildingOfFunction() returns, apart
            // from 0, have rows in the table.
            map_->centreOn(infoOf(tag)->at.x);
        }
    }
    buildTutorial();
    return true;
}

void HeavenMainRootLayer::buildMap() {
    map_->build(*this);
    eng::Node& sky = *map_->content();
    // The two background pictures stand side by side at x 0 and 800. Design heights grow
    // downwards, so kContentHeight with a bottom anchor sets them on the map's lower edge.
    for (const auto& [picture, x] :
         {std::pair{"Heaven/heaven_back_0.png", 0.0f}, std::pair{"Heaven/heaven_back_1.png", 800.0f}}) {
        ui::addSprite(sky, picture, ui::contentPlace({.at = {x, kContentHeight}, .anchor = ui::kBottomLeft}));
    }
}

// Fills the slots of buildings_ that find() later serves. Looks are not decided here: the badge
// label starts empty, and refreshBuilding() sets opacity, visibility and numbers.
void HeavenMainRootLayer::buildBuildings() {
    eng::Node& sky = *map_->content();
    for (const BuildingInfo& info : kBuildings) {
        Building& building = buildings_[static_cast<size_t>(info.tag)];
        const bool object = info.tag >= kFirstObjectTag;
        // The tag doubles as the depth, so where pictures overlap the building with the higher tag
        // lies on top.
        building.button = buttons_.add(info.picture,
                                       contentButton({.at = info.at,
                                                      .z = info.tag,
                                                      .tag = info.tag,
                                                      .scale = object ? kObjectScale : 1.0f,
                                                      .sound = "",
                                                      .parent = &sky}),
                                       [this](int tag) { buildingTouched(tag); });
        if (info.animation != nullptr) {
            // An x of 0 stands for "same place as the building". The exploration gate uses the
            // field: its button is at (806, 148), its circle at (806, 240).
            const eng::Vec2 at = info.animationAt.x != 0 ? info.animationAt : info.at;
            building.animation =
                ui::addAnimation(sky, info.animation, this, ui::contentPlace({.at = at, .z = info.tag}),
                                 {.id = info.animationId, .section = kLoop});
        }
        if (info.badge != nullptr) {
            // The offset counts upwards while design heights grow downwards, hence the minus. The
            // temple's badge comes out at (160 + 60, 236 - 40) = (220, 196), with its number 2
            // higher at (220, 194) and one depth above the picture.
            const eng::Vec2 at{info.at.x + info.badgeOffset.x, info.at.y - info.badgeOffset.y};
            building.badge = eng::RefPtr<eng::Sprite>(
                ui::addSprite(sky, info.badge, ui::contentPlace({.at = at, .z = kBadgeZ + info.tag})));
            building.badgeLabel = eng::RefPtr<eng::Label>(ui::addLabel(
                sky, "",
                ui::contentStyle(
                    {.at = {at.x, at.y - kBadgeLabelRise}, .size = kBadgeFontSize, .z = kBadgeZ + info.tag + 1})));
        }
    }
}

// Registers the places the tutorial may point at before initTutorialUI() starts it. Buildings are
// given as points on the screen, the close button as its sprite.
void HeavenMainRootLayer::buildTutorial() {
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    for (const BuildingInfo& info : kBuildings) {
        if (info.tutorialEvent != nullptr) {
            tutorial_->addTutorialObject(info.tutorialEvent, getDesignPoint(map_->contentPoint(info.at)));
        }
    }
    if (ButtonSet::Button* close = buttons_.find(kCloseTag)) {
        tutorial_->addTutorialObject("CLOSE_BUTTON", *close->sprite());
    }
    tutorial_->initTutorialUI(tutorialParent(), this, sceneNumber(Scene::HeavenMain));
    // A function opening that was already waiting when the hub was built has to be started here,
    // since touches stay refused while it is pending.
    if (tutorial_->isFunctionOpenPending()) {
        startFunctionOpening();
    }
}

// Chooses the map's content, so that the tutorial's pointer moves with the map, or else this
// layer, where it stays put on the screen. tutorial_ must exist by then; without it the answer is
// the layer.
eng::Node* HeavenMainRootLayer::tutorialParent() {
    const bool onMap = tutorial_ && tutorial_->isRotationScroll(sceneNumber(Scene::HeavenMain));
    return onMap ? map_->content() : static_cast<eng::Node*>(this);
}

void HeavenMainRootLayer::startFunctionOpening() {
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    // Passes true so that the two beast functions open at the temple; the centring in
    // initLoadData() leaves them out.
    const int tag = step != nullptr ? buildingOfFunction(step->openfunction, true) : 0;
    ButtonSet::Button* button = tag != 0 ? buttons_.find(tag) : nullptr;
    // Reached when there is no current step, when its function belongs to no building, or when the
    // building has no button.
    if (button == nullptr) {
        // An opening with no building here plays none; the hub would otherwise wait for it for ever.
        tutorial_->startOpenActionNoneOpenAnimation();
        return;
    }
    // Stays locked until funtionOpenCloseAnimation() runs, so that the building cannot be scrolled
    // away under the effect. The pointer is hidden for the same span.
    map_->setLocked(true);
    tutorial_->changeRotatinParentsNode(map_->content());
    tutorial_->startOpenAction(button->sprite());
    tutorial_->setRotationVisible(false);
}

// Undoes what startFunctionOpening() set. The refresh gives the newly opened building its full
// look, and the pointer's parent is asked for afresh because the tutorial may by now point
// somewhere else.
void HeavenMainRootLayer::funtionOpenCloseAnimation() {
    map_->setLocked(false);
    refreshBuilding();
    if (tutorial_) {
        tutorial_->changeRotatinParentsNode(tutorialParent());
        tutorial_->setRotationVisible(true);
    }
}

// The single way from a tag to its building. It gives null for a tag out of range and for a slot
// that no row filled, such as 0, which buildingOfFunction() uses for "none".
HeavenMainRootLayer::Building* HeavenMainRootLayer::find(int tag) {
    return tag >= 0 && tag <= kLastObjectTag && buildings_[static_cast<size_t>(tag)].button != nullptr
               ? &buildings_[static_cast<size_t>(tag)]
               : nullptr;
}

const HeavenMainRootLayer::Building* HeavenMainRootLayer::find(int tag) const {
    // Shares the lookup above by casting const away; the result is const again for the caller.
    return const_cast<HeavenMainRootLayer*>(this)->find(tag);
}

eng::Sprite* HeavenMainRootLayer::badge(int tag) const {
    const Building* building = find(tag);
    return building != nullptr ? building->badge.get() : nullptr;
}

eng::Label* HeavenMainRootLayer::badgeLabel(int tag) const {
    const Building* building = find(tag);
    return building != nullptr ? building->badgeLabel.get() : nullptr;
}

eng::AnimationNode* HeavenMainRootLayer::animation(int tag) const {
    const Building* building = find(tag);
    return building != nullptr ? building->animation.get() : nullptr;
}

// Opacity decides more than the look: at kDimmed or below the button takes no touch, so shown with
// kCleared means present but neither seen nor touchable. The building's animation and badge are
// not changed here; the caller sets them.
void HeavenMainRootLayer::setShown(int tag, bool shown, std::uint8_t opacity) {
    Building* building = find(tag);
    if (building == nullptr) {
        return;
    }
    building->button->setVisible(shown);
    // Both pictures get the same opacity, so that a press does not change it. A button may lack a
    // pressed picture.
    for (eng::Sprite* sprite : {building->button->sprite(), building->button->pressedSprite()}) {
        if (sprite != nullptr) {
            sprite->setOpacity(opacity);
        }
    }
}

void HeavenMainRootLayer::showBadge(int tag, bool shown) {
    Building* building = find(tag);
    if (building == nullptr) {
        return;
    }
    if (building->badge) {
        building->badge->setVisible(shown);
    }
    if (building->badgeLabel) {
        building->badgeLabel->setVisible(shown);
    }
}

// Sets the parts of a building swinging for good. It may be called on each refresh, since parts
// that already move are passed over.
void HeavenMainRootLayer::bob(int tag) {
    Building* building = find(tag);
    if (building == nullptr) {
        return;
    }
    // One pace per building, for all its parts; a building already bobbing keeps its pace.
    const double seconds = kBobSeconds + (std::rand() % 10) * 0.1;
    const eng::Vec2 down = ui::windowVector({0, -kBobDistance});
    for (eng::Node* part :
         {static_cast<eng::Node*>(building->button->sprite()),
          static_cast<eng::Node*>(building->button->pressedSprite()),
          static_cast<eng::Node*>(building->animation.get()), static_cast<eng::Node*>(building->badge.get()),
          static_cast<eng::Node*>(building->badgeLabel.get())}) {
        // Without the tag check a second refresh would add another swing on top of the first.
        // Parts the building does not have are null and skipped as well.
        if (part == nullptr || part->getActionByTag(kBobActionTag) != nullptr) {
            continue;
        }
        // The second move is the exact reverse of the first, so a part ends each round where it
        // began and does not drift.
        eng::RefPtr<eng::Action> action = eng::RepeatForever::create(eng::Sequence::create(
            {eng::MoveBy::create(seconds, down), eng::MoveBy::create(seconds, {-down.x, -down.y})}));
        action->setTag(kBobActionTag);
        part->runAction(action);
    }
}

// Works the whole look out again from the player's data and changes none of that data, so it can
// be called whenever something may have opened. Closed buildings are kept in place with a low
// opacity and are not removed.
void HeavenMainRootLayer::refreshBuilding() {
    const FunctionTemplate& fo = functions();
    const xUserInfo& user = ex_pUserGameInfo->ui;

    // The temple: always there; its badge counts the beasts that can be summoned.
    setShown(kTempleTag, true, kOpaque);
    if (Building* temple = find(kTempleTag)) {
        if (temple->animation) {
            temple->animation->setVisible(true);
        }
        const int summonable = ex_pUserGameInfo->getDivineBeastSummonEnableCnt();
        if (temple->badgeLabel) {
            temple->badgeLabel->setString(support::formatText("%d", summonable));
        }
        // With nothing to summon the badge disappears altogether; a 0 is not shown.
        showBadge(kTempleTag, summonable != 0);
        bob(kTempleTag);
    }

    // The factory: cleared until it opens; the hammer, without a number, when any kind can be made.
    if (Building* factory = find(kFactoryTag)) {
        const bool open = opened(fo.heaven_divine_item_factory);
        setShown(kFactoryTag, true, open ? kOpaque : kCleared);
        if (factory->animation) {
            factory->animation->setVisible(open);
        }
        if (factory->badgeLabel) {
            factory->badgeLabel->setString("");
        }
        // Whether something can be made is asked only once the factory is open.
        showBadge(kFactoryTag, open && ex_pUserGameInfo->isDivineItemMakeEnable());
        if (open) {
            bob(kFactoryTag);
        }
    }

    // The gamble: only while its period runs or a reward waits.
    if (Building* gamble = find(kGambleTag)) {
        // Uses the server-corrected clock, so a wrong device time does not show or hide the
        // building. Unlike the others it is made invisible when closed.
        const bool shown = opened(fo.gamble) && rules::gambleBuildingShown(user, time_error_adjustment());
        setShown(kGambleTag, shown, kOpaque);
        if (shown) {
            if (eng::Sprite* pressed = gamble->button->pressedSprite()) {
                pressed->setVisible(false);
            }
            bob(kGambleTag);
        }
    }

    // The tower: dimmed, and so out of reach, until it opens.
    if (Building* tower = find(kTowerTag)) {
        const bool open = opened(fo.heaven_tower);
        setShown(kTowerTag, true, open ? kOpaque : kDimmed);
        if (tower->animation) {
            tower->animation->setVisible(open);
        }
        if (open) {
            bob(kTowerTag);
        }
    }

    // The exploration gate: cleared until it opens; its badge shows the fuel.
    if (Building* gate = find(kExploreTag)) {
        const bool open = opened(fo.heaven_explore);
        setShown(kExploreTag, true, open ? kOpaque : kCleared);
        if (gate->animation) {
            gate->animation->setVisible(open);
        }
        if (gate->badgeLabel) {
            gate->badgeLabel->setString(support::formatText("%d", user.rhfc));
        }
        // The number is written in any case, but the badge needs an open gate and at least 1 unit
        // of fuel to show it.
        showBadge(kExploreTag, open && user.rhfc >= 1);
    }

    // The scenery has the same dimmed opacity as a closed tower and so takes no touch either; it
    // does not bob.
    for (int tag = kFirstObjectTag; tag <= kLastObjectTag; ++tag) {
        setShown(tag, true, kDimmed);
    }
}

// The common test for touches on the hub. It is asked when a finger goes down and again in the
// building and close handlers, because a message, an opening or a scene change may have begun
// between press and release.
bool HeavenMainRootLayer::touchesAllowed() const {
    // A pending opening counts as well as a running one, which covers the time before its
    // animation starts.
    const bool opening = tutorial_ && (tutorial_->isFunctionOpenPending() || tutorial_->isOpenAnimationRunning());
    return acceptsInput() && !enterRunning_ && !messages_.isOpen() && !help_.isOpen() && !opening &&
           !(takeIcon_ && takeIcon_->isAnimating());
}

// A refused touch ends here, before the base class can pass it on to the buttons.
bool HeavenMainRootLayer::onTouchBegan(const eng::Touch& touch) {
    if (!touchesAllowed()) {
        return false;
    }
    return XBaseLayer::onTouchBegan(touch);
}

// The record has to be on the stack before the next scene is opened. The function is called at
// once and not kept, so callers may capture this.
void HeavenMainRootLayer::leaveFor(const std::function<void()>& open) {
    heavenMainReplaceStack();
    open();
}

void HeavenMainRootLayer::buildingTouched(int tag) {
    if (!touchesAllowed()) {
        return;
    }
    const BuildingInfo* info = infoOf(tag);
    // Opacity already keeps touches off the scenery; this also stops a call that comes with a tag
    // of no building.
    if (info == nullptr || tag >= kFirstObjectTag) {
        return;
    }
    setPlayEffect("building_click");
    // Returns before the tutorial event and the stack record, so a locked temple leaves no trace
    // beyond the message.
    if (tag == kTempleTag && !opened(functions().heaven_temple)) {
        messages_.show({.text = kTempleLocked, .button = text("common_000")});
        return;
    }
    // The tutorial has to hear of the touch before the scene change below takes the hub away.
    if (info->tutorialEvent != nullptr && tutorial_) {
        tutorial_->tutorialEventProcess(info->tutorialEvent);
    }
    // The closed tower, factory and gate need no check here, since their opacity keeps the touch
    // from arriving.
    switch (tag) {
        case kTempleTag:
            leaveFor(
                [this] { openScene(scenes::DivineAnimalDegree{.degree = 0, .page = 0, .summonPosition = -1}, kFade); });
            break;
        case kFactoryTag:
            leaveFor(
                [this] { openScene(scenes::DivineItemMake{.fromScene = sceneNumber(Scene::DivineItemMake)}, kFade); });
            break;
        case kGambleTag:
            leaveFor([this] { openScene(scenes::Gamble{.fromScene = sceneNumber(Scene::Village)}, kFade); });
            break;
        case kTowerTag:
            leaveFor([this] {
                openScene(
                    scenes::HeavenTower{
                        .fromScene = sceneNumber(Scene::HeavenMain), .won = false, .dungeonNo = -1, .reset = false},
                    kFade);
            });
            break;
        case kExploreTag:
            leaveFor([this] {
                openScene(scenes::HeavenExplore{.fromScene = sceneNumber(Scene::HeavenMain), .refresh = false}, kFade);
            });
            break;
        default:
            break;
    }
}

// Pushes no record of the hub, unlike a building's touch, because the player is leaving it for
// good.
void HeavenMainRootLayer::closeButtonTouched(int /*tag*/) {
    if (!touchesAllowed()) {
        return;
    }
    if (tutorial_) {
        tutorial_->tutorialEventProcess("CLOSE_BUTTON");
    }
    sceneReplace();
}

// Does nothing while a help page is open, so that a second one is not laid over it.
void HeavenMainRootLayer::helpButtonTouched(int /*tag*/) {
    if (help_.isOpen()) {
        return;
    }
    help_.open(sceneNumber(Scene::HeavenMain), {}, kHelpZ);
}

// The bar's buttons are held back here only by a running scene change. The portrait leaves through
// leaveFor() and so records the hub; the charge button goes by scene number and pushes nothing
// here.
void HeavenMainRootLayer::characterInfoTouched(eng::Node* /*frame*/, int tag) {
    if (isSceneChanging()) {
        return;
    }
    if (tag == XBaseCharacterInfo::kChargeTag) {
        sceneMoveBySceneNo(sceneNumber(Scene::RubyCharge), kFade);
    } else if (tag == XBaseCharacterInfo::kPortraitTag) {
        leaveFor([this] {
            openScene(scenes::Inventory{.originScene = 0, .heroNo = -1, .slotType = -1, .delayEntry = true}, kFade);
        });
    }
}

// The bar's energy count-down is set again after the time spent in the background. The bar is
// missing if its creation failed.
void HeavenMainRootLayer::onEnterForeground() {
    if (characterInfo_) {
        characterInfo_->resetLabelEnergyRechangeTimeDelay(0.1f);
    }
}

// Serves the entry animation and the buildings' animations alike and tells them apart by id. The
// entry plays once and is put away; a building's section is started again, which makes it loop.
void HeavenMainRootLayer::OnAnimSectionEnd(int id, const std::string& /*section*/) {
    if (id == kEnterId) {
        if (enter_) {
            enter_->pause();
            enter_->setVisible(false);
        }
        // The locks go 0.2 seconds after the entry disappears. The action runs on this layer, so
        // it ends with the layer and does not call into one that is gone.
        runAction(eng::Sequence::create({eng::DelayTime::create(kEnterSettle), eng::CallFunc::create([this] {
                                             enterRunning_ = false;
                                             gates_.open(InputGate::Effect);
                                             map_->setLocked(false);
                                         })}));
        return;
    }
    for (const Building& building : buildings_) {
        if (building.animation && building.animation->id() == id) {
            building.animation->play(kLoop);
        }
    }
}
