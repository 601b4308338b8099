/*
 * Draws the popup for one owned dragon stone and lets the player refine it, strengthen it or open
 * a closed property slot. A cost view is worked out from the player's holdings and the template
 * tables, and the labels, icon and buttons of the current tab follow it. A touch leads through a
 * ruby check or a question to a paid request posted by the root layer; the matching response
 * handler ends the busy state and plays an effect. When the effect is over, the popup reports once
 * to its delegate with a code for the tab and the lock marks. Flags for busy, effect, result and
 * closing keep touches out between these steps.
 */
#include "hero/DragonStonePopup.h"

#include "Common/NodeUtil.h"
#include "Common/NumberUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/TextUtil.h"
#include "Common/popups/ShortagePrompts.h"
#include "data/rules/DragonStones.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "hero/DragonStoneRootLayer.h"
#include "hero/DragonStoneText.h"
#include "network/commands/ItemNetwork.h"
#include "support/TextFormat.h"

namespace {

// Positions count y downwards from the top of the window: a property's name at 142, its value at
// 157 and its range at 172 stand one below the other.
constexpr eng::Vec2 kStoneAt{241, 245};
constexpr std::array<eng::Vec2, 3> kSlotAt{{{242, 94}, {113, 209}, {369, 209}}};
// The name, value and range lines under each property slot, and their sizes.
constexpr std::array<std::array<eng::Vec2, 3>, 3> kSlotTextAt{{
    {{{241, 142}, {241, 157}, {241, 172}}},
    {{{112, 257}, {111, 272}, {111, 287}}},
    {{{369, 257}, {369, 272}, {369, 287}}},
}};
constexpr std::array<std::array<float, 3>, 3> kSlotTextSize{{{15, 16, 13}, {15, 15, 13}, {15, 15, 13}}};
// Index 0 is the refine tab and index 1 the strengthen tab; actionLabels_ uses the same order.
constexpr std::array<eng::Vec2, 2> kToggleAt{{{544, 115}, {654, 115}}};
constexpr eng::Vec2 kActionAt{602, 353};
constexpr eng::Vec2 kCostIconAt{525, 261};
constexpr eng::Vec2 kMarkAt{237, 360};
constexpr float kRise = 30;
constexpr double kRiseSeconds = 0.5;
constexpr double kBusyTurnSeconds = 0.5;
// The result marks lie above the popup's own parts, which stay at 5 or below, and the busy circle
// at 200 lies above the marks.
constexpr int kMarkZ = 101;
constexpr int kBusyZ = 200;
constexpr int kSmallIconCells = 16;
constexpr int kRubyCell = 5;
constexpr int kGoldCell = 7;
// From this much held gold on, the amount is written in units of 10000. A player with 99999 sees
// 99999, one with 100000 sees 10.
constexpr int64_t kGoldInTenThousands = 100000;
constexpr const char* kSmallIcons = "Common/common_icon_small.png";
constexpr const char* kEffect = "UIAnimation/dragonstone_effect.sam";
constexpr eng::Color3B kWhite{255, 255, 255};
constexpr eng::Color3B kGold{240, 200, 0};
constexpr eng::Color3B kRed{190, 10, 10};

// These helpers dereference global pointers without a check, so the game data, the tables and the
// dictionary must be set up before a popup is created.
xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

const xTemplateData& store() {
    return *ex_pTemplateData;
}

const TextDictionary& texts() {
    return *ex_pLanguageDic;
}

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

// Cell n of the small icon sheet, sixteen equal cells side by side.
eng::Rect smallIconCell(int cell) {
    const eng::RefPtr<eng::Sprite> sheet = eng::Sprite::create(kSmallIcons);
    // Without the picture the rectangle is empty, which also avoids reading the size of a null
    // sprite.
    if (!sheet) {
        return {};
    }
    const eng::Size size = sheet->contentSize();
    // The width comes from the loaded sheet, so a sheet 320 wide gives cells of 20, and cell 5
    // starts at x 100.
    const float width = size.width / kSmallIconCells;
    return {width * static_cast<float>(cell), 0, width, size.height};
}

// The item pictures are drawn for the bag's boxes; beside a cost they stand at the height of its text.
constexpr float kItemIconScale = 0.4f;
float materialScale(const DragonStoneCostView& view) {
    // The result is multiplied by the view's own iconScale. A ruby payment for strengthening gives
    // 0.7 * 1.0, while a material icon is shrunk by 0.4.
    return view.rubyPayment ? 1.0f : kItemIconScale;
}

}  // namespace

