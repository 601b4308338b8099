// The four slot groups of the friend detail: equipment, souls, emblems and dragon stones, each laid out once
// and filled for the hero shown, with the texts of the selected slot on the right.
#include <algorithm>

#include "Common/NodeUtil.h"
#include "Common/NumberUtil.h"
#include "Common/Sound.h"
#include "Common/widgets/XBaseDegreeStars.h"
#include "data/rules/EquipmentSlots.h"
#include "data/rules/OtherPlayerHeroes.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/AttributeNames.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "friend/FriendDetailInfoRootLayer.h"
#include "support/TextFormat.h"

namespace friends {
namespace {

// Slots 0 to 2 run down the left column and 3 to 5 down the right, with y growing downwards. The
// dragon stones use the same six places, which works because showGroup shows one slot group at a
// time.
constexpr std::array<eng::Vec2, 6> kEquipAt{{{91, 146}, {91, 227}, {91, 308}, {352, 146}, {352, 227}, {352, 308}}};
// Indexed like the hero's souls array: four places on the left, then four on the right, each
// column slightly bent instead of straight.
constexpr std::array<eng::Vec2, 8> kSoulAt{
    {{86, 85}, {82, 165}, {83, 246}, {90, 327}, {354, 85}, {363, 166}, {364, 247}, {346, 327}}};
// The first two emblems, power and special, stand on the left, magic and hit points on the right;
// the order must stay that of kEmblemTitles.
constexpr std::array<eng::Vec2, 4> kEmblemAt{{{91, 170}, {91, 290}, {352, 170}, {352, 290}}};
constexpr float kSlotCell = 80;
constexpr float kLightCell = 14;
// Seconds for one full turn of the ring behind a soul.
constexpr double kSoulRingTurn = 1.5;
const eng::Color3B kGreen{80, 180, 50};
const eng::Color3B kYellow{240, 200, 0};

// The weapon's three parts by the hero's job; job 0 also stands for a missing hero row or another job.
constexpr std::array<std::array<eng::Vec2, 3>, 5> kWeaponPartAt{{
    {{{199, 186}, {222, 244}, {239, 274}}},
    {{{181, 152}, {203, 194}, {244, 267}}},
    {{{198, 202}, {197, 203}, {229, 224}}},
    {{{180, 173}, {233, 262}, {266, 321}}},
    {{{177, 151}, {192, 182}, {251, 280}}},
}};

// The weapon's parts, by the hero's job and the stones the part carries.
constexpr std::array<const char*, 3> kWeaponParts{"Hero/dragonstone_weapon_%d_0_%d.png",
                                                  "Hero/dragonstone_weapon_%d_1_%d.png",
                                                  "Hero/dragonstone_weapon_%d_2_%d.png"};

// The emblems in screen order: power, special, magic, hit points.
constexpr std::array<const char*, 4> kEmblemTitles{"frienddetailinfoscene_002", "frienddetailinfoscene_003",
                                                   "frienddetailinfoscene_017", "frienddetailinfoscene_004"};
// Each line is a format that takes the emblem's increment, while the matching title takes its
// level. One index picks from both arrays, so they must keep the same order.
constexpr std::array<const char*, 4> kEmblemLines{"frienddetailinfoscene_005", "frienddetailinfoscene_006",
                                                  "frienddetailinfoscene_007", "frienddetailinfoscene_008"};

// Colour of a dragon stone's name, from the grade that rules::dragonStoneGrade gives for its
// level. A grade outside 0 to 3 falls back to white.
eng::Color3B gradeColour(int32_t grade) {
    switch (grade) {
        case 0:
            return {0, 170, 250};
        case 1:
            return kGreen;
        case 2:
            return {190, 80, 180};
        case 3:
            return kYellow;
        default:
            return eng::Color3B::kWhite;
    }
}

// The equipment of a slot in the screen's order (helmet, weapon, shoes, necklace, armour, ring).
const xFriendOwnEquipment& equipmentAt(const xFriendOwnHero& hero, int slot) {
    // The record stores equipment by type, counted from kSlotWeapon, so that value is taken off to
    // get an index. Screen slot 1 is the weapon: its type is kSlotWeapon and the index becomes 0.
    // The slot must be 0 to 5, as nothing is checked here.
    const int32_t type = rules::kSlotDisplayOrder[static_cast<size_t>(slot)];
    return hero.equipment[static_cast<size_t>(type - rules::kSlotWeapon)];
}

// Gathers the levels of the six stones in slot order, the form rules::weaponPartStones takes them
// in.
std::array<int32_t, 6> stoneLevels(const xFriendOwnHero& hero) {
    std::array<int32_t, 6> levels{};
    for (size_t i = 0; i < levels.size(); ++i) {
        levels[i] = hero.dragonStones[i].lv;
    }
    return levels;
}

}  // namespace

// Creates just the frames and the marker. Icons, badges and level labels depend on the hero and
// are made by setHeroEquipUI.
void FriendDetailInfoRootLayer::buildEquipSlots() {
    for (int slot = 0; slot < 6; ++slot) {
        // The six frames lie in one sheet, three to a row. Slot 4 gives column 1 and row 1, so its
        // cell starts at 80, 80.
        const eng::Rect cell{static_cast<float>(slot % 3) * kSlotCell, static_cast<float>(slot / 3) * kSlotCell,
                             kSlotCell, kSlotCell};
        eng::RefPtr<eng::Sprite> frame = eng::Sprite::create("Hero/inventory_inventory.png", cell);
        // A slot whose picture is missing keeps a null frame; moveMarker then leaves the marker
        // where it is.
        if (!frame) {
            continue;
        }
        ui::place(group(kEquipTab), frame, {.at = kEquipAt[static_cast<size_t>(slot)], .z = 2});
        // The slot is captured by value, so each button goes on reporting its own slot after the
        // loop has ended.
        equip_[static_cast<size_t>(slot)].frame = buttons_.add(
            frame, nullptr, kFirstEquipTag + slot, [this, slot](int) { heroEquipToggleTouched(slot); }, "");
    }
    equipMarker_ = ui::addSprite(group(kEquipTab), "Hero/hero_icon_select.png", {.at = kEquipAt[0], .z = 5});
}

// Builds what stays the same for every hero: frame, lock and level label. This has to run before
// setHeroSoulUI, which writes to the level labels without testing them.
void FriendDetailInfoRootLayer::buildSoulSlots() {
    for (int slot = 0; slot < 8; ++slot) {
        SlotPieces& pieces = souls_[static_cast<size_t>(slot)];
        const eng::Vec2 at = kSoulAt[static_cast<size_t>(slot)];
        pieces.frame = buttons_.add(
            "Building/soul_shop_soul_back.png",
            {.at = at, .z = 2, .tag = kFirstSoulTag + slot, .looks = 1, .sound = "", .parent = &group(kSoulTab)},
            [this, slot](int) { heroSoulToggleTouched(slot); });
        // Depth 6 puts the lock over the soul's background, ring and icon, which setHeroSoulUI
        // adds at 3, 4 and 5.
        pieces.lock = ui::addSprite(group(kSoulTab), "Hero/soul_lock.png", {.at = at, .z = 6});
        pieces.level = ui::addLabel(group(kSoulTab), "", {.at = {at.x + 20, at.y + 20}, .size = 15, .z = 6});
    }
    soulMarker_ = ui::addSprite(group(kSoulTab), "Hero/soul_soul_select.png", {.at = kSoulAt[0], .z = 7});
}

// All emblem pieces are made once here; setHeroEmblemUI later changes only the lights' cell and
// visibility and the label's text.
void FriendDetailInfoRootLayer::buildEmblems() {
    for (int emblem = 0; emblem < 4; ++emblem) {
        SlotPieces& pieces = emblems_[static_cast<size_t>(emblem)];
        const eng::Vec2 at = kEmblemAt[static_cast<size_t>(emblem)];
        eng::Node& layer = group(kEmblemTab);
        pieces.frame =
            buttons_.add("Hero/emblem_emblem_back.png",
                         {.at = at, .z = 2, .tag = kFirstEmblemTag + emblem, .looks = 1, .sound = "", .parent = &layer},
                         [this, emblem](int) { heroEmblemToggleTouched(emblem); });
        // The four emblem pictures lie side by side in cells 50 wide, so emblem 2 is cut from x
        // 100.
        pieces.emblem = ui::addSprite(layer, "Hero/emblem_emblem_emblem.png", eng::Rect{emblem * 50.0f, 0, 50, 50},
                                      {.at = at, .z = 3});
        // Five lights in steps of 14 from 28 left of the centre to 28 right of it: for an emblem
        // at x 91 they stand at 63, 77, 91, 105 and 119.
        for (size_t light = 0; light < pieces.lights.size(); ++light) {
            pieces.lights[light] =
                ui::addSprite(layer, "Hero/emblem_emblem_light.png", eng::Rect{0, 0, kLightCell, kLightCell},
                              {.at = {at.x - 28 + 14 * static_cast<float>(light), at.y + 30}, .z = 4});
        }
        pieces.level = ui::addLabel(layer, "", {.at = {at.x, at.y + 48}, .size = 15, .z = 4});
    }
    emblemMarker_ = ui::addSprite(group(kEmblemTab), "Hero/hero_icon_select.png", {.at = kEmblemAt[0], .z = 5});
}

// Same split as for the souls: frame, lock and label are built once, and the stone's own pictures
// come with each hero in setHeroDragonStroneUI.
void FriendDetailInfoRootLayer::buildStoneSlots() {
    for (int slot = 0; slot < 6; ++slot) {
        SlotPieces& pieces = stones_[static_cast<size_t>(slot)];
        const eng::Vec2 at = kEquipAt[static_cast<size_t>(slot)];
        eng::Node& layer = group(kStoneTab);
        pieces.frame =
            buttons_.add("Etc/friend_detail_stone_slot.png",
                         {.at = at, .z = 2, .tag = kFirstStoneTag + slot, .looks = 1, .sound = "", .parent = &layer},
                         [this, slot](int) { heroDragonStoneToggleTouched(slot); });
        pieces.lock = ui::addSprite(layer, "Hero/hero_circle_lock.png", {.at = at, .z = 6});
        pieces.level = ui::addLabel(layer, "", {.at = {at.x + 22, at.y + 22}, .size = 15, .z = 6});
    }
    stoneMarker_ = ui::addSprite(group(kStoneTab), "Hero/hero_icon_select.png", {.at = kEquipAt[0], .z = 7});
}

// Shows the slot group that belongs to the tab and hides the others. The pet and beast tabs match
// none of the four, so for them all slot groups disappear.
void FriendDetailInfoRootLayer::showGroup(int tab) {
    // The pieces are taken as auto because the arrays differ in length: six, eight, four and six.
    const auto showSlots = [this](int groupTab, auto& pieces, bool shown) {
        group(groupTab).setVisible(shown);
        // A hidden layer's buttons take no touch.
        for (SlotPieces& piece : pieces) {
            nodes::show(piece.frame, shown);
        }
    };
    showSlots(kEquipTab, equip_, tab == kEquipTab);
    showSlots(kSoulTab, souls_, tab == kSoulTab);
    showSlots(kEmblemTab, emblems_, tab == kEmblemTab);
    showSlots(kStoneTab, stones_, tab == kStoneTab);
    // The pet button and the small beast only on the equipment tab, the pet button only with the first hero.
    const xFriendOwnHero* first = heroAt(0);
    // The pet belongs to the owner and is read from the first hero's record, whichever hero is on
    // screen.
    const bool hasPet = first != nullptr && first->pet.opn != 0;
    // On the equipment tab the pet pieces need the first hero and a pet; on the pet tab the chosen
    // hero does not matter. With hero 2 they are hidden on the equipment tab and shown on the pet
    // tab.
    const bool petShown = (tab == kEquipTab && hero_ == 0 && hasPet) || tab == kPetTab;
    nodes::show(buttons_.find(kPetTag), petShown);
    nodes::show(petNest_, petShown);
    // The glow goes with the button on the equipment tab only; it stays off on the pet tab even
    // though the button and the nest are shown there.
    nodes::show(static_cast<eng::Node*>(petGlow_.get()), petShown && tab != kPetTab);
    nodes::show(petDegree_, petShown);
    nodes::show(petPlus_, petShown && first->pet.stlv > 0);
    nodes::show(buttons_.find(kBeastTag), tab == kEquipTab);
}

// Copies the frame's position as it is, so marker and frame must have the same parent. Here both
// sit in the layer of their slot group. A missing marker or frame leaves everything unchanged.
void FriendDetailInfoRootLayer::moveMarker(eng::Sprite* marker, const ButtonSet::Button* onto) {
    if (marker && onto && onto->sprite()) {
        marker->setPosition(onto->sprite()->position());
    }
}

// Equipment.
void FriendDetailInfoRootLayer::setHeroEquipUI() {
    // The fill methods use the record without a test, so they may run only while hero_ points at a
    // hero in the list. The touch handlers do test it.
    const xFriendOwnHero& hero = *currentHeroRecord();
    for (int slot = 0; slot < 6; ++slot) {
        SlotPieces& pieces = equip_[static_cast<size_t>(slot)];
        const xFriendOwnEquipment& item = equipmentAt(hero, slot);
        const eng::Vec2 at = kEquipAt[static_cast<size_t>(slot)];
        eng::Node& layer = group(kEquipTab);
        // An empty path takes the old picture away. Without that, an empty slot would go on
        // showing the item of the hero seen before.
        replacePicture(layer, pieces.icon,
                       item.itemNo ? ex_pTemplateData->getStrItemImageUrl(item.itemNo, item.plating) : "",
                       {.at = at, .z = 3});
        // The strengthening level on its badge at the slot's top-left corner.
        const eng::Vec2 badge{at.x - 28, at.y - 28};
        // The badge sits 28 left of and above the slot's centre: for slot 0 at 91, 146 that is 63,
        // 118.
        replacePicture(layer, pieces.back,
                       item.itemNo ? ex_pTemplateData->getStrItemStrengthLvBgUrl(item.itemNo, item.plating) : "",
                       {.at = badge, .z = 4});
        // Made on the first fill and kept; later heroes only change its text, colour and
        // visibility.
        if (!pieces.level) {
            pieces.level = ui::addLabel(layer, "", {.at = badge, .size = 13, .z = 5});
        }
        pieces.level->setString(item.itemNo ? support::formatText("%d", item.strengthen) : "");
        // A plating of 1 or more turns the number yellow, one below 1 leaves it white.
        pieces.level->setColor(item.plating < 1 ? eng::Color3B::kWhite : kYellow);
        pieces.level->setVisible(item.itemNo != 0);
    }
    // Selecting slot 0 through the touch handler brings marker and texts in line with the new
    // hero. It also plays the click, unless suppressSlotSound_ is set.
    heroEquipToggleTouched(0);
    showGroup(kEquipTab);
    // The large beast and the stars belong to no slot group and showGroup does not touch them, so
    // they are hidden here.
    nodes::show(beastLarge_, false);
    nodes::show(static_cast<eng::Node*>(stars_.get()), false);
}

// Selects a slot: moves the marker and writes the item's texts. Without a hero, or with a slot
// outside 0 to 5, nothing changes and the sound flag stays as it was.
void FriendDetailInfoRootLayer::heroEquipToggleTouched(int slot) {
    const xFriendOwnHero* hero = currentHeroRecord();
    if (hero == nullptr || slot < 0 || slot >= 6) {
        return;
    }
    // The flag works once: it swallows the sound of a single selection and resets itself, so the
    // next touch is heard again.
    if (suppressSlotSound_) {
        suppressSlotSound_ = false;
    } else {
        setPlayEffect("item_click");
    }
    moveMarker(equipMarker_, equip_[static_cast<size_t>(slot)].frame);
    // The texts are cleared first because the paths below do not write every label; an empty slot,
    // for instance, writes no detail line.
    clearTexts();
    const xFriendOwnEquipment& item = equipmentAt(*hero, slot);
    if (item.itemNo == 0) {
        setText(title_, text("common_131"));
        setText(second_, text("frienddetailinfoscene_009"));
        return;
    }
    // Name and status value depend on the plating as well as on the item number, so both calls
    // receive it.
    setText(title_, ex_pTemplateData->getStrItemName(item.itemNo, item.plating));
    setText(second_, support::formatText(text("common_032"), item.strengthen));
    setText(details_[0], ex_pTemplateData->getStrItemStatusValue(item.itemNo, item.strengthen, item.plating), kGreen);
}

// Souls.
void FriendDetailInfoRootLayer::setHeroSoulUI() {
    const xFriendOwnHero& hero = *currentHeroRecord();
    for (int slot = 0; slot < 8; ++slot) {
        SlotPieces& pieces = souls_[static_cast<size_t>(slot)];
        const eng::Vec2 at = kSoulAt[static_cast<size_t>(slot)];
        // The rule counts soul slots from 1, the arrays from 0. The test uses the hero on screen,
        // unlike the dragon stones, which use the first hero.
        nodes::show(pieces.lock, !rules::isSoulSlotOpen(*ex_pTemplateData, slot + 1, hero.lv));
        const xFriendOwnSoul& soul = hero.souls[static_cast<size_t>(slot)];
        // No soul and a soul without a row in the item table both end as a null row, and
        // everything below treats them as an empty slot.
        const ItemTemplate* row = soul.itemNo ? ex_pTemplateData->find<ItemTemplate>(soul.itemNo) : nullptr;
        eng::Node& layer = group(kSoulTab);
        replacePicture(layer, pieces.back, row ? support::formatText("Item/soul_bg_%d.png", row->souldegree) : "",
                       {.at = at, .z = 3});
        replacePicture(layer, pieces.ring, row ? support::formatText("Item/soul_rt_%d.png", row->souldegree) : "",
                       {.at = at, .z = 4});
        // The ring is a new sprite after each fill, so its turning has to be started again; with
        // an empty slot there is none. Repeating whole turns of 360 degrees keeps the movement
        // free of jumps.
        if (pieces.ring) {
            pieces.ring->runAction(eng::RepeatForever::create(eng::RotateBy::create(kSoulRingTurn, -360)));
        }
        // The file name is made of both attribute types: types 3 and 0 give Item/soul_3_0.png.
        replacePicture(layer, pieces.icon,
                       row ? support::formatText("Item/soul_%d_%d.png", row->soultype1, row->soultype2) : "",
                       {.at = at, .z = 5});
        // The level is worked out from the record and the item row by the same rule that
        // heroSoulToggleTouched uses, so slot and text agree.
        pieces.level->setString(row ? std::to_string(rules::soulLevel(*ex_pTemplateData, soul.xp, *row)) : "");
        pieces.level->setVisible(row != nullptr);
    }
    heroSoulToggleTouched(0);
    showGroup(kSoulTab);
}

// Reads the lock picture instead of the rule, so the answer is that of the last fill. A missing
// picture counts as not locked, and the slot must be 0 to 7.
bool FriendDetailInfoRootLayer::isSoulSlotLocked(int slot) const {
    const eng::Sprite* lock = souls_[static_cast<size_t>(slot)].lock;
    return lock != nullptr && lock->isVisible();
}

void FriendDetailInfoRootLayer::heroSoulToggleTouched(int slot) {
    const xFriendOwnHero* hero = currentHeroRecord();
    if (hero == nullptr || slot < 0 || slot >= 8) {
        return;
    }
    setPlayEffect("basic_button");
    moveMarker(soulMarker_, souls_[static_cast<size_t>(slot)].frame);
    clearTexts();
    const xFriendOwnSoul& soul = hero->souls[static_cast<size_t>(slot)];
    const ItemTemplate* row = soul.itemNo ? ex_pTemplateData->find<ItemTemplate>(soul.itemNo) : nullptr;
    // Locked and empty slots are not told apart here; both get the same two lines.
    if (row == nullptr) {
        setText(title_, text("common_080"));
        setText(second_, text("frienddetailinfoscene_010"));
        return;
    }
    const int32_t level = rules::soulLevel(*ex_pTemplateData, soul.xp, *row);
    setText(title_, row->name);
    setText(second_, support::formatText(text("frienddetailinfoscene_001"), level, soul.xp,
                                         rules::soulNextLevelExp(*ex_pTemplateData, *row, level)));
    // Each value is the starting amount plus the level times the increment: 10 at the start, 3 per
    // level and level 4 give +22. A second attribute, where its type is not 0, goes into the same
    // label after a line break.
    std::string values = support::formatText("%s+%d", text(attributeNameKey(row->soultype1)),
                                             row->soulinit1 + level * row->soulincrement1);
    if (row->soultype2 != 0) {
        values += support::formatText("\n%s+%d", text(attributeNameKey(row->soultype2)),
                                      level * row->soulincrement2 + row->soulinit2);
    }
    setText(details_[0], values, kGreen);
}

// Emblems.
void FriendDetailInfoRootLayer::setHeroEmblemUI() {
    const xFriendOwnHero& hero = *currentHeroRecord();
    // Power, special, magic, hit points: the order of the titles, the lines and the increments
    // below. A change of order in one place has to be made in all of them.
    const std::array<int32_t, 4> levels{hero.pel, hero.sel, hero.mel, hero.hel};
    for (size_t emblem = 0; emblem < emblems_.size(); ++emblem) {
        SlotPieces& pieces = emblems_[emblem];
        // One rule result serves all five lights: the column chooses the picture and lit how many
        // are on. Column 2 cuts from x 28, and lit 3 shows lights 0, 1 and 2 and hides 3 and 4.
        const rules::EmblemLights lights = rules::emblemLights(levels[emblem]);
        for (size_t light = 0; light < pieces.lights.size(); ++light) {
            if (eng::Sprite* sprite = pieces.lights[light]) {
                sprite->setTextureRect({static_cast<float>(lights.column) * kLightCell, 0, kLightCell, kLightCell});
                sprite->setVisible(static_cast<int32_t>(light) < lights.lit);
            }
        }
        const EmblemInfoTemplate* row = ex_pTemplateData->find<EmblemInfoTemplate>(levels[emblem]);
        // The emblem's level is the row's key, and the emblem then picks its own column: emblem 2
        // at level 7 reads magicincrement of row 7. A level without a row gives zeros, shown as
        // +0.
        const std::array<int32_t, 4> increments =
            row ? std::array<int32_t, 4>{row->powerincrement, row->specialincrement, row->magicincrement,
                                         row->hpincrement}
                : std::array<int32_t, 4>{};
        pieces.level->setString(support::formatText("+%d", increments[emblem]));
    }
    showGroup(kEmblemTab);
    heroEmblemToggleTouched(0);
}

// Counts the lights that are switched on, leaving out any whose picture is missing. The result
// follows the last setHeroEmblemUI.
int FriendDetailInfoRootLayer::emblemLightsShown(int emblem) const {
    const SlotPieces& pieces = emblems_[static_cast<size_t>(emblem)];
    return static_cast<int>(std::count_if(pieces.lights.begin(), pieces.lights.end(),
                                          [](const eng::Sprite* light) { return light && light->isVisible(); }));
}

// Emblems have no locked or empty state, so both lines are always written; a level without a row
// simply shows an increment of 0.
void FriendDetailInfoRootLayer::heroEmblemToggleTouched(int emblem) {
    const xFriendOwnHero* hero = currentHeroRecord();
    if (hero == nullptr || emblem < 0 || emblem >= 4) {
        return;
    }
    setPlayEffect("basic_button");
    moveMarker(emblemMarker_, emblems_[static_cast<size_t>(emblem)].frame);
    clearTexts();
    const std::array<int32_t, 4> levels{hero->pel, hero->sel, hero->mel, hero->hel};
    const int32_t level = levels[static_cast<size_t>(emblem)];
    const EmblemInfoTemplate* row = ex_pTemplateData->find<EmblemInfoTemplate>(level);
    const std::array<int32_t, 4> increments =
        row ? std::array<int32_t, 4>{row->powerincrement, row->specialincrement, row->magicincrement, row->hpincrement}
            : std::array<int32_t, 4>{};
    setText(title_, support::formatText(text(kEmblemTitles[static_cast<size_t>(emblem)]), level));
    setText(
        second_,
        support::formatText(text(kEmblemLines[static_cast<size_t>(emblem)]), increments[static_cast<size_t>(emblem)]),
        kGreen);
}

// Dragon stones.
void FriendDetailInfoRootLayer::setHeroDragonStroneUI() {
    const xFriendOwnHero& hero = *currentHeroRecord();
    // Whether a stone slot is open depends on the first hero's record, so the locks are the same
    // for every hero, while the stones themselves come from the hero on screen.
    const xFriendOwnHero& first = *heroAt(0);
    const SettingTemplate& settings = ex_pTemplateData->setting();
    for (int slot = 0; slot < 6; ++slot) {
        SlotPieces& pieces = stones_[static_cast<size_t>(slot)];
        const eng::Vec2 at = kEquipAt[static_cast<size_t>(slot)];
        const bool open = rules::isDragonStoneSlotOpen(settings, slot + 1, first.lv, first.lcudn);
        const int32_t level = hero.dragonStones[static_cast<size_t>(slot)].lv;
        // Both conditions count: a level stored in a slot that is not open is not drawn, and an
        // open slot without a stone shows just its frame.
        const bool stone = open && level > 0;
        const int32_t grade = rules::dragonStoneGrade(level);
        nodes::show(pieces.lock, !open);
        eng::Node& layer = group(kStoneTab);
        replacePicture(layer, pieces.back, stone ? support::formatText("Hero/dragon_stone_bg_%d.png", grade) : "",
                       {.at = at, .z = 3});
        replacePicture(layer, pieces.icon, stone ? support::formatText("Hero/dragon_stone_%d.png", grade) : "",
                       {.at = at, .z = 4, .scale = 0.7f});
        // The emblem picture goes by slot, not by grade, and its files count from 1: slot 0 uses
        // dragon_stone_emblem_1.
        replacePicture(layer, pieces.emblem,
                       stone ? support::formatText("Hero/dragon_stone_emblem_%d.png", slot + 1) : "",
                       {.at = {at.x - 22, at.y - 22}, .z = 5});
        pieces.level->setString(stone ? std::to_string(level) : "");
        pieces.level->setVisible(stone);
    }
    const HeroTemplate* row = ex_pTemplateData->find<HeroTemplate>(hero.hn);
    // Keeps the job within the five rows of kWeaponPartAt; the same number also goes into the file
    // name, so place and picture always match.
    const int32_t job = row != nullptr && row->job >= 0 && row->job <= 4 ? row->job : 0;
    const std::array<int32_t, 6> levels = stoneLevels(hero);
    // The weapon is put together from three pictures, drawn even where a part has no stones. Job
    // 2, part 1 and a count of 3 give Hero/dragonstone_weapon_2_1_3.png at 197, 203.
    for (int part = 0; part < 3; ++part) {
        // A reference to the stored pointer, so that replacePicture can remove the former hero's
        // part and keep the new one in the array.
        eng::Sprite*& picture = weaponParts_[static_cast<size_t>(part)];
        replacePicture(
            group(kStoneTab), picture,
            support::formatText(kWeaponParts[static_cast<size_t>(part)], job, rules::weaponPartStones(levels, part)),
            {.at = kWeaponPartAt[static_cast<size_t>(job)][static_cast<size_t>(part)], .z = 4});
    }
    showGroup(kStoneTab);
    heroDragonStoneToggleTouched(0);
}

// Like isSoulSlotLocked, this reports the lock as last drawn; the slot must be 0 to 5.
bool FriendDetailInfoRootLayer::isStoneSlotLocked(int slot) const {
    const eng::Sprite* lock = stones_[static_cast<size_t>(slot)].lock;
    return lock != nullptr && lock->isVisible();
}

// Three outcomes in this order: slot not open, open without a stone, and stone present. The first
// two write two lines and leave the details empty.
void FriendDetailInfoRootLayer::heroDragonStoneToggleTouched(int slot) {
    const xFriendOwnHero* hero = currentHeroRecord();
    if (hero == nullptr || slot < 0 || slot >= 6) {
        return;
    }
    setPlayEffect("basic_button");
    moveMarker(stoneMarker_, stones_[static_cast<size_t>(slot)].frame);
    clearTexts();
    const xFriendOwnHero& first = *heroAt(0);
    const int32_t number = slot + 1;
    // Asks the rule again with the same values as setHeroDragonStroneUI, so the text agrees with
    // the lock on the slot.
    if (!rules::isDragonStoneSlotOpen(ex_pTemplateData->setting(), number, first.lv, first.lcudn)) {
        setText(title_, text("common_080"));
        setText(second_, text("frienddetailinfoscene_012"));
        return;
    }
    const xFriendOwnDragonStone& stone = hero->dragonStones[static_cast<size_t>(slot)];
    if (stone.lv <= 0) {
        setText(title_, text("frienddetailinfoscene_013"));
        setText(second_, text("frienddetailinfoscene_014"));
        return;
    }
    // The item depends on the slot alone: slots 0 to 5 read items 60001 to 60006. Level and grade
    // only affect the colour and the second line. Without a row the name stays empty.
    const ItemTemplate* item = ex_pTemplateData->find<ItemTemplate>(60000 + number);
    setText(title_, item ? item->name : std::string(), gradeColour(rules::dragonStoneGrade(stone.lv)));
    setText(second_, support::formatText(text("common_115"), stone.lv));
    const std::array<std::pair<int32_t, int32_t>, 3> properties{
        {{stone.p1t, stone.p1v}, {stone.p2t, stone.p2v}, {stone.p3t, stone.p3v}}};
    size_t line = 0;
    for (const auto& [type, value] : properties) {
        if (type <= 0 || value <= 0 || line >= details_.size()) {
            continue;
        }
        // The range depends on the slot number, the stone's level and the property type, so the
        // same value can be graded differently on another stone.
        const std::optional<rules::PropertyRange> range =
            rules::dragonStoneRange(*ex_pTemplateData, number, stone.lv, type);
        const float v = static_cast<float>(value);
        // Without a range row the value has no grade: plain white, no suffix.
        const bool graded = range && range->max > range->min;
        // The zeros are mere fillers: both uses below ask graded first, so they never reach the
        // percentage functions.
        const float lo = graded ? static_cast<float>(range->min) : 0;
        const float hi = graded ? static_cast<float>(range->max) : 0;
        // The suffix marks a value whose percentage within its range reaches 100.
        const std::string suffix =
            graded && percentageColorPercentage(v, lo, hi) >= 100 ? text("frienddetailinfoscene_015") : "";
        setText(details_[line], support::formatText("%s + %d%s", text(attributeNameKey(type)), value, suffix),
                graded ? percentageColor(v, lo, hi) : eng::Color3B::kWhite);
        ++line;
    }
}

}  // namespace friends
