// The event scene (41): the player's events as rows, four to a page on a paged list, first those the
// server lists, then the rows the client makes for the kingdom fund, the kingdom potion, the blessing and
// the store review. From a row the player takes a reward, joins an event or opens the next screen; the
// blessing window and the coupon window open over the list. The scene asks for the list as it opens and
// takes no touches until the list has come.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/lists/ListRowButtons.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "Common/popups/WindowHandlers.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "village/events/EventRows.h"

class BlessPopup;
class CouponInputLayer;
class PopupWindowPage;
class XBasePagerArrows;
class XBaseTakeIconLabelLayer;
class XBaseTutorialUI;

namespace eng {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace eng

class EventLayer : public XBaseLayer, public XBaseScrollLayerDelegate, public XBaseTimeLabelDelegate {
  public:
    static constexpr int kRowsPerPage = 4;
    static constexpr int kCloseTag = 0;
    static constexpr int kCouponTag = 2;
    static constexpr int kLeftArrowTag = 3;
    static constexpr int kRightArrowTag = 4;
    // A row's receive button is tagged with the row's position plus this.
    static constexpr int kRowButtonTag = 10;
    static constexpr int kHeroRosterLimit = 8;
    static constexpr const char* kReviewKey = "REVIEWEVENT";
    static constexpr const char* kWebViewKey = "WebView";

    // What closing a message does.
    enum class Purpose {
        None = 0,
        ItemNotice = 1,
        HeroNotice = 2,
        BagFull = 3,
        RosterFull = 4,
        EnergyLeft = 5,
        CouponRefused = 6,  // 6 to 14 by the refusal
        CouponReward = 15,
        ExternalCoupon = 16,
        RubyLack = 98,
    };

    // The nodes of one row, for the page that shows it.
    struct RowNodes {
        eng::Label* title = nullptr;
        eng::Sprite* rewardPlate = nullptr;
        eng::LabelAtlas* rewardIcon = nullptr;
        eng::Label* rewardCount = nullptr;
        ButtonSet::Button* button = nullptr;
        eng::Label* caption = nullptr;
        eng::RefPtr<XBaseTimeLabel> countdown;
    };

    static eng::RefPtr<eng::Scene> scene();
    EventLayer();
    ~EventLayer() override;

    bool init();
    // The fixed parts, the two windows and the tutorial; then the list request.
    void initLoadData();
    void requestUserEventList();
    // The list has come (ex_pUserEventList): the scene is no longer busy and shows the rows.
    void eventListArrived();
    // Rebuilds the rows from the event list and the player (setEventData), then the pages (initEventScrollLayerClip).
    void rebuildList();
    void setEventData();
    void initEventScrollLayerClip();
    // Pushes this scene's record, so that the next screen comes back here.
    void eventReplaceStack();

    // The scene's buttons.
    void onCloseButtonTouched(int tag);
    void onCuponButtonTouched(int tag);
    void onArrowButtonTouched(int tag);
    // A row's receive button; acts only for a row of the current page.
    void onRecvButtonTouched(int tag);
    void onExtraEventButtonTouched(int tag);
    // Sends a coupon code (8023).
    void requestUseCoupon(const std::string& code);

    // The reward item a claim adds to the player when its notice closes; the own item number it went under.
    static int32_t OwnItemAdd(int32_t itemNo, int32_t count);

    // Open for the tests and the tour.
    const std::vector<EventData>& rows() const { return rows_; }
    const RowNodes* rowNodes(int position) const;
    int pageCount() const { return pageCount_; }
    int currentPage() const { return currentPage_; }
    int unfinishedCount() const { return unfinished_; }
    int receivableCount() const { return receivable_; }
    int selectedRow() const { return selectedRow_; }
    bool isWindowOpen() const { return couponOpen_ || blessOpen_; }
    bool isTouchable() const;
    Purpose purpose() const { return purpose_; }
    eng::Label* unfinishedLabel() const { return unfinishedLabel_; }
    eng::Label* receivableLabel() const { return receivableLabel_; }
    eng::Label* pageLabel() const;
    XBaseScrollLayerClip* pager() const { return pager_.get(); }
    XBasePagerArrows* arrows() const { return arrows_.get(); }
    XBaseTakeIconLabelLayer* takeIcon() const { return takeIcon_.get(); }
    BlessPopup& blessPopup() const { return *bless_; }
    CouponInputLayer& couponWindow() const { return *coupon_; }
    const ButtonSet::Button* couponButton() const { return couponButton_; }

    // Touches: the scene's buttons first, then the rows' receive buttons.
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void onTouchCancelled(const eng::Touch& touch) override;

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void crossPromotionReturn(bool done) override;

    void scrollLayerScrollingStarted(XBaseScrollLayer* sender) override;
    void scrollLayerScrolledToPageNumber(XBaseScrollLayer* sender, unsigned page) override;
    void endTimeup(XBaseTimeLabel* label) override;

  protected:
    void closeButtonTouched(int tag) override;

  private:
    void initBg();
    // The windows' reports.
    void windowClosed();
    void couponEntered(const std::string& code);
    void blessed(int honourGained);
    void rubyLack(PopupWindowPage& popup, int missing);
    void initCloseButtonSprite();
    eng::RefPtr<eng::Layer> setEventPageLayer(int page);
    void createEventScrollLayerPages(std::vector<eng::RefPtr<eng::Layer>>& pages);
    void setRewardIcon(RowNodes& nodes, int32_t rewardKind, int32_t count);
    void refreshPageLabel();
    void setBusyState(bool busy);
    void showMessage(Purpose purpose, Message message);
    void messageClosed(Purpose purpose, Messages::Answer answer);
    void clearSelection() { selectedRow_ = -1; }
    EventData* selected();

    // The claim of a row (EventClaims.cpp).
    void claim(int position);
    void claimServerRow(EventData& row);
    void claimClientRow(EventData& row);
    void sendRewardClaim(const EventData& row, int32_t ownItemNo);
    void showTakeIcon(int position, int iconType, int count);
    eng::Vec2 takeIconPlace(int position) const;
    void callCrossPromotion();
    void applyEventReward();
    void applyParticipation();
    void applyExternalCoupon();
    void applyCouponAnswer();

    std::vector<EventData> rows_;
    std::vector<RowNodes> rowNodes_;
    std::vector<eng::RefPtr<eng::Layer>> pages_;
    eng::RefPtr<XBaseScrollLayerClip> pager_;
    eng::RefPtr<XBasePagerArrows> arrows_;
    int pageCount_ = 1;
    int currentPage_ = 0;
    int unfinished_ = 0;
    int receivable_ = 0;
    int selectedRow_ = -1;
    bool couponOpen_ = false;
    bool blessOpen_ = false;
    Purpose purpose_ = Purpose::None;
    bool reviewVisited_ = false;
    std::string lastCoupon_;
    ListRowButtons rowButtons_;
    ButtonSet::Button* couponButton_ = nullptr;
    eng::Label* unfinishedLabel_ = nullptr;
    eng::Label* receivableLabel_ = nullptr;
    eng::RefPtr<XBaseTakeIconLabelLayer> takeIcon_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
    // Each window reports to handlers of its own, made before it.
    std::unique_ptr<WindowHandlers> blessEvents_;
    std::unique_ptr<WindowHandlers> couponEvents_;
    std::unique_ptr<BlessPopup> bless_;
    std::unique_ptr<CouponInputLayer> coupon_;
};
