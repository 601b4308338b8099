/*
 * Picks the events that are running now and shows each as one page of a scroll list with arrows.
 * eventPages turns the events into plain page data, setEventLayer turns each page into a layer,
 * and initScrollLayerClip hands the layers to the pager and ties the arrows to it. With no running
 * event neither pager nor arrows are created, so whatever reads them must expect null. The tick
 * box writes to the settings as soon as it is touched, independently of the close, which goes to
 * the delegate.
 */
#include "village/EventPopup.h"

#include <array>
#include <fstream>
#include <iterator>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/popups/PopupLayout.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "data/state/ResultRecords.h"
#include "data/text/TextDictionary.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "network/ServerClock.h"
#include "network/http/AppFiles.h"
#include "support/TextFormat.h"

namespace {

ButtonSet::Options modalButtons() {
    return {.dragLimit = 15, .claimsMiss = true, .claimsOtherFingers = true};
}

// The eight bytes that open every PNG file. The picture is judged by its content, not by the
// ending of its name.
constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The picture of an image page, when its file is there and is a PNG.
eng::RefPtr<eng::Sprite> readEventPicture(const std::string& file) {
    if (file.empty()) {
        return nullptr;
    }
    // A file that cannot be opened simply yields no bytes, which the size test below turns away.
    std::ifstream in(appFilePath() + file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The size has to be tested first: std::equal reads eight bytes from bytes without knowing
    // where they end.
    if (bytes.size() < kPngSignature.size() || !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) {
        return nullptr;
    }
    eng::Image image = eng::decodeImage(bytes);
    if (image.empty()) {
        return nullptr;
    }
    // No file on the search path holds these pixels, so the texture keeps them for a lost context.
    return eng::Sprite::createWithTexture(eng::Texture2D::create(std::move(image), true));
}

}  // namespace

// The time is passed in, so one moment is applied to the whole list and the result depends on the
// arguments alone.
std::vector<EventPageInfo> eventPages(const std::vector<xEventInfo>& events, std::int64_t now) {
    std::vector<EventPageInfo> pages;
    for (const xEventInfo& event : events) {
        // Both ends count as running: an event from 100 to 200 is kept at 100 and at 200 and left
        // out at 99 and at 201.
        if (event.stime > now || now > event.etime) {
            continue;
        }
        EventPageInfo page;
        // Any type other than Image becomes a text page, because kind starts as Text.
        if (event.type == EventPageInfo::Image) {
            page.kind = EventPageInfo::Image;
            // Only the last part of the path is kept: "a/b/c.png" becomes "c.png" and then
            // "Event/c.png". A name without a slash is taken whole.
            const size_t slash = event.img.rfind('/');
            const std::string name = slash == std::string::npos ? event.img : event.img.substr(slash + 1);
            // The name comes from the server: it may only name a file inside the event folder.
            if (isPlainPathComponent(name)) {
                page.imageFile = "Event/" + name;
            } else {
                eng::logError("EventPopup: refused the image name {}", name);
            }
        } else {
            page.text = event.txt;
        }
        // The page is added even when its image name was refused. Its imageFile is then empty,
        // readEventPicture returns null for it, and the page shows without a picture.
        pages.push_back(std::move(page));
    }
    return pages;
}

EventPopup::EventPopup() : ButtonLayer(modalButtons()) {}

eng::RefPtr<EventPopup> EventPopup::create(XBasePopupDelegate* delegate) {
    eng::RefPtr<EventPopup> popup = eng::makeRef<EventPopup>();
    popup->init(delegate);
    return popup;
}

void EventPopup::init(XBasePopupDelegate* delegate) {
    setTouchEnabled(true, kTouchPriority, true);
    delegate_ = delegate;
    popups::addFullBackdrop(*this);
    ui::addSprite(*this, "Etc/event_background.png", {.at = {400, 240}});
    initScrollLayerClip();

    buttons_.add("Common/common_close_button.png", {.at = {764, 30}, .z = 10, .tag = kCloseTag, .sound = ""},
                 [this](int tag) { closeButtonTouched(tag); });
    // The box's right half is its ticked look; touching it shows no pressed look.
    std::vector<eng::RefPtr<eng::Sprite>> box =
        cutButtonLooks(*this, "Common/common_check_button.png", 2, {.at = {80, 420}, .z = 10, .tag = kCheckTag});
    // Both halves are needed, one as the button and one as the tick. Otherwise no button is added
    // and ticked_ stays null, which isTicked reports as not ticked.
    if (box.size() == 2) {
        ticked_ = box[1];
        buttons_.add(
            box[0], nullptr, kCheckTag, [this](int tag) { todayNotShowButtonTouched(tag); }, "");
    }
    ui::addLabel(*this, ex_pLanguageDic->text("eventpopup_000"),
                 {.at = {110, 420}, .size = 17, .anchor = ui::kLeft, .align = eng::TextAlignment::Left, .z = 10});
}

void EventPopup::initScrollLayerClip() {
    // The pages are worked out once, when the popup is created; an event that starts or ends while
    // it is open does not change them.
    pages_ = eventPages(ex_pEventInfoList->events, time_error_adjustment());
    if (pages_.empty()) {
        return;
    }
    // One layer is made for each page in the same order, so an index means the same page in pages_
    // and pageLayers_.
    for (const EventPageInfo& page : pages_) {
        pageLayers_.push_back(setEventLayer(page));
    }
    // The list's clip: left 70, right 730, top 40, bottom 385.
    const eng::Rect clip = ui::windowRect({70, 40, 730 - 70, 385 - 40});
    pager_ = XBaseScrollLayerClip::nodeWithLayers(pageLayers_, static_cast<int>(ui::textLength(120)), clip);
    pager_->selectPage(0);
    pager_->setMarginOffset(0);
    pager_->setShowPagesIndicator(false);
    pager_->setMinimumTouchLengthToChangePage(ex_nSceneWidth / 10.0f);
    addChild(pager_, 1);
    // Below the popup's own priority, which takes every touch.
    arrows_ = XBasePagerArrows::create(*pager_, nullptr,
                                       {.left = {20, 190},
                                        .right = {700, 190},
                                        .arrowAnchor = ui::kTopLeft,
                                        .leftTag = kLeftTag,
                                        .rightTag = kRightTag,
                                        .label = {735, 420},
                                        .labelSize = 17,
                                        .labelAnchor = ui::kRight,
                                        .touchPriority = kTouchPriority - 1});
    // Layer 10 puts the arrows over the pager, which sits on layer 1. Their touch priority works
    // out as -2 - 1 = -3.
    addChild(arrows_, 10);
}

// Returns a layer in every case. A picture that cannot be read leaves the layer empty instead of
// giving null, so the pager's page count still equals the number of running events.
eng::RefPtr<eng::Layer> EventPopup::setEventLayer(const EventPageInfo& page) const {
    eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    if (page.kind == EventPageInfo::Image) {
        if (eng::RefPtr<eng::Sprite> picture = readEventPicture(page.imageFile)) {
            ui::place(*layer, picture, {.at = {400, 214}});
        }
        return layer;
    }
    ui::addSprite(*layer, "Etc/notice_text_bg.png", {.at = {400, 214}});
    ui::addLabel(*layer, page.text,
                 {.at = {120, 133},
                  .size = 17,
                  .anchor = ui::kTopLeft,
                  .box = {400, 480},
                  .align = eng::TextAlignment::Left,
                  .valign = eng::VerticalTextAlignment::Top});
    return layer;
}

// Touches are turned off before the delegate hears of the close, so a second tap cannot report it
// twice. The delegate may remove the popup, so its call comes last.
void EventPopup::closeButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    setTouchEnabled(false);
    if (delegate_) {
        delegate_->endClosePop(this, {});
    }
}

void EventPopup::todayNotShowButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    if (!ticked_) {
        return;
    }
    // The tick's visibility is itself the state of the box. It is flipped first because the line
    // below reads the new state: ticking stores the current time, and unticking stores 0.
    ticked_->setVisible(!ticked_->isVisible());
    eng::Settings::shared().setInt(kNotShowTimeKey,
                                   ticked_->isVisible() ? static_cast<std::int32_t>(time_error_adjustment()) : 0);
}

bool EventPopup::isTicked() const {
    return ticked_ && ticked_->isVisible();
}

// arrows_ is null when there are no pages, and the arrow itself is tested too before its
// visibility is read; either one missing counts as not visible.
bool EventPopup::leftArrowVisible() const {
    return arrows_ && arrows_->leftArrow() && arrows_->leftArrow()->isVisible();
}

bool EventPopup::rightArrowVisible() const {
    return arrows_ && arrows_->rightArrow() && arrows_->rightArrow()->isVisible();
}
