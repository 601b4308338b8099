// The notices that greet the player in the village: the running events of the version answer, one page
// each, either a downloaded picture or a text on a plate. The player leafs with the arrows or by dragging,
// may tick the box that keeps the popup away for a day, and closes it; the owner removes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Common/lists/XBasePagerArrows.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "Common/widgets/ButtonLayer.h"

class XBasePopupDelegate;
struct xEventInfo;

namespace eng {
class Label;
class Sprite;
}  // namespace eng

// One page of the popup.
struct EventPageInfo {
    enum Kind { Text = 1, Image = 2 };
    int kind = Text;
    std::string text;
    std::string imageFile;  // relative to the files directory; empty when the server's name is unusable
};

// The pages of the events running at `now` (start and end included), in list order. An image event names
// its file by the part of `img` after the last '/', under "Event/".
std::vector<EventPageInfo> eventPages(const std::vector<xEventInfo>& events, std::int64_t now);

class EventPopup : public ButtonLayer {
  public:
    static constexpr int kTouchPriority = -2;
    static constexpr int kCloseTag = 0;
    static constexpr int kCheckTag = 1;
    static constexpr int kLeftTag = 2;
    static constexpr int kRightTag = 3;
    // The stored time from which the popup stays away for a day; 0 when the box is not ticked.
    static constexpr const char* kNotShowTimeKey = "nEventPopNotShowTime";

    static eng::RefPtr<EventPopup> create(XBasePopupDelegate* delegate);

    // Sound, the touches let go, and the owner told; the back key passes -100.
    void closeButtonTouched(int tag);
    void todayNotShowButtonTouched(int tag);

    const std::vector<EventPageInfo>& pages() const { return pages_; }
    XBaseScrollLayerClip* pager() const { return pager_.get(); }
    // The arrows and the page label; null without pages.
    XBasePagerArrows* arrows() const { return arrows_.get(); }
    const std::vector<eng::RefPtr<eng::Layer>>& pageLayers() const { return pageLayers_; }
    eng::Label* pageLabel() const { return arrows_ ? arrows_->pageLabel() : nullptr; }
    bool isTicked() const;
    bool leftArrowVisible() const;
    bool rightArrowVisible() const;

    EventPopup();  // use create

  private:
    void init(XBasePopupDelegate* delegate);
    void initScrollLayerClip();
    eng::RefPtr<eng::Layer> setEventLayer(const EventPageInfo& page) const;

    XBasePopupDelegate* delegate_ = nullptr;
    std::vector<EventPageInfo> pages_;
    std::vector<eng::RefPtr<eng::Layer>> pageLayers_;
    eng::RefPtr<XBaseScrollLayerClip> pager_;
    eng::RefPtr<XBasePagerArrows> arrows_;
    eng::RefPtr<eng::Sprite> ticked_;
};