// Works out what one action costs and how to show it, without touching any node. The view comes
// back with shown unset when there is no template row, no refine cost for this number of locks, or
// no level left to strengthen; callers must test shown before using the rest.
DragonStoneCostView dragonStoneCostView(const xUserGameInfo& user, const xTemplateData& tables,
                                        const TextDictionary& dictionary, const xOwnItem& stone, bool refineTab,
                                        int32_t locked) {
    DragonStoneCostView view;
    const DragonStoneTemplate* row = tables.find<DragonStoneTemplate>(rules::dragonStoneInfoNo(stone));
    if (row == nullptr) {
        return view;
    }
    // A missing item counts as 0 pieces, so the count can be printed and compared without a null
    // check.
    const auto owned = [&](int32_t templateNo) {
        const xOwnItem* item = user.getOwnItemAtItemNo(templateNo);
        return item ? item->cnt : 0;
    };
    const std::string& costFormat = dictionary.text("dragonstonepopup_002");
    if (refineTab) {
        // The number of locked properties goes into the price, so the view must be built again
        // after each change of a lock.
        const std::optional<rules::RefineCost> cost = rules::refineCost(*row, locked);
        if (!cost) {
            return view;
        }
        view.icon = "Item/r20076_i.png";
        const int32_t pieces = owned(rules::kStoneRefineItemNo);
        // Stones are used only if the item is held and covers the whole price; there is no mixed
        // payment. With a price of 3, holding 5 pays in stones, while holding 2 turns the entire
        // cost into rubies.
        if (user.getOwnItemAtItemNo(rules::kStoneRefineItemNo) != nullptr && pieces >= cost->stones) {
            view.costText = support::formatText(costFormat, cost->stones, pieces);
            view.costColor = kWhite;
        } else {
            view.rubyPayment = true;
            // The ruby here is a cell of the small icon sheet, so the file name is cleared and
            // rubyCell tells the caller which kind of sprite to build.
            view.icon.clear();
            view.rubyCell = true;
            view.costText = support::formatText(costFormat, cost->ruby, user.ui.rb);
            // Rubies equal to the cost are enough and stay white; only a smaller amount turns the
            // text red.
            view.costColor = user.ui.rb < cost->ruby ? kRed : kWhite;
        }
        view.gold = cost->gold;
    } else {
        // At the maximum level there is no next step to pay for, so the view stays unshown.
        if (stone.dslv >= tables.setting().maxdstonelevel) {
            return view;
        }
        const ItemTemplate* material = tables.find<ItemTemplate>(row->strengthenneeditemno);
        // The bag picture's name gets "_i" put in by stringInsert at the ".png" ending, which
        // selects the small icon file. A material without a template leaves the name empty.
        view.icon = material ? stringInsert(material->imgpath, ".png", "_i") : std::string();
        const int32_t pieces = owned(row->strengthenneeditemno);
        // The same rule as for refining: either the full count of the material is held, or the
        // price is asked in rubies.
        if (user.getOwnItemAtItemNo(row->strengthenneeditemno) != nullptr && pieces >= row->strengthenneeditemcnt) {
            view.costText = support::formatText(costFormat, row->strengthenneeditemcnt, pieces);
        } else {
            view.rubyPayment = true;
            view.icon = "Common/common_ruby_icon.png";
            view.iconScale = 0.7f;
            view.costText = support::formatText(costFormat, row->strengthenneedruby, user.ui.rb);
        }
        view.gold = row->strengthenneedgold;
    }
    view.shown = true;
    // Compared on the exact amounts, before the text below shortens them, so a rounded display
    // can't change whether the action is allowed. Gold equal to the price is enough.
    view.goldEnough = view.gold <= user.ui.gd;
    // Only the held gold is shortened, the price stays in full. The division drops the remainder,
    // so 129999 is shown as 12. Each form has its own dictionary text because the wording around
    // the number differs.
    view.goldText = user.ui.gd < kGoldInTenThousands
                        ? support::formatText(dictionary.text("dragonstonepopup_010"), view.gold, user.ui.gd)
                        : support::formatText(dictionary.text("dragonstonepopup_009"), view.gold, user.ui.gd / 10000);
    return view;
}

// Loading runs after construction, when the object is already held by a reference. The result is
// null if the player doesn't own the stone, so callers must check it.
eng::RefPtr<DragonStonePopup> DragonStonePopup::create(DragonStoneRootLayer& tab, XBasePopupDelegate* delegate,
                                                       int32_t stone, bool refineTab, std::array<int, 3> locks) {
    eng::RefPtr<DragonStonePopup> popup = eng::makeRef<DragonStonePopup>(tab, delegate, stone);
    return popup->initLoadData(refineTab, locks) ? popup : nullptr;
}

// Keeps the stone's owner number and not a pointer to the item; stone() looks the item up again on
// each use.
DragonStonePopup::DragonStonePopup(DragonStoneRootLayer& tab, XBasePopupDelegate* delegate, int32_t stone)
    : ButtonLayer({.dragLimit = 15, .claimsMiss = true, .claimsOtherFingers = true}),
      tab_(tab),
      delegate_(delegate),
      stone_(stone) {}

// The animations hold this popup as their listener. Clearing it keeps an animation that lives
// longer than the popup from calling into a destroyed object.
DragonStonePopup::~DragonStonePopup() {
    if (strengthenEffect_) {
        strengthenEffect_->setListener(nullptr);
    }
    for (PropertySlot& slot : slots_) {
        if (slot.effect) {
            slot.effect->setListener(nullptr);
        }
    }
}

const xOwnItem* DragonStonePopup::stone() const {
    return player().getOwnItemAtOwnerItemNo(stone_);
}

// The row follows the stone's present state, as its number is computed from the item each time. It
// is null if the stone is gone or the tables have no such row.
const DragonStoneTemplate* DragonStonePopup::row() const {
    const xOwnItem* item = stone();
    return item ? store().find<DragonStoneTemplate>(rules::dragonStoneInfoNo(*item)) : nullptr;
}

