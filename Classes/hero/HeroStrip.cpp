/*
 * Lays the heroes out as a scrolling column and turns the column's position into a hero index and
 * back. build creates the view and its cells, then showSelected places the content by contentY;
 * restingIndex does the reverse reading when the scroll settles or the screen asks. Taps and rests
 * go out through the events, so the strip itself stores no selection.
 */
#include "hero/HeroStrip.h"

#include <algorithm>
#include <cmath>

#include "Common/ScreenMetrics.h"
#include "data/state/OwnRecords.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hero/HeroScrollView.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Vec2 kTopLeft{34, 139};
constexpr eng::Size kViewSize{100, 270};
constexpr const char* kEmptyCell = "Character/character_scroll_empty.png";
constexpr eng::Vec2 kBadgeOffset{12, 9};
constexpr float kLevelSize = 13;

}  // namespace

HeroStrip::HeroStrip(eng::Node& owner, ButtonSet& buttons, Events events)
    : owner_(owner), buttons_(buttons), events_(std::move(events)) {}

// Rounded to a whole number so that the cells, the content height and the scroll's integer step
// agree; a fraction would add up over a long list.
float HeroStrip::pitch() const {
    return std::round(ui::textLength(kPitch));
}

// The content's top edge, in the view, that puts the hero's cell second from the top.
float HeroStrip::contentY(int index) const {
    // This comes to pitch * (index + 3), whatever the hero count: with a pitch of 89 and 5 heroes,
    // index 0 gives 623 - 356 = 267, so its cell spans 178 down to 89 in the view.
    const float height = pitch() * static_cast<float>(heroCount_ + 2);
    return height - pitch() * static_cast<float>(heroCount_ - index - 1);
}

void HeroStrip::build(const std::vector<xOwnHero>& heroes, int selected) {
    heroCount_ = static_cast<int>(heroes.size());
    view_ = eng::makeRef<HeroScrollView>(eng::Size{ui::textLength(kViewSize.width), ui::textLength(kViewSize.height)},
                                         events_.accepts);
    view_->setAnchorPoint({0, 1});
    view_->setIgnoreAnchorPointForPosition(false);
    view_->setPosition(getWindowPoint(kTopLeft));
    view_->setLockHorizontal(true);
    view_->setScrollIndicatorEnable(false);
    view_->setPickerScroll(true);
    view_->setPickerScrollOffset(static_cast<int>(pitch()));
    view_->setVelocity(0.5f);
    view_->setScrollDelegate(this);
    owner_.addChild(view_);

    const float step = pitch();
    view_->setContentLayerSize({ui::textLength(kViewSize.width), step * static_cast<float>(heroCount_ + 2)});
    eng::Node& content = *view_->contentLayer();
    for (int k = 0; k < heroCount_ + 2; ++k) {
        const bool hero = k >= 1 && k <= heroCount_;
        const HeroTemplate* row = hero ? ex_pTemplateData->getHeroTemplate(heroes[k - 1].hn) : nullptr;
        // A hero without a template row or picture gets the empty image but keeps its cell, so
        // tags and indices stay in step.
        const std::string image = row && !row->imgpath2.empty() ? row->imgpath2 : kEmptyCell;
        const float top = step * static_cast<float>(k);
        buttons_.add(image,
                     {.at = {0, top},
                      .anchor = ui::kTopLeft,
                      .tag = kCellTagBase + k,
                      .scale = ui::nodeScale(),
                      .local = true,
                      .looks = 1,
                      .sound = "",
                      .parent = &content},
                     [this](int tag) {
                         // Cell k holds hero k - 1, so tag 303 is index 2; the empty ends give -1
                         // and heroCount_, and both are reported as -1.
                         const int index = tag - kCellTagBase - 1;
                         if (events_.tapped) {
                             events_.tapped(index >= 0 && index < heroCount_ ? index : -1);
                         }
                     });
        if (!hero) {
            continue;
        }
        const eng::Vec2 badge{ui::textLength(kBadgeOffset.x), top + ui::textLength(kBadgeOffset.y)};
        ui::addSprite(content, "Hero/inventory_hero_dipose.png",
                      {.at = badge, .z = 1, .scale = ui::nodeScale(), .local = true});
        ui::addLabel(content, support::formatText("%d", heroes[k - 1].lv),
                     {.at = badge, .size = ui::windowLength(kLevelSize), .z = 2, .local = true});
    }
    showSelected(selected);
}

void HeroStrip::showSelected(int index) {
    if (view_) {
        view_->setContentLayerPositionY(contentY(index));
    }
}

int HeroStrip::restingIndex() const {
    // With no heroes the clamp below would get an upper bound of -1, under its lower one, which
    // std::clamp does not allow.
    if (!view_ || heroCount_ == 0) {
        return 0;
    }
    const float height = pitch() * static_cast<float>(heroCount_ + 2);
    const float y = view_->getContentLayerPosition().y;
    // The inverse of contentY, rounded to the nearest cell: with 5 heroes and a pitch of 89, y =
    // 420 gives 4 + round(-2.28) = 2.
    const int index = (heroCount_ - 1) + static_cast<int>(std::lround((y - height) / pitch()));
    return std::clamp(index, 0, heroCount_ - 1);
}

void HeroStrip::setTouchDispatch(bool refuse) {
    if (view_) {
        view_->setTouchDispatch(refuse);
    }
}

void HeroStrip::scrollViewWillEndDecelerating(XBaseScrollLayerExt* /*view*/) {
    if (events_.rested) {
        events_.rested(restingIndex());
    }
}
