/*
 * Builds the region picker as a window of paged pictures, tracks which region is chosen and
 * reports the outcome to the delegate. Opening rebuilds the whole node tree and discards what the
 * last opening left behind; closing only detaches the window, so its nodes outlive the handler
 * that closed it. Touches reach the window, pass to the button set and come back as calls on the
 * picker. The chosen region is -1 while there is nothing to travel to, and that value decides both
 * the confirm label and the delegate call that confirming makes.
 */
#include "combat/map/RegionSelectLayer.h"

#include <memory>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/lists/XBasePagerArrows.h"
#include "combat/map/DungeonMapRules.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

// Indexed by slot within a page, so it needs at least kRegionsPerPage entries.
constexpr float kRegionX[] = {210, 400, 590};
constexpr float kPictureY = 243;

}  // namespace

// The result does not depend on a button being hit: a touch beside the buttons is claimed too.
bool RegionSelectLayer::Window::onTouchBegan(const eng::Touch& touch) {
    if (owner_.buttons_) {
        owner_.buttons_->touchBegan(touch);
    }
    return true;
}

void RegionSelectLayer::Window::onTouchMoved(const eng::Touch& touch) {
    if (owner_.buttons_) {
        owner_.buttons_->touchMoved(touch);
    }
}

void RegionSelectLayer::Window::onTouchEnded(const eng::Touch& touch) {
    if (owner_.buttons_) {
        owner_.buttons_->touchEnded(touch);
    }
}

void RegionSelectLayer::Window::onTouchCancelled(const eng::Touch& touch) {
    if (owner_.buttons_) {
        owner_.buttons_->touchCancelled(touch);
    }
}

// The window holds a plain reference to this picker, so it must stop taking touches and leave the
// tree before the picker is gone.
RegionSelectLayer::~RegionSelectLayer() {
    if (arrows_) {
        arrows_->detachTouch();
    }
    if (window_) {
        window_->setTouchEnabled(false);
        window_->removeFromParent();
    }
    buttons_.reset();
}