// Builds the nodes first and picks the tab last, because the tab methods show, hide and fill nodes
// that must already exist. The locks use the same 0 and 1 marks that startRefresh hands to the
// delegate.
bool DragonStonePopup::initLoadData(bool refineTab, std::array<int, 3> locks) {
    // The build methods below dereference stone() unchecked and rely on this test.
    if (stone() == nullptr) {
        return false;
    }
    // The popup takes every touch while it is up.
    setTouchEnabled(true, kTouchPriority, true);
    if (eng::Sprite* dim =
            ui::addSprite(*this, "Common/common_chat_window_back.png", {.at = {0, 0}, .anchor = ui::kTopLeft})) {
        // Multiplies the scale the sprite already has, so a scale set while adding it is kept.
        dim->setScale(dim->scaleX() * 8, dim->scaleY() * 4.8f);
    }
    ui::addSprite(*this, "Hero/dragonstone_popup_back.png", {.at = {12, 23}, .anchor = ui::kTopLeft});
    buildStone();
    buildProperties();
    buildNextLevel();
    buildRight();
    buildMarks();
    for (int k = 0; k < 3; ++k) {
        // The effect's id is the slot index 0 to 2, which OnAnimSectionEnd uses to tell slot
        // effects from the strengthen effect. It stays hidden until a refine result arrives.
        slots_[static_cast<size_t>(k)].effect = ui::addAnimation(
            *this, kEffect, this, {.at = kSlotAt[static_cast<size_t>(k)], .z = 5}, {.id = k, .visible = false});
    }
    strengthenEffect_ =
        ui::addAnimation(*this, kEffect, this, {.at = kStoneAt, .z = 5}, {.id = kStrengthenEffectId, .visible = false});
    buildBusy();
    if (refineTab) {
        showRefineTab();
    } else {
        showStrengthenTab();
    }
    // Locks belong to the refine tab; the strengthen tab shows none.
    for (int k = 0; k < 3 && refineTab; ++k) {
        if (locks[static_cast<size_t>(k)] == 1) {
            // Goes through the touch handler, so the rule that one property must stay free and the
            // cost update apply to restored locks too.
            refineSlotButtonTouched(kPropertyTagBase + k);
        }
    }
    return true;
}

void DragonStonePopup::buildStone() {
    const xOwnItem& item = *stone();
    const int32_t grade = rules::dragonStoneGrade(item.dslv);
    ui::addSprite(*this, support::formatText("Hero/dragon_stone_bg_%d.png", grade), {.at = kStoneAt, .z = 1});
    stoneSprite_ =
        ui::addSprite(*this, support::formatText("Hero/dragon_stone_%d.png", grade), {.at = kStoneAt, .z = 1});
    if (stoneSprite_) {
        // A quarter turn in 1.5 seconds, repeated, gives one full turn in 6 seconds.
        stoneSprite_->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.5, 90)));
    }
    ui::addSprite(*this, support::formatText("Hero/dragon_stone_emblem_%d.png", rules::dragonStoneKind(item.in)),
                  {.at = kStoneAt, .z = 2});
    ui::addSprite(*this, "Hero/inventory_hero_dipose.png", {.at = {216, 222}, .z = 2});
    ui::addLabel(*this, support::formatText("%d", item.dslv), {.at = {216, 222}, .size = 13, .z = 2});
    const ItemTemplate* template_ = store().find<ItemTemplate>(item.in);
    ui::addLabel(*this, template_ ? template_->name : std::string(), {.at = {240, 300}, .size = 17, .z = 2});
}

// Fills the three slots. A closed slot gets only its button, lock and opening sign; an open one
// gets icon, name, value and range instead of the sign. It also counts the open properties in
// open_, which later limits how many may be locked.
void DragonStonePopup::buildProperties() {
    const xOwnItem& item = *stone();
    const DragonStoneTemplate* stoneRow = row();
    const auto properties = rules::stoneProperties(item);
    for (int k = 0; k < 3; ++k) {
        const auto s = static_cast<size_t>(k);
        PropertySlot& slot = slots_[s];
        // The tag is the base plus the slot index, and refineSlotButtonTouched subtracts the base
        // again. Closed slots get a button as well, since touching one offers to open it.
        slot.back = buttons_.add("Hero/dragonstone_popup_slot_back.png",
                                 {.at = kSlotAt[s], .z = 1, .tag = kPropertyTagBase + k, .looks = 1, .sound = ""},
                                 [this](int tag) { refineSlotButtonTouched(tag); });
        const rules::StoneProperty property = properties[s];
        slot.lock = ui::addSprite(*this, "Hero/refine_attribute_lock.png", {.at = kSlotAt[s], .z = 3});
        nodes::show(slot.lock, false);
        const auto& at = kSlotTextAt[s];
        const auto& size = kSlotTextSize[s];
        // Type 0 marks a property that isn't open yet. Skipping the rest leaves it out of open_,
        // so it can't count as the free property when locks are set.
        if (property.type == 0) {
            slot.open = ui::addSprite(*this, "Hero/refine_attribute_open.png", {.at = kSlotAt[s], .z = 2});
            continue;
        }
        ++open_;
        slot.icon = ui::addSprite(*this, support::formatText("Skill/ability_%d.png", property.type),
                                  {.at = kSlotAt[s], .z = 2});
        const std::optional<rules::StoneRange> range = rules::stonePropertyRange(stoneRow, property.type);
        const std::optional<eng::Color3B> color =
            stones::propertyColor(store(), property.type, property.value, rules::dragonStoneInfoNo(item));
        slot.name = ui::addLabel(*this, stones::propertyName(texts(), property.type),
                                 {.at = at[0], .size = size[0], .color = color.value_or(kWhite), .z = 2});
        // A value of 0 leaves the line empty, so no "+0" appears.
        slot.value =
            ui::addLabel(*this, property.value == 0 ? std::string() : support::formatText("+%d", property.value),
                         {.at = at[1], .size = size[1], .color = color.value_or(kWhite), .z = 2});
        // Without a range for this property type in the stone's row, the line stays blank.
        slot.range = ui::addLabel(*this, range ? support::formatText("(%d~%d)", range->min, range->max) : std::string(),
                                  {.at = at[2], .size = size[2], .z = 2});
    }
}

