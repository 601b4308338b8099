// The server zones of the maker's gate, five to a page on a pager the player swipes, for a client whose
// server expects a newer version: the zone last played on this device is highlighted, and the start button
// shows only for a zone that is open. Starting hands the zone's number to the loading scene.
#pragma once

#include <memory>
#include <vector>

#include "Common/ButtonSet.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "engine/Layer.h"
#include "engine/animation/AnimationNode.h"

class SelectServerPopup;
namespace eng {
class Label;
class Sprite;
}  // namespace eng

class SelectServerPopupDelegate {
  public:
    virtual ~SelectServerPopupDelegate() = default;
    virtual void selectServerTouched(SelectServerPopup* popup, int serverNo) = 0;
};

class SelectServerPopup : public eng::Layer, public eng::AnimationListener, public XBaseScrollLayerDelegate {
  public:
    static constexpr int kTouchPriority = -1;
    static constexpr int kStartTag = 1000;
    static constexpr int kLeftArrowTag = 1001;
    static constexpr int kRightArrowTag = 1002;
    static constexpr int kZonesPerPage = 5;
    static constexpr int kEffectIdBase = 100;
    // The zone this device played last (-1: none yet).
    static constexpr std::string_view kServerNoSetting = "nServerNo";

    // Null when the layer cannot be made.
    static eng::RefPtr<SelectServerPopup> create(SelectServerPopupDelegate* delegate);

    // Stops the popup's touch handling; the loading scene calls it before removing the popup.
    void deleteTouch();
    void serverButtonTouched(int serverNo);
    void startGameButtonTouched(int tag);
    void leftArrowButtonTouched(int tag);
    void rightArrowButtonTouched(int tag);

    void scrollLayerScrollingStarted(XBaseScrollLayer* pager) override;
    void scrollLayerScrolledToPageNumber(XBaseScrollLayer* pager, unsigned page) override;
    void OnAnimSectionEnd(int id, const std::string& section) override;

    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void onTouchCancelled(const eng::Touch& touch) override;

    // For the tests and the tour.
    int selected() const { return selected_; }
    unsigned currentPage() const;
    unsigned pageCount() const;
    XBaseScrollLayerClip* pager() const { return pager_.get(); }
    ButtonSet::Button* startButton() const { return start_; }
    ButtonSet::Button* leftArrow() const { return left_; }
    ButtonSet::Button* rightArrow() const { return right_; }
    const std::string& selectionText() const;
    const std::string& pageText() const;
    bool isPageIndicatorVisible() const;
    eng::AnimationNode* selectionEffect(unsigned page) const;

    SelectServerPopup() = default;  // use create

  private:
    bool init(SelectServerPopupDelegate* delegate);
    void buildPager(unsigned page);
    void refreshArrows();

    SelectServerPopupDelegate* delegate_ = nullptr;
    int selected_ = -1;
    eng::Label* selection_ = nullptr;
    ButtonSet::Button* start_ = nullptr;
    eng::Label* startLabel_ = nullptr;
    ButtonSet::Button* left_ = nullptr;
    ButtonSet::Button* right_ = nullptr;
    eng::Sprite* pageBack_ = nullptr;
    eng::Label* pageLabel_ = nullptr;
    std::vector<eng::RefPtr<eng::Layer>> pages_;
    std::vector<eng::AnimationNode*> effects_;
    eng::RefPtr<XBaseScrollLayerClip> pager_;
    std::unique_ptr<ButtonSet> buttons_;  // start and arrows
    std::unique_ptr<ButtonSet> zones_;    // one per zone, tagged with its number
    ButtonSet* tracking_ = nullptr;
};
