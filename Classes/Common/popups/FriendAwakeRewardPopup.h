// The reward chest window that the friend-return event and the lucky box share. It is a controller, not a
// node: it opens a popup window on its owner's node, keeps the window's parts, and passes the window's
// events on to the owner, which closes the window and removes it. It never changes the player record; the
// owner applies the reward.
//
// The friend-return event opens it and shakes the chest (startOpenChest), which asks the server for a
// random reward on the owner's own answer handler ("requestRandomReward"); the lucky box fetches its reward
// itself and shows it with a reveal:
//
//     chest_->createPopFrienddAwakeReward(FriendAwakeRewardPopup::kLuckyBox);
//     chest_->acceptedRewardStatus(reward_.get());
//     chest_->startLuckyBoxAni();
#pragma once

#include <string>

#include "Common/popups/PopupWindowPage.h"
#include "engine/animation/AnimationNode.h"

namespace eng {
class Label;
class Layer;
class Sprite;
}  // namespace eng

struct xFriendReturnRewardData;

class FriendAwakeRewardPopup : public PopupWindowPage, public eng::AnimationListener {
  public:
    // The window kinds of createPopFrienddAwakeReward.
    static constexpr int kFriendReturn = 0;
    static constexpr int kLuckyBox = 1;
    static constexpr const char* kRequestTag = "requestRandomReward";

    // The owner node holds the window; the delegate hears the window's events. Neither is retained.
    FriendAwakeRewardPopup(eng::Node& owner, XBasePopupWindowDelegate* delegate) : PopupWindowPage(owner, delegate) {}

    // Opens the window with the closed chest: the lucky box's title for kind 1, the friend return's else.
    void createPopFrienddAwakeReward(int kind);
    // Shakes the chest and, half a second later, asks for the reward (the friend return only).
    void startOpenChest();
    // Shows a reward in place of the chest; the record must outlive the window.
    void acceptedRewardStatus(const xFriendReturnRewardData* reward);
    // The reveal over the reward just shown (the lucky box only).
    void startLuckyBoxAni();

    void OnAnimSectionEnd(int id, const std::string& section) override;

    // The state and parts, for the owner and the tests.
    int kind() const { return kind_; }
    bool isBusy() const { return busy_; }
    bool isRequestSent() const { return requestSent_; }
    bool isClosing() const { return closing_; }
    const xFriendReturnRewardData* reward() const { return reward_; }
    eng::Sprite* chest() const { return chest_; }
    eng::Label* labelA() const { return labelA_; }
    eng::Label* labelB() const { return labelB_; }
    eng::Label* labelC() const { return labelC_; }
    eng::Node* picture() const { return picture_; }
    eng::Label* countLabel() const { return count_; }
    eng::AnimationNode* reveal() const { return reveal_; }

  protected:
    void popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) override;
    void popupCloseButtonTouched(XBasePopupWindow* window, const PopupResult& result) override;

  private:
    void requestOpenChest();
    void addLights(eng::Vec2 at);

    int kind_ = kFriendReturn;
    bool busy_ = false;
    bool requestSent_ = false;
    bool closing_ = false;
    const xFriendReturnRewardData* reward_ = nullptr;
    eng::Layer* content_ = nullptr;
    eng::Sprite* chest_ = nullptr;
    eng::Label* labelA_ = nullptr;
    eng::Label* labelB_ = nullptr;
    eng::Label* labelC_ = nullptr;
    eng::Node* picture_ = nullptr;
    eng::Label* count_ = nullptr;
    eng::AnimationNode* reveal_ = nullptr;
};
