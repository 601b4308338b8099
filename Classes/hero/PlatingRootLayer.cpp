/*
 * Opens the plating popup for one owned item and lets a single state decide both its texts and its
 * main button. Setup reads the player's progress into a recipe view and derives the opening state
 * from it. Later state changes arrive through stateChanged(), which redraws both from state_ and
 * recipe_. In Ready the main button starts the making, and the base class calls commit() once the
 * run gets there or the popup is closed. commit() applies the plating to the player state and then
 * sends the request.
 */
#include "hero/PlatingRootLayer.h"

#include "Common/Sound.h"
#include "Common/XBaseLayer.h"
#include "data/rules/Recipes.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Sprite.h"
#include "network/commands/ItemNetwork.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Color3B kComplete{80, 180, 50};
constexpr eng::Color3B kShort{190, 10, 10};
constexpr eng::Color3B kAdvice{250, 120, 0};

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace

// Gives null when init() refuses, and the half-made popup is then released with its last
// reference.
eng::RefPtr<PlatingRootLayer> PlatingRootLayer::create(XBasePopupDelegate* delegate, int heroNo, int slotType,
                                                       int ownItemNo, int firstMaterialNo, int platingLevel) {
    eng::RefPtr<PlatingRootLayer> popup = eng::makeRef<PlatingRootLayer>(delegate);
    return popup->init(heroNo, slotType, ownItemNo, firstMaterialNo, platingLevel) ? popup : nullptr;
}

bool PlatingRootLayer::init(int heroNo, int slotType, int ownItemNo, int firstMaterialNo, int platingLevel) {
    heroNo_ = heroNo;
    slotType_ = slotType;
    ownItemNo_ = ownItemNo;
    firstMaterialNo_ = firstMaterialNo;
    platingLevel_ = platingLevel;
    // Checked before anything is loaded or built, so an item the player no longer owns never gets
    // a window.
    if (ex_pUserGameInfo->getOwnItemAtOwnerItemNo(ownItemNo) == nullptr) {
        return false;
    }
    initLoadData();
    const bool highest = state_ == PlatingState::Highest;
    // The picture shows the result of the making: an item at level 3 appears as level 4. At the
    // highest level there is no next one, so it keeps its own.
    buildEquipWindow(false, true,
                     ex_pTemplateData->getStrItemImageUrl(itemNo_, highest ? platingLevel_ : platingLevel_ + 1));
    // startFromRecipe() sets the state without calling stateChanged(), so the first drawing has to
    // be asked for here.
    refreshRightText();
    refreshMainButton();
    return true;
}

void PlatingRootLayer::initLoadData() {
    const xUserGameInfo& player = *ex_pUserGameInfo;
    clearedNormal_ = player.ui.lcndn;
    enterableBoss_ = player.ui.getEnterEnableBossDungeonNum();
    // The own number carries the item number above its last three digits: 10203004 gives 10203.
    itemNo_ = ownItemNo_ / 1000;
    recipe_ = rules::viewRecipe(player, *ex_pTemplateData, rules::platingRecipe(*ex_pTemplateData, platingLevel_),
                                {.first = enterableBoss_, .others = clearedNormal_, .firstSearchable = false});
    // Must come before the checks below, which correct the state that the recipe picked.
    startFromRecipe();
    const PlatingLvTemplate* row = ex_pTemplateData->find<PlatingLvTemplate>(platingLevel_);
    // Read from the row of the current level, not the next. Without a row the needed level is 0.
    neededLevel_ = row != nullptr ? row->mainherolevel : 0;
    // The highest level wins over whatever the recipe says, even a missing material. A low player
    // level replaces only Ready, so missing materials are reported before the level is.
    if (platingLevel_ >= ex_pTemplateData->setting().maxplatinglevel) {
        state_ = PlatingState::Highest;
    } else if (state_ == PlatingState::Ready && player.ui.mhlv < neededLevel_) {
        state_ = PlatingState::LevelTooLow;
    }
}

