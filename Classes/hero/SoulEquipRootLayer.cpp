/*
 * Runs the soul tab: it draws the selected hero's slots, shows the buttons that suit the chosen
 * slot, and equips, absorbs or takes off souls. All records are worked out once in initLoadData;
 * after that, infos_, the selected hero and chosen_ decide what is on screen. Changing slot or
 * hero only reads those records again. Any change to the souls ends in rebuild, which opens the
 * tab anew for the same hero and slot, because the records are not updated in place. The picker
 * and the absorber are popups held by this screen that report back through its two event members.
 */
#include "hero/SoulEquipRootLayer.h"

#include <algorithm>

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/popups/SoulAbsorberRootLayer.h"
#include "Common/scenes/BuildingArgs.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hero/HeroScrollView.h"
#include "hero/HeroStrip.h"
#include "hero/HeroTextPanel.h"
#include "hero/SoulBagRootLayer.h"
#include "network/commands/ItemNetwork.h"

namespace {

// Slots 1 to 4 stand in the left column, 5 to 8 in the right; each badge sits at its slot's top-left.
constexpr std::array<eng::Vec2, 8> kSlotAt{
    {{193, 136}, {190, 218}, {190, 298}, {198, 380}, {469, 136}, {473, 218}, {473, 298}, {465, 380}}};
constexpr std::array<eng::Vec2, 8> kBadgeAt{
    {{168, 111}, {165, 193}, {165, 272}, {173, 352}, {444, 111}, {448, 193}, {448, 272}, {440, 352}}};
constexpr eng::Vec2 kHeroFeet{334, 345};
// The labels wrap short of the right tab's button, which stands over the view's right edge.
constexpr float kTextWidth = 178;
// The bonus text starts 2 below the content's top, the footnote under it.
constexpr TextStack kTextStack{.view = {220, 236}, .topGap = 2, .gapInHeight = false};
// The middle of the two outer buttons, (532 + 658) / 2 = 595. The equip button and the centred
// take-off button share it, which works because their states exclude each other.
constexpr eng::Vec2 kEquipAt{595, 378};
constexpr eng::Vec2 kAbsorbAt{532, 378};
constexpr eng::Vec2 kUnequipAt{658, 378};
// The buttons at 532 and 658 stand 126 apart: drawn at nine tenths they do not overlap.
constexpr float kButtonScale = 0.9f;
constexpr double kRingTurnSeconds = 1.5;
// The empty mark is an item frame; drawn at two thirds it fits the slot's ring.
constexpr float kEmptyMarkScale = 0.66f;
constexpr eng::Color3B kWhite{255, 255, 255};
constexpr eng::Color3B kOrange{250, 120, 0};
constexpr eng::Color3B kGreen{80, 180, 50};
constexpr eng::Color3B kYellow{240, 200, 0};
// One name for two uses: recognising the tutorial step that locks the slots and the strip, and
// marking the equip button as that step's target.
constexpr std::string_view kEquipEvent = "HERO_SOUL_EQUIP_BUTTON";

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

const xTemplateData& store() {
    return *ex_pTemplateData;
}

const TextDictionary& texts() {
    return *ex_pLanguageDic;
}

}  // namespace

// Gives null instead of a scene when loading fails; the layer is then freed with the local
// reference.
eng::RefPtr<eng::Scene> SoulEquipRootLayer::scene(const scenes::SoulEquip& args) {
    eng::RefPtr<SoulEquipRootLayer> layer = eng::makeRef<SoulEquipRootLayer>();
    return layer->initLoadData(args) ? sceneWith(layer) : nullptr;
}

// Both popups end in the same handler and their result is ignored: whatever was done in them is
// read back from the player state.
SoulEquipRootLayer::SoulEquipRootLayer()
    : HeroTabRootLayer(HeroTab::Soul),
      pickerEvents_([this](const PopupResult&) { popupClosed(); }),
      absorberEvents_([this](const PopupResult&) { popupClosed(); }) {}

