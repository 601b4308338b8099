/*
 * Shows the gate's server zones on swiped pages, tracks which one is highlighted, and passes the
 * chosen number to its delegate. init builds the fixed widgets, then the pager from
 * ex_QuenGate.zones, and preselects a zone through serverButtonTouched, the same path a tap takes.
 * Touches go first to the start and arrow buttons, then to the zone buttons, and tracking_
 * remembers which set owns the finger until it lifts or the pager starts to scroll. Page changes
 * come back from the pager and refresh the arrows, and section ends come back from the highlight
 * and replay it.
 */
#include "startup/loading/SelectServerPopup.h"

#include <algorithm>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "data/text/TextDictionary.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/gate/QuenGateNetwork.h"
#include "support/TextFormat.h"

namespace {

constexpr float kTitleSize = 17;
constexpr float kPageSize = 13;
constexpr float kZoneLabelSize = 14;
constexpr float kZoneY = 296;
// The centre of the first slot. With a step of 124 the five slots of a page lie at 162, 286, 410,
// 534 and 658.
constexpr float kSlotX = 162;
constexpr float kSlotStep = 124;
constexpr std::string_view kSections[] = {"shine_blue", "shine_green", "shine_purple", "shine_yellow", "shine_red"};

const std::string& local(std::string_view key) {
    return ex_pLocalLanguageDic->text(key);
}

// A zone's number: its id read as a decimal number.
int zoneNumber(const xQuenGate_ServerZoneList& zone) {
    // This number is the zone button's tag, the value saved in the settings and what the delegate
    // receives, so all comparisons go through it and not through the id text.
    return static_cast<int>(parseDecimalInt64(zone.id));
}

// The list position of the first zone with this number; none gives -1.
int positionOf(int serverNo) {
    const auto& zones = ex_QuenGate.zones;
    for (size_t i = 0; i < zones.size(); ++i) {
        if (zoneNumber(zones[i]) == serverNo) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Takes a position in the whole list or on one page alike: position 7 is slot 2, so 162 + 2 * 124
// = 410.
float slotX(int position) {
    return kSlotX + kSlotStep * static_cast<float>(position % SelectServerPopup::kZonesPerPage);
}

}  // namespace

eng::RefPtr<SelectServerPopup> SelectServerPopup::create(SelectServerPopupDelegate* delegate) {
    auto popup = eng::makeRef<SelectServerPopup>();
    return popup->init(delegate) ? popup : nullptr;
}

// The order matters: buildPager ends by setting the arrows and page label, and serverButtonTouched
// needs both the pager and the start button, so the fixed widgets come first, the pager next and
// the preselection after it.
bool SelectServerPopup::init(SelectServerPopupDelegate* delegate) {
    delegate_ = delegate;
    buttons_ = std::make_unique<ButtonSet>(*this, ButtonSet::Options{.claimsMiss = false, .claimsOtherFingers = false});
    zones_ = std::make_unique<ButtonSet>(*this, ButtonSet::Options{.claimsMiss = false, .claimsOtherFingers = false});
    if (eng::Sprite* backdrop = ui::addSprite(*this, "Common/common_chat_window_back.png", {.at = {400, 240}})) {
        backdrop->setScale(ui::nodeScale(8), ui::nodeScale(4.8f));
    }
    ui::addSprite(*this, "Game/server_select_bg.png", {.at = {400, 240}});
    ui::addLabel(*this, local("selectserverpopup_001"), {.at = {400, 178}, .size = kTitleSize});
    selection_ = ui::addLabel(*this, "", {.at = {400, 198}, .size = kTitleSize});
    start_ = buttons_->add("Common/common_button.png", {.at = {400, 437}, .tag = kStartTag, .sound = ""},
                           [this](int tag) { startGameButtonTouched(tag); });
    startLabel_ = ui::addLabel(*this, local("selectserverpopup_003"), {.at = {400, 437}, .size = kTitleSize, .z = 1});
    left_ = buttons_->add("Etc/event_arrow_button_left.png", {.at = {50, kZoneY}, .tag = kLeftArrowTag, .sound = ""},
                          [this](int tag) { leftArrowButtonTouched(tag); });
    if (left_) {
        // Both arrows use the same picture. This one is mirrored, in its normal and its pressed
        // look, so that the two point opposite ways.
        for (eng::Sprite* half : {left_->sprite(), left_->pressedSprite()}) {
            if (half) {
                half->setFlipX(true);
            }
        }
    }
    right_ = buttons_->add("Etc/event_arrow_button_left.png", {.at = {750, kZoneY}, .tag = kRightArrowTag, .sound = ""},
                           [this](int tag) { rightArrowButtonTouched(tag); });
    pageBack_ = ui::addSprite(*this, "Etc/vip_ruby_count_back.png", {.at = {400, 397}});
    pageLabel_ = ui::addLabel(*this, "", {.at = {400, 397}, .size = kPageSize, .z = 1});
    // Hidden until serverButtonTouched finds an open zone. The visibility is also a condition in
    // startGameButtonTouched, so it is state and not only looks.
    if (start_) {
        start_->setVisible(false);
    }
    if (startLabel_) {
        startLabel_->setVisible(false);
    }

    const int saved = eng::Settings::shared().getInt(kServerNoSetting, -1);
    // Zone numbers start at 1; a lower saved value counts as no zone played yet.
    if (saved >= 1) {
        const int position = positionOf(saved);
        // The pager opens on the saved zone's page, because serverButtonTouched ignores a zone
        // that is not on the current one. Position 7 gives page 1; a zone no longer in the list
        // gives -1, raised to 0, so page 0.
        buildPager(static_cast<unsigned>(std::max(position, 0) / kZonesPerPage));
        // When the saved zone is gone, nothing is preselected: selected_ stays -1 and the start
        // button stays hidden until the player taps a zone.
        if (position >= 0) {
            if (selection_) {
                selection_->setString(support::formatText(local("selectserverpopup_000"),
                                                          ex_QuenGate.zones[static_cast<size_t>(position)].name));
            }
            serverButtonTouched(saved);
        }
    } else {
        buildPager(0);
        if (!ex_QuenGate.zones.empty()) {
            if (selection_) {
                selection_->setString(local("selectserverpopup_002"));
            }
            serverButtonTouched(zoneNumber(ex_QuenGate.zones.front()));
        }
    }
    // Comes last because onTouchBegan uses both button sets without checking them.
    setTouchEnabled(true, kTouchPriority, true);
    return true;
}

void SelectServerPopup::buildPager(unsigned page) {
    const auto& zones = ex_QuenGate.zones;
    // Rounds up, so 11 zones give (11 + 4) / 5 = 3 pages. An empty list still gets one empty page.
    const size_t count = std::max<size_t>(1, (zones.size() + kZonesPerPage - 1) / kZonesPerPage);
    const TextDictionary& texts = *ex_pLocalLanguageDic;
    for (size_t p = 0; p < count; ++p) {
        auto layer = eng::Layer::create();
        layer->setContentSize({static_cast<float>(ex_nSceneWidth), static_cast<float>(ex_nSceneHeight)});
        for (int k = 0; k < kZonesPerPage; ++k) {
            // The place in the whole list: page 1, slot 2 is zone 7. The last page ends early when
            // the zones run out.
            const size_t position = p * kZonesPerPage + static_cast<size_t>(k);
            if (position >= zones.size()) {
                break;
            }
            const xQuenGate_ServerZoneList& zone = zones[position];
            const float x = slotX(k);
            eng::Sprite* badge = ui::addSprite(*layer, "Game/server_change_new.png", {.at = {x, kZoneY}});
            // The picture's number is one above the icon, so icon 0 uses server_select_1.png. The
            // button is a child of the page and scrolls with it, while its touches go through the
            // shared zones_ set.
            zones_->add(
                support::formatText("Game/server_select_%d.png", zone.icon + 1),
                {.at = {x, kZoneY}, .z = 1, .tag = zoneNumber(zone), .looks = 1, .sound = "", .parent = layer.get()},
                [this](int tag) { serverButtonTouched(tag); });
            ui::addLabel(*layer, zone.status == 0 ? texts.text("selectserverpopup_004") : std::string(),
                         {.at = {x, 369}, .size = kZoneLabelSize, .z = 1});
            eng::Sprite* glow = ui::addSprite(*layer, "Game/server_change_grow.png", {.at = {x, 231}});
            if (badge) {
                // A newicon of 1 shows the badge alone, 2 shows the badge and the glow, and other
                // values show neither.
                badge->setVisible(zone.newicon == 1 || zone.newicon == 2);
            }
            if (glow) {
                glow->setVisible(zone.newicon == 2);
            }
        }
        // One highlight per page, hidden until a zone there is picked. Its id is the page plus
        // 100, so page 1 has 101, from which OnAnimSectionEnd finds the page again.
        auto effect = ui::makeAnimation("UIAnimation/pet_shinecolor.sam", this,
                                        {.id = static_cast<int>(p) + kEffectIdBase, .visible = false});
        layer->addChild(effect, 1, static_cast<int>(p) + kEffectIdBase);
        // A plain pointer: the page layer owns the effect and pages_ keeps the layer. Both lists
        // grow together, so a page number indexes either.
        effects_.push_back(effect.get());
        pages_.push_back(layer);
    }
    // The window runs from x 90 to 710, which leaves the arrows at 50 and 750 outside the scrolled
    // area.
    const eng::Rect clip = ui::windowRect({90, 159, 710 - 90, 480 - 159});
    pager_ = XBaseScrollLayerClip::nodeWithLayers(pages_, static_cast<int>(ui::textLength(50)), clip);
    addChild(pager_);
    pager_->selectPage(page);
    pager_->setMarginOffset(0);
    pager_->setDelegate(this);
    pager_->setShowPagesIndicator(false);
    // A swipe must cover a tenth of the scene's width to change the page; a width of 800 would ask
    // for 80.
    pager_->setMinimumTouchLengthToChangePage(static_cast<float>(ex_nSceneWidth) / 10);
    refreshArrows();
}

unsigned SelectServerPopup::currentPage() const {
    return pager_ ? pager_->getCurrentScreen() : 0;
}

unsigned SelectServerPopup::pageCount() const {
    return static_cast<unsigned>(pages_.size());
}

void SelectServerPopup::refreshArrows() {
    const unsigned page = currentPage();
    const unsigned count = pageCount();
    if (left_) {
        left_->setVisible(page > 0);
    }
    if (right_) {
        right_->setVisible(page + 1 < count);
    }
    const bool several = count > 1;
    if (pageBack_) {
        pageBack_->setVisible(several);
    }
    if (pageLabel_) {
        pageLabel_->setVisible(several);
        // Pages count from 0 inside and from 1 on the label, so page 1 of 3 reads "2/3".
        pageLabel_->setString(support::formatText("%d/%d", static_cast<int>(page) + 1, static_cast<int>(count)));
    }
}

const std::string& SelectServerPopup::selectionText() const {
    // The result is a reference, so the empty text has to outlive the call.
    static const std::string none;
    return selection_ ? selection_->string() : none;
}

const std::string& SelectServerPopup::pageText() const {
    static const std::string none;
    return pageLabel_ ? pageLabel_->string() : none;
}

bool SelectServerPopup::isPageIndicatorVisible() const {
    return pageLabel_ && pageLabel_->isVisible();
}

eng::AnimationNode* SelectServerPopup::selectionEffect(unsigned page) const {
    return page < effects_.size() ? effects_[page] : nullptr;
}

void SelectServerPopup::deleteTouch() {
    setTouchEnabled(false);
}

void SelectServerPopup::serverButtonTouched(int serverNo) {
    // A second tap on the highlighted zone acts as the start button. For a closed zone it only
    // plays the sound, since the start button is hidden.
    if (serverNo == selected_) {
        startGameButtonTouched(kStartTag);
        return;
    }
    // A number not in the list is treated as the first zone's position; the check below then
    // catches an empty list.
    const int position = std::max(positionOf(serverNo), 0);
    const auto& zones = ex_QuenGate.zones;
    if (static_cast<size_t>(position) >= zones.size()) {
        return;
    }
    // The highlight is drawn by the current page's own effect, so a zone of another page cannot be
    // marked.
    if (static_cast<unsigned>(position / kZonesPerPage) != currentPage()) {
        return;
    }
    const xQuenGate_ServerZoneList& zone = zones[static_cast<size_t>(position)];
    setPlayEffect("basic_button");
    // The former choice may be on another page, so the effects of all pages are stopped, not just
    // this one's.
    for (eng::AnimationNode* effect : effects_) {
        if (effect) {
            effect->pause();
            effect->setVisible(false);
        }
    }
    if (eng::AnimationNode* effect = selectionEffect(currentPage())) {
        effect->setVisible(true);
        effect->resume();
        effect->setPosition(getWindowPoint({slotX(position), kZoneY}));
        // The icon picks one of five colours, and the double remainder keeps the index in 0 to 4
        // for negative icons too: 7 gives 2, shine_purple, and -1 gives 4, shine_red.
        effect->play(kSections[((zone.icon % 5) + 5) % 5]);
    }
    if (serverNo < 1) {
        return;
    }
    selected_ = serverNo;
    const xQuenGate_ServerZoneList* chosen = ex_QuenGate.getServerZoneListByServerNo(serverNo);
    if (chosen == nullptr) {
        return;
    }
    const bool open = chosen->status != 0;
    if (start_) {
        start_->setVisible(open);
    }
    if (startLabel_) {
        startLabel_->setVisible(open);
    }
}

void SelectServerPopup::startGameButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    // The loading scene removes this popup and drops its reference inside this call, so it stays
    // the last step and no member may be used after it.
    if (start_ && start_->isVisible() && selected_ > 0 && delegate_) {
        delegate_->selectServerTouched(this, selected_);
    }
}

void SelectServerPopup::leftArrowButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    // The page is unsigned, so the check above 0 also keeps the subtraction from wrapping round. A
    // pager locked in a scroll ignores the arrow.
    if (pager_ && !pager_->isScrollLocked() && currentPage() > 0) {
        pager_->moveToPage(currentPage() - 1);
    }
}

