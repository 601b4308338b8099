/*
 * Shows who holds a ruin, and until when, in one window class with three kinds that differ mainly
 * by a constant Description. Both open methods first settle which ruin is meant, then
 * openWindowOnPage builds the page, opens the window over it and labels the buttons. While it is
 * open, touches on the player shown and the end of the hold go to the owner, which decides what
 * follows. popupClosePop undoes the page and the count-down, so a later opening starts from
 * nothing.
 */
#include "ruins/RuinStatePopup.h"

#include <string>

#include "Common/Builders.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "data/rules/Ruins.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "ruins/RuinPage.h"

// Pointers to members let one page builder serve all kinds: held->*about.mainHero reads hmhn for
// the guardian and pmhn for an occupier. A new kind needs its own constant and a case in
// description().
struct RuinStatePopup::Description {
    const ruins::HoldTexts ruins::WindowTexts::*texts;  // the realm's title and note
    const char* back;
    const char* caption;  // after the count-down; none: the page has no count-down
    // The player the page shows and the end of the hold, as fields of the ruin.
    int32_t xOpendRuinsData::*userNo;
    std::string xOpendRuinsData::*nickname;
    int32_t xOpendRuinsData::*mainHero;
    int32_t xOpendRuinsData::*holdEnd;
};

namespace {

constexpr float kTextSize = 17;
constexpr const char* kFrame = "Common/item_bg.png";  // under the picture of the player's main hero
constexpr eng::Vec2 kFrameAt{400, 208};
constexpr const char* kInfoIcon = "Airships/ruin_plunder_info_icon.png";
// This is 36 to the right of the frame's centre and 36 above it, as y grows downward here.
constexpr eng::Vec2 kInfoAt{436, 172};

// An enemy occupies the ruin until "art".
constexpr RuinStatePopup::Description kOccupation{.texts = &ruins::WindowTexts::occupation,
                                                  .back = "Airships/ruin_plunder_enemy_back.png",
                                                  .caption = "common_236",
                                                  .userNo = &xOpendRuinsData::pun,
                                                  .nickname = &xOpendRuinsData::pnick,
                                                  .mainHero = &xOpendRuinsData::pmhn,
                                                  .holdEnd = &xOpendRuinsData::art};
// A guild mate's ruin that an enemy occupies.
constexpr RuinStatePopup::Description kHelp{.texts = &ruins::WindowTexts::help,
                                            .back = "Airships/ruin_plunder_enemy_back.png",
                                            .caption = nullptr,
                                            .userNo = &xOpendRuinsData::pun,
                                            .nickname = &xOpendRuinsData::pnick,
                                            .mainHero = &xOpendRuinsData::pmhn,
                                            .holdEnd = &xOpendRuinsData::art};
// A guild mate shields the ruin until "set".
constexpr RuinStatePopup::Description kGuardian{.texts = &ruins::WindowTexts::guardian,
                                                .back = "Airships/ruin_plunder_alliance_back.png",
                                                .caption = "common_237",
                                                .userNo = &xOpendRuinsData::hun,
                                                .nickname = &xOpendRuinsData::hnick,
                                                .mainHero = &xOpendRuinsData::hmhn,
                                                .holdEnd = &xOpendRuinsData::set};

}  // namespace

RuinStatePopup::RuinStatePopup(Kind kind, const ruins::RuinRealm& realm, eng::Node& parent,
                               XBasePopupWindowDelegate* owner)
    : PopupWindowPage(parent, owner), kind_(kind), realm_(realm) {}

// The label holds the address of timeUp_, so it must not go on counting once this window is gone.
RuinStatePopup::~RuinStatePopup() {
    if (countDown_) {
        countDown_->stopTimeUpdate();
    }
}

// Help leaves the switch for the last return, so a kind added without a case of its own would be
// shown as a help window.
const RuinStatePopup::Description& RuinStatePopup::description() const {
    switch (kind_) {
        case Kind::Occupation:
            return kOccupation;
        case Kind::Guardian:
            return kGuardian;
        case Kind::Help:
            break;
    }
    return kHelp;
}