void PlatingRootLayer::refreshRightText() {
    clearTexts();
    const int selected = recipe_.selected;
    // A negative selection means no material. It is tested before the cast, which would turn -1
    // into a huge index.
    const rules::RecipeMaterial* material = selected >= 0 ? &recipe_.materials[static_cast<size_t>(selected)] : nullptr;
    switch (state_) {
        case PlatingState::Unreachable:
        case PlatingState::Searchable: {
            if (material == nullptr || !material->valid) {
                break;
            }
            const bool complete = !material->missing();
            setText(kLine1,
                    support::formatText("%s    %d / %d", material->name, material->ownCount, material->needCount),
                    complete ? kComplete : kShort);
            // The order of the tests matters: a complete material gets its message wherever it
            // drops, and a short one in the first place gets its own message in both states. Only
            // the other places distinguish Searchable from Unreachable.
            const char* message = complete                             ? "common_018"
                                  : selected == 0                      ? "platingpopup_002"
                                  : state_ == PlatingState::Searchable ? "common_017"
                                                                       : "common_016";
            setText(kMessage1, text(message));
            break;
        }
        case PlatingState::Ready:
            setText(kMessage1, text("platingpopup_003"));
            setText(kMessage2, text("platingpopup_004"), kAdvice);
            break;
        case PlatingState::LevelTooLow:
            setText(kMessage1, text("platingpopup_003"));
            setText(kMessage2, support::formatText(text("platingpopup_005"), platingLevel_ + 1, neededLevel_), kAdvice);
            break;
        case PlatingState::Made:
            setText(kMessage1, support::formatText(text("platingpopup_006"), platingLevel_ + 1));
            break;
        case PlatingState::Preview:
            showArrow(true);
            setText(kLine1, completeItemRightText(platingLevel_));
            setText(kLine2, completeItemRightText(platingLevel_ + 1), kAdvice);
            break;
        case PlatingState::Highest:
            setText(kMessage1, text("platingpopup_007"));
            break;
    }
}

// Looks the item up on each call instead of keeping a pointer. If it is gone, the stats are worked
// out with a strengthen value of 0.
std::string PlatingRootLayer::completeItemRightText(int32_t level) const {
    const xOwnItem* item = ex_pUserGameInfo->getOwnItemAtOwnerItemNo(ownItemNo_);
    const int32_t strengthen = item != nullptr ? item->de : 0;
    return support::formatText(text("platingpopup_000"), level) + "\n" +
           ex_pTemplateData->getStrItemStatusPlatingValue(itemNo_, strengthen, level);
}

void PlatingRootLayer::refreshMainButton() {
    switch (state_) {
        case PlatingState::Searchable:
            if (recipe_.offersSearch(recipe_.selected)) {
                showMainButton(text("common_167"));
            } else {
                hideMainButton();
            }
            break;
        case PlatingState::Ready:
            showMainButton(text("platingpopup_001"));
            break;
        case PlatingState::Made:
            showMainButton(text("common_055"));
            break;
        // Unreachable, LevelTooLow, Preview and Highest offer nothing to press.
        default:
            hideMainButton();
            break;
    }
}

void PlatingRootLayer::mainButtonTouched(int /*tag*/) {
    // The state stays Ready until the commit, so without this check a second touch during the
    // flight would start another making.
    if (isBusy()) {
        return;
    }
    switch (state_) {
        case PlatingState::Searchable: {
            setPlayEffect("basic_button");
            const int place = recipe_.selected;
            // searchSelectedMaterial() indexes with the selected place unchecked, so this test has
            // to come first.
            if (!recipe_.offersSearch(place)) {
                break;
            }
            searchSelectedMaterial({.fromScene = 70,
                                    .heroNo = heroNo_,
                                    .select2 = slotType_,
                                    .firstClearDungeonNo = clearedNormal_,
                                    .platingLevel = platingLevel_});
            break;
        }
        case PlatingState::Ready:
            setPlayEffect("item_make_effect");
            hideCursor();
            startEquipMaking(0.3, true);
            break;
        case PlatingState::Made:
            setPlayEffect("basic_button");
            startClose(kClosed);
            break;
        default:
            setPlayEffect("basic_button");
            break;
    }
}

void PlatingRootLayer::commit() {
    // platingLevel_ keeps its old value from here on, which is why the Made text adds one: after
    // plating from 3 it says 4. Made also makes further touches on the materials change nothing.
    changeState(PlatingState::Made);
    // The request is sent only when the rule reports that it changed the player state.
    if (rules::plateEquipment(*ex_pUserGameInfo, *ex_pTemplateData, heroNo_, ownItemNo_)) {
        requestApiPlating(heroNo_, ownItemNo_);
    }
}

void PlatingRootLayer::requestApiPlating(int heroNo, int ownItemNo) {
    // The plating is already applied; the answer can only report an error.
    XBaseLayer::postOptimistic(kRequestTag, ItemNetwork{}.getRequestItemPlating(heroNo, ownItemNo));
}

void PlatingRootLayer::closing(int /*code*/) {
    // startClose() runs a pending commit before this hook, so closing in the middle of the flight
    // already finds Made and plays the sound.
    if (state_ == PlatingState::Made) {
        setPlayEffect("item_equip");
    }
}
