/*
 * Runs one equipment craft from the worn item to its product. Opening it looks up the item and
 * hero, derives the product and recipe, and builds the window; from then on state_ decides the
 * texts on the right, the main button's label and what a tap on it does. stateChanged redraws
 * both, so a new state needs a case in each of the three switches. A tap in Ready only starts the
 * animation. The player's data changes in commit, which crafts locally first and then posts the
 * request with the same item numbers.
 */
#include "hero/EquipMakeRootLayer.h"

#include "Common/Sound.h"
#include "Common/XBaseLayer.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/Inventory.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Sprite.h"
#include "network/commands/ItemNetwork.h"
#include "support/TextFormat.h"

namespace {

// The first two colour the count line of the selected ingredient; kAdvice marks the second line or
// message in Ready, LevelTooLow and Preview.
constexpr eng::Color3B kComplete{80, 180, 50};
constexpr eng::Color3B kShort{190, 10, 10};
constexpr eng::Color3B kAdvice{250, 120, 0};
// Both names are given to the tutorial in init and sent to it again on touch, so the two uses must
// stay the same string.
constexpr const char* kMakeEvent = "HERO_EQUIPMAKE_MAKE_BUTTON";
constexpr const char* kCloseEvent = "HERO_EQUIPMAKE_CLOSE_BUTTON";
// The tutorial of crafting runs in the crafting popup's own scene number.
constexpr int kTutorialScene = 9;

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

// A stat of the product at a strengthen level: its base and the gain of each level.
int32_t statAt(int32_t base, int32_t gain, int32_t level) {
    // With base 100 and gain 5, level 3 gives 100 + 3 * 5 = 115; level 0 gives the bare base.
    return base + level * gain;
}

}  // namespace

// Returns null when init refuses the item or the hero, so the caller has to check before showing
// the popup.
eng::RefPtr<EquipMakeRootLayer> EquipMakeRootLayer::create(XBasePopupDelegate* delegate, int heroNo, int slotType,
                                                           int ownItemNo, int scrollItemNo) {
    eng::RefPtr<EquipMakeRootLayer> popup = eng::makeRef<EquipMakeRootLayer>(delegate);
    return popup->init(heroNo, slotType, ownItemNo, scrollItemNo) ? popup : nullptr;
}

bool EquipMakeRootLayer::init(int heroNo, int slotType, int ownItemNo, int scrollItemNo) {
    heroNo_ = heroNo;
    slotType_ = slotType;
    ownItemNo_ = ownItemNo;
    scrollItemNo_ = scrollItemNo;
    const xOwnItem* base = ex_pUserGameInfo->getOwnItemAtOwnerItemNo(ownItemNo);
    // initLoadData dereferences both the item and the hero without a check, so this test has to
    // stay ahead of it.
    if (base == nullptr || ex_pUserGameInfo->getOwnHeroAtHeroNo(heroNo) == nullptr) {
        return false;
    }
    initLoadData();
    const ItemTemplate* product = ex_pTemplateData->find<ItemTemplate>(productNo_);
    // Without a product row the empty picture stands in. From a plv of 1 on, the picture is looked
    // up by product number and the worn item's plv; below that the row's own image is used.
    const std::string productImage = product == nullptr ? std::string(rules::kEmptyItemImage)
                                     : base->plv < 1    ? product->imgpath
                                                        : ex_pTemplateData->getStrItemImageUrl(productNo_, base->plv);
    // The plating tab opens as soon as mhlv equals platingopenlevel; below it the window shows a
    // lock in its place.
    buildEquipWindow(true, ex_pUserGameInfo->ui.mhlv >= ex_pTemplateData->setting().platingopenlevel, productImage);
    // The labels must exist by now: setText silently drops its text when a label is null, so a
    // refresh before buildEquipWindow would leave the right side blank.
    refreshRightText();
    refreshMainButton();
    initMakingTutorial(state_ == MakeState::Ready, kMakeEvent, kCloseEvent, kTutorialScene);
    return true;
}

