/*
 * Draws a hero's six equipment slots and strengthens the chosen item against a limited count of
 * tries. The slot records in infos_ are worked out first, and showHero and showSlot draw from
 * them, so a change to the player's data shows after the record is refreshed and drawn again. A
 * press on the strengthen button changes the local data, posts the request and starts an effect;
 * levelUpRunning_ blocks the tab's own buttons until endUIEffect refreshes every hero's records.
 * The gauge and its label follow the tries left or, once these are used up, the cool-down, and
 * both are redrawn through resetTimeLabel.
 */
#include "hero/StrengthenRootLayer.h"

#include <algorithm>

#include "Common/NodeUtil.h"
#include "Common/NumberUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/widgets/StandingPictures.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "hero/HeroScrollView.h"
#include "hero/HeroStrip.h"
#include "hero/HeroTextPanel.h"
#include "network/ServerClock.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "network/commands/ItemNetwork.h"
#include "support/TextFormat.h"

namespace {

// The slots by position: the tile, the item's icon, its select frame and the box of its level.
constexpr std::array<eng::Vec2, 6> kTileAt{{{162, 106}, {162, 185}, {163, 265}, {421, 106}, {421, 185}, {421, 264}}};
constexpr std::array<eng::Vec2, 6> kIconAt{{{172, 117}, {172, 196}, {173, 275}, {432, 117}, {432, 196}, {432, 274}}};
constexpr std::array<eng::Vec2, 6> kFrameAt{{{167, 112}, {167, 190}, {167, 270}, {426, 112}, {426, 190}, {426, 270}}};
// These are top left corners, like the three tables above. The level number is centred on the box
// later, in showHero.
constexpr std::array<eng::Vec2, 6> kBoxAt{{{157, 101}, {157, 180}, {158, 260}, {416, 101}, {416, 180}, {416, 259}}};
// The item pictures are drawn to fit inside their 80-unit tiles.
constexpr float kIconScale = 0.72f;
constexpr float kFrameScale = 0.9f;
constexpr const char* kTileSheet = "Hero/inventory_inventory.png";
constexpr eng::Vec2 kButtonAt{595, 378};
constexpr TextStack kTextStack{.view = {220, 236}};
constexpr eng::Vec2 kHeroFeet{334, 345};
constexpr int kResetAnimationId = 1;
constexpr int kResetZ = 100;
constexpr int kNoTriesPopupZ = 101;
constexpr eng::Color3B kOrange{250, 120, 0};
constexpr eng::Color3B kGreen{80, 180, 50};
constexpr eng::Color3B kGold{240, 200, 0};
constexpr std::string_view kStrengthenEvent = "HERO_STRENGTHEN_BUTTON";

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

const xTemplateData& store() {
    return *ex_pTemplateData;
}

const TextDictionary& texts() {
    return *ex_pLanguageDic;
}

// Turns a slot type into its position on the tab: type 16 is found at index 3. A type that is not
// in the table falls back to the weapon, so the result is a valid index for any argument.
int positionOfSlotType(int32_t slotType) {
    const auto found = std::find(kStrengthenSlotTypes.begin(), kStrengthenSlotTypes.end(), slotType);
    return found == kStrengthenSlotTypes.end() ? kStrengthenWeaponPosition
                                               : static_cast<int>(found - kStrengthenSlotTypes.begin());
}

}  // namespace

// Gives a null scene when the layer cannot load its data, so the caller has to expect one.
eng::RefPtr<eng::Scene> StrengthenRootLayer::scene(const scenes::Strengthen& args) {
    eng::RefPtr<StrengthenRootLayer> layer = eng::makeRef<StrengthenRootLayer>();
    return layer->initLoadData(args) ? sceneWith(layer) : nullptr;
}

// The animation node is reference counted and may outlive this layer. Clearing its listener keeps
// it from calling back into a destroyed object.
StrengthenRootLayer::~StrengthenRootLayer() {
    if (reset_) {
        reset_->setListener(nullptr);
    }
}

