// The received friend requests (scene 21, tab 3): the requests of the friendship array as the friend list
// last loaded it, each to accept (up to the friend cap; the server confirms, 7003) or refuse (applied first,
// 7005), and the switch that blocks new requests. The switch is sent (1104) whenever the player leaves by the
// close button or the back key, or touches any tab.
#pragma once

#include <cstdint>
#include <vector>

#include "friend/FriendFrame.h"

namespace friends {

class FriendReqRecvRootLayer : public FriendFrameLayer {
  public:
    static constexpr const char* kConfirmTag = "confirm";
    static constexpr const char* kDeleteTag = "delete";
    static constexpr const char* kInterceptionTag = "interception";
    static constexpr int kBlockTag = 8;
    static constexpr int kRefuseKind = 17;
    static constexpr int kAcceptKind = 18;

    static eng::RefPtr<eng::Scene> scene();

    // One received request.
    struct FriendReqRecvCellDataSource {
        size_t position = 0;  // of the request's record in the friendship array
        int32_t userNo = 0;
    };

    // The received requests in the friendship array's order.
    const std::vector<FriendReqRecvCellDataSource>& cells() const { return cells_; }
    eng::Label* friendCountLabel() const { return friendCount_; }
    eng::Label* requestCountLabel() const { return requestCount_; }
    eng::Label* blockCaption() const { return blockCaption_; }
    eng::Label* emptyLabel() const { return empty_; }
    bool isAccepting() const { return accepting_; }

    void onFriendConfirmTouched(unsigned idx);
    void onFriendDeleteTouched(unsigned idx);
    void onInterceptionButtonTouched();

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;

  protected:
    void closeButtonTouched(int tag) override;
    void beforeTab() override;
    unsigned cellCount() const override { return static_cast<unsigned>(cells_.size()); }
    void fillCell(eng::Node& content, unsigned idx) override;

  private:
    bool onInitLoadData();
    void initRight();
    void onSetReqRecvList();
    void refreshBlocking();
    void sendBlocking();
    void accepted(int32_t userNo);
    void refuse(int32_t userNo);

    std::vector<FriendReqRecvCellDataSource> cells_;
    int32_t friends_ = 0;
    bool accepting_ = false;
    int32_t acceptingUserNo_ = 0;
    eng::Label* friendCount_ = nullptr;
    eng::Label* requestCount_ = nullptr;
    eng::Label* blockCaption_ = nullptr;
    eng::Label* blockDescription_ = nullptr;
    eng::Label* empty_ = nullptr;
};

}  // namespace friends
