/*
 * Runs the screen of a floor run, for the cave or the tower alike, and takes each difference from
 * kind_. scene() creates the layer and initLoadData() builds the page around the next enemy, then
 * picks the opening animation from the origin in the arguments. A touched enemy becomes selected_,
 * which either goes into a battle or is harvested by a request. A harvest or rapid break ends when
 * both its answer and its progress are finished; harvestProgressEnd() then leads to a fresh screen
 * through kind_.open. The page is never updated in place, so the player's records must be changed
 * before that rebuild.
 */
#include "combat/cave/FloorRunRootLayer.h"

#include <algorithm>

#include "Common/AnswerForms.h"
#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/XBaseSceneManager.h"
#include "Common/popups/DungeonLoseHelpPopup.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/HeroArgs.h"
#include "combat/cave/FloorStripLayer.h"
#include "data/rules/FloorRuns.h"
#include "data/rules/Inventory.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/Scene.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "network/commands/CombatNetwork.h"
#include "network/commands/CombatScript.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

using nodes::placeAt;
using nodes::placeButton;
using nodes::setAlpha;
using nodes::show;

using floorrun::kEnemiesPerPage;

// The path of a page into the distance: the tile and the enemy standing on it, smaller and fainter further on.
constexpr eng::Vec2 kTilePoints[kEnemiesPerPage] = {{262, 322}, {530, 246}, {302, 218}, {480, 186}, {336, 161}};
// The tables of tiles, enemies, scales and opacities share one index, the slot of an enemy in its
// page (slotOf). An enemy stands with its bottom edge on its point.
constexpr eng::Vec2 kEnemyPoints[kEnemiesPerPage] = {{262, 372}, {530, 292}, {294, 262}, {480, 224}, {336, 202}};
constexpr float kSlotScales[kEnemiesPerPage] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f};
// These are 100, 85, 70, 55 and 40 percent of 255, rounded: 0.85 * 255 = 216.75 gives 217.
constexpr std::uint8_t kSlotOpacities[kEnemiesPerPage] = {255, 217, 179, 140, 102};
constexpr float kLockScale = 0.6f;
constexpr float kNumberScale = 0.9f;
constexpr float kMarkerHeight = 72;  // the enemy base's picture
constexpr float kNumberRise = 8;
constexpr float kNewMarkDistance = 18;  // from the next enemy's point, to the kind's side
constexpr float kGaugeDistance = 110;
constexpr float kGaugeScale = 0.8f;
constexpr float kButtonRise = 4;
constexpr eng::Vec2 kCrossPoint{336, 182};
constexpr eng::Vec2 kTitlePoint{400, 220};
constexpr eng::Vec2 kHealPoint{262, 372};
constexpr eng::Vec2 kRapidBreakLabelPoint{400, 200};

constexpr const char* kDigits = "Dungeon/combat_number.png";
constexpr const char* kGlow = "UIAnimation/wavelength_blue.sam";
constexpr const char* kGlowSection = "wavelength_blue";
constexpr const char* kStandby = "standby";
constexpr const char* kStart = "start";
constexpr const char* kLevelUpSection = "levelup";
constexpr const char* kHealSection = "buff_heal";
constexpr const char* kCloseEvent = "CLOSE_BUTTON";
constexpr float kFade = 0.2f;

// Depths: the background, the page, the previous page, the buttons, the strip, the effects and the frame.
constexpr int kBackgroundZ = -1;
constexpr int kPageZ = 5;
constexpr int kPreviousPageZ = 6;
constexpr int kTitleZ = 8;
constexpr int kButtonZ = 10;
constexpr int kStripZ = 20;
constexpr int kCharacterZ = 28;
constexpr int kGainZ = 29;
constexpr int kLevelUpZ = 102;
constexpr int kHelpZ = 102;

eng::RefPtr<eng::Action> after(double delay, std::function<void()> step) {
    return eng::Sequence::create({eng::DelayTime::create(delay), eng::CallFunc::create(std::move(step))});
}

// The index in a dungeon number counts from 0 and the picture from 1: 10204 shows "5".
std::string numberText(std::int32_t dungeonNo) {
    return support::formatText("%d", floorrun::indexOf(dungeonNo) + 1);
}

// The node starts hidden. Its id comes back in OnAnimSectionEnd, which tells the animations of
// this screen apart by it; holder keeps the node for later calls and may stay null.
eng::AnimationNode* placeAnimation(eng::Node& parent, eng::RefPtr<eng::AnimationNode>& holder, const char* path,
                                   eng::AnimationListener* listener, int id, const ui::Place& where) {
    holder = ui::addAnimation(parent, path, listener, where, {.id = id, .visible = false});
    return holder.get();
}

// Every piece of a page fades together: the engine's opacity does not pass to children.
void fadePage(eng::Layer* page, double delay, double seconds, bool in,
              const std::function<std::uint8_t(eng::Node*)>& restOpacity) {
    if (page == nullptr) {
        return;
    }
    for (const eng::RefPtr<eng::Node>& child : page->children()) {
        eng::Node* node = child.get();
        // A fade in starts from nothing at once, not after the delay, so that the page can't show
        // while it waits.
        if (in) {
            node->setOpacity(0);
        }
        // restOpacity is called for a fade in only, so a fade out may pass an empty function;
        // calling an empty std::function would throw.
        const std::uint8_t target = in ? restOpacity(node) : 0;
        node->runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeTo::create(seconds, target)}));
    }
}

}  // namespace

// Each gate closes by a condition that reads the flags of this class, so the methods below mostly
// just set or clear a flag. A new animation or request that must block touches needs its flag in
// one of these conditions.
FloorRunRootLayer::FloorRunRootLayer(const floorrun::FloorRunKind& kind) : kind_(kind) {
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen(); });
    gates_.closeWhile(InputGate::Window, [this] { return loseHelpOpen_; });
    gates_.closeWhile(InputGate::Answer, [this] { return requestPending_; });
    // Four things hold touches here: a harvest or rapid break in progress, a page animation unless
    // the turn is marked open, the level-up animation, and the moving reward label.
    gates_.closeWhile(InputGate::Effect, [this] {
        return progressRunning_ || (pageAnimating_ && !pageTurnOpen_) || levelUpPlaying_ ||
               (gainLabel_ && gainLabel_->isAnimating());
    });
    // Nothing below sets leaving_ back to false: once a harvest, a rapid break or a move to
    // another scene has begun, this layer takes no more touches through the gates and waits to be
    // replaced.
    gates_.closeWhile(InputGate::Leaving, [this] { return leaving_; });
}

// The animations call this layer as their listener, and the holders are counted references, so a
// node could outlive the layer. Clearing the listener first keeps a late section end from reaching
// a destroyed object.
FloorRunRootLayer::~FloorRunRootLayer() {
    for (eng::AnimationNode* animation :
         {background_.get(), combatGlow_.get(), rewardGlow_.get(), levelUp_.get(), heal_.get()}) {
        if (animation != nullptr) {
            animation->setListener(nullptr);
        }
    }
    if (characterInfo_) {
        characterInfo_->detachTouch();
    }
    if (strip_) {
        strip_->detachTouch();
    }
    if (tutorial_) {
        tutorial_->resetTutorial();
    }
}

