/*
 * Gathers three ticks in a popup window and turns them into one answer for the owner. Opening
 * builds a page of box and tick sprites and hands it to the base class's window; touches on the
 * page toggle the ticks. The confirm button stores the answer in confirmed_, the close button
 * clears it, and popupClosePop reports it as the result's code. The page's touches end before
 * either button's event goes on, so a touch can't change the ticks between the answer and the
 * close.
 */
#include "Common/popups/GameWithdrawPopup.h"

#include <vector>

#include "Common/ButtonSet.h"
#include "Common/Sound.h"
#include "Common/lists/XBaseScrollLayerExt.h"
#include "Common/widgets/ButtonLayer.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace {

constexpr float kBoxX[GameWithdrawPopup::kBoxes] = {280, 400, 520};
constexpr float kBoxY = 213;
constexpr float kLabelSize = 14;

}  // namespace

// The boxes take the touches that hit them, with no pressed look and no drag limit.
class GameWithdrawPopup::Page : public ButtonLayer {
  public:
    Page() : ButtonLayer({.dragLimit = 0, .claimsMiss = false, .claimsOtherFingers = false}) {}
    ButtonSet& set() { return buttons_; }
};

GameWithdrawPopup::GameWithdrawPopup(eng::Node& parent, XBasePopupWindowDelegate* delegate)
    : PopupWindowPage(parent, delegate) {}

GameWithdrawPopup::~GameWithdrawPopup() {
    // After a close page_ is null and this does nothing. The base destructor then takes down a
    // window still open, without the owner hearing of it.
    endTouches();
}

void GameWithdrawPopup::createPopGameWithdraw(XBaseScrollLayerExt* scroll, bool flag) {
    if (scroll) {
        scroll->setLockHorizontal(true);
    }
    // A confirmation from an earlier opening must not carry into this one.
    confirmed_ = false;
    flag_ = flag;
    XBasePopupWindow* window =
        openWindow(createPopGameWithdrawLayer(), {.buttonMode = 1, .kind = 2, .z = 100, .message = "", .shadow = true});
    window->setLabelButton1(ex_pLanguageDic->text("common_055"));
    page_->setTouchEnabled(true, XBasePopupWindow::kTouchPriority, true);
}

eng::RefPtr<eng::Node> GameWithdrawPopup::createPopGameWithdrawLayer() {
    page_ = eng::makeRef<Page>();
    Page& page = *page_;
    ui::addSprite(page, "Game/withdraw_panel.png", {.at = {400, 140}});
    for (int k = 0; k < kBoxes; ++k) {
        std::vector<eng::RefPtr<eng::Sprite>> halves =
            cutButtonLooks(page, "Game/formation_hero_fire_button.png", 2, {.at = {kBoxX[k], kBoxY}});
        // Without both halves the box keeps its null pointers, so IsButtonAllShow stays false and
        // the window can't confirm.
        if (halves.size() != 2) {
            continue;
        }
        boxes_[k] = halves[0].get();
        ticks_[k] = halves[1].get();
        ticks_[k]->setVisible(false);
        // The tick lies over the box: it is asked first while it shows.
        page.set().add(
            halves[1], nullptr, 2 * k + 1, [this](int tag) { gameWithdrawTouched(tag); }, "");
        page.set().add(
            halves[0], nullptr, 2 * k, [this](int tag) { gameWithdrawTouched(tag); }, "");
    }
    // What the boxes confirm, and what the button then does.
    ui::addLabel(page, ex_pLanguageDic->text("gamewithdrawpopup_000"), {.at = {400, 305}, .size = kLabelSize});
    ui::addLabel(page, ex_pLanguageDic->text("gamewithdrawpopup_001"),
                 {.at = {400, 330}, .size = kLabelSize, .color = {240, 200, 0}});
    return page_;
}

eng::Sprite* GameWithdrawPopup::box(int k) const {
    return k >= 0 && k < kBoxes ? boxes_[k] : nullptr;
}

eng::Sprite* GameWithdrawPopup::tick(int k) const {
    return k >= 0 && k < kBoxes ? ticks_[k] : nullptr;
}

void GameWithdrawPopup::gameWithdrawTouched(int tag) {
    setPlayEffect("basic_button");
    // Both halves of a box lead to one tick: tags 4 and 5 give box 2. Tag 6 gives 3, which tick()
    // answers with null.
    eng::Sprite* ticked = tick(tag / 2);
    if (!ticked) {
        return;
    }
    ticked->setVisible(!ticked->isVisible());
    if (!IsButtonAllShow() && window()) {
        window()->setLabelButton1(ex_pLanguageDic->text("common_055"));
    }
}

bool GameWithdrawPopup::IsButtonAllShow() const {
    for (eng::Sprite* ticked : ticks_) {
        if (!ticked || !ticked->isVisible()) {
            return false;
        }
    }
    return true;
}

void GameWithdrawPopup::endTouches() {
    if (page_) {
        page_->detachTouch();
    }
}

void GameWithdrawPopup::popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) {
    // Set before the owner hears the button, so isConfirmed() already holds the answer there.
    confirmed_ = IsButtonAllShow();
    endTouches();
    PopupWindowPage::popupButton1Touched(window, result);
}

void GameWithdrawPopup::popupCloseButtonTouched(XBasePopupWindow* window, const PopupResult& result) {
    confirmed_ = false;
    endTouches();
    PopupWindowPage::popupCloseButtonTouched(window, result);
}

void GameWithdrawPopup::popupClosePop(XBasePopupWindow* window, const PopupResult& /*result*/) {
    if (window != this->window()) {
        return;
    }
    // The incoming result is replaced by the code. The base lets go of its own page reference in
    // this call, but page_ here still holds the sprites, so the owner's handler can read the
    // ticks.
    PopupWindowPage::popupClosePop(window, {.code = confirmed_ ? kConfirmed : kCancelled});
    page_.reset();
    for (int k = 0; k < kBoxes; ++k) {
        boxes_[k] = nullptr;
        ticks_[k] = nullptr;
    }
}
