/*
 * Creates every button once, then shows a selection of them packed leftwards from the right edge.
 * refreshButtonSet chooses by the screen's kind, the ruin checks and the player's ofn value;
 * nothing here watches those, so it has to be called again when they change. refreshChat depends
 * on the button visibility that refreshButtonSet leaves behind. Touches of all buttons pass
 * through one handler to the delegate, told apart by tag.
 */
#include "Common/widgets/XBottomSmallIconSetLayer.h"

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

// Indexed by Tag, so the order must follow that enum; index 5, for example, is the image of
// kSearchAgain. The last two tags share one image. A missing entry would become a null pointer.
constexpr const char* kImages[XBottomSmallIconSetLayer::kButtonCount] = {
    "Etc/etc_icon_bag_button.png",          "Etc/dungeon_strong_nutton.png",
    "Etc/dungeon_strong_button_simple.png", "Airships/effective_explore_button.png",
    "Airships/ruin_plunder_efficiency.png", "Airships/ruin_plunder_reexploration.png",
    "Airships/ruin_plunder_button.png",     "Airships/ruin_plunder_button.png",
};
constexpr float kRowY = 450;
constexpr float kRightEdge = 790;
// A narrow button beside another takes this much room.
constexpr float kNarrowWidth = 60;
// Scene numbers of the screens that carry the row.
constexpr int kExplore = 26;
constexpr int kHeavenExplore = 77;
constexpr int kRuinPlunder = 87;
constexpr int kHeavenRuinPlunder = 89;

}  // namespace

eng::RefPtr<XBottomSmallIconSetLayer> XBottomSmallIconSetLayer::create(XBottomSmallIconSetTouchedDelegate* delegate,
                                                                       int kind) {
    auto layer = eng::makeRef<XBottomSmallIconSetLayer>(delegate, kind);
    for (int tag = 0; tag < kButtonCount; ++tag) {
        // The callback holds a raw pointer because the layer owns the buttons; a counted reference
        // would form a cycle and keep the layer alive.
        layer->buttons_.add(kImages[tag], {.at = {0, kRowY}, .anchor = ui::kRight, .tag = tag, .sound = ""},
                            [raw = layer.get()](int touched) { raw->bottomButtonTouched(touched); });
    }
    layer->chatBackground_ = ui::addSprite(*layer, "Game/town_message_cnt_bg.png", {.at = {780, 430}});
    if (layer->chatBackground_) {
        layer->chatBackground_->setVisible(false);
    }
    layer->chatLabel_ = ui::addLabel(*layer, "", {.at = {780, 430}, .size = 13});
    layer->chatLabel_->setVisible(false);
    // All buttons were created at x 0, so the row has to be laid out before the layer is used.
    layer->refreshButtonSet();
    layer->setTouchEnabled(true, kTouchPriority, true);
    return layer;
}

XBottomSmallIconSetLayer::XBottomSmallIconSetLayer(XBottomSmallIconSetTouchedDelegate* delegate, int kind)
    : delegate_(delegate), kind_(kind) {}

// Fills the row from right to left, with x as the right edge of the next button. On the
// exploration screen with everything unlocked and an occupation button 100 wide, that button
// stands at 790, narrow exploration at 690, narrow strengthen at 630 and the bag at 570.
void XBottomSmallIconSetLayer::refreshButtonSet() {
    for (int tag = 0; tag < kButtonCount; ++tag) {
        if (ButtonSet::Button* b = buttons_.find(tag)) {
            b->setVisible(false);
        }
    }
    float x = kRightEdge;
    // Puts a button's right edge at x and answers its width (one look of the image), in design units.
    const auto place = [&](int tag) -> float {
        ButtonSet::Button* b = buttons_.find(tag);
        if (!b) {
            // A missing button takes no room, so the next one moves into its place.
            return 0;
        }
        const float windowX = getWindowX(x);
        // Both looks move together, so a pressed button does not jump; the height stays as set on
        // creation.
        b->sprite()->setPosition(windowX, b->sprite()->position().y);
        b->pressedSprite()->setPosition(windowX, b->pressedSprite()->position().y);
        b->setVisible(true);
        return b->sprite()->contentSize().width;
    };
    const xUserInfo& user = ex_pUserGameInfo->ui;
    const FunctionTemplate& open = ex_pTemplateData->functionOpen();
    bool placed = false;
    switch (kind_) {
        case kExplore: {
            const bool ruin = ex_pUserGameInfo->isExploreRuinPlunderEnable();
            if (ruin) {
                x -= place(kRuinOccupation);
                placed = true;
            }
            if (user.ofn >= open.explore_button) {
                if (ruin) {
                    place(kEfficientExploreNarrow);
                    // The fixed step is used instead of the width that place returns.
                    x -= kNarrowWidth;
                } else {
                    x -= place(kEfficientExplore);
                }
                placed = true;
            }
            break;
        }
        case kHeavenExplore:
            if (ex_pUserGameInfo->isHeavenExploreRuinPlunderEnable()) {
                x -= place(kHeavenRuinOccupation);
                placed = true;
            }
            break;
        case kRuinPlunder:
        case kHeavenRuinPlunder:
            x -= place(kSearchAgain);
            placed = true;
            break;
        default:
            break;
    }
    // This unlock covers the bag as well: below it neither strengthen nor the bag appears.
    if (user.ofn < open.strong_button) {
        return;
    }
    // Strengthen takes its wide form only when no other button was placed, which includes every
    // kind the switch does not know.
    if (placed) {
        place(kStrengthenNarrow);
        x -= kNarrowWidth;
    } else {
        x -= place(kStrengthen);
    }
    place(kBag);
}

// Does nothing unless an occupation button is visible, so call it after refreshButtonSet.
void XBottomSmallIconSetLayer::refreshChat(int count) {
    const auto shown = [this](int tag) {
        const ButtonSet::Button* b = buttons_.find(tag);
        return b && b->isVisible();
    };
    if (!shown(kRuinOccupation) && !shown(kHeavenRuinOccupation)) {
        return;
    }
    const bool visible = count >= 1;
    if (chatBackground_) {
        chatBackground_->setVisible(visible);
    }
    chatLabel_->setVisible(visible);
    // A count below 1 leaves the old text in the hidden label; it is rewritten before the label
    // shows again.
    if (visible) {
        chatLabel_->setString(support::formatText("%d", count));
    }
}

void XBottomSmallIconSetLayer::bottomButtonTouched(int tag) {
    // The layer works without a delegate; touches are then dropped.
    if (delegate_) {
        delegate_->bottomSmallIconSetTouched(tag);
    }
}