// Two steps in a fixed order: the base layer is set up for the kind's scene number, then the
// screen is built from the arguments. A failure of the first gives a null scene and builds
// nothing.
eng::RefPtr<eng::Scene> FloorRunRootLayer::scene(const floorrun::FloorRunKind& kind, const floorrun::RunArgs& args) {
    eng::RefPtr<FloorRunRootLayer> layer = eng::makeRef<FloorRunRootLayer>(kind);
    if (!layer->XBaseLayer::init(kind.scene)) {
        return nullptr;
    }
    layer->initLoadData(args);
    return sceneWith(layer);
}

// Leaves a way back here for a scene opened next, so callers do this before leaveTo(). The record
// comes from the kind and carries no battle result or reward to replay.
void FloorRunRootLayer::replaceStack() {
    XBaseSceneManager::create()->stackPush(kind_.returnRecord());
}

// Opens the same screen again with its own number as origin, which tells the new layer that a
// harvest or rapid break just ended. selected_ becomes the enemy to animate away from. pending_
// holds a rapid break's reward that is still to be applied; after a harvest it is null, because
// that reward was applied with the answer.
void FloorRunRootLayer::thisSceneReplace() {
    replaceScene(kind_.open({.origin = sceneNumber(kind_.scene),
                             .won = false,
                             .previous = selected_,
                             .reset = false,
                             .reward = pending_}),
                 0);
}

// ---------------------------------------------------------------- building the screen

bool FloorRunRootLayer::initLoadData(const floorrun::RunArgs& args) {
    args_ = args;
    pending_ = args.reward;
    const xUserInfo& user = ex_pUserGameInfo->ui;
    // Both numbers are taken once and stay fixed for the life of the layer. The page, the strip
    // and the choice of animation depend on them, so a change in the run shows only after a
    // rebuild.
    deepest_ = floorrun::deepestOpen(kind_, *ex_pTemplateData, user);
    next_ = floorrun::nextTarget(kind_, *ex_pTemplateData, user);
    // A failure that arrives behind another message offers to send the request again. A sweep's answer
    // without its reward is a failure too: the server has paid it, and the screen could not.
    AnswerPolicy policy = ladder::formB();
    policy.requiredKeys = {{"requestHarvestDungeon", "rgd"}, {"requestRapidBreak", "rgd"}};
    answers().setPolicy(policy);
    addBackKeyCloser([this] { return loseHelp_ && loseHelp_->closeByBackKey(); });

    // The types 7 and 8 are those that fillGainLabel() sets for gold and experience. The label
    // stays hidden until a reward is shown.
    gainLabel_ = XBaseSmallTakeIconLabelLayer::create(this, 7, 8);
    if (gainLabel_) {
        gainLabel_->setVisible(false);
        addChild(gainLabel_, kGainZ);
    }
    loseHelp_ = std::make_unique<DungeonLoseHelpPopup>(*this, this);
    strip_ = FloorStripLayer::create(kind_, floorrun::floorOf(next_));
    if (strip_) {
        addChild(strip_, kStripZ);
    }

    if (placeAnimation(*this, background_, kind_.background, this, kBackground,
                       {.at = {400, 240}, .z = kBackgroundZ}) != nullptr) {
        background_->setVisible(true);
        background_->play(kStandby);
    }
    buildButtons();
    // With no open enemy there is no page: page_, cross_ and the slots' nodes stay null, and the
    // animations that need a page test for it first.
    if (deepest_ != 0) {
        buildPage();
    }
    // Added after the page, so in the order of asking the reset button comes behind the enemies,
    // unlike the buttons of buildButtons().
    buttons_.add("Dungeon/cave_dungeon_init_button.png",
                 {.at = {532, -1}, .anchor = ui::kTopLeft, .z = kButtonZ, .tag = kResetTag},
                 [this](int) { dungeonInitButtonTouched(); });
    refreshDungeonInitButton();

    // The title and its number stay in place all the time at opacity 0; startTitleFloorAnimation()
    // fades them in and out.
    title_ = addSprite(kind_.title, {.at = kTitlePoint, .z = kTitleZ});
    setAlpha(title_, 0);
    titleNumber_ = addAtlasLabel("", kDigits, 14, 16, '.', {.at = kTitlePoint, .z = kTitleZ + 1, .scale = 2.0f});
    setAlpha(titleNumber_, 0);

    placeAnimation(*this, levelUp_, "UIAnimation/quest_levelup.sam", this, kLevelUp,
                   {.at = {400, 240}, .z = kLevelUpZ});
    placeAnimation(*this, heal_, "CombatEffect/buff_heal.sam", this, kHeal,
                   {.at = kHealPoint, .anchor = ui::kBottom, .z = kind_.healZ});

    // The origin chooses what is replayed. From a battle, a win moves on from the beaten enemy and
    // a loss opens the help window. From this screen's own number, it is either a reset or the end
    // of a harvest or rapid break. From anywhere else the floor title appears, with the cross
    // already standing if the run is done.
    const int origin = args_.origin;
    if (origin == sceneNumber(Scene::Combat)) {
        if (args_.won) {
            startComebackAnimation();
        } else {
            openLoseHelp();
        }
    } else if (origin == sceneNumber(kind_.scene)) {
        if (args_.reset) {
            startResetAnimation();
        } else {
            // The reward is applied before any animation can show it, even one that ends at once.
            setRapidBreakReward();
            startComebackAnimation();
        }
    } else if (deepest_ != 0) {
        show(cross_, floorrun::isRunDone(kind_, *ex_pTemplateData, user));
        startTitleFloorAnimation(floorrun::floorOf(next_) + 1);
    }

    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    tutorial_->addTutorialObject(kind_.tutorialClick, kind_.tutorialPoint);
    if (ButtonSet::Button* close = buttons_.find(kCloseTag); close != nullptr && close->sprite() != nullptr) {
        tutorial_->addTutorialObject(kCloseEvent, *close->sprite());
    }
    tutorial_->initTutorialUI(this, this, sceneNumber(kind_.scene));
    // A run that has already passed an enemy has the first-enemy step of the tutorial behind it,
    // so the event is reported at once.
    if (floorrun::reached(kind_, user) != 0) {
        tutorial_->tutorialEventProcess(kind_.tutorialClick);
    }

    characterInfo_ = XBaseCharacterInfo::create(this, kind_.statusStyle);
    if (characterInfo_) {
        addChild(characterInfo_, kCharacterZ);
    }
    return true;
}