SoulEquipRootLayer::~SoulEquipRootLayer() = default;

bool SoulEquipRootLayer::initLoadData(const scenes::SoulEquip& args) {
    // Comes first because the hero count and the selected index used below belong to the frame. A
    // failure leaves before anything is drawn.
    if (!initFrame(args.heroNo)) {
        return false;
    }
    // A slot out of range falls back to the first: -1 and 8 both give 0, while 5 stays 5. After
    // this chosen_ can be used as an index.
    chosen_ = args.slotType >= 0 && args.slotType < rules::kSoulSlots ? args.slotType : 0;
    // One record per hero, at the hero's own index, so that infos_ can be read with
    // selectedHeroIndex().
    for (int i = 0; i < heroCount(); ++i) {
        infos_.push_back(soulCharacterInfo(player(), store(), texts(), i));
    }
    // Needs infos_ complete, since it ends by showing the selected hero.
    buildScreen(args.flag);
    // The open popup comes first for the back key, after the open message and the help.
    addBackKeyCloser([this] {
        // Closes through the popup's own handler, so the back key takes the same route as its
        // close button. The key counts as used even when the popup is already closing and ignores
        // the call.
        if (picker_) {
            picker_->closeButtonTouched(kBackKeyTag);
            return true;
        }
        if (absorber_) {
            absorber_->closeButtonTouched(kBackKeyTag);
            return true;
        }
        return false;
    });
    finishFrame();
    if (strip() && strip()->view()) {
        strip()->view()->resetScrolling();
    }
    return true;
}

// With no current tutorial row this is false, so slots and strip are then free.
bool SoulEquipRootLayer::tutorialStepIsEquip() {
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    return step != nullptr && step->eventcode == kEquipEvent;
}