// The order matters: initFrame comes first, and infos_ must hold a record for each hero before
// buildScreen, because that ends in showHero, which reads them. chosen_ is set before it as well,
// so the first drawing already shows the slot asked for.
bool StrengthenRootLayer::initLoadData(const scenes::Strengthen& args) {
    if (!initFrame(args.heroNo)) {
        return false;
    }
    chosen_ = positionOfSlotType(args.slotType);
    for (int i = 0; i < heroCount(); ++i) {
        infos_.push_back(strengthenCharacterInfo(player(), store(), texts(), i));
    }
    buildScreen(args.flag);
    effect_ = eng::makeRef<XBaseEffectUI>();
    effect_->init(this, this);
    finishFrame();
    // A tutorial that asks for the strengthen button while the weapon cannot take it goes on at once.
    if (tutorialStepIsStrengthen() &&
        infos_[static_cast<size_t>(selectedHeroIndex())].slots[kStrengthenWeaponPosition].state !=
            rules::StrengthenState::Ready) {
        tutorialEvent(kStrengthenEvent);
    }
    if (strip() && strip()->view()) {
        strip()->view()->resetScrolling();
    }
    return true;
}

// currentRow() can be null, which counts as no such step.
bool StrengthenRootLayer::tutorialStepIsStrengthen() {
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    return step != nullptr && step->eventcode == kStrengthenEvent;
}