void FloorRunRootLayer::buildButtons() {
    // Asked in this order: the buttons that stand over an enemy take a touch before its base.
    buttons_.add("Dungeon/cave_rapidbreak_button.png",
                 {.at = {350, 410}, .anchor = ui::kTopLeft, .z = kButtonZ, .tag = kRapidBreakTag},
                 [this](int) { rapidBreakButtonTouched(); });
    refreshRapidBreakButton();
    // Hidden and without a real place for now: enemyTouched() moves this button, or the combat
    // button, onto the chosen enemy and shows it.
    show(buttons_.add("Dungeon/cave_quick_combat.png",
                      {.at = {0, 0}, .anchor = ui::kTop, .z = kButtonZ + 1, .tag = kRewardTag},
                      [this](int) { enemyRewardButtonTouched(); }),
         false);
    buttons_.add("Etc/dungeon_strong_nutton.png",
                 {.at = {620, 450}, .anchor = ui::kLeft, .z = kButtonZ, .tag = kStrongTag},
                 [this](int) { openLoseHelp(); });
    buttons_.add("Etc/etc_icon_bag_button.png", {.at = {587, 450}, .z = kButtonZ, .tag = kBagTag}, [this](int) {
        replaceStack();
        leaveTo([this] { openScene(scenes::Bag{.fromScene = 0, .selectTag = 0}); });
    });
    show(buttons_.add("Dungeon/dungeon_select_combat_button.png",
                      {.at = {0, 0}, .anchor = ui::kTop, .z = kButtonZ + 1, .tag = kCombatTag, .sound = "combat_start"},
                      [this](int) { combatButtonTouched(); }),
         false);
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .z = kButtonZ, .tag = kHelpTag});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = kButtonZ, .tag = kCloseTag});
    // Both glows lie at kButtonZ, one step below the two buttons they surround, so that they shine
    // from behind them.
    placeAnimation(*this, combatGlow_, kGlow, this, kCombatGlow, {.at = {0, 0}, .anchor = ui::kTop, .z = kButtonZ});
    placeAnimation(*this, rewardGlow_, kGlow, this, kRewardGlow, {.at = {0, 0}, .anchor = ui::kTop, .z = kButtonZ});
}

void FloorRunRootLayer::buildPage() {
    // Builds the five slots of the page on which the next enemy stands. For next_ = 10207 the
    // floor is 0 and the page 7 / 5 = 1, so first is 5, the slots hold 10205 to 10209 and the
    // target is slot 2.
    page_ = eng::Layer::create();
    addChild(page_, kPageZ);
    eng::Layer& page = *page_;
    const std::int32_t best = floorrun::record(kind_, ex_pUserGameInfo->ui);
    const int floor = floorrun::floorOf(next_);
    const int first = floorrun::pageOf(next_) * kEnemiesPerPage;
    for (int i = 0; i < kEnemiesPerPage; ++i) {
        Slot& slot = slots_[static_cast<size_t>(i)];
        slot.dungeonNo = floorrun::enemyNo(kind_, floor, first + i);
        const eng::Vec2 tileAt = kTilePoints[i];
        const eng::Vec2 enemyAt = kEnemyPoints[i];
        slot.tile = ui::addSprite(page, "Dungeon/cave_floor_bg.png", {.at = tileAt, .z = 0, .scale = kSlotScales[i]});
        setAlpha(slot.tile, kSlotOpacities[i]);
        // Enemies up to the record show their number on the tile, later ones a lock. Only one of
        // tileNumber and lock is created, so the other must be expected to be null.
        if (slot.dungeonNo <= best) {
            slot.tileNumber = ui::addAtlasLabel(page, numberText(slot.dungeonNo), kDigits, 14, 16, '.',
                                                {.at = tileAt, .z = 1, .scale = kSlotScales[i]});
            setAlpha(slot.tileNumber, kSlotOpacities[i]);
        } else {
            slot.lock =
                ui::addSprite(page, "Hero/soul_lock.png", {.at = tileAt, .z = 1, .scale = kSlotScales[i] * kLockScale});
            setAlpha(slot.lock, kSlotOpacities[i]);
        }
        // The dungeon number serves as the tag, so enemyTouched() receives the enemy itself. The
        // page is the parent, which lets the base fade and disappear together with the page.
        slot.base = buttons_.add("Dungeon/dungeon_select_boss.png",
                                 {.at = enemyAt,
                                  .anchor = ui::kBottom,
                                  .z = 2,
                                  .tag = slot.dungeonNo,
                                  .looks = 1,
                                  .sound = "",
                                  .parent = &page},
                                 [this](int tag) { enemyTouched(tag); });
        slot.picture = ui::addSprite(page, floorrun::enemyPicture(*ex_pTemplateData, slot.dungeonNo),
                                     {.at = {enemyAt.x, enemyAt.y - kMarkerHeight / 2}, .z = 3});
        slot.number = ui::addAtlasLabel(page, numberText(slot.dungeonNo), kDigits, 14, 16, '.',
                                        {.at = {enemyAt.x, enemyAt.y - kNumberRise}, .z = 4, .scale = kNumberScale});
        // Every slot gets its enemy, but hidden. showTarget() at the end reveals the next one, and
        // startSamePageAnimation() shows the one just passed for a moment.
        show(slot.base, false);
        show(slot.picture, false);
        show(slot.number, false);
    }
    // The y axis points down. With the target in slot 0, at y = 372, the mark stands at 372 - 72 -
    // 18 = 282 for the cave and at 390 for the tower; the gauge stands at 262 or 482.
    const eng::Vec2 target = kEnemyPoints[floorrun::slotOf(next_)];
    const float side = kind_.marksBelowTarget ? 1.0f : -1.0f;
    const float markY =
        kind_.marksBelowTarget ? target.y + kNewMarkDistance : target.y - kMarkerHeight - kNewMarkDistance;
    newMark_ = ui::addSprite(page, "Dungeon/dungeon_select_new.png", {.at = {target.x, markY}, .z = 5});
    // The mark is for an enemy not yet beaten in battle. After a reset the next enemy lies within
    // the record, and the mark stays hidden.
    show(newMark_, next_ > best);
    cross_ =
        ui::addSprite(page, "Building/stadium_clear_cross.png", {.at = kCrossPoint, .anchor = ui::kBottom, .z = 6});
    show(cross_, false);
    gaugeBack_ = ui::addSprite(page, "Building/army_armytrain_animation_gauge_bg.png",
                               {.at = {target.x, target.y + side * kGaugeDistance}, .z = 7, .scale = kGaugeScale});
    show(gaugeBack_, false);
    // The midpoint on the left edge and a change rate along x alone make the bar grow from left to
    // right.
    gauge_ = eng::ProgressTimer::create(eng::Sprite::create("Building/army_armytrain_animation_gauge.png"));
    if (gauge_) {
        gauge_->setMidpoint({0, 0.5f});
        gauge_->setBarChangeRate({1, 0});
        gauge_->setPercentage(0);
        gauge_->setVisible(false);
        ui::place(page, gauge_, {.at = {target.x, target.y + side * kGaugeDistance}, .z = 8, .scale = kGaugeScale});
    }
    showTarget(255);
}

void FloorRunRootLayer::showTarget(std::uint8_t opacity) {
    if (!page_) {
        return;
    }
    const Slot& slot = slots_[static_cast<size_t>(floorrun::slotOf(next_))];
    // The button is made visible as a whole, which also lets it take touches, while the opacity
    // goes to its sprite.
    if (slot.base != nullptr) {
        slot.base->setVisible(true);
        setAlpha(slot.base->sprite(), opacity);
    }
    for (eng::Node* node : {static_cast<eng::Node*>(slot.picture), static_cast<eng::Node*>(slot.number)}) {
        show(node, true);
        setAlpha(node, opacity);
    }
}