// A call while the picker is open changes nothing, not even the region or the mode. Otherwise the
// state of the last opening is torn down first, the arrows giving up their touches before they are
// released.
void RegionSelectLayer::createLayerRegionSelect(int currentRegion, bool bossMode) {
    if (open_) {
        return;
    }
    open_ = true;
    if (arrows_) {
        arrows_->detachTouch();
    }
    arrows_.reset();
    pager_.reset();
    mark_.reset();
    currentRegion_ = currentRegion;
    bossMode_ = bossMode;
    chosenRegion_ = -1;
    // These are plain pointers to sprites in the old pages, so they are dropped before the old
    // window is replaced.
    pictures_.clear();
    buttons_.reset();
    window_ = eng::makeRef<Window>(*this);
    buttons_ = std::make_unique<ButtonSet>(*window_, ButtonSet::Options{.claimsMiss = true});
    eng::Layer& window = *window_;

    if (eng::Sprite* dimmer = ui::addSprite(window, "Common/common_chat_window_back.png", {.at = {400, 240}})) {
        dimmer->setScale(ui::nodeScale(10), ui::nodeScale(8));
    }
    ui::addSprite(window, "Dungeon/region_select_background.png", {.at = {400, 240}});
    ui::addLabel(window, text("rergionselectlayer_000"), {.at = {400, 95}, .size = 20});
    buttons_->add("Common/common_close_button.png", {.at = {650, 95}, .tag = kCloseTag, .sound = ""},
                  [this] { closeButtonTouched(); });
    buttons_->add("Common/common_button.png", {.at = {400, 403}, .tag = kConfirmTag, .sound = ""},
                  [this] { button1ButtonTouched(); });
    confirmLabel_ = ui::addLabel(window, text("common_055"), {.at = {400, 403}, .size = 17, .z = 1});

    // A negative count would turn into a huge size in the assign below.
    const int regions = std::max(ex_pTemplateData->getMaxRegionCnt(), 0);
    // At least one page, even without regions: the clamp that picks the first page needs pages - 1
    // not to be negative. Seven regions give (7 + 2) / 3 = 3 pages.
    const int pages = std::max(pageCountFor(regions), 1);
    pictures_.assign(static_cast<size_t>(regions), nullptr);
    const std::int32_t enterEnable = dungeon::enterEnableNo(ex_pUserGameInfo->ui, bossMode);
    // Integer division drops the last three digits: 12003 gives 12 - 10 = 2, so regions 0 to 2 are
    // open and 3 onwards are locked. Anything below 10000 gives a negative result and locks them
    // all.
    const int lastOpenRegion = enterEnable / 1000 - 10;
    std::vector<eng::RefPtr<eng::Layer>> layers;
    for (int page = 0; page < pages; ++page) {
        eng::RefPtr<eng::Layer> layer = eng::Layer::create();
        for (int slot = 0; slot < kRegionsPerPage; ++slot) {
            // Regions count from 0 across the pages: page 1, slot 2 is region 5. The last page may
            // stay partly filled.
            const int region = page * kRegionsPerPage + slot;
            if (region >= regions) {
                break;
            }
            // Template rows are looked up from 1, regions count from 0. A missing row falls back
            // to picture number 0 and an empty name.
            const RegionTemplate* row = ex_pTemplateData->find<RegionTemplate>(region + 1);
            const float x = kRegionX[slot];
            const bool locked = region > lastOpenRegion;
            const std::string picture =
                support::formatText("Dungeon/dungeon_select_region_%d.png", row != nullptr ? row->backgroundimg : 0);
            // A locked region gets a plain sprite and no entry in the button set, which is how
            // isRegionChoosable tells the two apart. Region tags share that set with kCloseTag and
            // kConfirmTag, so region numbers must stay below 100.
            if (locked) {
                pictures_[region] = ui::addSprite(*layer, picture, {.at = {x, kPictureY}, .tag = region});
                ui::addSprite(*layer, "Dungeon/region_select_lock.png", {.at = {x, kPictureY}, .z = 1});
            } else if (ButtonSet::Button* button = buttons_->add(
                           picture,
                           {.at = {x, kPictureY}, .tag = region, .looks = 1, .sound = "", .parent = layer.get()},
                           [this](int tag) { regionButtonTouched(tag); })) {
                pictures_[region] = button->sprite();
            }
            ui::addLabel(*layer, locked ? text("rergionselectlayer_002") : (row != nullptr ? row->name : std::string()),
                         {.at = {x, 345}, .size = 17});
            if (region == currentRegion) {
                ui::addSprite(*layer, "Dungeon/region_select_current_position.png", {.at = {x, kPictureY}, .z = 2});
                ui::addLabel(*layer, text("rergionselectlayer_001"),
                             {.at = {x, kPictureY}, .size = 15, .color = {240, 200, 0}, .z = 3});
            }
        }
        layers.push_back(layer);
    }
    const eng::Rect clip = ui::windowRect({113, 126, 697 - 113, 400 - 126});
    pager_ = XBaseScrollLayerClip::nodeWithLayers(std::move(layers), static_cast<int>(ui::windowLength(190)), clip);
    pager_->setShowPagesIndicator(false);
    pager_->setMinimumTouchLengthToChangePage(static_cast<float>(ex_nSceneWidth) / 10.0f);
    window.addChild(pager_, 1);
    mark_ = eng::Sprite::create("Dungeon/region_select_select.png");
    if (mark_) {
        mark_->setVisible(false);
        mark_->setScale(ui::nodeScale());
        pager_->setSelectedIcon(mark_);
    }
    // Region 4 opens on page 1; a region past the end opens on the last page.
    const unsigned first = static_cast<unsigned>(std::clamp(currentRegion / kRegionsPerPage, 0, pages - 1));
    pager_->selectPage(first);

    // The arrows take their touches before the window, which takes every touch.
    arrows_ = XBasePagerArrows::create(*pager_, this,
                                       {.left = {80, kPictureY},
                                        .right = {720, kPictureY},
                                        .showsLabel = false,
                                        .touchPriority = Window::kTouchPriority - 1});
    window.addChild(arrows_, 2);
    arrows_->refresh();

    parent_.addChild(window_, kZ);
    window_->setTouchEnabled(true, Window::kTouchPriority, true);
}