void SelectServerPopup::rightArrowButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    if (pager_ && !pager_->isScrollLocked() && currentPage() + 1 < pageCount()) {
        pager_->moveToPage(currentPage() + 1);
    }
}

// Once the finger is swiping, the pressed button is cancelled and forgotten, so lifting the finger
// turns the page without also picking a zone.
void SelectServerPopup::scrollLayerScrollingStarted(XBaseScrollLayer* /*pager*/) {
    if (ButtonSet* set = std::exchange(tracking_, nullptr)) {
        set->touchCancelled({});
    }
}

void SelectServerPopup::scrollLayerScrolledToPageNumber(XBaseScrollLayer* /*pager*/, unsigned /*page*/) {
    // Only the arrows and the label follow the page; the selected zone stays selected when the
    // player scrolls away.
    refreshArrows();
}

void SelectServerPopup::OnAnimSectionEnd(int id, const std::string& section) {
    // The highlight loops: the section starts again on its page's effect.
    if (id >= kEffectIdBase) {
        if (eng::AnimationNode* effect = selectionEffect(static_cast<unsigned>(id - kEffectIdBase))) {
            effect->play(section);
        }
    }
}

bool SelectServerPopup::onTouchBegan(const eng::Touch& touch) {
    tracking_ = nullptr;
    // Only the first finger works the buttons.
    if (touch.id != 0) {
        return false;
    }
    if (buttons_->touchBegan(touch)) {
        tracking_ = buttons_.get();
    } else if (zones_->touchBegan(touch)) {
        tracking_ = zones_.get();
    }
    return tracking_ != nullptr;
}

void SelectServerPopup::onTouchMoved(const eng::Touch& touch) {
    if (tracking_) {
        tracking_->touchMoved(touch);
    }
}

void SelectServerPopup::onTouchEnded(const eng::Touch& touch) {
    // tracking_ is cleared before the button acts, because its handler may start the game and
    // remove this popup.
    if (ButtonSet* set = std::exchange(tracking_, nullptr)) {
        set->touchEnded(touch);
    }
}

void SelectServerPopup::onTouchCancelled(const eng::Touch& touch) {
    if (ButtonSet* set = std::exchange(tracking_, nullptr)) {
        set->touchCancelled(touch);
    }
}
