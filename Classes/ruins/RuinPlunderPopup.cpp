/*
 * Shows a single ruin, its level and whether it is occupied, in a window with two buttons, and
 * loops an animation over an occupied one. The ruin's record is stored before the page is made, as
 * the page is drawn from it. The popup listens to the animation and attaches the page's touch
 * itself, so popupClosePop has to undo both.
 */
#include "ruins/RuinPlunderPopup.h"

#include "Common/Builders.h"
#include "engine/render/Label.h"
#include "network/ServerClock.h"
#include "ruins/RuinPage.h"
#include "support/TextFormat.h"

namespace {

constexpr float kTextSize = 15;
constexpr const char* kOccupationSection = "start";

}  // namespace

// The animation calls back into this object, so the popup takes itself off as listener before it
// goes.
RuinPlunderPopup::~RuinPlunderPopup() {
    if (occupation_) {
        occupation_->setListener(nullptr);
    }
}

void RuinPlunderPopup::createPopRuinPlunderPopup(const xOpendRuinsData& ruin) {
    ruin_ = ruin;
    // An open window closes first, and takes its page with it.
    if (isOpen()) {
        close();
    }
    // Sets occupation_, which popupClosePop clears, so the old window has to be gone by now.
    eng::RefPtr<PopupButtonPage> page = createPage();
    openWindow(page, {.buttonMode = XBasePopupWindow::kTwoButtons,
                      .kind = 2,
                      .touchDelay = 0.05f,
                      .title = ruins::text(realm_.texts.plunderTitle),
                      .shadow = false});
    if (XBasePopupWindow* frame = window()) {
        frame->setLabelButton1(ruins::text("guildwarattackpopup_006"));
        frame->setLabelButton2(ruins::text("common_119"));
    }
    // popupClosePop finds the page through this member; without it the touch attached next would
    // not be detached there.
    page_ = page;
    page_->attachTouch();
}

eng::RefPtr<PopupButtonPage> RuinPlunderPopup::createPage() {
    eng::RefPtr<PopupButtonPage> page = PopupButtonPage::create();
    // Judged once, by the server's time as the page is made; the texts and the animation keep to
    // it while the page is up.
    const bool occupied = ruin_->getRuinIconStatus(static_cast<int32_t>(time_error_adjustment())) == kRuinIconOccupied;
    ruins::addRuinPanel(*page, {400, 222});
    ruins::addRuinPicture(*page, realm_, ruin_->rn, {400, 222});
    if (realm_.spotLook.levelPlate != nullptr) {
        ui::addSprite(*page, realm_.spotLook.levelPlate, {.at = {400, 258}});
    }
    ui::addLabel(*page, support::formatText("Lv %d", ruin_->lv), {.at = {400, 258}, .size = kTextSize});
    ui::addSprite(*page, "Common/common_popup_shadow.png", {.at = {400, 328}});
    const char* const* lines = occupied ? realm_.texts.plunderOccupied : realm_.texts.plunderFree;
    ui::addLabel(*page, ruins::text(lines[0]), {.at = {400, 300}, .size = kTextSize});
    ui::addLabel(*page, ruins::text(lines[1]), {.at = {400, 344}, .size = kTextSize, .color = {240, 200, 0}});
    // Added for a free ruin too, but hidden, without a section and paused.
    occupation_ = ui::addAnimation(*page, "UIAnimation/ruin_state_occupy.sam", this, {.at = {400, 222}, .z = 100},
                                   {.id = 0, .visible = occupied, .section = occupied ? kOccupationSection : ""});
    if (!occupied) {
        occupation_->pause();
    }
    return page;
}

void RuinPlunderPopup::OnAnimSectionEnd(int /*id*/, const std::string& /*section*/) {
    // Playing the section again at its end makes the loop; the visibility test keeps a free ruin's
    // animation from starting.
    if (occupation_ && occupation_->isVisible()) {
        occupation_->play(kOccupationSection);
    }
}

void RuinPlunderPopup::closePop() {
    if (XBasePopupWindow* frame = window()) {
        frame->closeButtonTouched(-200);
    }
}

void RuinPlunderPopup::popupClosePop(XBasePopupWindow* window, const PopupResult& result) {
    // The local reference keeps the page alive until this method ends, through the base class's
    // own handling of the close.
    const eng::RefPtr<PopupButtonPage> page = std::move(page_);
    if (page) {
        page->buttonSet().clear();
        page->detachTouch();
    }
    if (occupation_) {
        // The listener goes before the reference is dropped, since the page may still hold the
        // animation.
        occupation_->setListener(nullptr);
        occupation_ = nullptr;
    }
    PopupWindowPage::popupClosePop(window, result);
}