// A ruin handed to open is kept as a copy and wins; otherwise the player's records are searched on
// each call. The result can therefore be null, or differ from one call to the next, so callers ask
// again and test it instead of storing the pointer.
const xOpendRuinsData* RuinStatePopup::ruin() const {
    return handed_ ? &*handed_ : rules::findOpenRuin(*ex_pUserGameInfo, *realm_.records, ruinNo_);
}

// The wait is over at ert itself: with ert at 1000 this is true at 999 and false at 1000. It is
// also false when there is no ruin.
bool RuinStatePopup::beforeExploreAgain() const {
    const xOpendRuinsData* held = ruin();
    return held != nullptr && time_error_adjustment() < held->ert;
}

ButtonSet::Button* RuinStatePopup::infoButton() const {
    return page_ ? page_->buttonSet().find(kInfoTag) : nullptr;
}

void RuinStatePopup::open(int ruinNo) {
    ruinNo_ = ruinNo;
    // A ruin handed over earlier would otherwise still win in ruin(), and the window would show
    // that one instead of ruinNo.
    handed_.reset();
    openWindowOnPage();
}

void RuinStatePopup::open(const xOpendRuinsData& ruin) {
    ruinNo_ = ruin.rn;
    handed_ = ruin;
    openWindowOnPage();
}

void RuinStatePopup::openWindowOnPage() {
    // An open window closes first, and takes its page and count-down with it.
    if (isOpen()) {
        close();
    }
    eng::RefPtr<PopupButtonPage> page = createPage();
    // The wait is read once, so that the number of buttons and their labels agree even if ert
    // passes meanwhile. An occupation with ert still ahead gets one button, and one with ert
    // behind gets two.
    const bool waiting = beforeExploreAgain();
    // The occupation offers the exploration too once the ruin may be explored again; the help always has two.
    const bool twoButtons = kind_ == Kind::Help || (kind_ == Kind::Occupation && !waiting);
    openWindow(page, {.buttonMode = twoButtons ? XBasePopupWindow::kTwoButtons : 1,
                      .kind = 2,
                      .touchDelay = 0.05f,
                      .title = ruins::text((realm_.texts.*description().texts).title),
                      .shadow = false});
    if (XBasePopupWindow* frame = window()) {
        switch (kind_) {
            case Kind::Occupation:
                frame->setLabelButton1(ruins::text("common_234"));
                if (twoButtons) {
                    frame->setLabelButton2(ruins::text("common_235"));
                }
                break;
            case Kind::Guardian:
                frame->setLabelButton1(ruins::text(waiting ? "common_000" : "common_239"));
                break;
            case Kind::Help:
                frame->setLabelButton1(ruins::text("guildwarattackpopup_006"));
                frame->setLabelButton2(ruins::text("common_119"));
                break;
        }
    }
    page_ = page;
    // popupClosePop makes the matching detachTouch call.
    page_->attachTouch();
}