// Shows the ranges of the next level, found one number after the stone's current row. At the
// maximum level the current row is shown under another title, because no next level is on offer. A
// missing row leaves the text empty.
void DragonStonePopup::buildNextLevel() {
    const xOwnItem& item = *stone();
    const bool atTop = item.dslv >= store().setting().maxdstonelevel;
    const DragonStoneTemplate* shown =
        atTop ? row() : store().find<DragonStoneTemplate>(rules::dragonStoneInfoNo(item) + 1);
    nextTitle_ = ui::addLabel(*this, text(atTop ? "dragonstonepopup_005" : "dragonstonepopup_004"),
                              {.at = {236, 98}, .size = 17, .color = atTop ? kWhite : kGold, .z = 2});
    std::string lines;
    if (shown != nullptr) {
        lines = support::formatText("%s (%d ~ %d)\n%s (%d ~ %d)\n%s (%d ~ %d)", text("common_126"), shown->atkdefmin,
                                    shown->atkdefmax, text("common_091"), shown->hpmin, shown->hpmax,
                                    text("common_189"), shown->ratemin, shown->ratemax);
    }
    nextLines_ = ui::addLabel(*this, lines, {.at = {236, 148}, .size = 15, .align = eng::TextAlignment::Left, .z = 2});
}

void DragonStonePopup::buildRight() {
    buttons_.add("Hero/dragonstone_refine_toggle_button.png",
                 {.at = kToggleAt[0], .z = 2, .tag = kRefineTabTag, .looks = 1},
                 [this](int tag) { refineTabButtonTouched(tag); });
    buttons_.add("Hero/dragonstone_strengthen_toggle_button.png",
                 {.at = kToggleAt[1], .z = 2, .tag = kStrengthenTabTag, .looks = 1},
                 [this](int tag) { strengthenTabButtonTouched(tag); });
    tabMarker_ = ui::addSprite(*this, "Hero/dragonstone_toggle_select.png", {.at = kToggleAt[0], .z = 3});
    description_ = ui::addLabel(*this, "",
                                {.at = {476, 172},
                                 .size = 15,
                                 .anchor = ui::kTopLeft,
                                 .box = {300, 120},
                                 .align = eng::TextAlignment::Left,
                                 .valign = eng::VerticalTextAlignment::Top,
                                 .z = 2});
    secondText_ = ui::addLabel(*this, text("dragonstonepopup_001"),
                               {.at = {476, 190},
                                .size = 15,
                                .anchor = ui::kTopLeft,
                                .box = {300, 50},
                                .align = eng::TextAlignment::Left,
                                .valign = eng::VerticalTextAlignment::Top,
                                .z = 2});
    costIcon_ = ui::addSprite(*this, "Item/r20076_i.png", {.at = kCostIconAt, .z = 2, .scale = kItemIconScale});
    costText_ = ui::addLabel(*this, "", {.at = {551, 251}, .size = 15, .anchor = ui::kTopLeft, .z = 2});
    // Uses a cell of the shared small icon sheet, whereas the cost icon above it starts with a
    // whole picture that rightLabelRight replaces.
    goldIcon_ = ui::addSprite(*this, kSmallIcons, smallIconCell(kGoldCell), {.at = {525, 292}, .z = 2});
    goldText_ = ui::addLabel(*this, "", {.at = {551, 281}, .size = 15, .anchor = ui::kTopLeft, .z = 2});
    // The button has no sound of its own; closeButtonTouched plays one after it has accepted the
    // touch, so a refused touch stays silent.
    buttons_.add("Common/common_close_button.png", {.at = {747, 111}, .z = 3, .tag = kCloseTag, .sound = ""},
                 [this](int tag) { closeButtonTouched(tag); });
    // Both action buttons stand at the same place, and the tab methods keep at most one of them
    // visible. The order here sets the label index: 0 for refine, 1 for strengthen.
    const std::array<std::pair<int, const char*>, 2> actions{
        {{kRefineTag, "common_138"}, {kStrengthenTag, "common_031"}}};
    for (size_t a = 0; a < actions.size(); ++a) {
        const auto [tag, label] = actions[a];
        buttons_.add("Common/common_button.png", {.at = kActionAt, .z = 3, .tag = tag}, [this, tag = tag](int) {
            if (tag == kRefineTag) {
                refineButtonTouched(tag);
            } else {
                strengthenButtonTouched(tag);
            }
        });
        actionLabels_[a] = ui::addLabel(*this, text(label), {.at = kActionAt, .size = 15, .z = 4});
    }
}

