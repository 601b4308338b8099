// What the friend events' screens share: the five-tab bar with its badges, and the right part with the six
// count rewards of one list (the recommendations' or the invitations'): their targets, icons and amounts, the
// take button of the first takeable reward, taking it (the player is changed at once and 8025 tells the
// server) and each reward's detail popup.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Common/popups/WindowHandlers.h"
#include "data/state/ResultRecords.h"
#include "friend/FriendFrame.h"
#include "friend/FriendRewardInfoPopup.h"

namespace friends {

// How one reward shows in its cell and what taking it says, apart from drawing.
struct FriendRewardLook {
    std::string icon;               // empty: no icon
    std::optional<eng::Rect> cell;  // a cell of the icon strip, in image pixels
    float scale = 1.0f;
    std::string amount;       // the amount label
    std::string takeMessage;  // empty: taking shows nothing
};
FriendRewardLook friendRewardLook(const xFriendGift& gift);

class FriendEventLayer : public FriendFrameLayer {
  public:
    // The right part's pieces that differ between the recommendation event and the invitation pages.
    struct RewardPart {
        const char* countTitle;  // the picture above the count
        const char* cellBack;
        int takeTag;                 // of reward 0's take button; the others follow
        int cellTag;                 // of reward 0's cell back, which opens its detail
        int detailList;              // FriendRewardInfoPopup's list
        const char* takeRequestTag;  // of 8025
    };

    eng::Label* countLabel() const { return count_; }
    eng::Label* targetLabel(int i) const { return cells_[static_cast<size_t>(i)].target; }
    eng::Label* amountLabel(int i) const { return cells_[static_cast<size_t>(i)].amount; }
    eng::Sprite* rewardIcon(int i) const { return cells_[static_cast<size_t>(i)].icon; }
    ButtonSet::Button* takeButton(int i) const;
    ButtonSet::Button* cellButton(int i) const;
    FriendRewardInfoPopup& rewardInfo() { return *info_; }
    // Whether the right part has been built (it waits for its list).
    bool hasRewards() const { return count_ != nullptr; }

    // Takes reward i of the list: room, the player changed, the message, then 8025.
    void rewardButtonTouched(int i);
    // Opens reward i's detail popup.
    void rewardInfoTouched(int i);

  protected:
    FriendEventLayer(const RewardPart& part);
    ~FriendEventLayer() override;

    // The frame with the five-tab bar and `current` pressed, the badges counted from the friendships, the
    // reward detail popup, and the back key's closers.
    bool initEventFrame(int current);
    // The close button and the back key leave for the village.
    void closeButtonTouched(int tag) override;
    // The list the rewards are of.
    virtual int32_t& rewardCount() = 0;
    virtual std::array<xFriendGift, kFriendGifts>& rewardGifts() = 0;

    // Builds the count and the six cells, hidden until filled.
    void initRightSet();
    // Fills the cells from the list, then the take buttons.
    void refreshRewardInfo();
    // Shows the take button of the first takeable reward; a taken one says so.
    void refreshRewardButton();
    void showCount(int32_t count);
    // The badges' counts, from the friendships.
    int32_t takeableGifts() const { return gifts_; }
    int32_t receivedRequests() const { return requests_; }
    // Whether a message or the detail popup is open.
    bool popupOpen() const;
    // Touch and leaving rest while a popup is open.
    bool acceptsScreenInput() const { return acceptsInput() && !popupOpen(); }

  private:
    struct Cell {
        ButtonSet::Button* back = nullptr;
        eng::Label* target = nullptr;
        eng::Label* amount = nullptr;
        eng::Sprite* icon = nullptr;  // a child of the layer
    };

    RewardPart part_;
    eng::Label* count_ = nullptr;
    std::array<Cell, kFriendGifts> cells_{};
    int32_t gifts_ = 0;
    int32_t requests_ = 0;
    WindowHandlers infoEvents_;
    std::unique_ptr<FriendRewardInfoPopup> info_;  // after its handlers
};

}  // namespace friends