void EquipMakeRootLayer::initLoadData() {
    const xUserGameInfo& player = *ex_pUserGameInfo;
    clearedNormal_ = player.ui.lcndn;
    enterableBoss_ = player.ui.getEnterEnableBossDungeonNum();
    baseItemNo_ = player.getOwnItemAtOwnerItemNo(ownItemNo_)->in;
    const ItemTemplate* base = ex_pTemplateData->find<ItemTemplate>(baseItemNo_);
    // Without a row for the worn item the product number is 0, and the later product lookups have
    // to cope with finding nothing.
    productNo_ = base != nullptr ? base->makeitemno : 0;
    // The two limits differ by place: the scroll, at place 0, is measured against the boss
    // dungeons the player can enter, the other materials against the normal dungeons cleared.
    recipe_ =
        rules::viewRecipe(player, *ex_pTemplateData, rules::craftRecipe(*ex_pTemplateData, baseItemNo_, scrollItemNo_),
                          {.first = enterableBoss_, .others = clearedNormal_});
    startFromRecipe();
    const ItemTemplate* product = ex_pTemplateData->find<ItemTemplate>(productNo_);
    const xOwnHero* hero = player.getOwnHeroAtHeroNo(heroNo_);
    // Runs after startFromRecipe because it replaces Ready alone; a missing ingredient is
    // therefore reported before a low level. For a product with equiplv 30, a hero at 29 gets
    // LevelTooLow and one at 30 stays Ready.
    if (state_ == MakeState::Ready && product != nullptr && hero->lv < product->equiplv) {
        state_ = MakeState::LevelTooLow;
    }
}

void EquipMakeRootLayer::refreshRightText() {
    clearTexts();
    const int selected = recipe_.selected;
    // A negative selection means that no ingredient is chosen; material then stays null, complete
    // is false and selectedLine writes nothing.
    const rules::RecipeMaterial* material = selected >= 0 ? &recipe_.materials[static_cast<size_t>(selected)] : nullptr;
    const bool complete = material != nullptr && !material->missing();
    // Owning 3 of 5 reads "3 / 5" after the name. The colour follows missing(), not a comparison
    // made here, and an invalid place gets no line.
    const auto selectedLine = [&] {
        if (material != nullptr && material->valid) {
            setText(kLine1,
                    support::formatText("%s    %d / %d", material->name, material->ownCount, material->needCount),
                    complete ? kComplete : kShort);
        }
    };
    const bool scroll = selected == 0;
    switch (state_) {
        case MakeState::Unreachable:
            selectedLine();
            // A complete ingredient takes the same message whether it is the scroll or a material;
            // the scroll's own wording matters only while it is missing.
            setText(kMessage1, text(complete ? "common_018" : scroll ? "equipmakescene_003" : "common_016"));
            break;
        case MakeState::Searchable:
            selectedLine();
            setText(kMessage1, text(complete ? "common_018" : scroll ? "equipmakescene_002" : "common_017"));
            break;
        case MakeState::Ready:
            setText(kMessage1, text("equipmakescene_004"));
            setText(kMessage2, text("equipmakescene_005"), kAdvice);
            break;
        case MakeState::LevelTooLow: {
            const ItemTemplate* product = ex_pTemplateData->find<ItemTemplate>(productNo_);
            setText(kMessage1, text("equipmakescene_004"));
            setText(kMessage2, support::formatText(text("equipmakescene_006"), product ? product->equiplv : 0),
                    kAdvice);
            break;
        }
        case MakeState::Made:
            setText(kMessage1, support::formatText(text("equipmakescene_007"), levelDrop_));
            break;
        case MakeState::Preview: {
            const xOwnItem* base = ex_pUserGameInfo->getOwnItemAtOwnerItemNo(ownItemNo_);
            const int32_t level = base != nullptr ? base->de : 0;
            // clearTexts has just hidden the arrow, so Preview has to show it again on each
            // refresh. The upper line gives the worn item at its present level, the lower one the
            // product at the level that crafting would leave it.
            showArrow(true);
            setText(kLine1, completeItemRightText(baseItemNo_, level));
            setText(kLine2, completeItemRightText(productNo_, rules::craftedStrengthen(level)), kAdvice);
            break;
        }
        case MakeState::Highest:  // crafting has no highest
            break;
    }
}

// Builds two lines, the strengthen level and then the stats that belong to the slot. An unknown
// item gives an empty string; an unknown slot type keeps the level line and leaves the second one
// empty.
std::string EquipMakeRootLayer::completeItemRightText(int32_t itemNo, int32_t level) const {
    const ItemTemplate* row = ex_pTemplateData->find<ItemTemplate>(itemNo);
    if (row == nullptr) {
        return {};
    }
    const HeroTemplate* hero = ex_pTemplateData->getHeroTemplate(heroNo_);
    const ItemTemplate& t = *row;
    std::string stats;
    switch (slotType_) {
        case 11:
            // Job 3 reads its magic attack where the other jobs read normal attack. A missing hero
            // row falls to the normal attack too.
            stats = hero != nullptr && hero->job == 3
                        ? support::formatText(text("common_061"), statAt(t.magicattack, t.stmagicattack, level),
                                              statAt(t.specialattack, t.stspecialattack, level))
                        : support::formatText(text("common_120"), statAt(t.normalattack, t.stnormalattack, level),
                                              statAt(t.specialattack, t.stspecialattack, level));
            break;
        case 12:
            stats = support::formatText(text("common_122"), statAt(t.normaldefense, t.stnormaldefense, level));
            break;
        case 13:
            stats = support::formatText(text("common_124"), statAt(t.normaldefense, t.stnormaldefense, level),
                                        statAt(t.specialdefense, t.stspecialdefense, level));
            break;
        case 14:
            stats = support::formatText(text("common_177"), statAt(t.specialdefense, t.stspecialdefense, level));
            break;
        case 15:
            stats = support::formatText(text("common_175"), statAt(t.specialattack, t.stspecialattack, level));
            break;
        case 16:
            stats = support::formatText(text("common_093"), statAt(t.hp, t.sthp, level));
            break;
        default:
            break;
    }
    return support::formatText(text("equipmakescene_000"), level) + "\n" + stats;
}

