/*
 * Puts two arrow buttons and an optional page label over a pager and sits between the pager and
 * its owner as the delegate. An arrow touch only asks the pager to move; when the pager reports
 * the page it reached, refresh() redraws the arrows and label from the pager's own state, and the
 * event then goes on to the owner. No page number is stored here, so refresh() can be called at
 * any time after build().
 */
#include "Common/lists/XBasePagerArrows.h"

#include <fmt/format.h>

#include "engine/Director.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

eng::RefPtr<XBasePagerArrows> XBasePagerArrows::create(XBaseScrollLayerClip& pager, XBaseScrollLayerDelegate* owner,
                                                       const PagerArrowsLayout& layout) {
    auto arrows = eng::makeRef<XBasePagerArrows>(pager, owner, layout);
    arrows->build();
    arrows->setTouchEnabled(true, layout.touchPriority, true);
    return arrows;
}

XBasePagerArrows::XBasePagerArrows(XBaseScrollLayerClip& pager, XBaseScrollLayerDelegate* owner,
                                   const PagerArrowsLayout& layout)
    : pager_(&pager), owner_(owner), layout_(layout) {
    setContentSize(eng::Director::instance().windowSize());
}

XBasePagerArrows::~XBasePagerArrows() {
    // Hands the pager back to the owner only while this widget is still its delegate; one set
    // later by other code stays in place. The reference in pager_ keeps the pager alive until this
    // has run.
    if (pager_->getDelegate() == this) {
        pager_->setDelegate(owner_);
    }
}

void XBasePagerArrows::build() {
    const int looks = layout_.dimsAtEnds ? 3 : 2;
    const ButtonPlace left{.at = layout_.left, .anchor = layout_.arrowAnchor, .tag = layout_.leftTag, .looks = looks};
    if (ButtonSet::Button* arrow = buttons_.add(layout_.arrowImage, left, [this] { leftArrowTouched(); })) {
        // Both arrows use the same image, so every look of the left one is mirrored; a look that
        // doesn't exist is null and skipped.
        for (eng::Sprite* look : {arrow->sprite(), arrow->pressedSprite(), arrow->thirdSprite()}) {
            if (look != nullptr) {
                look->setFlipX(true);
            }
        }
    }
    const ButtonPlace right{
        .at = layout_.right, .anchor = layout_.arrowAnchor, .tag = layout_.rightTag, .looks = looks};
    buttons_.add(layout_.arrowImage, right, [this] { rightArrowTouched(); });
    if (layout_.showsLabel) {
        if (!layout_.plate.empty()) {
            plate_ = ui::addSprite(*this, layout_.plate, {.at = layout_.label});
        }
        label_ = ui::addLabel(*this, "",
                              {.at = layout_.label,
                               .size = layout_.labelSize,
                               .anchor = layout_.labelAnchor,
                               .color = layout_.labelColor,
                               .z = 1});
    }
    // Done last, once the buttons and label that refresh() updates have been made.
    pager_->setDelegate(this);
    refresh();
}

void XBasePagerArrows::refresh() {
    const unsigned page = pager_->getCurrentScreen();
    const unsigned pages = pager_->getTotalScreens();
    const auto showArrow = [this](int tag, bool bright) {
        if (ButtonSet::Button* arrow = buttons_.find(tag)) {
            if (layout_.dimsAtEnds) {
                arrow->setEnabled(bright);
            } else {
                arrow->setVisible(bright);
            }
        }
    };
    showArrow(layout_.leftTag, page > 0);
    // With 3 pages, page 0 gives left off and right on, and page 2 gives left on and right off, as
    // 2 + 1 < 3 fails. Adding to page, not subtracting from the unsigned pages, keeps this right
    // for 0 pages too.
    showArrow(layout_.rightTag, page + 1 < pages);
    const bool labelShown = !(layout_.hidesLabelOnOnePage && pages <= 1);
    if (plate_) {
        plate_->setVisible(labelShown);
    }
    if (label_) {
        label_->setVisible(labelShown);
        label_->setString(layout_.spacedLabel ? fmt::format("{} / {}", page + 1, pages)
                                              : fmt::format("{}/{}", page + 1, pages));
    }
}

void XBasePagerArrows::leftArrowTouched() {
    const unsigned page = pager_->getCurrentScreen();
    // Tested again here because the handler is public and can be called without a visible arrow;
    // page > 0 also keeps the unsigned page - 1 from wrapping.
    if (!pager_->isScrollLocked() && page > 0) {
        pager_->moveToPage(page - 1);
    }
}

void XBasePagerArrows::rightArrowTouched() {
    const unsigned page = pager_->getCurrentScreen();
    if (!pager_->isScrollLocked() && page + 1 < pager_->getTotalScreens()) {
        pager_->moveToPage(page + 1);
    }
}

const ButtonSet::Button* XBasePagerArrows::leftArrow() const {
    return buttons_.find(layout_.leftTag);
}

const ButtonSet::Button* XBasePagerArrows::rightArrow() const {
    return buttons_.find(layout_.rightTag);
}

void XBasePagerArrows::scrollLayerScrollingStarted(XBaseScrollLayer* sender) {
    if (owner_) {
        owner_->scrollLayerScrollingStarted(sender);
    }
}

void XBasePagerArrows::scrollLayerScrolledToPageNumber(XBaseScrollLayer* sender, unsigned page) {
    // Refreshed before the owner is told, so its handler finds the arrows and label already
    // showing the new page.
    refresh();
    if (owner_) {
        owner_->scrollLayerScrolledToPageNumber(sender, page);
    }
}