// Creates the result signs hidden. The reward icon and count belong to a failed attempt and appear
// together with the fail mark.
void DragonStonePopup::buildMarks() {
    successMark_ = ui::addSprite(*this, "Hero/dragonstone_strengthen_success.png",
                                 {.at = kMarkAt, .anchor = ui::kTopLeft, .z = kMarkZ});
    failMark_ = ui::addSprite(*this, "Hero/dragonstone_strengthen_fail.png",
                              {.at = kMarkAt, .anchor = ui::kTopLeft, .z = kMarkZ});
    rewardIcon_ = ui::addSprite(*this, "Item/r20076_i.png",
                                {.at = {208, 400}, .anchor = ui::kTopLeft, .z = kMarkZ, .scale = kItemIconScale});
    // The atlas font starts at the character '.', so '.' uses its first cell, '0' the third, and a
    // text such as ".5" can be drawn.
    rewardCount_ = ui::addAtlasLabel(*this, "", "Dungeon/combat_damage_number.png", 20, 20, '.',
                                     {.at = {225, 390}, .anchor = ui::kTopLeft, .z = kMarkZ});
    for (eng::Node* node : {static_cast<eng::Node*>(successMark_), static_cast<eng::Node*>(failMark_),
                            static_cast<eng::Node*>(rewardIcon_), static_cast<eng::Node*>(rewardCount_)}) {
        nodes::show(node, false);
    }
}

void DragonStonePopup::buildBusy() {
    busyShadow_ = ui::addSprite(*this, "Common/common_progress_shadow.png", {.at = kStoneAt, .z = kBusyZ});
    busyCircle_ = ui::addSprite(*this, "Game/loading_progress_circle.png", {.at = kStoneAt, .z = kBusyZ});
    nodes::show(busyShadow_, false);
    nodes::show(busyCircle_, false);
}

// ---------------------------------------------------------------- the two tabs

void DragonStonePopup::showPropertySlots(bool shown) {
    for (const PropertySlot& slot : slots_) {
        nodes::show(slot.back, shown);
        for (eng::Node* node : {static_cast<eng::Node*>(slot.icon), static_cast<eng::Node*>(slot.open),
                                static_cast<eng::Node*>(slot.name), static_cast<eng::Node*>(slot.value),
                                static_cast<eng::Node*>(slot.range)}) {
            nodes::show(node, shown);
        }
        // Locks are only taken away here, never shown, so leaving the refine tab drops them and
        // coming back starts without locks.
        if (!shown) {
            nodes::show(slot.lock, false);
        }
    }
}

void DragonStonePopup::refineTabButtonTouched(int) {
    // Touching the tab that is already open does nothing.
    if (refineTab_) {
        return;
    }
    showRefineTab();
}

// The order matters: the action button and the cost nodes are shown first, then rightLabelRight
// may hide the button again for lack of gold, and it copies the visibility of the cost icon to the
// one it rebuilds.
void DragonStonePopup::showRefineTab() {
    showPropertySlots(true);
    nodes::show(nextTitle_, false);
    nodes::show(nextLines_, false);
    nodes::show(buttons_.find(kRefineTag), true);
    nodes::show(actionLabels_[0], true);
    nodes::show(buttons_.find(kStrengthenTag), false);
    nodes::show(actionLabels_[1], false);
    nodes::placeAt(tabMarker_, kToggleAt[0]);
    // Must be set before rightLabelRight, which reads it to choose between the refine and the
    // strengthen cost.
    refineTab_ = true;
    for (eng::Node* node : {static_cast<eng::Node*>(costIcon_), static_cast<eng::Node*>(costText_),
                            static_cast<eng::Node*>(goldIcon_), static_cast<eng::Node*>(goldText_)}) {
        nodes::show(node, true);
    }
    rightLabelRight();
    description_->setString(text("dragonstonepopup_000"));
    description_->setColor(kGold);
    nodes::show(secondText_, true);
}

void DragonStonePopup::strengthenTabButtonTouched(int) {
    if (!refineTab_) {
        return;
    }
    showStrengthenTab();
}

void DragonStonePopup::showStrengthenTab() {
    // The lock sprites are hidden by the next call, so the count is reset with them to stay in
    // step.
    locked_ = 0;
    showPropertySlots(false);
    nodes::show(nextTitle_, true);
    nodes::show(nextLines_, true);
    nodes::show(buttons_.find(kRefineTag), false);
    nodes::show(actionLabels_[0], false);
    nodes::show(buttons_.find(kStrengthenTag), true);
    nodes::show(actionLabels_[1], true);
    nodes::placeAt(tabMarker_, kToggleAt[1]);
    refineTab_ = false;
    rightLabelRight();
    description_->setString(text("dragonstonepopup_006"));
    description_->setColor(kWhite);
    nodes::show(secondText_, false);
    // Checked after rightLabelRight, because that call may show the strengthen button when the
    // gold is enough. A stone that isn't ready needs the button hidden whatever the gold.
    const rules::StoneStrengthenState state = rules::stoneStrengthenState(player(), store(), *stone());
    if (state == rules::StoneStrengthenState::Ready) {
        return;
    }
    nodes::show(buttons_.find(kStrengthenTag), false);
    nodes::show(actionLabels_[1], false);
    const DragonStoneTemplate* stoneRow = row();
    // The text gives the reason: the stone is at its maximum, or a level is still required, with 0
    // standing in if the row can't be found.
    description_->setString(
        state == rules::StoneStrengthenState::AtMaximum
            ? text("dragonstonepopup_007")
            : support::formatText(text("dragonstonepopup_008"), stoneRow ? stoneRow->strengthenneedlevel : 0));
    for (eng::Node* node : {static_cast<eng::Node*>(costIcon_), static_cast<eng::Node*>(costText_),
                            static_cast<eng::Node*>(goldIcon_), static_cast<eng::Node*>(goldText_)}) {
        nodes::show(node, false);
    }
}

