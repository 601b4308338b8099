/*
 * Builds the equipment screen from a snapshot: initScreen turns the owned heroes into entries of
 * infos_, and the drawing code takes slot states and texts from those entries. The fixed parts are
 * built once, empty or hidden, and buildHeroPart then fills them and ends in showSlot and
 * refreshPanel. A hero change rebuilds just the hero part. Wearing or taking off an item changes
 * the shared user data first, then sends a request and opens the scene again, because infos_ is
 * not updated in place. Crafting and plating share one popup pointer, and endClosePop decides
 * whether the other popup or a fresh scene follows.
 */
#include "hero/InventoryRootLayer.h"

#include <algorithm>

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/HeavenArgs.h"
#include "Common/scenes/PetArgs.h"
#include "Common/widgets/StandingPictures.h"
#include "data/rules/Bag.h"
#include "data/rules/EquipmentSlots.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/PetTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "hero/EquipMakeRootLayer.h"
#include "hero/HeroScrollView.h"
#include "hero/HeroStrip.h"
#include "hero/HeroTextPanel.h"
#include "hero/PlatingRootLayer.h"
#include "network/commands/ItemNetwork.h"
#include "support/TextFormat.h"

namespace {

using rules::SlotState;

constexpr eng::Color3B kAdvice{250, 120, 0};
constexpr eng::Color3B kItemValues{80, 180, 50};
constexpr eng::Color3B kPlated{240, 200, 0};
// Handed to the glow animation when it is created and compared in OnAnimSectionEnd, so both uses
// must keep the same value.
constexpr int kPetGlowId = 100;
constexpr float kSlotIconSize = 60;  // design units inside a slot frame

// Per display index: the slot's frame, icon, selection marker, craft mark, equip mark and strengthen box.
struct SlotPlaces {
    // Frame, icon, marker and equip are top-left corners. Craft and box are passed without an
    // anchor, so they use the placement's default one; a point cannot be moved from one kind to
    // the other without shifting the picture.
    eng::Vec2 frame, icon, marker, craft, equip, box;
};
// The index is the display index that info.slots, markers_, selectedSlot_ and the button tags
// (kSlotTagBase + index) also use, so the order here must match theirs. It runs down the left
// column (0 to 2, x 162), then down the right one (3 to 5, x 421).
constexpr std::array<SlotPlaces, 6> kSlots{{
    {{162, 106}, {172, 117}, {167, 112}, {212, 152}, {162, 102}, {157, 101}},
    {{162, 185}, {172, 196}, {167, 191}, {212, 233}, {162, 183}, {157, 180}},
    {{162, 264}, {173, 275}, {167, 270}, {212, 314}, {162, 264}, {158, 260}},
    {{421, 106}, {432, 117}, {426, 112}, {474, 152}, {421, 102}, {416, 101}},
    {{421, 185}, {432, 196}, {426, 191}, {474, 233}, {421, 183}, {416, 180}},
    {{421, 264}, {432, 274}, {426, 270}, {474, 314}, {421, 264}, {416, 259}},
}};

constexpr eng::Vec2 kPanelTitleAt{660, 112};
constexpr eng::Vec2 kPanelAt{571, 144};
constexpr eng::Size kPanelSize{220, 236};
// The panel's lines stop short of the right tab's open button, which stands over the panel's right edge.
constexpr float kPanelTextWidth = 176;
constexpr eng::Vec2 kCentreButtonAt{595, 378};
constexpr eng::Vec2 kCraftButtonAt{532, 378};
constexpr eng::Vec2 kTakeOffButtonAt{658, 378};
constexpr float kTopWindowHeight = 100;
constexpr float kBottomWindowHeight = 128;

// A node that holds a part of the screen at the window's origin, so that it moves as one.
eng::Node* addGroup(eng::Node& parent, int z) {
    // The local reference ends with this function. The returned raw pointer stays good because the
    // parent holds the node, so it is valid only as long as the group stays attached.
    eng::RefPtr<eng::Node> group = eng::Node::create();
    parent.addChild(group, z);
    return group.get();
}

// The label in the middle of a button.
eng::Label* labelOn(eng::Node& parent, const ButtonSet::Button* button, std::string_view text, float size = 16) {
    if (!button) {
        return nullptr;
    }
    // The middle comes from the sprite's bounding box, which is in the coordinates of the sprite's
    // own parent, so the label has to go into the node that holds the button. One z above the
    // button keeps the text in front of it.
    eng::Label* label = ui::addLabel(
        parent, text,
        {.at = getDesignPoint({button->sprite()->boundingBox().midX(), button->sprite()->boundingBox().midY()}),
         .size = size,
         .z = button->sprite()->localZOrder() + 1});
    return label;
}

// The slot's frame: the frames of the six slots are the tiles of one sheet, three across and two down.
void addSlotFrame(eng::Node& parent, size_t slot, eng::Vec2 at) {
    constexpr const char* kSheet = "Hero/inventory_inventory.png";
    const eng::RefPtr<eng::Sprite> sheet = eng::Sprite::create(kSheet);
    if (!sheet) {
        return;
    }
    const eng::Size size = sheet->contentSize();
    const eng::Size tile{size.width / 3, size.height / 2};
    // The sheet is read row by row, while the screen places the slots column by column. With a
    // sheet of 240 x 160 the tile is 80 x 80, and slot 4 gives 4 % 3 = 1 and 4 / 3 = 1, so its cut
    // starts at (80, 80).
    const eng::Rect cut{tile.width * static_cast<float>(slot % 3), tile.height * static_cast<float>(slot / 3),
                        tile.width, tile.height};
    ui::addSprite(parent, kSheet, cut, {.at = at, .anchor = ui::kTopLeft});
}

}  // namespace

