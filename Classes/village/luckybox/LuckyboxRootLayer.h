// The lucky box: a chest the player buys with rubies for one random reward that the server draws. The box
// on offer, its price and its pictures come from the lucky-box table by the player's level. The screen
// checks the price and the bag, takes the rubies at once, asks the server, adds the reward to the player
// and plays the chest's opening before the reward window shows what came.
#pragma once

#include <memory>
#include <string>

#include "Common/XBaseLayer.h"
#include "Common/popups/WindowHandlers.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "engine/animation/AnimationNode.h"

class FriendAwakeRewardPopup;
class XBaseImageNoticeLayer;
struct LuckyBoxVerTemplate;
struct xFriendReturnRewardData;

class LuckyboxRootLayer : public XBaseLayer, public eng::AnimationListener {
  public:
    static constexpr int kCloseTag = 1;
    static constexpr int kOpenTag = 2;
    static constexpr int kPictureTag = 3;
    static constexpr int kNoticeTag = 150;
    static constexpr const char* kRequestTag = "requestLuckyBox";

    static eng::RefPtr<eng::Scene> scene();
    static void luckyboxReplaceStack();

    // The box offered to a player of the level, or null; a row numbered -1 offers none.
    static const LuckyBoxVerTemplate* offer(int level);
    // The path of the box's picture of that face ("top", "left", "right", "front") in the files directory,
    // when it is there; empty otherwise, and for an image name that is more than a plain file name.
    static std::string boxPicture(const LuckyBoxVerTemplate& box, std::string_view face);
    // Adds a lucky box's reward to the player record by its kind; kinds outside 1 to 9 add nothing.
    static void applyReward(const xFriendReturnRewardData& reward);

    // The buttons' handlers.
    void openBoxButtonTouched();
    void characterInfoButtonTouched();

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void OnAnimSectionEnd(int id, const std::string& section) override;

    // What the screen shows, for the tests.
    bool isRequestPending() const { return pending_; }
    bool isOpening() const { return opening_; }
    bool isRewardShown() const { return rewardShown_; }
    bool isNoticeShown() const { return noticeShown_; }
    const xFriendReturnRewardData* lastReward() const { return reward_.get(); }
    FriendAwakeRewardPopup& rewardWindow() const { return *rewardWindow_; }
    eng::AnimationNode* chest() const { return chest_.get(); }

    LuckyboxRootLayer();  // use scene()
    ~LuckyboxRootLayer() override;
    bool initLoadData();

  protected:
    void closeButtonTouched(int tag) override;

  private:
    void initBgSprite();
    void initBoxAnimation();
    void buyConfirmed();
    void requestOpenLuckyBox(int32_t version, int32_t ruby);
    void noticeClosed();
    void rewardWindowClosed();

    eng::RefPtr<eng::AnimationNode> chest_;
    std::unique_ptr<xFriendReturnRewardData> reward_;
    WindowHandlers rewardEvents_;
    std::unique_ptr<FriendAwakeRewardPopup> rewardWindow_;
    ClosedHandler noticeEvents_;
    eng::RefPtr<XBaseImageNoticeLayer> notice_;
    bool pending_ = false;
    bool opening_ = false;
    bool rewardShown_ = false;
    bool noticeShown_ = false;
};