// Brings the cost area in line with the current tab and locks. It must run after each change of
// refineTab_ or locked_, since it also sets rubyPayment_, which decides how the action buttons
// pay.
void DragonStonePopup::rightLabelRight() {
    // Reset before the early return, so a tab without a cost can't keep the ruby payment of the
    // previous one.
    rubyPayment_ = false;
    const DragonStoneCostView view = dragonStoneCostView(player(), store(), texts(), *stone(), refineTab_, locked_);
    if (!view.shown) {
        return;
    }
    rubyPayment_ = view.rubyPayment;
    if (costIcon_) {
        const eng::Vec2 at = kCostIconAt;
        // The icon can come from a whole file or from a sheet cell, so it is built anew each time.
        // Its visibility is remembered, otherwise a hidden icon would reappear.
        const bool visible = costIcon_->isVisible();
        costIcon_->removeFromParent();
        costIcon_ = view.rubyCell ? ui::addSprite(*this, kSmallIcons, smallIconCell(kRubyCell), {.at = at, .z = 2})
                                  : ui::addSprite(*this, view.icon,
                                                  {.at = at, .z = 2, .scale = view.iconScale * materialScale(view)});
        nodes::show(costIcon_, visible);
    }
    costText_->setString(view.costText);
    if (view.costColor) {
        costText_->setColor(*view.costColor);
    }
    const int actionTag = refineTab_ ? kRefineTag : kStrengthenTag;
    // Too little gold hides the button and its label, and the gold text turns red to show why.
    // Rubies don't hide it; a lack of them is handled on touch.
    nodes::show(buttons_.find(actionTag), view.goldEnough);
    nodes::show(actionLabels_[refineTab_ ? 0 : 1], view.goldEnough);
    goldText_->setString(view.goldText);
    goldText_->setColor(view.goldEnough ? kWhite : kRed);
}

// ---------------------------------------------------------------- locks and opening

void DragonStonePopup::refineSlotButtonTouched(int tag) {
    const int property = tag - kPropertyTagBase;
    if (property < 0 || property >= 3) {
        return;
    }
    chosen_ = property;
    const auto properties = rules::stoneProperties(*stone());
    PropertySlot& slot = slots_[static_cast<size_t>(property)];
    if (properties[static_cast<size_t>(property)].type == 0) {
        visibleOpenRubyPopup();
    } else if (slot.lock && slot.lock->isVisible()) {
        slot.lock->setVisible(false);
    } else if (slot.lock && rules::refineLeavesAFreeProperty(open_, locked_ + 1)) {
        slot.lock->setVisible(true);
    }
    // The count is taken from the sprites before the price is worked out, because the price
    // depends on it.
    recountLocks();
    rightLabelRight();
}

// The visible lock sprites are the source of truth and locked_ is only their count.
void DragonStonePopup::recountLocks() {
    locked_ = 0;
    for (const PropertySlot& slot : slots_) {
        locked_ += slot.lock && slot.lock->isVisible() ? 1 : 0;
    }
}

// Gives 1 for a locked slot and 0 for the others, in slot order. Locks on the first and third
// slots give 1, 0, 1.
std::array<int, 3> DragonStonePopup::lockMarks() const {
    std::array<int, 3> marks{};
    for (size_t k = 0; k < slots_.size(); ++k) {
        marks[k] = slots_[k].lock && slots_[k].lock->isVisible() ? 1 : 0;
    }
    return marks;
}

// Returns true if the rubies suffice, with an equal amount being enough. Otherwise it asks about
// the shortage and returns false, so the caller must stop; the action isn't resumed after the
// answer.
bool DragonStonePopup::visibleRubyLessPopup(int32_t cost) {
    if (cost <= player().ui.rb) {
        return true;
    }
    // The text names the cost and the rubies held, under the plain button. Agreeing leaves for the ruby shop,
    // which is the screen shown next.
    prompts::showRubyShortage(
        tab_, {cost, player().ui.rb},
        [this](Messages::Answer answer) {
            if (answer == Messages::Answer::Confirmed) {
                // From here on acceptsTouches refuses, so nothing more can be started in a popup
                // that is about to be left.
                closing_ = true;
                setTouchEnabled(false);
            }
        },
        "common_000");
    return false;
}

bool DragonStonePopup::messageOpen() const {
    return tab_.messages().isOpen();
}

void DragonStonePopup::visibleOpenRubyPopup() {
    const DragonStoneTemplate* stoneRow = row();
    if (stoneRow == nullptr || !visibleRubyLessPopup(stoneRow->openruby)) {
        return;
    }
    // The price is fixed by the row, while the held rubies are shown beside it. The request goes
    // out only after a confirmed answer.
    tab_.messages().show({.text = support::formatText(text("dragonstonepopup_011"), stoneRow->openruby, player().ui.rb),
                          .button = text("common_000")},
                         [this](Messages::Answer answer) {
                             if (answer == Messages::Answer::Confirmed) {
                                 requestApiOpen();
                             }
                         });
}