std::uint8_t FloorRunRootLayer::restOpacity(const eng::Node* node) const {
    // Gives the opacity to which a node returns after a page fade. Tiles, tile numbers and locks
    // get that of their slot; the enemies and marks are drawn in full at any distance.
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        if (node == slot.tile || node == slot.tileNumber || node == slot.lock) {
            return kSlotOpacities[i];
        }
    }
    return 255;
}

eng::RefPtr<eng::Layer> FloorRunRootLayer::buildPreviousPage(std::int32_t previous) {
    // Draws a picture of the page just left, outside slots_ and without buttons, so nothing on it
    // can be touched. It shows the moment when the fifth enemy fell: for previous = 10204 the
    // tiles carry 1 to 4 and the enemy in the last slot the number 5.
    eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    const std::int32_t start = floorrun::pageOf(previous) * kEnemiesPerPage;
    for (int i = 0; i < kEnemiesPerPage - 1; ++i) {
        const std::string number = support::formatText("%d", start + i + 1);
        eng::Sprite* tile =
            ui::addSprite(*layer, "Dungeon/cave_floor_bg.png", {.at = kTilePoints[i], .scale = kSlotScales[i]});
        setAlpha(tile, kSlotOpacities[i]);
        eng::LabelAtlas* label = ui::addAtlasLabel(*layer, number, kDigits, 14, 16, '.',
                                                   {.at = kTilePoints[i], .z = 1, .scale = kSlotScales[i]});
        setAlpha(label, kSlotOpacities[i]);
    }
    const eng::Vec2 last = kEnemyPoints[kEnemiesPerPage - 1];
    ui::addSprite(*layer, "Dungeon/dungeon_select_boss.png", {.at = last, .anchor = ui::kBottom, .z = 2});
    ui::addSprite(*layer, floorrun::enemyPicture(*ex_pTemplateData, previous),
                  {.at = {last.x, last.y - kMarkerHeight / 2}, .z = 3});
    ui::addAtlasLabel(*layer, support::formatText("%d", start + kEnemiesPerPage), kDigits, 14, 16, '.',
                      {.at = {last.x, last.y - kNumberRise}, .z = 4, .scale = kNumberScale});
    return layer;
}

void FloorRunRootLayer::refreshRapidBreakButton() {
    show(buttons_.find(kRapidBreakTag), floorrun::rapidBreakShown(kind_, *ex_pTemplateData, ex_pUserGameInfo->ui));
}

void FloorRunRootLayer::refreshDungeonInitButton() {
    show(buttons_.find(kResetTag), floorrun::resetShown(kind_, *ex_pTemplateData, ex_pUserGameInfo->ui));
}

// ---------------------------------------------------------------- the animations of a rebuild

void FloorRunRootLayer::startComebackAnimation() {
    const std::int32_t previous = args_.previous;
    if (!page_ || previous <= 0) {
        // Nothing to show a rapid break's reward: it stays applied, and a later rebuild must not apply it again.
        pending_ = nullptr;
        return;
    }
    // Compares the enemy just passed with the new target. In the cave, 10203 to 10204 stays on the
    // page, 10204 to 10205 turns it, and 10219 to 11200 changes the floor. The deepest enemy is
    // tested first, since nothing follows it. Floors come before pages because pageOf() ignores
    // the floor: 10200 and 11200 are both on page 0.
    if (previous == deepest_) {
        startClearAnimation();
    } else if (floorrun::floorOf(previous) != floorrun::floorOf(next_)) {
        if (strip_) {
            // The strip was created at the new floor. It is put back by one, so that its
            // animation, half a second later, has a step to make.
            strip_->setCurFloor(floorrun::floorOf(next_) - 1);
        }
        const int floor = floorrun::floorOf(next_) + 1;
        runAction(after(0.5, [this, floor] {
            if (strip_) {
                strip_->startNextFloorAnimation();
            }
            startTitleFloorAnimation(floor);
        }));
        startPageChangeAnimation(previous);
    } else if (floorrun::pageOf(previous) == floorrun::pageOf(next_)) {
        startSamePageAnimation();
    } else {
        startPageChangeAnimation(previous);
        // Must follow the call, because startPageChangeAnimation() clears this flag. Here touches
        // may pass during the turn if the kind allows it; a change of floor keeps them closed.
        pageTurnOpen_ = kind_.pageTurnTakesTouches;
    }
}

void FloorRunRootLayer::startClearAnimation() {
    pageAnimating_ = true;
    pageTurnOpen_ = false;
    showTarget(255);
    if (cross_ != nullptr) {
        // The resting scale is read before the cross is enlarged, since the animation has to end
        // on it: the cross falls from 2.5 times its size while it fades in.
        const float scale = cross_->scale();
        cross_->setVisible(true);
        cross_->setOpacity(0);
        cross_->setScale(scale * 2.5f);
        cross_->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.5), eng::CallFunc::create([this] { startRapidBreakRewardAnimation(); }),
             eng::Spawn::create({eng::FadeIn::create(0.1), eng::Ease::create(eng::EaseCurve::ElasticOut,
                                                                             eng::ScaleTo::create(0.6, scale), 0.7f)}),
             eng::CallFunc::create([this] { endChangeAnimation(); })}));
    } else {
        // Without the cross the same two steps still have to run: the first shows the waiting
        // reward, the second lets touches through again.
        startRapidBreakRewardAnimation();
        endChangeAnimation();
    }
}

void FloorRunRootLayer::startSamePageAnimation() {
    pageAnimating_ = true;
    pageTurnOpen_ = false;
    const Slot& old = slots_[static_cast<size_t>(floorrun::slotOf(args_.previous))];
    // When the target is still the enemy just passed, nothing fades out; otherwise the same nodes
    // would get a fade out and a fade in at once, and end up hidden.
    if (old.dungeonNo != slots_[static_cast<size_t>(floorrun::slotOf(next_))].dungeonNo) {
        eng::Node* pieces[] = {old.base != nullptr ? old.base->sprite() : nullptr, old.picture, old.number};
        for (eng::Node* node : pieces) {
            if (node == nullptr) {
                continue;
            }
            node->setVisible(true);
            node->setOpacity(255);
            node->runAction(eng::Sequence::create({eng::DelayTime::create(0.5), eng::FadeOut::create(0.25),
                                                   eng::CallFunc::create([node] { node->setVisible(false); })}));
        }
        if (old.base != nullptr) {
            // The faded base takes no touch.
            old.base->setVisible(false);
            show(old.base->sprite(), true);
        }
    }
    // Makes the target visible but transparent, so that it can fade in at 0.5 seconds, while the
    // old enemy fades out. newMark_ joins the fade, but stays unseen if buildPage() has hidden it.
    showTarget(0);
    const Slot& target = slots_[static_cast<size_t>(floorrun::slotOf(next_))];
    for (eng::Node* node : {target.base != nullptr ? static_cast<eng::Node*>(target.base->sprite()) : nullptr,
                            static_cast<eng::Node*>(target.picture), static_cast<eng::Node*>(target.number),
                            static_cast<eng::Node*>(newMark_)}) {
        if (node != nullptr) {
            node->setOpacity(0);
            node->runAction(eng::Sequence::create({eng::DelayTime::create(0.5), eng::FadeIn::create(0.25)}));
        }
    }
    // The reward of a rapid break that ends on the same page shows here too, so that it is applied and shown
    // once, never again by a later rebuild.
    runAction(after(0.75, [this] {
        startRapidBreakRewardAnimation();
        endChangeAnimation();
    }));
}