// The switch names each state and has no default, so the compiler can warn when a state is added
// without a decision about the button.
void EquipMakeRootLayer::refreshMainButton() {
    switch (state_) {
        case MakeState::Searchable:
            showMainButton(text(recipe_.selected == 0 ? "equipmakescene_001" : "common_167"));
            break;
        case MakeState::Ready:
            showMainButton(text("common_139"));
            break;
        case MakeState::Made:
            showMainButton(text("common_055"));
            break;
        case MakeState::Unreachable:
        case MakeState::LevelTooLow:
        case MakeState::Preview:
        case MakeState::Highest:
            hideMainButton();
            break;
    }
}

void EquipMakeRootLayer::mainButtonTouched(int /*tag*/) {
    // The tutorial hears of the tap before the busy check, so it gets the event even when the tap
    // has no other effect.
    if (tutorial_) {
        tutorial_->tutorialEventProcess(kMakeEvent);
    }
    if (isBusy()) {
        return;
    }
    switch (state_) {
        case MakeState::Unreachable:
        case MakeState::LevelTooLow:
        case MakeState::Preview:
        case MakeState::Highest:
            setPlayEffect("basic_button");
            break;
        // makeItemNo carries the worn item's number, not the product's. bossMode and the dungeon
        // limit both come from the same place, so a scroll search goes with the boss limit and a
        // material search with the normal one.
        case MakeState::Searchable: {
            setPlayEffect("basic_button");
            const int place = recipe_.selected;
            searchSelectedMaterial({.fromScene = 9,
                                    .makeItemNo = baseItemNo_,
                                    .heroNo = heroNo_,
                                    .select2 = slotType_,
                                    .bossMode = place == 0,  // the scroll
                                    .firstClearDungeonNo = recipe_.limit(place)});
            break;
        }
        case MakeState::Ready: {
            setPlayEffect("item_make_effect");
            hideCursor();
            const xOwnItem* base = ex_pUserGameInfo->getOwnItemAtOwnerItemNo(ownItemNo_);
            // The drop is worked out before the craft, while ownItemNo_ still names the old item.
            // The Made message reads the stored value because commit moves ownItemNo_ to the
            // product.
            levelDrop_ = rules::craftLevelDrop(base != nullptr ? base->de : 0);
            startEquipMaking(0, false);
            break;
        }
        case MakeState::Made:
            setPlayEffect("basic_button");
            // This button closes the popup without the close button, so the tutorial's close event
            // has to be sent from here.
            closeTouched();
            startClose(kClosed);
            break;
    }
}

void EquipMakeRootLayer::commit() {
    changeState(MakeState::Made);
    xUserGameInfo& player = *ex_pUserGameInfo;
    // Both numbers are kept in locals: ownItemNo_ is overwritten below, while the request needs
    // the old and the new one. The new number is chosen once, so that the local craft and the
    // request name the same item.
    const int32_t oldOwnItemNo = ownItemNo_;
    const int32_t newOwnItemNo = rules::firstFreeOwnItemNo(player, productNo_);
    if (!rules::craftEquipment(player, *ex_pTemplateData, heroNo_, oldOwnItemNo, newOwnItemNo)) {
        return;
    }
    // Later lookups go through ownItemNo_ and must find the product from here on.
    ownItemNo_ = newOwnItemNo;
    // The craft is already applied; the answer can only report an error.
    XBaseLayer::postOptimistic(kRequestTag,
                               ItemNetwork{}.getRequesItemManufacture(heroNo_, oldOwnItemNo, newOwnItemNo));
}

void EquipMakeRootLayer::topPlatingButtonTouched(int /*tag*/) {
    startClose(kToPlating);
}

void EquipMakeRootLayer::closeTouched() {
    if (tutorial_) {
        tutorial_->tutorialEventProcess(kCloseEvent);
    }
}

void EquipMakeRootLayer::closing(int /*code*/) {
    // The sound depends on the state and not on the code, so a switch to plating after a craft
    // plays it as well.
    if (state_ == MakeState::Made) {
        setPlayEffect("item_equip");
    }
}