// The range check keeps the close and confirm tags from passing as regions, since find looks
// through those buttons as well.
bool RegionSelectLayer::isRegionChoosable(int region) const {
    const bool inRange = region >= 0 && static_cast<size_t>(region) < pictures_.size();
    return inRange && buttons_ && buttons_->find(region) != nullptr;
}

// open_ falls before the delegate is called, so a closePop made from within popupClosePop returns
// at once. The delegate still sees the window in its parent; it is removed last.
void RegionSelectLayer::closePop() {
    if (!open_) {
        return;
    }
    // The window and its buttons stay until the next opening: the handler that closes it runs on them.
    open_ = false;
    window_->setTouchEnabled(false);
    if (arrows_) {
        arrows_->detachTouch();
    }
    if (buttons_) {
        buttons_->touchCancelled({});
    }
    if (delegate_ != nullptr) {
        delegate_->popupClosePop(window_.get());
    }
    window_->removeFromParent();
}

bool RegionSelectLayer::closeByBackKey() {
    if (!open_) {
        return false;
    }
    closeButtonTouched();
    return true;
}

// The delegate hears popupClosePop first, then one of the two calls below. Without a choice,
// confirming reports the same as the close button.
void RegionSelectLayer::button1ButtonTouched() {
    setPlayEffect("basic_button");
    // The choice and the window are copied before closing because the delegate runs inside
    // closePop, and an opening made there would reset both. The local reference also keeps the
    // window alive for the second call.
    const int chosen = chosenRegion_;
    eng::RefPtr<Window> window = window_;
    closePop();
    if (delegate_ == nullptr) {
        return;
    }
    if (chosen >= 0) {
        delegate_->popupButton1Touched(window.get(), chosen);
    } else {
        delegate_->popupCloseButtonTouched(window.get());
    }
}

void RegionSelectLayer::closeButtonTouched() {
    setPlayEffect("basic_button");
    eng::RefPtr<Window> window = window_;
    closePop();
    if (delegate_ != nullptr) {
        delegate_->popupCloseButtonTouched(window.get());
    }
}

void RegionSelectLayer::regionButtonTouched(int region) {
    // Only an open region's picture is a button; a locked one is no choice.
    if (!isRegionChoosable(region) || pictures_[static_cast<size_t>(region)] == nullptr) {
        return;
    }
    setPlayEffect("basic_button");
    // Picking the region already shown counts as no choice: with region 2 current, touching 2
    // stores -1 and touching 0 stores 0. The mark moves to the touched picture in both cases.
    chosenRegion_ = region == currentRegion_ ? -1 : region;
    confirmLabel_->setString(text(chosenRegion_ < 0 ? "common_055" : "rergionselectlayer_003"));
    if (mark_) {
        eng::Sprite* picture = pictures_[region];
        const eng::Node* page = picture->parent();
        // The picture's position is relative to its page, while the mark belongs to the pager, so
        // the page's own offset is added. On later pages the mark would otherwise land at the
        // first page's place.
        mark_->setPosition(page->position() + picture->position());
        mark_->setVisible(true);
    }
}

void RegionSelectLayer::arrowLeftButtonTouched() {
    if (arrows_) {
        arrows_->leftArrowTouched();
    }
}

void RegionSelectLayer::arrowRightButtonTouched() {
    if (arrows_) {
        arrows_->rightArrowTouched();
    }
}

void RegionSelectLayer::clearChoice() {
    chosenRegion_ = -1;
    if (mark_) {
        mark_->setVisible(false);
    }
    // Null until the first opening; afterwards it points into the window's tree, which window_
    // keeps alive after closing.
    if (confirmLabel_ != nullptr) {
        confirmLabel_->setString(text("common_055"));
    }
}

// Cancelling the buttons keeps a finger that came down on a picture and turned into a swipe from
// choosing that region when it lifts.
void RegionSelectLayer::scrollLayerScrollingStarted(XBaseScrollLayer* /*sender*/) {
    clearChoice();
    if (buttons_) {
        buttons_->touchCancelled({});
    }
}

void RegionSelectLayer::scrollLayerScrolledToPageNumber(XBaseScrollLayer* /*sender*/, unsigned /*page*/) {
    // The choice stood on the page that went; the arrows' moves clear it like a swipe.
    clearChoice();
}