// Makes the fixed parts once and leaves the parts that depend on the hero to showHero. That call
// has to stay last, as it writes into the name, job, title and panel labels and switches the
// buttons made before it.
void SoulEquipRootLayer::buildScreen(bool slideIn) {
    addSprite("Common/common_background_3.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addSprite("Hero/soul_back.png", {.at = {149, 56}, .anchor = ui::kTopLeft});
    addSprite("Hero/inventory_shadow.png", {.at = {196, 300}, .anchor = ui::kTopLeft});
    addHeroFigures(kHeroFeet, 1);
    buildFrame(true);
    const TopWindow top = addTopWindow(55, slideIn);
    name_ = top.name;
    job_ = top.job;

    addSprite("Common/common_center_button.png", {.at = {344, 0}, .anchor = ui::kTopLeft, .z = 2});
    buttons_.add("Hero/soul_soulplace_button.png", {.at = {304, 355}, .anchor = ui::kTopLeft, .z = 3, .tag = kShopTag},
                 [this](int tag) { soulShopButtonTouched(tag); });
    // Only the backing that is the same for every hero; showSlots puts the changing pieces on top
    // of it.
    for (size_t k = 0; k < slots_.size(); ++k) {
        addSprite("Building/soul_shop_soul_back.png", {.at = kSlotAt[k], .z = 1});
    }
    buildButtons();
    buildPanel();
    showHero(selectedHeroIndex());
}

// Creates all the action buttons up front; setRightBottomButtonType later shows those that suit
// the chosen slot. Each row of the table ties a tag, a place and a label to a handler.
void SoulEquipRootLayer::buildButtons() {
    struct Row {
        int tag;
        eng::Vec2 at;
        const char* label;
        void (SoulEquipRootLayer::*handler)(int);
    };
    const Row rows[] = {{kEquipTag, kEquipAt, "common_130", &SoulEquipRootLayer::equipButtonTouched},
                        {kAbsorbTag, kAbsorbAt, "soulequipscene_000", &SoulEquipRootLayer::absorberButtonTouched},
                        {kUnequipTag, kUnequipAt, "common_183", &SoulEquipRootLayer::unEquipButtonTouched},
                        {kUnequipCentreTag, kEquipAt, "common_183", &SoulEquipRootLayer::unEquipCenterButtonTouched}};
    for (const Row& row : rows) {
        // The handler is copied into the callback, because the table is local and gone by the time
        // a button is touched.
        ButtonSet::Button* button = buttons_.add(
            "Common/common_button.png",
            {.at = row.at, .anchor = ui::kTopLeft, .z = 3, .tag = row.tag, .scale = kButtonScale, .sound = ""},
            [this, handler = row.handler](int tag) { (this->*handler)(tag); });
        if (button == nullptr) {
            continue;
        }
        // The label is a child of the button, so that it shows and hides with it.
        eng::Sprite* sprite = button->sprite();
        const eng::Size size = sprite->contentSize();
        ui::addLabel(*sprite, text(row.label), {.at = {size.width / 2, size.height / 2}, .size = 16, .local = true});
        // This text takes the place of the centred button, so its position is read from that
        // button. It is added to the layer and not to the button, as it must show while the button
        // is hidden.
        if (row.tag == kUnequipCentreTag) {
            none_ =
                addLabel(text("common_135"), {.at = getDesignPoint(getSpriteCenterPos(sprite)), .size = 16, .z = 4});
        }
    }
}

void SoulEquipRootLayer::buildPanel() {
    const HeroTextPanel panel = addTextPanel(kTextStack.view, kTextWidth, panel_);
    title_ = panel.title;
    textBox_ = panel.view;
}

// The record behind the current choice. The button handlers test its state before acting, so it
// has to match what is on screen; rebuild sees to that after a change.
const SoulSlotInfo& SoulEquipRootLayer::chosenSlotInfo() const {
    return infos_[static_cast<size_t>(selectedHeroIndex())].slots[static_cast<size_t>(chosen_)];
}

// Puts the hero at this index on screen. The slots, buttons and panel go by selectedHeroIndex()
// and chosen_, so both must be up to date before the call.
void SoulEquipRootLayer::showHero(int index) {
    const SoulCharacterInfo& info = infos_[static_cast<size_t>(index)];
    name_->setString(info.name);
    job_->setString(info.job);
    showSlots();
    setRightBottomButtonType(chosenSlotInfo().state);
    setRightScrollLayerReset(chosen_);
}

// Clears and redraws every slot, since two heroes can differ in each piece: a soul, a lock or
// neither. It serves the first drawing too, when there is nothing to clear.
void SoulEquipRootLayer::showSlots() {
    const SoulCharacterInfo& info = infos_[static_cast<size_t>(selectedHeroIndex())];
    for (int k = 0; k < rules::kSoulSlots; ++k) {
        const auto p = static_cast<size_t>(k);
        SlotNodes& nodes = slots_[p];
        const SoulSlotInfo& slot = info.slots[p];
        // The pointers are reset because a piece may not come back: moving from a hero with a soul
        // in this slot to one without leaves ring and badge null.
        for (eng::Sprite** piece : {&nodes.background, &nodes.ring, &nodes.frame, &nodes.badge, &nodes.lock}) {
            if (*piece) {
                (*piece)->removeFromParent();
                *piece = nullptr;
            }
        }
        if (nodes.level) {
            nodes.level->removeFromParent();
            nodes.level = nullptr;
        }
        // Taken out before the new one is added, so that the slot's tag stands for a single
        // button. The picture differs by soul, so the old button cannot stay.
        buttons_.remove(kSlotTagBase + k);
        if (slot.hasSoul) {
            nodes.background = addSprite(slot.background, {.at = kSlotAt[p], .z = 2});
        }
        // The soul's picture (or the empty mark) is the slot's button.
        buttons_.add(slot.picture,
                     {.at = kSlotAt[p],
                      .z = 3,
                      .tag = kSlotTagBase + k,
                      .scale = slot.hasSoul ? 1.0f : kEmptyMarkScale,
                      .looks = 1,
                      .sound = ""},
                     [this](int tag) { inventorySoulTouched(tag); });
        // Not tied to the lock: a locked slot that holds a soul gets these pieces as well, with
        // the lock drawn above the ring and badge.
        if (slot.hasSoul) {
            nodes.ring = addSprite(slot.ring, {.at = kSlotAt[p], .z = 4});
            if (nodes.ring) {
                nodes.ring->runAction(eng::RepeatForever::create(eng::RotateBy::create(kRingTurnSeconds, -360)));
            }
            nodes.badge = addSprite("Hero/inventory_hero_dipose.png", {.at = kBadgeAt[p], .z = 5});
            nodes.level = addLabel(slot.levelText, {.at = kBadgeAt[p], .size = 13, .z = 6});
        }
        nodes.frame = addSprite("Common/common_top_menu_select.png", {.at = kSlotAt[p], .z = 5});
        // Every slot gets a frame but only the chosen one shows; inventorySoulTouched then moves
        // the choice by visibility alone, without redrawing.
        nodes::show(nodes.frame, k == chosen_);
        if (slot.locked) {
            nodes.lock = addSprite("Hero/soul_lock.png", {.at = kSlotAt[p], .z = 6});
        }
    }
}

// Sets each node for every state, so nothing stays behind from the slot before. WornSpare shows
// two buttons, Locked shows nothing, and each other state shows one item.
void SoulEquipRootLayer::setRightBottomButtonType(SoulSlotState state) {
    nodes::show(buttons_.find(kEquipTag), state == SoulSlotState::CanEquip);
    nodes::show(buttons_.find(kAbsorbTag), state == SoulSlotState::WornSpare);
    nodes::show(buttons_.find(kUnequipTag), state == SoulSlotState::WornSpare);
    nodes::show(buttons_.find(kUnequipCentreTag), state == SoulSlotState::WornNoSpare);
    nodes::show(none_, state == SoulSlotState::NoneFits);
}

// Fills the panel for one slot of the selected hero. The texts are set before stackTexts runs,
// because the layout depends on how tall they turn out.
void SoulEquipRootLayer::setRightScrollLayerReset(int slot) {
    const SoulSlotInfo& info = infos_[static_cast<size_t>(selectedHeroIndex())].slots[static_cast<size_t>(slot)];
    title_->setString(info.title);
    panel_[0]->setString(info.levelLine);
    panel_[1]->setString(info.bonus);
    panel_[2]->setString(info.footnote);
    const bool worn = info.state == SoulSlotState::WornSpare || info.state == SoulSlotState::WornNoSpare;
    panel_[1]->setColor(worn ? kGreen : kWhite);
    // A locked slot has an empty footnote, so its colour does not matter and is left alone.
    if (info.state != SoulSlotState::Locked) {
        panel_[2]->setColor(worn ? kYellow : kOrange);
    }
    // The content is the view's height, or as tall as the bonus text and the footnote when they need more; the
    // level line stands at its very top.
    const float content = stackTexts(*textBox_, kTextStack, std::span(panel_).subspan(1));
    // Heights count upwards from the content's bottom, so the content height is its top edge. With
    // short texts that is the view's 236; longer texts raise it, and the level line has to be
    // moved along.
    panel_[0]->setPosition({0, content});
}

// ---------------------------------------------------------------- the slots and their buttons

void SoulEquipRootLayer::inventorySoulTouched(int tag) {
    // While the tutorial waits for the equip button the slots do not respond, so the chosen slot
    // cannot change before that touch.
    if (!isSceneMoveEnable() || tutorialStepIsEquip()) {
        return;
    }
    setPlayEffect("item_click");
    const int slot = tag - kSlotTagBase;
    if (slot < 0 || slot >= rules::kSoulSlots) {
        return;
    }
    // The chosen slot is the one whose frame shows; after a change of hero none does.
    const eng::Sprite* frame = slots_[static_cast<size_t>(slot)].frame;
    // Both tests are needed: after a change of hero chosen_ is 0 with its frame hidden, and a
    // touch on slot 0 must still go through to show the frame.
    if (slot == chosen_ && frame && frame->isVisible()) {
        return;
    }
    for (SlotNodes& nodes : slots_) {
        nodes::show(nodes.frame, false);
    }
    // Set before the refreshes, because chosenSlotInfo() reads it.
    chosen_ = slot;
    nodes::show(slots_[static_cast<size_t>(chosen_)].frame, true);
    setRightBottomButtonType(chosenSlotInfo().state);
    setRightScrollLayerReset(chosen_);
}

void SoulEquipRootLayer::equipButtonTouched(int) {
    // The button shows only in this state; the test keeps the rule for a call that does not come
    // from a visible button.
    if (!isSceneMoveEnable() || chosenSlotInfo().state != SoulSlotState::CanEquip) {
        return;
    }
    setPlayEffect("item_equip");
    tutorialEvent(kEquipEvent);
    if (strip()) {
        strip()->setTouchDispatch(false);
    }
    visibleBagPopUp(chosen_);
}

// Opens the picker for one slot of the selected hero. Without a hero, or when the picker refuses
// the slot, no popup appears.
void SoulEquipRootLayer::visibleBagPopUp(int slot) {
    const xOwnHero* hero = selectedHero();
    if (hero == nullptr) {
        return;
    }
    if (tutorial()) {
        tutorial()->setRotationVisible(false);
    }
    // The picker holds a plain pointer to pickerEvents_, a member of this screen, so the screen
    // must still exist when the picker reports its end.
    picker_ = SoulBagRootLayer::create(&pickerEvents_, hero->hn, slot);
    if (picker_) {
        addChild(picker_, kPopupZ);
        popupOpened();
    }
}

void SoulEquipRootLayer::absorberButtonTouched(int) {
    if (!isSceneMoveEnable() || chosenSlotInfo().state != SoulSlotState::WornSpare) {
        return;
    }
    setPlayEffect("basic_button");
    if (const xOwnHero* hero = selectedHero()) {
        visibleAbsorberLayerPopup(*hero);
    }
}

void SoulEquipRootLayer::visibleAbsorberLayerPopup(const xOwnHero& hero) {
    // Passes the number of the owned soul in the chosen slot. The caller has checked for
    // WornSpare, a state given only to a slot with a soul in it.
    absorber_ = SoulAbsorberRootLayer::create(&absorberEvents_, hero.soul[static_cast<size_t>(chosen_)]);
    if (absorber_) {
        addChild(absorber_, kPopupZ);
        popupOpened();
    }
}

void SoulEquipRootLayer::popupOpened() {
    // The popup takes every touch; the strip, the panel and the right tab rest under it (isPopupOpen), and the
    // figures stand still.
    for (eng::Sprite* image : heroFigures()) {
        if (image) {
            // Stopping an action can leave a figure at a size in the middle of its movement, so
            // the normal scale is put back.
            image->stopAllActions();
            image->setScale(ui::nodeScale());
        }
    }
}

void SoulEquipRootLayer::popupClosed() {
    // The popup has changed the player state; the rebuilt tab shows it.
    rebuild();
}

// This and the centred button lead to the same takeOff; they differ only in the state in which
// each one is shown and accepted.
void SoulEquipRootLayer::unEquipButtonTouched(int) {
    if (isSceneMoveEnable() && chosenSlotInfo().state == SoulSlotState::WornSpare) {
        takeOff();
    }
}

void SoulEquipRootLayer::unEquipCenterButtonTouched(int) {
    if (isSceneMoveEnable() && chosenSlotInfo().state == SoulSlotState::WornNoSpare) {
        takeOff();
    }
}

// Refuses to take a soul off when the unworn list has already reached the number the picker can
// show, and tells the player so. With room for 8, a soul may come off at 7 unworn but not at 8.
// True means refused.
bool SoulEquipRootLayer::unEquipButtonTouchedVisibleNoUnEquipPopup() {
    if (player().slotDisks.size() < static_cast<size_t>(rules::kSoulDiskShown)) {
        return false;
    }
    messages().show({.text = text("soulequipscene_009"), .button = text("common_000")});
    return true;
}

void SoulEquipRootLayer::takeOff() {
    setPlayEffect("basic_button");
    if (unEquipButtonTouchedVisibleNoUnEquipPopup()) {
        return;
    }
    xOwnHero* hero = selectedHero();
    if (hero == nullptr) {
        return;
    }
    // Changes a copy and hands the whole set over, leaving the hero's old set in place until
    // changeWornSouls runs. 0 empties the chosen slot; the others keep their souls.
    rules::WornSouls souls = hero->soul;
    souls[static_cast<size_t>(chosen_)] = 0;
    rules::changeWornSouls(player(), *hero, souls);
    // Must follow the change: the new scene works out its records from the player state and would
    // otherwise show the soul as still worn.
    rebuild();
    requestSoulEquip(*hero);
}

void SoulEquipRootLayer::requestSoulEquip(const xOwnHero& hero) {
    // Already applied: the answer can only report a refusal, which restarts the game.
    postOptimistic(kRequestTag, ItemNetwork{}.getRequesSoulEquip(hero.hn, hero.soul));
}

// Opens this tab again with the same hero and slot, so the player stays where they were. Without a
// selected hero, -1 is passed on.
void SoulEquipRootLayer::rebuild() {
    const xOwnHero* hero = selectedHero();
    openScene(
        scenes::SoulEquip{
            .originScene = sceneNumber(Scene::SoulEquip), .heroNo = hero ? hero->hn : -1, .slotType = chosen_},
        0);
}

void SoulEquipRootLayer::soulShopButtonTouched(int) {
    if (!isSceneMoveEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    // Recorded before the shop opens, while the selected hero is still known to this screen.
    pushReturnRecord();
    openScene(scenes::SoulShop{.fromScene = sceneNumber(Scene::SoulEquip), .flag = false}, 0.5f);
}

// ---------------------------------------------------------------- the frame's questions

void SoulEquipRootLayer::heroChanged(int oldIndex) {
    showHeroFigure(oldIndex);
    // Reset before showHero, which takes the button state and the panel texts from chosen_. The
    // new hero thus starts with the first slot's details.
    chosen_ = 0;
    showHero(selectedHeroIndex());
    // Every selection frame is hidden after a change of hero.
    nodes::show(slots_[0].frame, false);
}

// The same test that freezes the slots, so during the equip step neither the hero nor the slot can
// be changed.
bool SoulEquipRootLayer::stripLockedByTutorial() const {
    return tutorialStepIsEquip();
}

void SoulEquipRootLayer::addTutorialAnchors(XBaseTutorialUI& tutorial) {
    tutorial.addTutorialObject("CLOSE_BUTTON", eng::Vec2{759, 27});
    // Looked up by tag, so the buttons must exist by the time this is called; without the equip
    // button the event gets no target.
    if (ButtonSet::Button* button = buttons_.find(kEquipTag); button && button->sprite()) {
        tutorial.addTutorialObject(kEquipEvent, *button->sprite());
    }
}

// Stores the hero but not the slot, unlike rebuild, which carries chosen_ over.
void SoulEquipRootLayer::pushReturnRecord() {
    const xOwnHero* hero = selectedHero();
    pushReturn(scenes::SoulEquip{.originScene = sceneNumber(Scene::SoulEquip), .heroNo = hero ? hero->hn : -1});
}

void SoulEquipRootLayer::rebuildScreen() {
    rebuild();
}
