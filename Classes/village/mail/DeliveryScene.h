// The mail box: what was delivered to the player waits here, in pages of four, until the player takes it.
// Each entry is received with a request of its own; what arrives is added to the player record at once, so
// the village and the bag show it without reading the player again. A full bag or full soul slots are
// reported before anything is asked. The village opens it from its mail icon; the bag comes back to it.
#pragma once

#include <string>
#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/lists/XBaseScrollLayer.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class XBasePagerArrows;
struct xItemDeliveryGetItem;

class DeliveryScene : public XBaseLayer, public XBaseScrollLayerDelegate {
  public:
    static constexpr int kEntriesPerPage = 4;
    static constexpr int kCloseTag = 1;
    static constexpr int kReceiveTagBase = 10;
    static constexpr const char* kListTag = "RequestDeliveryItemList";
    static constexpr const char* kReceiveTag = "RequestDeliveryReceiveItem";

    // What closing the open message does.
    enum class PopupReason { None = 0, Error = 1, BagFull = 2, Report = 4, SoulSlotsFull = 5 };

    static eng::RefPtr<eng::Scene> scene();
    // Pushes the mail box's record, so that the screen it opens comes back to it.
    static void deliveryReplaceStack();

    // The reward icon's letter of the "common_icon" sheet for a delivery type; 0 for a type without one.
    static char rewardIconLetter(int type);
    // The report of a received delivery, as the answer describes it (empty for a type that gives nothing).
    static std::string receiveReport(const xItemDeliveryGetItem& received);
    // Adds a received delivery to the player record by its type; false when it gives nothing.
    static bool applyReceived(const xItemDeliveryGetItem& received);

    // Shows the mail list that the list answer has read: the count becomes its length, the pages are built anew.
    void showDeliveryList();
    // A receive button's handler: the entry's index is tag - 10.
    void onRecvButtonTouched(int tag);

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void scrollLayerScrollingStarted(XBaseScrollLayer* sender) override;
    void scrollLayerScrolledToPageNumber(XBaseScrollLayer* sender, unsigned page) override;

    // No entry is being received, no message is open, the screen stays and no request is out.

    // What the screen shows, for the tests.
    int currentPage() const;
    int pageCount() const { return pageCount_; }
    int selectedEntry() const { return selected_; }
    PopupReason popupReason() const { return reason_; }
    bool isRequestPending() const { return pending_; }
    const ButtonSet::Button* receiveButton(int entry) const { return buttons_.find(kReceiveTagBase + entry); }
    eng::Label* receiveLabel(int entry) const;
    eng::Label* countLabel() const { return count_; }
    eng::Node* rewardIcon(int entry) const;
    XBasePagerArrows* arrows() const { return arrows_.get(); }
    XBaseScrollLayerClip* pager() const { return pager_.get(); }

    DeliveryScene() = default;  // use scene()
    bool initLoadData();

  protected:
    void closeButtonTouched(int tag) override;

  private:
    struct Row {
        eng::Node* page = nullptr;
        eng::Label* label = nullptr;
        eng::Node* icon = nullptr;
    };

    void initBg();
    void requestDeliveryList();
    void requestDeliveryItem(const std::string& requestKey);
    void setDeliveryData();
    void createDeliveryScrollLayer();
    eng::RefPtr<eng::Layer> setDeliveryPageLayer(int page);
    void setRewardIcon(eng::Node& page, int entry, float y, int type, int amount);
    void refreshCount();
    void receiveArrived();
    void onViewPopup(const std::string& message, const std::string& buttonLabel, PopupReason reason);

    std::vector<eng::RefPtr<eng::Layer>> pages_;
    eng::RefPtr<XBaseScrollLayerClip> pager_;
    eng::RefPtr<XBasePagerArrows> arrows_;
    std::vector<Row> rows_;
    eng::Label* count_ = nullptr;
    int page_ = 0;
    int pageCount_ = 1;
    int selected_ = -1;
    bool pending_ = false;
    PopupReason reason_ = PopupReason::None;
};
