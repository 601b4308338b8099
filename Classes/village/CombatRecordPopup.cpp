/*
 * Builds a popup of two tabs in which only the shown tab has a scroll list; changing tabs drops
 * that list and builds the other tab's pages anew. init adds the background, then the buttons, and
 * calls showTab last, because showTab sets the visibility of the mark sprites that initButtons
 * stores. A touch on a tab runs through that tab's handler to showTab, which renews tab_, marks,
 * pages_ and list_ together. The close button only turns the touches off and tells the delegate;
 * the popup does not remove itself.
 */
#include "village/CombatRecordPopup.h"

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

constexpr float kCaptionSize = 17;
// The lists' clip in design units: from x 88 over 712, the whole height.
constexpr float kClipLeft = 88;
constexpr float kClipBottom = 480;
constexpr float kClipRight = 712;
constexpr float kClipTop = 0;

ButtonSet::Options recordButtons() {
    return {.dragLimit = 15, .claimsMiss = true, .claimsOtherFingers = true, .skipsAtOrBelowOpacity = 0};
}

}  // namespace

CombatRecordPopup::CombatRecordPopup() : ButtonLayer(recordButtons()) {}

eng::RefPtr<CombatRecordPopup> CombatRecordPopup::create(XBasePopupDelegate* delegate) {
    eng::RefPtr<CombatRecordPopup> popup = eng::makeRef<CombatRecordPopup>();
    return popup->init(delegate) ? popup : nullptr;
}

bool CombatRecordPopup::init(XBasePopupDelegate* delegate) {
    setTouchEnabled(true, 0, true);
    delegate_ = delegate;
    initBg();
    initButtons();
    showTab(Record);
    return true;
}

void CombatRecordPopup::initBg() {
    if (eng::Sprite* shadow =
            ui::addSprite(*this, "Common/common_chat_window_back.png", {.at = {0, 0}, .anchor = ui::kTopLeft})) {
        shadow->setScale(ui::nodeScale(8), ui::nodeScale(4.8f));
    }
    ui::addSprite(*this, "Etc/event_background.png", {.at = {400, 240}});
}

void CombatRecordPopup::initButtons() {
    buttons_.add("Common/common_close_button.png", {.at = {720, 420}, .anchor = ui::kTopLeft, .tag = kCloseTag},
                 [this](int tag) { closeButtonTouched(tag); });
    // Each row carries its handler as a member pointer, so one loop body can build both tabs.
    const struct {
        int tag;
        float x;
        const char* caption;
        void (CombatRecordPopup::*handler)(int);
    } tabs[] = {{kRecordTag, 120, "RECORD", &CombatRecordPopup::recordButtonTouched},
                {kPresentTag, 270, "PRESENT", &CombatRecordPopup::presentButtonTouched}};
    for (const auto& tab : tabs) {
        // The right half marks the chosen tab; the tabs have no pressed look.
        std::vector<eng::RefPtr<eng::Sprite>> halves =
            cutButtonLooks(*this, "Common/common_button.png", 2, {.at = {tab.x, 420}, .tag = tab.tag});
        if (halves.size() == 2) {
            // The tags must stay consecutive and in the order of Tab, since the mark's index is
            // worked out from them: kPresentTag gives 2 - 1 = 1, which is Present. The pointer
            // does not own the sprite.
            marks_[tab.tag - kRecordTag] = halves[1].get();
            buttons_.add(halves[0], nullptr, tab.tag, [this, handler = tab.handler](int t) { (this->*handler)(t); });
        }
        ui::addLabel(*this, tab.caption, {.at = {tab.x, 420}, .size = kCaptionSize, .z = 1});
    }
}

// The range is tested before the array is read, so a tab other than 0 or 1 gives false, as does a
// tab whose button picture could not be cut into two halves.
bool CombatRecordPopup::isTabMarked(int tab) const {
    return tab >= 0 && tab < 2 && marks_[tab] && marks_[tab]->isVisible();
}

// Rebuilds even when the tab is already shown, which would send the player back to page 0; the
// button handlers therefore compare tab_ first.
void CombatRecordPopup::showTab(int tab) {
    tab_ = tab;
    for (int t = 0; t < 2; ++t) {
        if (marks_[t]) {
            marks_[t]->setVisible(t == tab);
        }
    }
    // The old list has to leave the layer before list_ is replaced, or it would stay a child next
    // to the new one. On the first call, from init, there is none yet.
    if (list_) {
        list_->removeFromParent();
        list_.reset();
    }
    pages_.clear();
    for (int i = 0; i < kPages; ++i) {
        pages_.push_back(pageLayer(tab, i));
    }
    // In design units the clip is 712 - 88 = 624 wide and 480 high; windowRect converts it.
    const eng::Rect clip = ui::windowRect({kClipLeft, kClipTop, kClipRight - kClipLeft, kClipBottom - kClipTop});
    list_ = XBaseScrollLayerClip::nodeWithLayers(pages_, static_cast<int>(ui::textLength(176)), clip);
    list_->selectPage(0);
    list_->setMarginOffset(0);
    list_->setShowPagesIndicator(false);
    list_->setDelegate(this);
    // A drag must cover a tenth of the scene's width to turn the page: 80 for a scene 800 wide.
    list_->setMinimumTouchLengthToChangePage(ex_nSceneWidth / 10.0f);
    addChild(list_, 1);
}

// The caption counts from one, so indexes 0 to 2 read as 1 to 3. The dictionary text serves as the
// format and receives that number.
eng::RefPtr<eng::Layer> CombatRecordPopup::pageLayer(int tab, int index) const {
    eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    ui::addSprite(*layer, "Icon-72.png", {.at = {400, 215}});
    const char* key = tab == Record ? "combatrecordpopup_000" : "combatrecordpopup_001";
    ui::addLabel(*layer, support::formatText(ex_pLanguageDic->text(key), index + 1),
                 {.at = {400, 100}, .size = kCaptionSize});
    return layer;
}

void CombatRecordPopup::recordButtonTouched(int /*tag*/) {
    if (tab_ != Record) {
        showTab(Record);
    }
}

void CombatRecordPopup::presentButtonTouched(int /*tag*/) {
    if (tab_ != Present) {
        showTab(Present);
    }
}

// Touches go off first, so that a second tap cannot report the close again. The delegate call
// stays last: nothing here uses the popup after its owner has had the chance to remove it.
void CombatRecordPopup::closeButtonTouched(int /*tag*/) {
    setTouchEnabled(false);
    if (delegate_) {
        delegate_->endClosePop(this, {});
    }
}