void FloorRunRootLayer::startPageChangeAnimation(std::int32_t previous) {
    // The timeline in seconds: until 0.5 the old page stands; then it fades for 0.15 while the
    // background moves and the reward appears; at 0.9 the new page fades in, and at 1.05 it is
    // complete, the old one is removed and touches return. The last delay is 0.9 + 0.15, so these
    // values change together.
    pageAnimating_ = true;
    pageTurnOpen_ = false;
    previousPage_ = buildPreviousPage(previous);
    addChild(previousPage_, kPreviousPageZ);
    showTarget(255);
    // The old page has no background of its own, so the new one would show through it from the
    // start if its pieces were not made transparent at once.
    for (const eng::RefPtr<eng::Node>& child : page_->children()) {
        child->setOpacity(0);
    }
    // The plain pointer stays valid for the step at 0.5 seconds, because previousPage_ holds the
    // layer until 1.05.
    eng::Layer* old = previousPage_.get();
    runAction(after(0.5, [this, old] {
        fadePage(old, 0, 0.15, false, {});
        playBackgroundStart();
        startRapidBreakRewardAnimation();
    }));
    fadePage(page_.get(), 0.9, 0.15, true, [this](eng::Node* node) { return restOpacity(node); });
    runAction(after(1.05, [this] {
        if (previousPage_) {
            removeChild(previousPage_.get());
            previousPage_ = nullptr;
        }
        endChangeAnimation();
    }));
}

void FloorRunRootLayer::startResetAnimation() {
    // Without a page there is nothing to fade. Returning before pageAnimating_ is set matters,
    // since no later step would clear it.
    if (!page_) {
        return;
    }
    pageAnimating_ = true;
    pageTurnOpen_ = false;
    // The same times as a page change, but with no old page: the new one starts transparent, the
    // background moves at 0.5 seconds and the page appears from 0.9 to 1.05.
    for (const eng::RefPtr<eng::Node>& child : page_->children()) {
        child->setOpacity(0);
    }
    runAction(after(0.5, [this] { playBackgroundStart(); }));
    fadePage(page_.get(), 0.9, 0.15, true, [this](eng::Node* node) { return restOpacity(node); });
    runAction(after(1.05, [this] {
        endChangeAnimation();
        if (heal_) {
            // The effect plays over the first slot, where the run's first enemy stands again after
            // a reset.
            placeAt(heal_.get(), kHealPoint);
            heal_->setVisible(true);
            heal_->resume();
            heal_->play(kHealSection);
        }
        startTitleFloorAnimation(floorrun::floorOf(next_) + 1);
    }));
}

void FloorRunRootLayer::startTitleFloorAnimation(int floor) {
    // Makes new actions on each call. The number below repeats these times with one more step in
    // between, so both lists have to change together to keep title and number in step; they run
    // for 1.9 seconds.
    const auto timing = [] {
        return std::vector<eng::RefPtr<eng::Action>>{eng::DelayTime::create(0.2), eng::FadeIn::create(0.5),
                                                     eng::DelayTime::create(0.2), eng::FadeOut::create(1.0)};
    };
    if (title_ != nullptr) {
        title_->stopAllActions();
        title_->setOpacity(0);
        title_->runAction(eng::Sequence::create(timing()));
    }
    if (titleNumber_ != nullptr) {
        // Counted from 1: the callers pass floorOf(next_) + 1, so the cave's 11200 shows "2".
        titleNumber_->setString(support::formatText("%d", floor));
        titleNumber_->stopAllActions();
        titleNumber_->setOpacity(0);
        titleNumber_->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.2), eng::CallFunc::create([this] { startRapidBreakRewardAnimation(); }),
             eng::FadeIn::create(0.5), eng::DelayTime::create(0.2), eng::FadeOut::create(1.0)}));
    } else {
        // The reward must appear even when the number could not be created, at the same moment as
        // otherwise.
        runAction(after(0.2, [this] { startRapidBreakRewardAnimation(); }));
    }
}

void FloorRunRootLayer::endChangeAnimation() {
    pageAnimating_ = false;
    pageTurnOpen_ = false;
}

void FloorRunRootLayer::playBackgroundStart() {
    // The section plays once; OnAnimSectionEnd() then returns the background to standby.
    if (background_) {
        background_->resume();
        background_->play(kStart);
    }
}

void FloorRunRootLayer::startRapidBreakRewardAnimation() {
    // Several animations reach this point, and a change of floor does so twice, from the page and
    // from the title. The first call takes the reward and the later ones find nothing.
    if (!pending_) {
        return;
    }
    // Cleared as soon as it is shown, though it was applied earlier in setRapidBreakReward(). If
    // it stayed, thisSceneReplace() would hand it to the next screen, which would apply it again.
    pending_ = nullptr;
    if (gainLabel_) {
        gainLabel_->setVisible(true);
        gainLabel_->startAnimation();
    }
    if (levelUpFlagged_) {
        playLevelUp(false);
    }
}

void FloorRunRootLayer::setRapidBreakReward() {
    if (!pending_) {
        return;
    }
    // applyReward() must stand on the left: with the flag first, a flag already set would skip the
    // call, and the reward would never reach the player. An earlier level-up is kept either way.
    levelUpFlagged_ = floorrun::applyReward(*ex_pTemplateData, *ex_pUserGameInfo, *pending_) || levelUpFlagged_;
    if (gainLabel_) {
        gainLabel_->setIconPosition(getWindowPoint(kRapidBreakLabelPoint));
    }
    // Fills the label but leaves it hidden; startRapidBreakRewardAnimation() shows it at the right
    // moment of the opening.
    fillGainLabel(*pending_, kind_.rapidBreakRows(*ex_pTemplateData, *pending_));
}

void FloorRunRootLayer::playLevelUp(bool rebuildAfter) {
    // True after a harvest that changed the level, where the screen still has to be rebuilt; false
    // for a rapid break's reward, which is shown by a screen already rebuilt.
    rebuildAfterLevelUp_ = rebuildAfter;
    levelUpPlaying_ = true;
    if (!levelUp_) {
        // With no animation to wait for, its end is reported directly. That clears the flags and
        // starts the rebuild if one is due; otherwise touches would stay closed for good.
        OnAnimSectionEnd(kLevelUp, kLevelUpSection);
        return;
    }
    levelUp_->setVisible(true);
    levelUp_->resume();
    levelUp_->play(kLevelUpSection);
}