eng::RefPtr<eng::Scene> InventoryRootLayer::scene(const scenes::Inventory& args) {
    eng::RefPtr<InventoryRootLayer> layer = eng::makeRef<InventoryRootLayer>();
    return layer->initScreen(args) ? sceneWith(layer) : nullptr;
}

// The build order matters. buildHeroPart writes into labels made by buildTopAndBottom and ends in
// refreshPanel, which uses the panel and the bottom buttons, so these come first. The popups come
// last, since opening one touches the strip, the panel and the hero picture.
bool InventoryRootLayer::initScreen(const scenes::Inventory& args) {
    if (!initFrame(args.heroNo)) {
        return false;
    }
    const int shown = rules::displayIndexOfSlot(args.slotType);
    // A slot type without a display index gives a negative number. It falls back to the weapon
    // here, because selectedSlot_ is later used as an array index without a check.
    selectedSlot_ = shown >= 0 ? shown : rules::displayIndexOfSlot(rules::kSlotWeapon);
    const std::vector<xOwnHero>& heroes = ex_pUserGameInfo->ownHeroes;
    for (size_t i = 0; i < heroes.size(); ++i) {
        // infos_ keeps the order of ownHeroes, since selectedHeroIndex() is used directly as an
        // index into it. The flag marks the first hero of the list.
        infos_.push_back(InventoryCharacterInfo::build(heroes[i], i == 0));
    }

    addSprite("Common/common_background_3.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addSprite("Hero/inventory_back.png", {.at = {149, 56}, .anchor = ui::kTopLeft});
    buildFrame(true);
    buildTopAndBottom();
    buildPanel();
    buildBottomButtons();
    buildHeroPart();
    finishFrame();
    applyTutorialStep();
    enterFrames(topFrame_, kTopWindowHeight, bottomFrame_, kBottomWindowHeight, args.slideIn, args.delayEntry);
    // With no recipe popup open the closer returns false, which leaves the back key unhandled
    // here. With one open, the key acts as a touch on the popup's close button under its own tag,
    // and true reports it as used.
    addBackKeyCloser([this] {
        if (!recipePopup_) {
            return false;
        }
        // A second reference keeps the popup alive through its own close call: endClosePop clears
        // recipePopup_ and detaches the node, which could otherwise free the object while its
        // method is still running.
        eng::RefPtr<RecipePopupLayer> popup = recipePopup_;
        popup->closeButtonTouched(RecipePopupLayer::kBackKeyTag);
        return true;
    });
    // Back from a material search: the popup the search left opens again.
    if (args.openMake) {
        openMakeFor(selectedSlotType());
    } else if (args.openPlating) {
        openPlatingFor(selectedSlotType());
    }
    return true;
}

// The texts start empty and the bar at 0; buildHeroPart fills them for the current hero. They hang
// on the two frames and not on the hero part, so they outlive a hero change and are just
// overwritten.
void InventoryRootLayer::buildTopAndBottom() {
    topFrame_ = addGroup(*this, 2);
    ui::addSprite(*topFrame_, "Common/common_top_window.png", {.at = {8, 0}, .anchor = ui::kTopLeft});
    ui::addSprite(*topFrame_, "Common/common_center_button.png", {.at = {344, 0}, .anchor = ui::kTopLeft});
    nameLabel_ = ui::addLabel(*topFrame_, "",
                              {.at = {21, 58}, .size = 16, .anchor = ui::kLeft, .align = eng::TextAlignment::Left});
    jobLabel_ = ui::addLabel(*topFrame_, "",
                             {.at = {21, 79}, .size = 13, .anchor = ui::kLeft, .align = eng::TextAlignment::Left});

    bottomFrame_ = addGroup(*this, 2);
    ui::addSprite(*bottomFrame_, "Hero/inventory_bottom_window.png", {.at = {176, 352}, .anchor = ui::kTopLeft});
    const std::array<eng::Vec2, 4> stats{{{288, 411}, {414, 411}, {288, 442}, {414, 442}}};
    for (size_t i = 0; i < stats.size(); ++i) {
        statLabels_[i] = ui::addLabel(*bottomFrame_, "", {.at = stats[i], .size = 15, .box = {84, 22}, .z = 1});
    }
    ui::addSprite(*bottomFrame_, "Hero/inventory_exp.png", {.at = {182, 373}, .anchor = ui::kLeft, .z = 1});
    if (eng::RefPtr<eng::Sprite> fill = eng::Sprite::create("Hero/inventory_exp_bar.png")) {
        eng::RefPtr<eng::ProgressTimer> bar = eng::ProgressTimer::create(fill);
        // The midpoint on the left edge with a change rate in x alone makes the bar grow from left
        // to right at full height: 25 percent shows the left quarter of the picture.
        bar->setMidpoint({0, 0.5f});
        bar->setBarChangeRate({1, 0});
        bar->setPercentage(0);
        ui::place(*bottomFrame_, bar, {.at = {218, 366}, .anchor = ui::kTopLeft, .z = 1});
        experienceBar_ = bar.get();
    }
    experienceLabel_ = ui::addLabel(*bottomFrame_, "", {.at = {333, 373}, .size = 12, .z = 2});
    // These two buttons are children of the bottom frame, so they move together with its window.
    // They also survive a hero change, which is why buildHeroPart sets the teaching button's
    // visibility again each time.
    buttons_.add("Hero/inventory_hero_transmission.png",
                 {.at = {447, 391}, .anchor = ui::kTopLeft, .z = 1, .tag = kTeachTag, .parent = bottomFrame_},
                 [this](int tag) { heroTransmissionButtonTouched(tag); });
    buttons_.add("Hero/inventory_detail_info.png",
                 {.at = {447, 351}, .anchor = ui::kTopLeft, .z = 1, .tag = kDetailTag, .parent = bottomFrame_},
                 [this](int tag) { heroDetailButtonTouched(tag); });
}

void InventoryRootLayer::buildPanel() {
    panelTitle_ = addLabel("", {.at = kPanelTitleAt, .size = 17, .box = {220, 24}, .z = 1});
    panel_ =
        eng::makeRef<HeroScrollView>(eng::Size{ui::textLength(kPanelSize.width), ui::textLength(kPanelSize.height)},
                                     [this] { return isSceneMoveEnable(); });
    panel_->setAnchorPoint({0, 1});
    // A layer may ignore its anchor when it is positioned. Turning that off makes the anchor (0,
    // 1) count, so kPanelAt is the panel's top-left corner.
    panel_->setIgnoreAnchorPointForPosition(false);
    panel_->setPosition(getWindowPoint(kPanelAt));
    panel_->setLockHorizontal(true);
    panel_->setPickerScroll(false);
    panel_->setScrollIndicatorEnable(false);
    addChild(panel_, 1);
    eng::Node& content = *panel_->contentLayer();
    // The box has a fixed width and height 0, so a text wraps at the width and grows downwards as
    // far as it needs. refreshPanel then stacks the two texts by their real size.
    const ui::TextStyle style{.size = ui::textLength(16),
                              .anchor = ui::kTopLeft,
                              .box = {ui::textLength(kPanelTextWidth), 0},
                              .align = eng::TextAlignment::Left,
                              .valign = eng::VerticalTextAlignment::Top,
                              .local = true};
    panelDetail_ = ui::addLabel(content, "", style);
    panelStatus_ = ui::addLabel(content, "", style);
}

// All of these buttons start hidden, and refreshPanel shows the ones that fit the slot's state.
// Four of them share kCentreButtonAt, which works because each belongs to a different state and no
// two are shown together.
void InventoryRootLayer::buildBottomButtons() {
    const auto add = [this](int tag, eng::Vec2 at, void (InventoryRootLayer::*handler)(int)) {
        // The empty sound turns off the button's own click; each handler bound here plays its own
        // effect instead.
        ButtonSet::Button* button = buttons_.add("Common/common_button.png",
                                                 {.at = at, .anchor = ui::kTopLeft, .z = 2, .tag = tag, .sound = ""},
                                                 [this, handler](int t) { (this->*handler)(t); });
        if (button) {
            button->setVisible(false);
        }
        return button;
    };
    const auto labelled = [this](ButtonSet::Button* button, std::string_view text) {
        if (eng::Label* label = labelOn(*this, button, text)) {
            label->setVisible(false);
            // refreshPanel finds the label again by this number: the equip button has tag 22, its
            // label 1022. The search covers direct children of this layer, so the label must be
            // added to the layer itself, and the offset must be the same in both places.
            label->setTag(button->tag() + 1000);
            return label;
        }
        return static_cast<eng::Label*>(nullptr);
    };
    labelled(add(kEquipTag, kCentreButtonAt, &InventoryRootLayer::equipButtonTouched), text("common_130"));
    // The text stays empty here because it depends on the selected slot and the hero's job;
    // refreshPanel sets it.
    shopLabel_ = labelled(add(kShopTag, kCentreButtonAt, &InventoryRootLayer::shopButtonTouched), "");
    labelled(add(kBlackShopTag, kCentreButtonAt, &InventoryRootLayer::blackShopButtonTouched),
             text("inventoryscene_009"));
    labelled(add(kCentreTakeOffTag, kCentreButtonAt, &InventoryRootLayer::unEquipButtonTouched), text("common_183"));
    ButtonSet::Button* craft = add(kCraftTag, kCraftButtonAt, &InventoryRootLayer::makeButtonTouched);
    if (eng::Label* label = labelled(craft, text("common_139"))) {
        // The text moves 10 units to the right to leave room for the craft icon, which stands on
        // the left part of the same button.
        label->setPosition(label->position().x + ui::windowLength(10), label->position().y);
    }
    craftIcon_ = addSprite("Hero/hero_upgrade_icon.png", {.at = {526 + 20, 392 + 16}, .z = 3});
    if (craftIcon_) {
        craftIcon_->setVisible(false);
    }
    labelled(add(kTakeOffTag, kTakeOffButtonAt, &InventoryRootLayer::unEquipButtonTouched), text("common_183"));
    ringLabel_ = addLabel(text("inventoryscene_010"), {.at = {660, 408}, .size = 16, .box = {200, 50}, .z = 2});
    ringLabel_->setVisible(false);
}

// Nodes that belong to one hero go under heroPart_, so heroChanged can drop them together. With no
// hero the method stops after adding the empty group: the labels stay blank and the bottom buttons
// stay hidden.
void InventoryRootLayer::buildHeroPart() {
    heroPart_ = addGroup(*this, 1);
    xOwnHero* hero = selectedHero();
    if (!hero) {
        return;
    }
    const InventoryCharacterInfo& info = infos_[static_cast<size_t>(selectedHeroIndex())];
    eng::Node& part = *heroPart_;

    // The hero, its shadow and its divine beast.
    ui::addSprite(part, "Hero/inventory_shadow.png", {.at = {196, 300}, .anchor = ui::kTopLeft});
    if (const HeroTemplate* row = ex_pTemplateData->getHeroTemplate(hero->hn)) {
        heroPicture_ = addStandingHero(part, row->imgpath3, {334, 345}, 1);
    }
    // A beast number of 0 means there is nothing to draw. Otherwise the number picks the picture:
    // 3 gives Character/da_3.png.
    if (hero->db != 0) {
        if (ButtonSet::Button* beast =
                buttons_.add(support::formatText("Character/da_%d.png", hero->db),
                             {.at = {213, 211}, .z = 2, .tag = kDivineTag, .scale = 0.7f, .looks = 1, .parent = &part},
                             [this](int tag) { divineTouched(tag); })) {
            divineAnimalMoveAnimation(*beast->sprite(), 0.3f);
        }
    }

    // The six slots.
    for (size_t k = 0; k < kSlots.size(); ++k) {
        const SlotPlaces& at = kSlots[k];
        const InventorySlotInfo& slot = info.slots[k];
        addSlotFrame(part, k, at.frame);
        const int tag = kSlotTagBase + static_cast<int>(k);
        // The probe is loaded just to learn the icon's width, so icons of different sizes fill the
        // same square: a width of 120 gives scale 60 / 120 = 0.5. The lower bound of 1 prevents a
        // division by zero. If the icon cannot be loaded, the slot gets no button and cannot be
        // chosen by touch.
        if (eng::RefPtr<eng::Sprite> probe = eng::Sprite::create(slot.iconPath)) {
            const float scale = kSlotIconSize / std::max(1.0f, probe->contentSize().width);
            buttons_.add(slot.iconPath,
                         {.at = at.icon,
                          .anchor = ui::kTopLeft,
                          .z = 2,
                          .tag = tag,
                          .scale = scale,
                          .looks = 1,
                          .sound = "",
                          .parent = &part},
                         [this](int t) { inventoryInventoryTouched(t); });
        }
        if (eng::Sprite* marker =
                ui::addSprite(part, "Hero/hero_icon_select.png", {.at = at.marker, .anchor = ui::kTopLeft, .z = 1})) {
            marker->setVisible(false);
            // The marker pulses between opacity 100 and 255 in a loop of one second. showSlot
            // merely switches visibility and does not start or stop this action.
            marker->runAction(eng::RepeatForever::create(
                eng::Sequence::create({eng::FadeTo::create(0.5, 100), eng::FadeTo::create(0.5, 255)})));
            markers_[k] = marker;
        }
        if (slot.view.craftMark) {
            ui::addSprite(part, "Hero/hero_upgrade_icon.png", {.at = at.craft, .z = 3});
        }
        if (slot.view.state == SlotState::Equip) {
            ui::addSprite(part, "Hero/hero_equip_icon.png", {.at = at.equip, .anchor = ui::kTopLeft, .z = 3});
        }
        // In these two states the slot holds a worn item, so its strengthen box is drawn. The
        // number is white below plating level 1 and yellow from 1 on.
        if (slot.view.state == SlotState::TakeOff || slot.view.state == SlotState::CraftOrTakeOff) {
            ui::addSprite(part, ex_pTemplateData->getStrItemStrengthLvBgUrl(slot.view.templateNo, slot.view.plating),
                          {.at = at.box, .z = 2});
            ui::addLabel(
                part, slot.strengthenText,
                {.at = at.box, .size = 13, .color = slot.view.plating < 1 ? eng::Color3B::kWhite : kPlated, .z = 3});
        }
    }

    // The pet of the main hero.
    const xUserGameInfo& player = *ex_pUserGameInfo;
    // Two conditions must hold: the player has reached the level from the settings, and the hero's
    // number is at most 19. A hero numbered 20 or higher shows neither pet nor egg.
    if (player.ui.mhlv >= ex_pTemplateData->setting().petopenlevel && hero->hn <= 19) {
        buildPetArea();
    }

    // The texts of the hero.
    nameLabel_->setString(info.name);
    jobLabel_->setString(info.jobText);
    statLabels_[0]->setString(info.jobText);
    statLabels_[1]->setString(info.powerText);
    statLabels_[2]->setString(info.specialText);
    statLabels_[3]->setString(info.magicText);
    if (experienceBar_) {
        experienceBar_->setPercentage(info.experiencePercent);
    }
    experienceLabel_->setString(info.experienceText);
    if (ButtonSet::Button* teach = buttons_.find(kTeachTag)) {
        // The button needs all three: tc is 0, the hero's number is at least 21, and ofn has
        // reached the value that opens teaching. Heroes that can show the pet area (up to 19)
        // therefore do not get this button.
        teach->setVisible(hero->tc == 0 && hero->hn >= 21 &&
                          player.ui.ofn >= ex_pTemplateData->functionOpen().teach_hero);
    }
    // This comes last because showSlot switches the markers created above and refreshes the panel
    // for this hero's slot.
    showSlot(selectedSlot_);
}

// Draws either the player's pet or an egg when there is none. Both buttons use kPetTag and the
// same handler, so heroChanged can remove whichever exists without knowing which it was.
void InventoryRootLayer::buildPetArea() {
    eng::Node& part = *heroPart_;
    const xUserGameInfo& player = *ex_pUserGameInfo;
    const xOwnPet* pet = player.ui.opn > 0 ? player.getOwnPetAtOwnPetNo(player.ui.opn) : nullptr;
    ui::addSprite(part, "Building/pet_nest.png", {.at = {290, 290}, .anchor = ui::kTopLeft, .z = 4, .scale = 0.5f});
    const char* section = pet ? pet->getEffectPlaySectionName() : "";
    // With no pet, or a pet without a section name, the glow plays "shine_blue". This layer is the
    // listener, so OnAnimSectionEnd can keep it going.
    petGlow_ = ui::addAnimation(part, "UIAnimation/pet_shinecolor.sam", this, {.at = {328, 293}, .z = 5, .scale = 0.8f},
                                {.id = kPetGlowId, .section = *section != '\0' ? section : "shine_blue"});
    if (!pet) {
        buttons_.add("Building/pet_egg_blue_button.png",
                     {.at = {305, 263}, .anchor = ui::kTopLeft, .z = 6, .tag = kPetTag, .parent = &part},
                     [this](int tag) { petButtonTouched(tag); });
        ui::addAtlasLabel(part, "/", "Building/pet_degree.png", 75, 75, '0', {.at = {328, 328}, .z = 7, .scale = 0.3f});
        return;
    }
    const PetInfoTemplate* row = ex_pTemplateData->find<PetInfoTemplate>(numbering::ownPetPetNo(pet->opn));
    const std::string image = row ? support::formatText("Pet/%s_large.png", row->imgpath) : std::string();
    if (ButtonSet::Button* button = buttons_.add(image,
                                                 {.at = {328, 323},
                                                  .anchor = ui::kBottom,
                                                  .z = 6,
                                                  .tag = kPetTag,
                                                  .scale = 0.6f,
                                                  .looks = 1,
                                                  .parent = &part},
                                                 [this](int tag) { petButtonTouched(tag); })) {
        breathe(*button->sprite());
    }
    // The number drawn is one less than the degree: degree 1 shows 0 and degree 3 shows 2. The
    // atlas has cells of 75 x 75 starting at the character 0.
    ui::addAtlasLabel(part, support::formatText("%d", numbering::ownPetDegree(pet->opn) - 1), "Building/pet_degree.png",
                      75, 75, '0', {.at = {328, 328}, .z = 7, .scale = 0.3f});
    if (pet->stlv > 0) {
        ui::addSprite(part, "Building/pet_plus.png", {.at = {338, 318}, .z = 7});
    }
}

void InventoryRootLayer::OnAnimSectionEnd(int id, const std::string& section) {
    if (id == kPetGlowId && petGlow_) {
        // Playing the section again as soon as it ends makes the glow loop. The check on petGlow_
        // covers an end reported after heroChanged has let the glow go.
        petGlow_->play(section);
    }
}

const InventorySlotInfo& InventoryRootLayer::selectedSlot() const {
    // Needs a non-empty infos_ and a display index from 0 to 5, as neither is checked here. The
    // reference points into infos_ and shows the state from when the screen was built, not later
    // changes to the hero.
    return infos_[static_cast<size_t>(selectedHeroIndex())].slots[static_cast<size_t>(selectedSlot_)];
}

int32_t InventoryRootLayer::selectedSlotType() const {
    // The way back from a display index to the slot type used by the rules, the popups and the
    // other scenes; displayIndexOfSlot goes in the other direction.
    return rules::kSlotDisplayOrder[static_cast<size_t>(selectedSlot_)];
}

void InventoryRootLayer::showSlot(int displayIndex) {
    selectedSlot_ = displayIndex;
    for (size_t k = 0; k < markers_.size(); ++k) {
        // A marker is null when its picture could not be loaded or when no hero part was filled
        // in, so each one is tested.
        if (markers_[k]) {
            markers_[k]->setVisible(static_cast<int>(k) == displayIndex);
        }
    }
    refreshPanel();
}

// Brings the right panel and the bottom buttons in line with the selected slot. Without heroes
// there is no entry to read, so it leaves everything as it was built.
void InventoryRootLayer::refreshPanel() {
    if (infos_.empty()) {
        return;
    }
    const InventorySlotInfo& slot = selectedSlot();
    panelTitle_->setString(slot.title);
    // Both texts must be set before stackTexts runs below, because the status is placed under the
    // detail and a longer detail pushes it down.
    panelDetail_->setString(slot.detail);
    panelStatus_->setString(slot.status);
    panelStatus_->setColor(slot.statusIsAdvice ? kAdvice : kItemValues);
    // The detail's top is 2 units below the content's top and the status follows it.
    stackTexts(*panel_, {.view = kPanelSize, .topGap = 2}, std::array{panelDetail_, panelStatus_});

    // The bottom buttons by the slot's state.
    const SlotState state = slot.view.state;
    // Switches a button and its separate label together; for tag 23 the label is 1023. Either may
    // be missing and is then skipped.
    const auto show = [this](int tag, bool shown) {
        if (ButtonSet::Button* button = buttons_.find(tag)) {
            button->setVisible(shown);
        }
        if (eng::Node* label = getChildByTag(tag + 1000)) {
            label->setVisible(shown);
        }
    };
    show(kEquipTag, state == SlotState::Equip);
    show(kShopTag, state == SlotState::Shop);
    show(kBlackShopTag, state == SlotState::BlackShop);
    show(kCentreTakeOffTag, state == SlotState::TakeOff);
    // This is the state with two buttons: craft at x 532 and take off at x 658, on either side of
    // the centre. In the plain TakeOff state the centre button does the same job through the same
    // handler.
    show(kCraftTag, state == SlotState::CraftOrTakeOff);
    show(kTakeOffTag, state == SlotState::CraftOrTakeOff);
    if (craftIcon_) {
        craftIcon_->setVisible(state == SlotState::CraftOrTakeOff);
    }
    // The ring text takes the place of the buttons: in this state each of the six calls above has
    // hidden its button.
    ringLabel_->setVisible(state == SlotState::RingLabel);
    if (shopLabel_) {
        shopLabel_->setString(
            text(shopLabelKey(selectedSlotType(), infos_[static_cast<size_t>(selectedHeroIndex())].job)));
    }
}

void InventoryRootLayer::heroChanged(int /*oldIndex*/) {
    // Every hero-dependent part is drawn again for the new hero, with the weapon slot marked.
    for (int k = 0; k < 6; ++k) {
        // buildHeroPart adds buttons under the same tags again (16 to 21 for the slots), so the
        // old entries have to leave the set first; otherwise a lookup by tag could meet an old
        // one.
        buttons_.remove(kSlotTagBase + k);
    }
    buttons_.remove(kDivineTag);
    buttons_.remove(kPetTag);
    if (petGlow_) {
        // The glow calls this layer at the end of a section. Cutting the listener before letting
        // go stops an old glow from restarting or disturbing the new one.
        petGlow_->setListener(nullptr);
        petGlow_ = nullptr;
    }
    heroPart_->removeFromParent();
    // The markers are raw pointers to children of the group just removed. Clearing them also keeps
    // a slot whose new marker fails to load at null instead of pointing at a dead node.
    markers_ = {};
    selectedSlot_ = rules::displayIndexOfSlot(rules::kSlotWeapon);
    buildHeroPart();
}

void InventoryRootLayer::applyTutorialStep() {
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    if (!step || infos_.empty()) {
        return;
    }
    if (step->eventcode == "HERO_INVENTORY_MAKE_BUTTON") {
        // True holds the strip still, the same value showRecipePopup uses, so the player stays on
        // this hero during the step.
        strip()->setTouchDispatch(true);
    } else if (step->eventcode == "HERO_ITEM_EQUIP") {
        const size_t weapon = static_cast<size_t>(rules::displayIndexOfSlot(rules::kSlotWeapon));
        if (infos_[static_cast<size_t>(selectedHeroIndex())].slots[weapon].view.state != SlotState::Equip) {
            // If the weapon slot does not offer the equip button, the player has nothing to press,
            // so the step is reported as done at once. The current row is read again below because
            // this event can move the tutorial on.
            tutorialEvent("HERO_ITEM_EQUIP");
        } else {
            strip()->setTouchDispatch(true);
        }
    }
    // The bag's choice after the equip button comes only when the bag opens as a picker. Back here, the item was
    // worn at once or there was none to wear: the choice is passed.
    if (const TutorialTemplate* next = XBaseTutorialUI::currentRow();
        next != nullptr && next->eventcode == "BAG_ITEM_EQUIP" && next->sceneno == sceneNumber(Scene::Bag)) {
        tutorialEvent("BAG_ITEM_EQUIP");
    }
}

void InventoryRootLayer::addTutorialAnchors(XBaseTutorialUI& tutorial) {
    const auto anchor = [&](const char* name, int tag) {
        if (const ButtonSet::Button* button = buttons_.find(tag)) {
            tutorial.addTutorialObject(name, *button->sprite());
        }
    };
    // The craft and equip buttons can be anchored even while hidden, since they are created up
    // front. A tag that is not found is passed over, so a missing button gives no anchor.
    anchor("HERO_INVENTORY_MAKE_BUTTON", kCraftTag);
    anchor("CLOSE_BUTTON", 2);
    anchor("HERO_ITEM_EQUIP", kEquipTag);
}

scenes::Inventory InventoryRootLayer::returnRecord() const {
    const xOwnHero* hero = selectedHero();
    // The record lets another scene come back to the same hero and slot, with the slide-in entry
    // switched on. With no hero selected the number is -1.
    return {.originScene = sceneNumber(Scene::Inventory),
            .heroNo = hero ? hero->hn : -1,
            .slotType = selectedSlotType(),
            .delayEntry = true,
            .slideIn = true};
}

void InventoryRootLayer::pushReturnRecord() {
    pushReturn(returnRecord());
}

void InventoryRootLayer::reopen(float fadeSeconds) {
    const xOwnHero* hero = selectedHero();
    // Opens this scene anew with the same hero and slot, which builds infos_ from the current user
    // data. Unlike returnRecord it does not ask for the slide-in or the delay.
    openScene(scenes::Inventory{.originScene = sceneNumber(Scene::Inventory),
                                .heroNo = hero ? hero->hn : -1,
                                .slotType = selectedSlotType()},
              fadeSeconds);
}

void InventoryRootLayer::inventoryInventoryTouched(int tag) {
    if (tutorialForbidsHeroChange()) {
        return;
    }
    setPlayEffect("item_click");
    // The slot buttons carry 16 to 21, so tag 19 gives index 3. The click sound comes before the
    // check and is heard even when the slot is already selected.
    const int index = tag - kSlotTagBase;
    if (index == selectedSlot_ || index < 0 || index >= 6) {
        return;
    }
    showSlot(index);
}

void InventoryRootLayer::equipButtonTouched(int /*tag*/) {
    xOwnHero* hero = selectedHero();
    if (!hero) {
        return;
    }
    setPlayEffect("item_equip");
    // The event goes first, because the next line asks whether the tutorial still forbids a hero
    // change, and the answer can differ once this step is done.
    tutorialEvent("HERO_ITEM_EQUIP");
    strip()->setTouchDispatch(tutorialForbidsHeroChange());
    const InventorySlotInfo& slot = selectedSlot();
    const int32_t slotType = selectedSlotType();
    // When fittingByLevel is 1 the candidate found for the slot is worn straight away. For any
    // other value the bag opens as a picker for this hero and slot, and nothing is changed here.
    if (slot.view.fittingByLevel == 1) {
        rules::wearEquipment(*ex_pUserGameInfo, hero->hn, slotType, slot.view.candidate);
        // Must follow wearEquipment: the request is read from the hero's own fields, so sending it
        // earlier would report the old equipment.
        requestApiEquipAndUnEquip(*hero);
        reopen(0);
        return;
    }
    const int32_t job = infos_[static_cast<size_t>(selectedHeroIndex())].job;
    leaveTo(scenes::Bag{.fromScene = sceneNumber(Scene::Inventory),
                        .selectTag = 0,
                        .heroNo = hero->hn,
                        .heroLevel = hero->lv,
                        .heroJob = job,
                        .slotType = slotType});
}

void InventoryRootLayer::unEquipButtonTouched(int /*tag*/) {
    xOwnHero* hero = selectedHero();
    if (!hero) {
        return;
    }
    setPlayEffect("item_equip");
    const int32_t slotType = selectedSlotType();
    // A taken-off item goes back to the bag, so room is checked before anything changes. With a
    // full bag the hero keeps the item, and no request is sent.
    if (rules::isBagFull(*ex_pUserGameInfo)) {
        // Its button opens the bag to make room; its close mark stays here.
        prompts::showBagFull(*this, "common_027", "common_117", prompts::Return{scenes::stackRecord(returnRecord())},
                             scenes::Bag{.fromScene = sceneNumber(Scene::Inventory),
                                         .selectTag = 0,
                                         .heroNo = hero->hn,
                                         .heroLevel = hero->lv,
                                         .heroJob = -1,
                                         .slotType = slotType});
        return;
    }
    rules::takeOffItem(*ex_pUserGameInfo, *hero, slotType);
    requestApiEquipAndUnEquip(*hero);
    reopen(0);
}

// Sends the full set of six worn items and not just the changed one, so the hero must already be
// in its new state when this is called.
void InventoryRootLayer::requestApiEquipAndUnEquip(const xOwnHero& hero) {
    // The change is already applied; the answer can only report an error.
    postOptimistic(kEquipRequestTag, ItemNetwork{}.getRequestHeroItemEquip({.heroNo = hero.hn,
                                                                            .weapon = hero.eqw,
                                                                            .armour = hero.eqa,
                                                                            .helmet = hero.eqh,
                                                                            .shoes = hero.eqs,
                                                                            .ring = hero.eqr,
                                                                            .necklace = hero.eqn}));
}

void InventoryRootLayer::shopButtonTouched(int /*tag*/) {
    const xOwnHero* hero = selectedHero();
    const int32_t job = infos_[static_cast<size_t>(selectedHeroIndex())].job;
    setPlayEffect("basic_button");
    // The shop gets the hero and slot as preselection, and its tab follows from the slot type and
    // the job. The black shop below uses page kind 1 with a fixed tab 0 instead.
    leaveTo(scenes::Shop{.fromScene = sceneNumber(Scene::Inventory),
                         .pageKind = 0,
                         .preselect1 = hero ? hero->hn : -1,
                         .preselect2 = selectedSlotType(),
                         .flag = false,
                         .tab = shopGoodsCode(selectedSlotType(), job)});
}

void InventoryRootLayer::blackShopButtonTouched(int /*tag*/) {
    const xOwnHero* hero = selectedHero();
    setPlayEffect("basic_button");
    leaveTo(scenes::Shop{.fromScene = sceneNumber(Scene::Inventory),
                         .pageKind = 1,
                         .preselect1 = hero ? hero->hn : -1,
                         .preselect2 = selectedSlotType(),
                         .flag = false,
                         .tab = 0});
}

void InventoryRootLayer::makeButtonTouched(int /*tag*/) {
    setPlayEffect("item_click");
    tutorialEvent("HERO_INVENTORY_MAKE_BUTTON");
    // Frees the strip before the popup is tried. If a popup opens, showRecipePopup holds the strip
    // again; if the item has no recipe, the strip stays usable. The two lines must keep this
    // order.
    strip()->setTouchDispatch(false);
    openMakeFor(selectedSlotType());
}

// Opens crafting for whatever the hero wears in the slot at this moment. It does nothing when
// there is no hero, the slot is empty, the item has no template row, or its makescroll is 0.
void InventoryRootLayer::openMakeFor(int32_t slotType) {
    xOwnHero* hero = selectedHero();
    const xOwnItem* item =
        hero ? ex_pUserGameInfo->getOwnItemAtOwnerItemNo(rules::wornInSlot(*hero, slotType)) : nullptr;
    const ItemTemplate* row = item ? ex_pTemplateData->find<ItemTemplate>(item->in) : nullptr;
    if (row != nullptr && row->makescroll != 0) {
        visibleMakeLayerPopup(hero, slotType, item->on, row->makescroll);
    }
}

void InventoryRootLayer::openPlatingFor(int32_t slotType) {
    xOwnHero* hero = selectedHero();
    const xOwnItem* item =
        hero ? ex_pUserGameInfo->getOwnItemAtOwnerItemNo(rules::wornInSlot(*hero, slotType)) : nullptr;
    if (item == nullptr) {
        return;
    }
    const PlatingLvTemplate* level = ex_pTemplateData->find<PlatingLvTemplate>(item->plv);
    // The material comes from the row of the item's current plating level. Without such a row the
    // popup still opens, with 0 as the material.
    visiblePlatingLayerPopup(hero, slotType, item->on, level ? level->platingitem1 : 0, item->plv);
}

void InventoryRootLayer::visibleMakeLayerPopup(xOwnHero* hero, int slotType, int ownItemNo, int makeScroll) {
    // A second popup is refused while one is open. To go from crafting to plating or back,
    // recipePopup_ must be cleared first, as endClosePop does.
    if (hero == nullptr || recipePopup_) {
        return;
    }
    showRecipePopup(EquipMakeRootLayer::create(this, hero->hn, slotType, ownItemNo, makeScroll), slotType);
}

void InventoryRootLayer::visiblePlatingLayerPopup(xOwnHero* hero, int slotType, int ownItemNo, int platingItem,
                                                  int platingLevel) {
    if (hero == nullptr || recipePopup_) {
        return;
    }
    showRecipePopup(PlatingRootLayer::create(this, hero->hn, slotType, ownItemNo, platingItem, platingLevel), slotType);
}

void InventoryRootLayer::showRecipePopup(eng::RefPtr<RecipePopupLayer> popup, int32_t slotType) {
    if (!popup) {
        return;
    }
    if (XBaseTutorialUI* overlay = tutorial()) {
        overlay->setRotationVisible(false);
    }
    // Kept for endClosePop, which is told a result code but uses this slot type to open the next
    // popup for the same slot.
    recipeSlotType_ = slotType;
    recipePopup_ = popup;
    addChild(popup, 101);
    // Nothing under the popup scrolls or breathes while it is open.
    strip()->setTouchDispatch(true);
    panel_->setTouchDispatch(true);
    if (heroPicture_ != nullptr) {
        // The breathing changes the picture's scale, so stopping it can leave the hero at a size
        // in between. The next line puts the normal scale back.
        heroPicture_->stopAllActions();
        heroPicture_->setScale(ui::nodeScale());
    }
}

void InventoryRootLayer::endClosePop(eng::Node* /*layer*/, const PopupResult& result) {
    // The closed popup goes first, because the openers called below refuse to work while
    // recipePopup_ is set.
    if (recipePopup_) {
        recipePopup_->removeFromParent();
        recipePopup_ = nullptr;
    }
    const int32_t slotType = recipeSlotType_;
    switch (result.code) {
        case PlatingRootLayer::kToCrafting:
            openMakeFor(slotType);
            break;
        case EquipMakeRootLayer::kToPlating: {
            xOwnHero* hero = selectedHero();
            const xOwnItem* item =
                hero ? ex_pUserGameInfo->getOwnItemAtOwnerItemNo(rules::wornInSlot(*hero, slotType)) : nullptr;
            const ItemTemplate* row = item ? ex_pTemplateData->find<ItemTemplate>(item->in) : nullptr;
            // An item below the level needed for plating goes back to crafting with a message. If
            // the setting is 30, an item of equiplv 20 returns to crafting and one of 30 goes on
            // to plating.
            if (row != nullptr && row->equiplv < ex_pTemplateData->setting().platingopenlevel) {
                openMakeFor(slotType);
                messages().show({.text = text("inventoryscene_033"), .button = text("common_000")});
            } else {
                openPlatingFor(slotType);
            }
            break;
        }
        default:
            // Any other result opens the scene again, so changes made to the item in the popup
            // show up in the slots and texts.
            reopen(0);
            break;
    }
}

void InventoryRootLayer::petButtonTouched(int /*tag*/) {
    // Serves both the pet and the egg. The own pet number is passed on as it is, also when the
    // player has no pet.
    leaveTo(scenes::PetUpbringing{.ownPetNo = ex_pUserGameInfo->ui.opn});
}

void InventoryRootLayer::divineTouched(int /*tag*/) {
    if (const xOwnHero* hero = selectedHero()) {
        openScene(scenes::DivineAnimal{.fromScene = 0, .ownBeastNo = hero->db});
    }
}

void InventoryRootLayer::heroDetailButtonTouched(int /*tag*/) {
    // Hero detail takes the position in the hero list, while hero teaching takes the hero's
    // number; the two must not be swapped.
    openScene(scenes::HeroDetail{.originScene = sceneNumber(Scene::Inventory), .heroIndex = selectedHeroIndex()});
}

void InventoryRootLayer::heroTransmissionButtonTouched(int /*tag*/) {
    if (const xOwnHero* hero = selectedHero()) {
        openScene(scenes::HeroTeach{.originScene = sceneNumber(Scene::Inventory), .heroNo = hero->hn});
    }
}