// Looks the row up again, because the answer comes some time after the question. Nothing is posted
// if the payment is refused.
void DragonStonePopup::requestApiOpen() {
    const DragonStoneTemplate* stoneRow = row();
    if (stoneRow == nullptr || !rules::payOpen(player(), *stoneRow)) {
        return;
    }
    visibleProgress();
    // The command counts properties from 1, the root layer gets the index from 0: the second slot
    // is sent as 2 and passed on as 1.
    tab_.postStoneRequest(DragonStoneRootLayer::kOpenRequestTag,
                          ItemNetwork{}.getRequestDragonStoneOpen(stone_, chosen_ + 1, stoneRow->openruby), stone_,
                          chosen_);
}

// There is no effect for an opened slot, so the popup goes straight on to report to its delegate.
void DragonStonePopup::responceApiOpen(const xDragonStoneOpen& /*record*/) {
    progressAniEnd();
    resultReceived_ = true;
    startRefresh();
}

// ---------------------------------------------------------------- refining

void DragonStonePopup::refineButtonTouched(int) {
    const DragonStoneTemplate* stoneRow = row();
    const std::optional<rules::RefineCost> cost = stoneRow ? rules::refineCost(*stoneRow, locked_) : std::nullopt;
    if (!cost) {
        return;
    }
    if (!rubyPayment_) {
        requestApiRefine(false);
        return;
    }
    if (!visibleRubyLessPopup(cost->ruby)) {
        return;
    }
    tab_.messages().show({.text = support::formatText(text("dragonstonepopup_003"), cost->ruby, cost->gold),
                          .button = text("common_000")},
                         [this](Messages::Answer answer) {
                             if (answer == Messages::Answer::Confirmed) {
                                 requestApiRefine(true);
                             }
                         });
}

void DragonStonePopup::requestApiRefine(bool withRuby) {
    const DragonStoneTemplate* stoneRow = row();
    const std::optional<rules::RefineCost> cost = stoneRow ? rules::refineCost(*stoneRow, locked_) : std::nullopt;
    // The price is worked out once more from the current locks, so the payment and the request
    // below use the same figures.
    if (!cost || !rules::payRefine(player(), *stoneRow, locked_,
                                   withRuby ? rules::StonePayment::Ruby : rules::StonePayment::Material)) {
        return;
    }
    const std::array<int, 3> marks = lockMarks();
    visibleProgress();
    // The marks are sent as three separate numbers. The ruby field is 0 for a payment in stones
    // and the full ruby price otherwise.
    tab_.postStoneRequest(DragonStoneRootLayer::kRefineRequestTag,
                          ItemNetwork{}.getRequestDragonStoneRefine({.ownItemNo = stone_,
                                                                     .fix1 = marks[0],
                                                                     .fix2 = marks[1],
                                                                     .fix3 = marks[2],
                                                                     .ruby = withRuby ? cost->ruby : 0}),
                          stone_);
}

// Plays the effect on the slots that were open and not locked. Touches stay refused meanwhile, and
// the end of an effect leads to startRefresh through OnAnimSectionEnd.
void DragonStonePopup::responceApiRefine(const xDragonStoneRefine& /*record*/) {
    progressAniEnd();
    resultReceived_ = true;
    effectPlaying_ = true;
    bool played = false;
    for (PropertySlot& slot : slots_) {
        const bool locked = slot.lock && slot.lock->isVisible();
        const bool closed = slot.open && slot.open->isVisible();
        if (!locked && !closed && slot.effect) {
            slot.effect->setVisible(true);
            slot.effect->play("itemmake1");
            played = true;
        }
    }
    // With no effect playing, no animation end would ever come, so the refresh is started here.
    if (!played) {
        effectPlaying_ = false;
        startRefresh();
    }
}

// ---------------------------------------------------------------- strengthening

void DragonStonePopup::strengthenButtonTouched(int) {
    const DragonStoneTemplate* stoneRow = row();
    if (stoneRow == nullptr ||
        rules::stoneStrengthenState(player(), store(), *stone()) != rules::StoneStrengthenState::Ready) {
        return;
    }
    if (!rubyPayment_) {
        requestApiStrengthen(false);
        return;
    }
    if (!visibleRubyLessPopup(stoneRow->strengthenneedruby)) {
        return;
    }
    tab_.messages().show(
        {.text = support::formatText(text("dragonstonepopup_012"), stoneRow->strengthenneedruby, player().ui.rb),
         .button = text("common_000")},
        [this](Messages::Answer answer) {
            if (answer == Messages::Answer::Confirmed) {
                requestApiStrengthen(true);
            }
        });
}

void DragonStonePopup::requestApiStrengthen(bool withRuby) {
    const DragonStoneTemplate* stoneRow = row();
    if (stoneRow == nullptr ||
        !rules::payStrengthen(player(), *stoneRow,
                              withRuby ? rules::StonePayment::Ruby : rules::StonePayment::Material)) {
        return;
    }
    visibleProgress();
    tab_.postStoneRequest(
        DragonStoneRootLayer::kStrengthenRequestTag,
        withRuby ? ItemNetwork{}.getRequestDragonStoneStrengthen(stone_, 0, 0, stoneRow->strengthenneedruby)
                 : ItemNetwork{}.getRequestDragonStoneStrengthen(stone_, stoneRow->strengthenneeditemno,
                                                                 stoneRow->strengthenneeditemcnt, 0),
        stone_);
}