void FloorRunRootLayer::fillGainLabel(const xReward& reward, const floorrun::RewardRows& rows) {
    if (!gainLabel_) {
        return;
    }
    gainLabel_->setIconType(7);
    gainLabel_->setLabel(support::formatText(".%d", reward.m_nRewardGold));
    gainLabel_->setIconType2(8);
    gainLabel_->setLabel2(support::formatText(".%d", reward.m_nRewardXp));
    // A type of -1 stands for no icon, so unused rows are set as well. The picture is passed on
    // only when there is one, since it takes the place of the count.
    gainLabel_->setIconType3(rows.third.type);
    gainLabel_->setLabel3(rows.third.label);
    if (!rows.third.picture.empty()) {
        gainLabel_->setSpriteLabel3(rows.third.picture);
    }
    gainLabel_->setIconType4(rows.fourth.type);
    gainLabel_->setLabel4(rows.fourth.label);
    if (!rows.fourth.picture.empty()) {
        gainLabel_->setSpriteLabel4(rows.fourth.picture);
    }
}

// ---------------------------------------------------------------- the actions

void FloorRunRootLayer::enemyTouched(int dungeonNo) {
    // A finished run offers neither battle nor harvest, so a touch does nothing, not even choose
    // the enemy.
    if (floorrun::isRunDone(kind_, *ex_pTemplateData, ex_pUserGameInfo->ui)) {
        return;
    }
    setPlayEffect("basic_button");
    // combatStart(), harvestStart() and thisSceneReplace() all work with this number, so it is set
    // before either button can appear.
    selected_ = dungeonNo;
    ButtonSet::Button* combat = buttons_.find(kCombatTag);
    ButtonSet::Button* reward = buttons_.find(kRewardTag);
    // Both buttons and both glows go first: the last choice may have shown the other pair, and
    // just one pair may stand over an enemy.
    show(combat, false);
    show(reward, false);
    show(combatGlow_.get(), false);
    show(rewardGlow_.get(), false);
    const Slot* slot = nullptr;
    for (const Slot& candidate : slots_) {
        if (candidate.dungeonNo == dungeonNo) {
            slot = &candidate;
        }
    }
    if (slot == nullptr) {
        return;
    }
    // The distance of the slot from the start of slots_ is its index, which finds its point in the
    // table.
    const eng::Vec2 at{kEnemyPoints[&*slot - slots_.data()].x, kEnemyPoints[&*slot - slots_.data()].y - kButtonRise};
    // With a record of 10204, enemy 10205 has to be fought and gets the combat button; 10204 and
    // those before it get the harvest button.
    const bool fight = dungeonNo > floorrun::record(kind_, ex_pUserGameInfo->ui);
    ButtonSet::Button* button = fight ? combat : reward;
    eng::AnimationNode* glow = fight ? combatGlow_.get() : rewardGlow_.get();
    placeButton(button, at);
    if (glow != nullptr) {
        placeAt(glow, at);
        glow->setVisible(true);
        glow->resume();
        glow->play(kGlowSection);
    }
    if (fight) {
        pointTutorialAtCombat(*button);
    }
}

void FloorRunRootLayer::pointTutorialAtCombat(const ButtonSet::Button& combat) {
    // The step of the first enemy ends on the combat button: once the enemy is chosen, the cursor moves from
    // the enemy to the button that appeared on it.
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    // The cursor moves only during this kind's own first-enemy step. In another step, or when no
    // step is active, the tutorial is left as it is.
    if (!tutorial_ || combat.sprite() == nullptr || step == nullptr || step->sceneno != sceneNumber(kind_.scene) ||
        step->eventcode != kind_.tutorialClick) {
        return;
    }
    // The centre of the sprite is turned from its own space into world space and then into design
    // points, the units in which the tutorial object was first placed.
    const eng::Size size = combat.sprite()->contentSize();
    tutorial_->setTutorialObject(
        kind_.tutorialClick, getDesignPoint(combat.sprite()->convertToWorldSpace({size.width / 2, size.height / 2})));
    tutorial_->changeRotatinParentsNode(this);
}

void FloorRunRootLayer::combatButtonTouched() {
    if (!IsTouchEnable()) {
        return;
    }
    // Asked before the battle, while the player can still make room; a kind whose enemies give no
    // items skips the question.
    if (kind_.battleNeedsBagSlot && rules::freeBagSlots(*ex_pUserGameInfo) < 1) {
        showMessage(kBagMessage, {});
        return;
    }
    // Battles are for enemies above the record. enemyRewardButtonTouched() holds the opposite
    // rule, so an enemy can be either fought or harvested, never both.
    if (selected_ <= floorrun::record(kind_, ex_pUserGameInfo->ui)) {
        return;
    }
    combatStart();
}

void FloorRunRootLayer::combatStart() {
    if (tutorial_) {
        // Reported before the scene changes, as the tutorial object belongs to this layer.
        tutorial_->tutorialEventProcess(kind_.tutorialClick);
        tutorial_->setRotationVisible(false);
    }
    xDoorSceneEnterData entry;
    entry.nNextScene = sceneNumber(Scene::Combat);
    // Names this screen as the battle's origin, beside the chosen enemy.
    entry.nOriginKind = sceneNumber(kind_.scene);
    entry.nDungeonNo = selected_;
    entry.nMultiple = 1;
    leaveTo([this, entry] { openScene(scenes::Door{.data = entry}, kFade); });
}

void FloorRunRootLayer::enemyRewardButtonTouched() {
    if (!IsTouchEnable()) {
        return;
    }
    // Unlike a battle, a harvest wants a free slot in either kind of run.
    if (rules::freeBagSlots(*ex_pUserGameInfo) < 1) {
        showMessage(kBagMessage, {});
        return;
    }
    // The lower bound keeps out the case that no enemy has been chosen; the upper one keeps to
    // enemies already beaten.
    if (selected_ <= 0 || selected_ > floorrun::record(kind_, ex_pUserGameInfo->ui)) {
        return;
    }
    harvestStart();
}

void FloorRunRootLayer::harvestStart() {
    show(buttons_.find(kRewardTag), false);
    show(rewardGlow_.get(), false);
    // Set although the screen stays for now: it keeps touches closed from here to the rebuild, so
    // selected_ can't change while the request is on its way.
    leaving_ = true;
    // The harvest ends when both the one-second gauge and the answer are through. If the answer
    // comes at 0.3 seconds, applyHarvest() still finds the gauge running and progressAniEnd()
    // finishes the harvest at 1.0. If it comes at 1.4, progressAniEnd() has found the request open
    // and applyHarvest() finishes it.
    progressRunning_ = true;
    if (gaugeBack_ != nullptr) {
        gaugeBack_->setVisible(true);
        gaugeBack_->setOpacity(0);
        gaugeBack_->runAction(eng::FadeIn::create(0.1));
    }
    if (gauge_) {
        gauge_->setVisible(true);
        gauge_->setPercentage(0);
        gauge_->runAction(eng::Sequence::create(
            {eng::ProgressFromTo::create(1.0, 0, 100), eng::CallFunc::create([this] { progressAniEnd(); })}));
    } else {
        // Without a gauge the second still passes, so progressRunning_ is cleared in the same way.
        runAction(after(1.0, [this] { progressAniEnd(); }));
    }
    // Both values are set before the request is posted, since the handling of its answer relies on
    // them.
    requestKind_ = kHarvestRequest;
    requestPending_ = true;
    post("requestHarvestDungeon", kind_.harvestRequest(selected_));
}

