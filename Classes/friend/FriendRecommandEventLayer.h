// The friend recommendation event (scene 21, tab 6 of the five-tab bar): how many recommendations the server
// credits to the player, and six count rewards, each unlocked at a number of recommendations, which the
// player takes one at a time. The rewards and their states come from 7011 each time the screen opens.
#pragma once

#include "friend/FriendEventLayer.h"

namespace friends {

class FriendRecommandEventLayer : public FriendEventLayer {
  public:
    static constexpr const char* kListTag = "requestRecommandList";
    static constexpr const char* kTakeTag = "requestTakeGift";
    static constexpr int kTakeTag0 = 7;
    static constexpr int kCellTag0 = 13;

    static eng::RefPtr<eng::Scene> scene();
    FriendRecommandEventLayer();

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void onEnterTransitionDidFinish() override;

  protected:
    void inviteTabTouched() override;
    int32_t& rewardCount() override { return ex_pRecommandList->cnt; }
    std::array<xFriendGift, kFriendGifts>& rewardGifts() override { return ex_pRecommandList->gifts; }
    unsigned cellCount() const override { return 0; }
    void fillCell(eng::Node&, unsigned) override {}

  private:
    bool initLoadData();
    void requestRecommandList();

    bool requested_ = false;
};

}  // namespace friends
