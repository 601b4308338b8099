/*
 * Builds the panel that the derived popups fill. Their init must call buildPanel before using
 * title() or text(), which are null until then. Both buttons share one handler that ends in the
 * derived closeButtonTouched.
 */
#include "Common/popups/XBasePopupPanel.h"

#include "Common/popups/PopupLayout.h"
#include "Common/widgets/XBaseNpcCutIn.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace {

ButtonSet::Options panelButtons() {
    return {.dragLimit = 15, .claimsMiss = false, .claimsOtherFingers = false};
}

}  // namespace

XBasePopupPanel::XBasePopupPanel() : ButtonLayer(panelButtons()) {}

XBasePopupPanel::~XBasePopupPanel() = default;

void XBasePopupPanel::buildPanel(const ui::TextStyle& textStyle, std::string_view buttonLabel, int npcNo) {
    // The panel art depends on the backdrop: when that fails, the labels, buttons and NPC are
    // still added.
    if (popups::addFullBackdrop(*this)) {
        // The soft box lies under the panel it frames.
        ui::addSprite(*this, "Common/common_popup_shadow_big.png", {.at = {273, 260}});
        ui::addSprite(*this, "Common/common_popup_back3.png", {.at = {288, 243}});
    }
    title_ = ui::addLabel(*this, "", {.at = {278, 96}, .size = 20});
    text_ = ui::addLabel(*this, "", textStyle);
    const auto close = [this](int tag) { closeButtonTouched(tag); };
    // The handlers play the sound, so that the back key sounds like a touch.
    if (ButtonSet::Button* button =
            buttons_.add("Common/common_button.png", {.at = {278, 421}, .tag = kButtonTag, .sound = ""}, close)) {
        buttonLabel_ = popups::addButtonLabel(*this, *button->sprite(), 17);
        buttonLabel_->setString(buttonLabel);
    }
    buttons_.add("Common/common_close_button.png", {.at = {494, 96}, .tag = kCloseTag, .sound = ""}, close);

    // Held by a reference of its own besides the child list, so character() stays valid as long as
    // the panel lives.
    character_ = eng::makeRef<XBaseNpcCutIn>();
    character_->createNpcCutIn(npcNo, 0, 0);
    addChild(character_, 30);
}