void FloorRunRootLayer::rapidBreakButtonTouched() {
    if (!IsTouchEnable()) {
        return;
    }
    // A rapid break wants two free slots where a harvest wants one.
    if (rules::freeBagSlots(*ex_pUserGameInfo) < 2) {
        showMessage(kBagMessage, {});
        return;
    }
    showMessage(kRapidBreakMessage, {.text = text(kind_.rapidBreakQuestion), .button = text("common_000")},
                [this](Messages::Answer answer) {
                    if (answer == Messages::Answer::Confirmed) {
                        rapidBreakStart();
                    }
                });
}

void FloorRunRootLayer::rapidBreakStart() {
    show(buttons_.find(kRapidBreakTag), false);
    leaving_ = true;
    setBusy(true);
    // No gauge ends this progress. The flag stays up until the answer is in and applyRapidBreak()
    // calls progressAniEnd() a frame later.
    progressRunning_ = true;
    requestKind_ = kRapidBreakRequest;
    requestPending_ = true;
    post("requestRapidBreak", kind_.rapidBreakRequest());
}

void FloorRunRootLayer::dungeonInitButtonTouched() {
    if (!IsTouchEnable() || !floorrun::resetShown(kind_, *ex_pTemplateData, ex_pUserGameInfo->ui)) {
        return;
    }
    // The first reset of the day asks as a free one; a later one names its price, even a price of nothing.
    const std::int32_t price = kind_.resetPrice(*ex_pTemplateData, ex_pUserGameInfo->ui);
    if (ex_pUserGameInfo->ui.*kind_.records->resetsToday == 0) {
        showMessage(kFreeResetMessage, {.text = text("cavedungeonscene_000"), .button = text("common_150")},
                    [this](Messages::Answer answer) {
                        if (answer == Messages::Answer::Confirmed) {
                            resetRun(0);
                        }
                    });
        return;
    }
    showMessage(kPaidResetMessage,
                {.text = support::formatText(text("cavedungeonscene_001"), price), .button = text("common_150")},
                [this, price](Messages::Answer answer) {
                    if (answer != Messages::Answer::Confirmed) {
                        return;
                    }
                    // The price was fixed when the question was asked, but the ruby is counted
                    // now, on confirmation. With a price of 30 and 12 rubies, the prompt names 18
                    // as missing.
                    if (ex_pUserGameInfo->ui.rb < price) {
                        // This holds because showMessage() clears the state before it calls the
                        // continuation; in the other order the new state would be lost at once.
                        messageState_ = kRubyMessage;
                        prompts::showRubyShortage(*this, static_cast<std::int64_t>(price) - ex_pUserGameInfo->ui.rb,
                                                  [this](Messages::Answer) { messageState_ = kNoMessage; });
                        return;
                    }
                    resetRun(price);
                });
}

void FloorRunRootLayer::resetRun(int ruby) {
    xUserInfo& user = ex_pUserGameInfo->ui;
    // The number of this reset within the day, read before the records are reset: the first one
    // sends 1.
    const std::int32_t tries = user.*kind_.records->resetsToday + 1;
    // The reset is applied before it is sent; its answer only matters when it fails, and then the client
    // restarts and loads the state again.
    postOptimistic(kind_.resetTag, kind_.resetRequest(tries, ruby));
    user.rb -= ruby;
    if (characterInfo_) {
        characterInfo_->setLabelRuby();
    }
    // The rebuilt screen works out its target from these records, so they are reset before it
    // opens.
    rules::resetRun(*kind_.records, user);
    // The screen's own number together with reset leads the new layer to startResetAnimation();
    // previous is -1, as there is no enemy to move on from.
    replaceScene(kind_.open({.origin = sceneNumber(kind_.scene), .won = false, .previous = -1, .reset = true}), 0);
}

void FloorRunRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    // The step runs for answers that the policy has accepted. The reset has no branch here,
    // because its effect was applied when it was sent.
    answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        if (ok.request().tag == "requestHarvestDungeon") {
            applyHarvest(ok);
        } else if (ok.request().tag == "requestRapidBreak") {
            applyRapidBreak(ok);
        }
    });
}

void FloorRunRootLayer::applyHarvest(const HttpResponsePacket& answer) {
    // Cleared first, because progressAniEnd() reads it to decide whether the harvest can finish.
    requestPending_ = false;
    CombatNetwork network;
    network.resposeDataPacketProcess(answer.json());
    const std::unique_ptr<xReward> reward = network.getReward();
    // Moves the run past the harvested enemy. next_ keeps its old value, and the rebuilt screen
    // finds the new target.
    rules::passEnemy(*kind_.records, ex_pUserGameInfo->ui, selected_, false);
    if (reward) {
        if (floorrun::applyReward(*ex_pTemplateData, *ex_pUserGameInfo, *reward)) {
            // Marked here but played in harvestProgressEnd(), so the animation doesn't cover a
            // gauge that is still filling. The rebuild then waits for its end.
            levelUpFlagged_ = true;
            rebuildAfterLevelUp_ = true;
        }
        if (characterInfo_) {
            characterInfo_->setLabelGold();
            characterInfo_->setLabelExp();
        }
        if (gainLabel_ && gaugeBack_ != nullptr) {
            gainLabel_->setIconPosition(gaugeBack_->position());
        }
        // The label is filled now and shown once the harvest finishes, at the place of the gauge.
        fillGainLabel(*reward, kind_.harvestRows(*ex_pTemplateData, *reward));
    }
    // The gauge has already ended and found the request still open, so finishing falls to this
    // side. If it is still running, progressAniEnd() does it.
    if (!progressRunning_) {
        scheduleOnce(
            "floorrun.finish", [this](float) { harvestProgressEnd(); }, 0.01);
    }
}

void FloorRunRootLayer::applyRapidBreak(const HttpResponsePacket& answer) {
    requestPending_ = false;
    CombatNetwork network;
    network.resposeDataPacketProcess(answer.json());
    // The answer tells how far the sweep went. That enemy becomes the selected one, so the rebuilt
    // screen moves on from it.
    selected_ = (network.*kind_.rapidBreakReached)();
    rules::passEnemy(*kind_.records, ex_pUserGameInfo->ui, selected_, false);
    std::unique_ptr<xReward> reward = network.getReward();
    // The reward is not applied here, unlike a harvest's. It travels to the rebuilt screen, which
    // applies it in setRapidBreakReward() and shows it during its opening.
    pending_ = reward ? std::shared_ptr<const xReward>(std::move(reward)) : nullptr;
    // The busy circle counts as finished at the next frame.
    scheduleOnce(
        "floorrun.busy",
        [this](float) {
            setBusy(false);
            progressAniEnd();
        },
        0);
}

