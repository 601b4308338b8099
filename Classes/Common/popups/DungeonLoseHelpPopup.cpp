/*
 * Builds a grid of shortcut buttons from the player's progress and reports each touch to the owner
 * by the button's tag. Opening the window computes the grid once, so later changes to the player
 * show only after it is opened again. The owner decides what a reported tag does and can hand it
 * to openShortcut, which maps it to a scene. The page with the buttons lives from the opening of
 * the window until popupClosePop.
 */
#include "Common/popups/DungeonLoseHelpPopup.h"

#include "Common/XBaseLayer.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/HeroArgs.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"

namespace {

// The tactics are looked up by the numbers 1 to 30; a number without a row is skipped.
constexpr int kTactics = 30;

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace

void DungeonLoseHelpPopup::openShortcut(XBaseLayer& owner, int shortcut, int dragonStoneOrigin) {
    // The soul, emblem and awakening screens go back as they would to the dungeon map.
    const int from = sceneNumber(Scene::DungeonSelect);
    switch (shortcut) {
        case kEquip:
        case kMake:
            owner.openScene(scenes::Inventory{.originScene = 0, .heroNo = -1, .slotType = -1, .delayEntry = true});
            break;
        case kStrengthen:
            owner.openScene(scenes::Strengthen{.originScene = -1, .heroNo = -1, .slotType = -1, .flag = true});
            break;
        case kArmySkill:
            owner.openScene(scenes::ArmySkill{});
            break;
        case kSoulEquip:
            owner.openScene(scenes::SoulShop{.fromScene = from, .flag = true});
            break;
        case kEmblem:
            owner.openScene(scenes::Emblem{.originScene = from, .heroNo = -1, .emblemKind = -1, .slideIn = true});
            break;
        case kFormation:
            owner.openScene(scenes::Formation{});
            break;
        case kAwakening:
            owner.openScene(scenes::Awakening{.originScene = from, .heroNo = -1, .slotType = -1, .flag = true});
            break;
        case kDragonStone:
            owner.openScene(
                scenes::DragonStone{.originScene = dragonStoneOrigin, .heroNo = -1, .slotType = -1, .flag = true});
            break;
        default:
            break;
    }
}

// Stops at the first tactic that passes every test: it is open at the main hero's level, a next
// level exists, the points cover the price, and its level is still below the hero's.
bool DungeonLoseHelpPopup::IsArmySkillUpgradeEnable(const xTemplateData& store, const xUserGameInfo& player) {
    for (int number = 1; number <= kTactics; ++number) {
        const TacticsTemplate* tactics = store.find<TacticsTemplate>(number);
        if (tactics == nullptr || tactics->openmainherolv > player.ui.mhlv) {
            continue;
        }
        // A tactic missing from the trained list counts as level 0, so its first price is read
        // from row 1.
        int level = 0;
        for (const xTrainingTacticsData& trained : player.trainedTactics) {
            if (trained.tn == tactics->tacticsno) {
                level = trained.lv;
                break;
            }
        }
        const TacticsLvTemplate* next = store.find<TacticsLvTemplate>(level + 1);
        // No row for the following level means this tactic is at its highest; the others are still
        // tried.
        if (next == nullptr) {
            continue;
        }
        // The fraction is cut off, not rounded: 150 points at a rate of 1.25 give 187.5, so 187
        // are enough.
        const auto price = static_cast<std::int64_t>(static_cast<double>(next->spentsp) * tactics->spspentrate);
        if (player.ui.sp >= price && level < player.ui.mhlv) {
            return true;
        }
    }
    return false;
}

std::vector<DungeonLoseHelpPopup::ShortcutButton> DungeonLoseHelpPopup::shortcuts(const xTemplateData& store,
                                                                                  const xUserGameInfo& player) {
    const FunctionTemplate& open = store.functionOpen();
    const int ofn = player.ui.ofn;
    std::vector<ShortcutButton> grid;
    // Below the crafting threshold the first place leads to equipping, from it on to crafting.
    // Either way the button is enabled, unlike the rest, which stay visible but disabled until
    // their threshold is reached.
    if (ofn < open.equipmake) {
        grid.push_back({kEquip, "Etc/item_equip_button.png", {295, 160}, true});
    } else {
        grid.push_back({kMake, "Etc/item_make_button.png", {295, 160}, true});
    }
    grid.push_back({kStrengthen, "Etc/item_upgrade_button.png", {510, 160}, ofn >= open.strength});
    // Besides the unlock there must be a skill that can be raised now; the scan of the tactics
    // runs only once the function is open.
    grid.push_back({kArmySkill,
                    "Etc/armyskill_upgrade_button.png",
                    {295, 218},
                    ofn >= open.armyskill && IsArmySkillUpgradeEnable(store, player)});
    grid.push_back({kSoulEquip, "Etc/soul_equip_button.png", {510, 218}, ofn >= open.soul_equip});
    grid.push_back({kEmblem, "Etc/emblem_upgrade_button.png", {295, 276}, ofn >= open.emblem});
    grid.push_back({kAwakening, "Etc/awaken_button.png", {510, 276}, ofn >= open.awakening});
    // Dragon stones come before formation here, the reverse of the enum, so a button must be found
    // by its tag and not by its position in the list.
    grid.push_back({kDragonStone, "Etc/dragonstone_strength_button.png", {295, 334}, ofn >= open.dragon_stone});
    grid.push_back({kFormation, "Etc/formation_change_button.png", {510, 334}, ofn >= open.formation});
    return grid;
}

void DungeonLoseHelpPopup::createPopDungeonLoseHelpPopup() {
    page_ = PopupButtonPage::create();
    for (const ShortcutButton& shortcut : shortcuts(*ex_pTemplateData, *ex_pUserGameInfo)) {
        ButtonSet::Button* button =
            page_->buttonSet().add(shortcut.texture, {.at = shortcut.at, .tag = shortcut.tag, .looks = 3},
                                   [this](int tag) { buttonTouched(tag); });
        // The state is fixed at this moment: points earned while the window is open do not enable
        // a button.
        if (button != nullptr) {
            button->setEnabled(shortcut.enabled);
        }
    }
    openWindow(page_, {.kind = 2, .touchDelay = 0.05f, .title = text("dungeonlosehelppopup_000"), .shadow = false});
    if (window() != nullptr) {
        window()->setLabelButton1(text("common_055"));
    }
    page_->attachTouch();
}

// Goes straight to the owner with the tag as the code. Passing through this class's own
// popupButton1Touched would close the window instead. The window is not closed here; that is left
// to the owner.
void DungeonLoseHelpPopup::buttonTouched(int tag) {
    if (owner() != nullptr && window() != nullptr) {
        owner()->popupButton1Touched(window(), {.code = tag});
    }
}

void DungeonLoseHelpPopup::popupClosePop(XBasePopupWindow* window, const PopupResult& result) {
    // Moving the page out empties page_ first, so button() finds nothing during the close and a
    // repeated call skips the cleanup. The local reference keeps the page alive until the base
    // class has finished.
    const eng::RefPtr<PopupButtonPage> page = std::move(page_);
    if (page) {
        // The button callbacks hold this object, so they are dropped and the touches detached
        // before the window goes.
        page->buttonSet().clear();
        page->detachTouch();
    }
    PopupWindowPage::popupClosePop(window, result);
}

void DungeonLoseHelpPopup::popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) {
    popupCloseButtonTouched(window, result);
}