void DragonStonePopup::responceApiStrengthen(const xDragonStoneStrengthen& record) {
    progressAniEnd();
    resultReceived_ = true;
    // On success the refresh waits for the end of the "itemmake2" section, and the mark rises
    // without a follow-up of its own.
    if (record.success == 1) {
        effectPlaying_ = true;
        if (strengthenEffect_) {
            strengthenEffect_->setVisible(true);
            strengthenEffect_->play("itemmake2");
        }
        riseAndFade(successMark_);
        return;
    }
    // A reward is shown only if its record is switched on and its count isn't 0.
    const int32_t shownCount = record.fri.on == 0 ? 0 : record.fri.cnt;
    // Here the rising mark itself carries the refresh, as no effect plays. Icon and count take the
    // same time, so they finish together with it.
    riseAndFade(failMark_, [this] { startRefresh(); });
    if (shownCount != 0) {
        if (rewardCount_) {
            rewardCount_->setString(support::formatText(".%d", shownCount));
        }
        riseAndFade(rewardIcon_);
        riseAndFade(rewardCount_);
    }
}

// Moves a node up, then fades it out, one after the other: 0.5 plus 0.5 seconds. The optional
// follow-up runs after both steps.
void DragonStonePopup::riseAndFade(eng::Node* node, std::function<void()> then) {
    if (node == nullptr) {
        if (then) {
            // Without a node the popup waits the same 1 second itself, so the follow-up still
            // runs, and at the usual time.
            runAction(eng::Sequence::create({eng::DelayTime::create(2 * kRiseSeconds), eng::CallFunc::create(then)}));
        }
        return;
    }
    node->setVisible(true);
    std::vector<eng::RefPtr<eng::Action>> steps{eng::MoveBy::create(kRiseSeconds, ui::windowVector({0, -kRise})),
                                                eng::FadeOut::create(kRiseSeconds)};
    if (then) {
        steps.push_back(eng::CallFunc::create(then));
    }
    node->runAction(eng::Sequence::create(steps));
}

// Called by the animations when a section ends. The id chooses the case and the section name is
// checked too, so the end of another section is ignored.
void DragonStonePopup::OnAnimSectionEnd(int id, const std::string& section) {
    if (id == kStrengthenEffectId) {
        if (section != "itemmake2" || !strengthenEffect_) {
            return;
        }
        strengthenEffect_->pause();
        strengthenEffect_->setVisible(false);
        effectPlaying_ = false;
        startRefresh();
        return;
    }
    // Several slot effects may run at once and end one by one. The first end refreshes, and
    // refreshed_ turns the later ones away.
    if (id < 0 || id >= 3 || section != "itemmake1" || refreshed_) {
        return;
    }
    // Stops the effects on the other slots as well, since the popup is finished with the first
    // end.
    for (PropertySlot& slot : slots_) {
        if (slot.effect) {
            slot.effect->pause();
            slot.effect->setVisible(false);
        }
    }
    effectPlaying_ = false;
    startRefresh();
}

// ---------------------------------------------------------------- busy, closing and touches

void DragonStonePopup::visibleProgress() {
    busy_ = true;
    resultReceived_ = false;
    nodes::show(busyShadow_, true);
    nodes::show(busyCircle_, true);
    if (busyCircle_) {
        // A quarter turn in 0.5 seconds makes one full turn in 2 seconds.
        busyCircle_->runAction(eng::RepeatForever::create(eng::RotateBy::create(kBusyTurnSeconds, 90)));
    }
}

void DragonStonePopup::progressAniEnd() {
    busy_ = false;
    // The result flag keeps acceptsTouches false after busy_ is cleared, so the popup takes no new
    // action between the answer and its closing.
    resultReceived_ = true;
    nodes::show(busyShadow_, false);
    nodes::show(busyCircle_, false);
    if (busyCircle_) {
        // The rotation repeats without end; left running, it would add to the one started by the
        // next wait.
        busyCircle_->stopAllActions();
    }
}

// One test for the states in which closing by touch must wait: leaving for the shop, an effect, an
// open message, a running request or a received result.
bool DragonStonePopup::acceptsTouches() const {
    return !closing_ && !effectPlaying_ && !messageOpen() && !busy_ && !resultReceived_;
}

void DragonStonePopup::closeButtonTouched(int tag) {
    // Comes before acceptsTouches, which refuses while a message is open. The back key thus closes
    // the message first and the popup only on a later press.
    if (tag == DragonStoneRootLayer::kBackKeyTag && tab_.messages().closeByBackKey()) {
        return;
    }
    if (!acceptsTouches()) {
        return;
    }
    setPlayEffect("basic_button");
    startClose();
}

// Shares refreshed_ with startRefresh, so the delegate hears of the end only once, whichever comes
// first. Telling it is the last step, after the popup's own state is settled.
void DragonStonePopup::startClose() {
    if (refreshed_) {
        return;
    }
    refreshed_ = true;
    setTouchEnabled(false);
    if (delegate_) {
        delegate_->endClosePop(this, {.code = kClosedCode});
    }
}

// Ends the popup after a result, with a code for the tab that was open. The lock marks go along so
// that the same locks can be given to create again; on the strengthen tab they are all 0, because
// its locks are hidden.
void DragonStonePopup::startRefresh() {
    if (refreshed_) {
        return;
    }
    refreshed_ = true;
    setTouchEnabled(false);
    if (delegate_) {
        const std::array<int, 3> locks = lockMarks();
        delegate_->endClosePop(
            this, {.code = refineTab_ ? kRefineTabCode : kStrengthenTabCode, .marks = {locks.begin(), locks.end()}});
    }
}