void FloorRunRootLayer::progressAniEnd() {
    progressRunning_ = false;
    // An open request leaves the finish to its answer.
    if (!requestPending_) {
        scheduleOnce(
            "floorrun.finish", [this](float) { harvestProgressEnd(); }, 0.01);
    }
}

void FloorRunRootLayer::harvestProgressEnd() {
    show(gaugeBack_, false);
    if (gauge_) {
        gauge_->setVisible(false);
        gauge_->setPercentage(0);
    }
    // Only a harvest shows its reward on this screen; a rapid break's label is filled by the next
    // one.
    if (requestKind_ == kHarvestRequest && gainLabel_) {
        gainLabel_->setVisible(true);
        gainLabel_->startAnimation();
    }
    // A level-up delays the rebuild: OnAnimSectionEnd() starts it once the animation is over.
    // Otherwise it follows 0.4 seconds later.
    if (levelUpFlagged_) {
        playLevelUp(rebuildAfterLevelUp_);
        return;
    }
    scheduleOnce(
        "floorrun.rebuild", [this](float) { thisSceneReplace(); }, 0.4);
}

// ---------------------------------------------------------------- windows, messages and the rest

void FloorRunRootLayer::showMessage(MessageState state, Message message, Messages::Continuation then) {
    messageState_ = state;
    // Clears the state before the continuation runs, so that the continuation may open another
    // message and set a state of its own.
    const auto closed = [this, then = std::move(then)](Messages::Answer answer) {
        messageState_ = kNoMessage;
        if (then) {
            then(answer);
        }
    };
    // A full bag has its own prompt, which gets this screen's return record and the bag's
    // arguments in place of the message passed in; callers therefore pass an empty one.
    if (state == kBagMessage) {
        prompts::showBagFull(*this, "common_025", "common_000", {.record = kind_.returnRecord()},
                             {.fromScene = 0, .selectTag = 0}, closed);
        return;
    }
    messages().show(std::move(message), closed);
}

void FloorRunRootLayer::openLoseHelp() {
    // Reached from a lost battle as well as from the button, so a window that is already open is
    // left alone.
    if (loseHelpOpen_ || !loseHelp_) {
        return;
    }
    loseHelpOpen_ = true;
    gates_.close(InputGate::Window);
    loseHelp_->createPopDungeonLoseHelpPopup();
}

void FloorRunRootLayer::popupClosePop(XBasePopupWindow* /*window*/, const PopupResult& /*result*/) {
    // The one place that clears the flag; the other window handlers just call close().
    loseHelpOpen_ = false;
    gates_.open(InputGate::Window);
}

void FloorRunRootLayer::popupButton1Touched(XBasePopupWindow* /*window*/, const PopupResult& result) {
    // The shortcut touched; the window's own button closes it as its close button does.
    const int shortcut = result.code;
    loseHelp_->close();
    // A code outside the shortcuts just closes the window and leaves the player here.
    if (shortcut < 0 || shortcut >= DungeonLoseHelpPopup::kShortcuts) {
        return;
    }
    replaceStack();
    leaveTo([this, shortcut] { DungeonLoseHelpPopup::openShortcut(*this, shortcut, sceneNumber(kind_.scene)); });
}

void FloorRunRootLayer::popupCloseButtonTouched(XBasePopupWindow* /*window*/, const PopupResult& /*result*/) {
    loseHelp_->close();
}

void FloorRunRootLayer::showRubyLackCutInPopup(XBasePopupWindow* /*window*/, int needed) {
    // The window makes way for the ruby prompt, which gets the missing amount, the need less what
    // the player has.
    loseHelp_->close();
    messageState_ = kRubyMessage;
    prompts::showRubyShortage(*this, static_cast<std::int64_t>(needed) - ex_pUserGameInfo->ui.rb,
                              [this](Messages::Answer) { messageState_ = kNoMessage; });
}

void FloorRunRootLayer::characterInfoTouched(eng::Node* /*frame*/, int tag) {
    if (!IsTouchEnable()) {
        return;
    }
    if (tag == XBaseCharacterInfo::kChargeTag) {
        leaveTo([this] { sceneMoveBySceneNo(sceneNumber(Scene::RubyCharge), kFade); });
    } else if (tag == XBaseCharacterInfo::kPortraitTag) {
        // Decides where the way back leads: to this screen, by a record on the stack, or, with an
        // empty stack, not to it.
        if (kind_.portraitComesBack) {
            replaceStack();
        } else {
            XBaseSceneManager::create()->stackClear();
        }
        leaveTo([this] {
            openScene(scenes::Inventory{.originScene = 0, .heroNo = -1, .slotType = -1, .delayEntry = true});
        });
    }
}

void FloorRunRootLayer::closeButtonTouched(int /*tag*/) {
    if (!IsTouchEnable()) {
        return;
    }
    // The close button is a tutorial object of its own, so its event is reported before the scene
    // goes.
    if (tutorial_) {
        tutorial_->tutorialEventProcess(kCloseEvent);
    }
    sceneReplace();
}

void FloorRunRootLayer::helpButtonTouched(int /*tag*/) {
    if (help_.isOpen()) {
        return;
    }
    help_.open(sceneNumber(kind_.scene), {}, kHelpZ);
}

void FloorRunRootLayer::onEnterForeground() {
    if (characterInfo_) {
        characterInfo_->resetLabelEnergyRechangeTimeDelay(0.1f);
    }
}

void FloorRunRootLayer::leaveTo(const std::function<void()>& move) {
    // A second move during a scene change is dropped. Otherwise leaving_ goes up before the move,
    // so no touch slips in behind it.
    if (isSceneChanging()) {
        return;
    }
    leaving_ = true;
    move();
}

void FloorRunRootLayer::OnAnimSectionEnd(int id, const std::string& section) {
    switch (id) {
        case kBackground:
            if (background_) {
                // Repeats the moving section while a request is open; in all other cases the
                // background falls back to standby and loops there.
                background_->play(section == kStart && requestPending_ ? kStart : kStandby);
            }
            break;
        case kCombatGlow:
        case kRewardGlow: {
            eng::AnimationNode* glow = id == kCombatGlow ? combatGlow_.get() : rewardGlow_.get();
            // The glow loops by starting itself again for as long as it is visible. Hiding it ends
            // the loop, and enemyTouched() starts it anew.
            if (glow != nullptr && glow->isVisible()) {
                glow->play(kGlowSection);
            }
            break;
        }
        case kLevelUp:
            if (section != kLevelUpSection) {
                break;
            }
            // Both flags drop before a rebuild is considered, so the same level-up is not played
            // twice and the effect gate can open.
            levelUpFlagged_ = false;
            levelUpPlaying_ = false;
            if (levelUp_) {
                levelUp_->pause();
                levelUp_->setVisible(false);
            }
            if (rebuildAfterLevelUp_) {
                rebuildAfterLevelUp_ = false;
                scheduleOnce(
                    "floorrun.rebuild", [this](float) { thisSceneReplace(); }, 0.1);
            }
            break;
        case kHeal:
            if (heal_) {
                // Left paused, which is why startResetAnimation() resumes the node before it plays
                // the section.
                heal_->pause();
            }
            break;
        default:
            break;
    }
}
