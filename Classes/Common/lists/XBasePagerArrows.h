// The previous-page and next-page arrows of a pager and its "page/pages" label, kept in step with the
// pager. The widget becomes the pager's delegate and passes both events on to the owner's delegate, so the
// owner hears them as before; after a selectPage or a change of pages the owner calls refresh().
//
//     pager_ = XBaseScrollLayerClip::nodeWithLayers(pages, 0, clip);
//     arrows_ = XBasePagerArrows::create(*pager_, this, {.left = {50, 296}, .right = {750, 296},
//                                                        .label = {400, 397}, .plate = "Etc/vip_ruby_count_back.png",
//                                                        .hidesLabelOnOnePage = true});
//     addChild(arrows_);
//
// On page 0 the left arrow is hidden (or dim) and the right one shows when a second page exists; on a later
// page the left arrow shows and the right one only when a later page exists. An arrow plays its sound and, unless
// the pager's scroll lock is on, moves one page. The arrows take only the touches that hit them.
#pragma once

#include <string>

#include "Common/Builders.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "Common/widgets/ButtonLayer.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

// Where the pieces go (design points of the screen) and what differs between the screens that use them.
struct PagerArrowsLayout {
    eng::Vec2 left;
    eng::Vec2 right;
    eng::Vec2 arrowAnchor = ui::kCenter;
    // The image holds the normal and the pressed look side by side; the left arrow shows both mirrored.
    std::string arrowImage = "Etc/event_arrow_button_left.png";
    int leftTag = 3;
    int rightTag = 4;
    // At an end the arrow shows its dim look (the image's third) and takes no touch, instead of hiding.
    bool dimsAtEnds = false;
    // The label of the current page + 1 and the page count; no label when showsLabel is false.
    bool showsLabel = true;
    bool spacedLabel = false;  // "%d / %d" in place of "%d/%d"
    eng::Vec2 label;
    float labelSize = 13;
    eng::Vec2 labelAnchor = ui::kCenter;
    eng::Color3B labelColor = eng::Color3B::kWhite;
    // The plate behind the label, centred on the label's point; empty for none.
    std::string plate;
    // With one page only, the plate and the label are hidden (else they read "1/1").
    bool hidesLabelOnOnePage = false;
    // Bars and plain screens use -1; inside a popup that takes every touch, pass a priority below the popup's.
    int touchPriority = -1;
};

class XBasePagerArrows : public ButtonLayer, public XBaseScrollLayerDelegate {
  public:
    static eng::RefPtr<XBasePagerArrows> create(XBaseScrollLayerClip& pager, XBaseScrollLayerDelegate* owner,
                                                const PagerArrowsLayout& layout);
    ~XBasePagerArrows() override;

    // Shows the arrows and the label for the pager's current page.
    void refresh();

    // The arrows' handlers, as a touch calls them (the sound has played).
    void leftArrowTouched();
    void rightArrowTouched();

    const ButtonSet::Button* leftArrow() const;
    const ButtonSet::Button* rightArrow() const;
    // Null when the layout has none.
    eng::Label* pageLabel() const { return label_; }
    eng::Sprite* pagePlate() const { return plate_; }
    XBaseScrollLayerClip& pager() const { return *pager_; }

    void scrollLayerScrollingStarted(XBaseScrollLayer* sender) override;
    void scrollLayerScrolledToPageNumber(XBaseScrollLayer* sender, unsigned page) override;

    XBasePagerArrows(XBaseScrollLayerClip& pager, XBaseScrollLayerDelegate* owner, const PagerArrowsLayout& layout);

  private:
    void build();

    eng::RefPtr<XBaseScrollLayerClip> pager_;
    XBaseScrollLayerDelegate* owner_;
    PagerArrowsLayout layout_;
    eng::Label* label_ = nullptr;
    eng::Sprite* plate_ = nullptr;
};