// Builds the nodes from the background up and fills them last. showHero writes to the name, the
// job, the slots, the panel and the bottom label without checking most of them, so it has to stay
// behind the calls that create them.
void StrengthenRootLayer::buildScreen(bool slideIn) {
    addSprite("Common/common_background_3.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addSprite("Hero/strength_back.png", {.at = {149, 56}, .anchor = ui::kTopLeft});
    if (eng::RefPtr<eng::Sprite> bar = eng::Sprite::create("Hero/strength_gage.png")) {
        eng::RefPtr<eng::ProgressTimer> gauge = eng::ProgressTimer::create(bar);
        // With the midpoint on the left edge and change along x alone, the bar grows from left to
        // right.
        gauge->setMidpoint({0, 0.5f});
        gauge->setBarChangeRate({1, 0});
        place(gauge, {.at = {347, 384}, .z = 3});
        gauge_ = gauge.get();
    }
    tries_ = XBaseTimeLabel::create(this, {345, 383}, 0, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kMinSec);
    tries_->setTimeLabelFontSize(15);
    addChild(tries_, 3);
    // Needs tries_ to exist already, and sets the gauge too when its picture could be loaded.
    resetTimeLabel();

    addHeroFigures(kHeroFeet, 1);
    addSprite("Hero/inventory_shadow.png", {.at = {196, 300}, .anchor = ui::kTopLeft});

    buildFrame(true);

    const TopWindow top = addTopWindow(58, slideIn);
    name_ = top.name;
    job_ = top.job;

    const auto strengthen =
        buttons_.add("Common/common_button.png",
                     {.at = kButtonAt, .anchor = ui::kTopLeft, .z = 3, .tag = kStrengthenTag, .sound = ""},
                     [this](int tag) { strengthenButtonTouched(tag); });
    // The bottom label stands in the middle of the button, since it also gives the reason when the
    // button is hidden. The fixed point serves when the button could not be made.
    const eng::Vec2 buttonCentre =
        strengthen ? getDesignPoint(getSpriteCenterPos(strengthen->sprite())) : eng::Vec2{661, 408};
    bottomLabel_ = addLabel("", {.at = buttonCentre, .size = 16, .z = 4});
    addSprite("Common/common_center_button.png", {.at = {344, 0}, .anchor = ui::kTopLeft, .z = 2});
    buildSlots();
    buildPanel();

    reset_ = eng::AnimationNode::create("UIAnimation/strengthen_reset.sam", this);
    if (reset_) {
        reset_->setId(kResetAnimationId);
        place(reset_, {.at = {0, 23}, .anchor = ui::kTopLeft, .z = kResetZ});
        // Stays hidden until playReset shows it; OnAnimSectionEnd hides it again.
        reset_->setVisible(false);
    }
    showHero(selectedHeroIndex());
}

// Creates the parts that stay the same for every hero: tile, select frame and level number. The
// icon and the level box depend on the item worn, so showHero makes those.
void StrengthenRootLayer::buildSlots() {
    for (int position = 0; position < static_cast<int>(slots_.size()); ++position) {
        SlotSprites& slot = slots_[static_cast<size_t>(position)];
        const auto p = static_cast<size_t>(position);
        // The six tiles are cut from one sheet, three across and two down.
        if (const eng::RefPtr<eng::Sprite> sheet = eng::Sprite::create(kTileSheet)) {
            const eng::Size size = sheet->contentSize();
            const eng::Size tile{size.width / 3, size.height / 2};
            // The remainder gives the column and the quotient the row: position 4 takes column 1
            // and row 1, the middle tile of the lower row.
            const eng::Rect cut{tile.width * static_cast<float>(position % 3),
                                tile.height * static_cast<float>(position / 3), tile.width, tile.height};
            if (eng::Sprite* sprite = addSprite(kTileSheet, cut, {.at = kTileAt[p], .anchor = ui::kTopLeft, .z = 1})) {
                // The tags run from 17 to 22, just below kStrengthenTag at 23.
                // inventoryInventoryTouched subtracts the base again to get the position.
                slot.tile = buttons_.add(
                    eng::RefPtr<eng::Sprite>(sprite), nullptr, kSlotTagBase + position,
                    [this](int tag) { inventoryInventoryTouched(tag); }, "");
            }
        }
        slot.frame = addSprite("Hero/hero_icon_select.png",
                               {.at = kFrameAt[p], .anchor = ui::kTopLeft, .z = 3, .scale = kFrameScale});
        if (slot.frame) {
            // The frame pulses without end, half a second down to opacity 100 and half a second
            // back to 255. It runs on hidden frames too, so showSlot only has to switch their
            // visibility.
            slot.frame->runAction(eng::RepeatForever::create(
                eng::Sequence::create({eng::FadeTo::create(0.5, 100), eng::FadeTo::create(0.5, 255)})));
        }
        slot.number = addLabel("", {.at = {kBoxAt[p].x + 13, kBoxAt[p].y + 13}, .size = 13, .z = 5});
    }
}

void StrengthenRootLayer::buildPanel() {
    const HeroTextPanel panel = addTextPanel(kTextStack.view, kTextStack.view.width, panel_);
    title_ = panel.title;
    textBox_ = panel.view;
    // The cost row keeps this colour, as showSlot recolours just the row above it.
    panel_[2]->setColor(kGold);
}

// Refers straight into infos_, so a later write to that entry changes what the caller sees. Code
// that rewrites the entry should take a copy first.
const StrengthenSlotInfo& StrengthenRootLayer::chosenSlot() const {
    return infos_[static_cast<size_t>(selectedHeroIndex())].slots[static_cast<size_t>(chosen_)];
}

// Redraws all slots from the hero's record in infos_ without working the record out again; callers
// refresh it first if the player's data has changed. The index must be that of a loaded hero.
void StrengthenRootLayer::showHero(int index) {
    const StrengthenCharacterInfo& info = infos_[static_cast<size_t>(index)];
    name_->setString(info.name);
    job_->setString(info.job);
    for (int position = 0; position < static_cast<int>(slots_.size()); ++position) {
        SlotSprites& slot = slots_[static_cast<size_t>(position)];
        const StrengthenSlotInfo& data = info.slots[static_cast<size_t>(position)];
        const auto p = static_cast<size_t>(position);
        // The loop goes over the addresses of the two members so that it can null them as well. A
        // slot without an item gets no new box, and an old pointer left there would point to a
        // removed sprite.
        for (eng::Sprite** piece : {&slot.icon, &slot.box}) {
            if (*piece) {
                (*piece)->removeFromParent();
                *piece = nullptr;
            }
        }
        slot.icon = addSprite(data.icon, {.at = kIconAt[p], .anchor = ui::kTopLeft, .z = 2, .scale = kIconScale});
        const bool worn = data.ownItemNo != 0;
        if (worn) {
            slot.box = addSprite(store().getStrItemStrengthLvBgUrl(data.itemNo, data.plating),
                                 {.at = kBoxAt[p], .anchor = ui::kTopLeft, .z = 4});
        }
        slot.number->setString(worn ? data.levelNumber : std::string());
        // Gold marks a plated item; an empty slot has plating 0 and an empty string.
        slot.number->setColor(data.plating >= 1 ? kGold : eng::Color3B::kWhite);
        if (slot.box) {
            // Boxes differ with the item and its plating, so the number is centred on the one just
            // made.
            nodes::placeAt(slot.number, getDesignPoint(getSpriteCenterPos(slot.box)));
        }
    }
    showSlot(chosen_);
}

// Makes the position the chosen one and fills the panel from its record. chosen_ has to be set
// first, because chosenSlot() reads it.
void StrengthenRootLayer::showSlot(int position) {
    chosen_ = position;
    for (int k = 0; k < static_cast<int>(slots_.size()); ++k) {
        nodes::show(slots_[static_cast<size_t>(k)].frame, k == position);
    }
    const StrengthenSlotInfo& slot = chosenSlot();
    title_->setString(slot.title);
    panel_[0]->setString(slot.levelLine);
    panel_[1]->setString(slot.status);
    // The state decides the colour, not the text: an empty slot's line is orange.
    panel_[1]->setColor(slot.state == rules::StrengthenState::Empty ? kOrange : kGreen);
    panel_[2]->setString(slot.costLine);
    stackTexts(*textBox_, kTextStack, panel_);
    setRightBottomButtonType(slot.state);
}

// The button is visible in the Ready state alone. The label in its place carries the button's
// caption or the reason why the item cannot be raised, and an empty slot shows neither.
void StrengthenRootLayer::setRightBottomButtonType(rules::StrengthenState state) {
    ButtonSet::Button* button = buttons_.find(kStrengthenTag);
    nodes::show(button, state == rules::StrengthenState::Ready);
    switch (state) {
        case rules::StrengthenState::Ready:
            bottomLabel_->setString(text("common_031"));
            break;
        case rules::StrengthenState::LevelCap:
            bottomLabel_->setString(text("strengthenscene_000"));
            break;
        case rules::StrengthenState::NoGold:
            bottomLabel_->setString(text("strengthenscene_001"));
            break;
        case rules::StrengthenState::Empty:
            bottomLabel_->setString("");
            break;
    }
}

// Touches are ignored while the level-up effect runs, and during the tutorial step for the
// strengthen button, which needs the weapon to stay chosen.
void StrengthenRootLayer::inventoryInventoryTouched(int tag) {
    if (!isSceneMoveEnable() || levelUpRunning_ || tutorialStepIsStrengthen()) {
        return;
    }
    setPlayEffect("item_click");
    const int position = tag - kSlotTagBase;
    // The sound has been played by now, so touching the chosen slot again is heard but changes
    // nothing.
    if (position == chosen_ || position < 0 || position >= static_cast<int>(slots_.size())) {
        return;
    }
    // The record is worked out again before it is shown, since its state and cost line depend on
    // the player's gold, which may have changed since.
    const xOwnHero* hero = selectedHero();
    if (hero != nullptr) {
        infos_[static_cast<size_t>(selectedHeroIndex())].slots[static_cast<size_t>(position)] =
            strengthenSlotInfo(player(), store(), texts(), *hero, position);
    }
    showSlot(position);
}

void StrengthenRootLayer::heroChanged(int oldIndex) {
    showHeroFigure(oldIndex);
    // A new hero starts on the weapon. This must come before showHero, which ends by showing the
    // slot in chosen_.
    chosen_ = kStrengthenWeaponPosition;
    showHero(selectedHeroIndex());
}

bool StrengthenRootLayer::stripLockedByTutorial() const {
    // Until the strengthen button is pressed, the tutorial keeps the hero whose weapon it points at.
    return tutorialStepIsStrengthen() &&
           infos_[static_cast<size_t>(selectedHeroIndex())].slots[kStrengthenWeaponPosition].state ==
               rules::StrengthenState::Ready;
}

void StrengthenRootLayer::addTutorialAnchors(XBaseTutorialUI& tutorial) {
    // The close button is given as a fixed point, while the strengthen button is anchored by its
    // sprite and left out if it has none.
    tutorial.addTutorialObject("CLOSE_BUTTON", eng::Vec2{759, 27});
    if (ButtonSet::Button* button = buttons_.find(kStrengthenTag); button && button->sprite()) {
        tutorial.addTutorialObject("HERO_STRENGTHEN_BUTTON", *button->sprite());
    }
}

void StrengthenRootLayer::pushReturnRecord() {
    const xOwnHero* hero = selectedHero();
    // The record keeps the slot type, not the position; initLoadData turns it back with
    // positionOfSlotType. A hero number of -1 stands for no selected hero.
    pushReturn(scenes::Strengthen{.originScene = sceneNumber(Scene::Strengthen),
                                  .heroNo = hero ? hero->hn : -1,
                                  .slotType = kStrengthenSlotTypes[static_cast<size_t>(chosen_)]});
}

// Opens the tab anew on the same hero and slot instead of patching the nodes in place.
void StrengthenRootLayer::rebuildScreen() {
    const xOwnHero* hero = selectedHero();
    openScene(scenes::Strengthen{.originScene = sceneNumber(Scene::Strengthen),
                                 .heroNo = hero ? hero->hn : -1,
                                 .slotType = kStrengthenSlotTypes[static_cast<size_t>(chosen_)]},
              0);
}

// ---------------------------------------------------------------- strengthening

void StrengthenRootLayer::strengthenButtonTouched(int) {
    if (!isSceneMoveEnable() || levelUpRunning_ || (strip() && strip()->view() && strip()->view()->isScrolling())) {
        return;
    }
    // A copy, because the entry that chosenSlot() refers to is rewritten further down.
    const StrengthenSlotInfo slot = chosenSlot();
    if (slot.state != rules::StrengthenState::Ready) {
        return;
    }
    // With no tries left the recovery popup takes over, and nothing has been changed or sent yet.
    if (visibleStrengthenTimePopup()) {
        return;
    }
    setPlayEffect("strengthen_level_up");
    tutorialEvent(kStrengthenEvent);
    if (strip()) {
        strip()->setTouchDispatch(false);
    }
    if (rules::strengthenItem(player(), store(), slot.ownItemNo, time_error_adjustment()) !=
        rules::StrengthenOutcome::Done) {
        return;
    }
    // The level is the client's to decide: the answer only reports a refusal, which restarts the game.
    postOptimistic(kRequestTag, ItemNetwork{}.getRequestOwnItemStrength(slot.ownItemNo));
    // The local data has changed, so the tries and the chosen slot are refreshed at once. The
    // records of the other slots and heroes wait for endUIEffect.
    resetTimeLabel();
    if (const xOwnHero* hero = selectedHero()) {
        infos_[static_cast<size_t>(selectedHeroIndex())].slots[static_cast<size_t>(chosen_)] =
            strengthenSlotInfo(player(), store(), texts(), *hero, chosen_);
    }
    showHero(selectedHeroIndex());
    // From here until endUIEffect the tab's own button handlers return early, so a second press
    // cannot start another level-up during the effect.
    levelUpRunning_ = true;
    gates_.close(InputGate::Effect);
    if (strip() && strip()->view()) {
        strip()->view()->setLockVertical(true);
        strip()->view()->setLockHorizontal(true);
    }
    // Has to follow showHero, which removed the old icon and made a new one. Without an icon the
    // effect starts from the slot's fixed point.
    const SlotSprites& sprites = slots_[static_cast<size_t>(chosen_)];
    effect_->iconLevelUpEffect(
        sprites.icon ? getSpriteCenterPos(sprites.icon) : getWindowPoint(kIconAt[static_cast<size_t>(chosen_)]), false);
}

void StrengthenRootLayer::endUIEffect(XBaseEffectUI*) {
    // Every hero's records are worked out again, not just the raised item's, because the gold is
    // shared and decides which other items can still be raised.
    for (int i = 0; i < heroCount(); ++i) {
        infos_[static_cast<size_t>(i)] = strengthenCharacterInfo(player(), store(), texts(), i);
    }
    showHero(selectedHeroIndex());
    levelUpRunning_ = false;
    gates_.open(InputGate::Effect);
    if (strip() && strip()->view()) {
        strip()->view()->setLockVertical(false);
    }
}

// ---------------------------------------------------------------- tries and the cool-down

void StrengthenRootLayer::resetTimeLabel() {
    // Shows one of two things: the countdown while no tries are left and the end time is still
    // ahead, or else the used tries out of the maximum.
    xUserInfo& user = player().ui;
    const int32_t max = rules::strengthenMaxTries(store(), user.vde);
    const int64_t now = time_error_adjustment();
    // Widening to 64 bits before subtracting keeps the difference from overflowing. rstc counts
    // the tries left, not those used.
    if (user.rstc <= 0 && int64_t{user.strt} - now > 0) {
        tries_->restartUntil(user.strt);
        if (gauge_) {
            gauge_->setPercentage(100);
        }
        return;
    }
    // Must run before the text is made, as it may change the count that the text shows.
    rules::refillStrengthenTries(user, store(), now);
    tries_->stopTimeUpdate();
    // With a maximum of 10 and 3 tries left the label reads "7/10" and the gauge is filled by the
    // same share. A full gauge therefore means that no tries remain, which matches the 100 set
    // during the cool-down.
    tries_->setTimeString(support::formatText("%d/%d", max - user.rstc, max));
    if (gauge_) {
        gauge_->setPercentage(percentage(static_cast<float>(max - user.rstc), static_cast<float>(max)));
    }
}

// Runs when the countdown ends. The label and gauge are brought up to date first, so the animation
// plays over the new count.
void StrengthenRootLayer::endTimeup(XBaseTimeLabel*) {
    resetTimeLabel();
    playReset();
}

// The cool-down may have run out while the app was in the background, so the display is worked out
// again from the current time.
void StrengthenRootLayer::onEnterForeground() {
    resetTimeLabel();
}

void StrengthenRootLayer::playReset() {
    if (reset_) {
        reset_->setVisible(true);
        reset_->play("initialization");
    }
}

// The id tells this animation from any other that reports to the same listener.
void StrengthenRootLayer::OnAnimSectionEnd(int id, const std::string&) {
    if (id == kResetAnimationId && reset_) {
        reset_->setVisible(false);
    }
}

// Returns true when it has opened the popup, which tells the caller to stop; one try left is
// enough for false.
bool StrengthenRootLayer::visibleStrengthenTimePopup() {
    const xUserInfo& user = player().ui;
    if (user.rstc >= 1) {
        return false;
    }
    const SettingTemplate& setting = store().setting();
    messages().show({.text = support::formatText(text("strengthenscene_012"), setting.stfullrecoverydia, user.dia),
                     .button = text("common_150"),
                     .z = kNoTriesPopupZ},
                    [this](Messages::Answer answer) { recoveryAnswered(answer); });
    return true;
}

void StrengthenRootLayer::recoveryAnswered(Messages::Answer answer) {
    // Closed with its close mark, or pushed aside by an error: nothing follows.
    if (answer != Messages::Answer::Confirmed) {
        return;
    }
    // The price is checked after the answer, so a player with too little dia still sees the offer
    // and is then told what is missing: a price of 50 with 20 in hand leaves 30.
    const int32_t price = store().setting().stfullrecoverydia;
    if (player().ui.dia < price) {
        const xOwnHero* hero = selectedHero();
        // The record passed along names this tab with its hero and slot.
        prompts::showDiaShortage(
            *this, int64_t{price} - player().ui.dia,
            {scenes::stackRecord(scenes::Strengthen{.originScene = sceneNumber(Scene::Strengthen),
                                                    .heroNo = hero ? hero->hn : -1,
                                                    .slotType = kStrengthenSlotTypes[static_cast<size_t>(chosen_)]})});
        return;
    }
    // The recovery is applied to the local data first. If the rule refuses, nothing is sent and no
    // animation plays.
    if (!rules::recoverStrengthenTries(player(), store())) {
        return;
    }
    resetTimeLabel();
    postOptimistic(kRequestTag, AccountsAndUserDataNetwork{}.getRequestStrengthRecovery());
    playReset();
}