eng::RefPtr<PopupButtonPage> RuinStatePopup::createPage() {
    eng::RefPtr<PopupButtonPage> page = PopupButtonPage::create();
    // Cleared before the early return below, so that a page without a count-down does not leave an
    // older one for onEnterForeground to restart.
    countDown_ = nullptr;
    const xOpendRuinsData* held = ruin();
    const Description& about = description();
    const HeroTemplate* hero = held != nullptr ? ex_pTemplateData->find<HeroTemplate>(held->*about.mainHero) : nullptr;
    // No ruin, or a main hero the table does not know, gives an empty page; the window still opens
    // with its title and buttons.
    if (hero == nullptr) {
        return page;  // nobody to show
    }
    ui::addSprite(*page, about.back, {.at = {400, 220}});
    const auto shown = [this](int tag) { infoButtonTouched(tag); };
    // Whichever piece takes the touch carries kInfoTag, so infoButton() finds it in either layout.
    // The pieces are added from back to front, with the hero's picture after its frame.
    const bool frameTouched = realm_.holderButton == ruins::HolderButton::HeroFrame;
    if (frameTouched) {
        page->buttonSet().add(kFrame, {.at = kFrameAt, .tag = kInfoTag, .looks = 1}, shown);
    } else {
        ui::addSprite(*page, kFrame, {.at = kFrameAt});
    }
    ui::addSprite(*page, hero->imgpath2, {.at = kFrameAt});
    ui::addLabel(*page, held->*about.nickname, {.at = {400, 264}, .size = kTextSize});
    if (frameTouched) {
        cutButtonLooks(*page, kInfoIcon, 2, {.at = kInfoAt});  // its normal look, as a mark
    } else {
        page->buttonSet().add(kInfoIcon, {.at = kInfoAt, .tag = kInfoTag}, shown);
    }
    if (about.caption != nullptr) {
        // The count-down is anchored at its right edge and the caption at its left, both at x 400,
        // so they meet there and read as one line whatever their widths.
        countDown_ =
            XBaseTimeLabel::create(&timeUp_, {400, 312}, 0, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kHourMinSec);
        if (countDown_) {
            countDown_->setTimeLabelFontSize(static_cast<int>(kTextSize));
            countDown_->setTimeLabelAnchorPoint(ui::kRight);
            page->addChild(countDown_);
            restartCountDown(*held);
        }
        ui::addLabel(*page, ruins::text(about.caption), {.at = {400, 312}, .size = kTextSize, .anchor = ui::kLeft});
    }
    if (eng::Sprite* shadow = ui::addSprite(*page, "Common/common_popup_shadow.png", {.at = {400, 352}})) {
        shadow->setScaleY(ui::nodeScale(0.5f));
    }
    // A call or a plain member access binds tighter than .*, so about.texts is read first and then
    // selects the member of the realm's texts.
    const ruins::HoldTexts& texts = realm_.texts.*about.texts;
    ui::addLabel(*page, ruins::text(texts.note), {.at = {400, 352}, .size = kTextSize, .color = texts.noteColor});
    return page;
}

void RuinStatePopup::restartCountDown(const xOpendRuinsData& held) {
    if (countDown_) {
        countDown_->restartUntil(held.*description().holdEnd, XBaseTimeLabel::CountFrom::SecondLess);
    }
}

// A hold may run out while the game is in the background: with art at 500 and a return at 510, the
// window is ended at once. That step comes last because the owner may close the window in it,
// which drops countDown_. The help window has no count-down and stops at the first test.
void RuinStatePopup::onEnterForeground() {
    const xOpendRuinsData* held = ruin();
    if (!isOpen() || held == nullptr || countDown_ == nullptr) {
        return;
    }
    restartCountDown(*held);
    if (held->*description().holdEnd <= time_error_adjustment()) {
        endTimeup();
    }
}

// The window does not close itself here: the owner hears it as a touch on the close button, with
// an empty result. The isOpen test keeps a late call from reporting a window already closed.
void RuinStatePopup::endTimeup() {
    if (owner() != nullptr && isOpen()) {
        owner()->popupCloseButtonTouched(window(), {});
    }
}

void RuinStatePopup::closePop() {
    if (XBasePopupWindow* frame = window()) {
        frame->closeButtonTouched(-200);
    }
}

void RuinStatePopup::infoButtonTouched(int /*tag*/) {
    // The ruin is looked up at the touch, since the player's records may have changed since the
    // page was built.
    const xOpendRuinsData* held = ruin();
    if (owner() != nullptr && held != nullptr && isOpen()) {
        owner()->userInfoButtonTouched(window(), held->*description().userNo, held->*description().nickname);
    }
}

void RuinStatePopup::popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) {
    // The guardian's button only closes while the ruin waits to be explored again.
    if (kind_ == Kind::Guardian && beforeExploreAgain()) {
        popupCloseButtonTouched(window, result);
        return;
    }
    PopupWindowPage::popupButton1Touched(window, result);
}

void RuinStatePopup::popupClosePop(XBasePopupWindow* window, const PopupResult& result) {
    // Moving the page out empties page_ at once, so infoButton() finds nothing from here on, while
    // the local pointer keeps the page alive until the end of this method.
    const eng::RefPtr<PopupButtonPage> page = std::move(page_);
    if (page) {
        // The information button's handler captures this window, so the buttons go first, in case
        // something else still holds the page.
        page->buttonSet().clear();
        page->detachTouch();
    }
    if (countDown_) {
        countDown_->stopTimeUpdate();
        countDown_ = nullptr;
    }
    // The base's part runs last, when neither a touch nor the count-down can still reach this
    // window through the old page.
    PopupWindowPage::popupClosePop(window, result);
}
