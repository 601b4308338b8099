// The friend-return event (scene 72): on the left the messenger friends whom the server names as callable,
// each with a call-back button; on the right the reward panel with the returnee count, the free chests and
// the chest button, which opens the shared reward chest (free, or bought for rubies). The event's status
// lives in ex_pFriendReturnData and is reused for a while after its fetch. The close button always goes to
// the village.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/popups/WindowHandlers.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "friend/FriendFrame.h"

class FriendAwakeRewardPopup;
class XBaseImageNoticeLayer;
struct xFriendReturnRewardData;

namespace friends {

// The server time until which the kept status is fresh, less FRIEND_AWAKEN_TIME_DELAY: a fetch sets it to
// its time + 60, so the status is fetched again only when the screen opens more than 120 s after the last
// fetch. 0 at process start.
extern int64_t FRIEND_AWAKEN_TIME;
inline constexpr int64_t FRIEND_AWAKEN_TIME_DELAY = 60;

class FriendAwakeLayer : public FriendFrameLayer {
  public:
    static constexpr const char* kStatusTag = "requestFriendAwakeList";
    static constexpr const char* kCallTag = "requestFriendAwake";
    static constexpr int kChestTag = 3;
    static constexpr int kCallKind = 1;
    static constexpr int kNoticeTag = 150;

    static eng::RefPtr<eng::Scene> scene();
    FriendAwakeLayer();  // use scene
    ~FriendAwakeLayer() override;

    // One callable friend.
    struct FriendAwakeCellDataSource {
        size_t position = 0;  // of the friend's entry in the status's "fl"
        std::string id;       // the messenger user id
        std::string imageUrl;
        std::string imageFile;  // "MumbiImage/<id>.jpg"; empty without a picture address or a plain id
        std::string nickname;
        int32_t state = 0;  // 1 once called back
    };

    const std::vector<FriendAwakeCellDataSource>& cells() const { return cells_; }
    eng::Label* returneeLabel() const { return returnees_; }
    eng::Label* freeChestLabel() const { return freeChests_; }
    eng::Label* emptyLabel() const { return empty_; }
    FriendAwakeRewardPopup& chest() { return *chest_; }
    bool isChestOpen() const { return chestOpen_; }
    bool isNoticeShown() const { return notice_ != nullptr; }
    bool isCallBackFlow() const { return callBackFlow_; }
    // A status request, a chest's answer or the messenger's result is awaited.
    bool isBusyWaiting() const { return isBusy() || chestAwaited_; }
    // The call-back message composed for the messenger platform.
    const std::string& callBackMessage() const { return message_; }

    void onCallBackTouched(unsigned idx);
    void rewardRightButtonTouched();
    void closeNotice();

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void messageSuccessMumbi(int code) override;
    void linkMessageSuccessMumbi(int code) override;
    void tableCellTouched(XBaseTableView* table, XBaseTableViewCell* cell) override;

  protected:
    void closeButtonTouched(int tag) override;
    unsigned cellCount() const override { return static_cast<unsigned>(cells_.size()); }
    void fillCell(eng::Node& content, unsigned idx) override;

  private:
    bool initLoadData();
    void initRightSet();
    void refreshRightSet();
    void statusReady();
    void initAwakeFriend();
    void showNotice();
    void noticeClosed();
    bool takesCellTouch() const;
    void callBackConfirmed();
    void callbackSendMessage();
    void messengerAnswered(int code);
    void callbackUIProcess();
    void buyConfirmed();
    void openChest();
    void chestAnswered(const HttpResponsePacket& ok);
    void chestClosed();

    std::vector<FriendAwakeCellDataSource> cells_;
    bool callBackFlow_ = false;
    bool tableLocked_ = false;
    bool chestOpen_ = false;
    bool chestAwaited_ = false;  // from the chest's start until its answer, the window closed or not
    int messengerCode_ = 0;
    bool messengerOk_ = false;
    std::string message_;
    eng::Label* returnees_ = nullptr;
    eng::Label* freeChests_ = nullptr;
    eng::Label* empty_ = nullptr;
    std::vector<eng::Node*> chestItems_;  // hidden until the first refresh
    ButtonSet::Button* chestButton_ = nullptr;
    eng::RefPtr<XBaseImageNoticeLayer> notice_;
    std::unique_ptr<xFriendReturnRewardData> reward_;  // the last chest's, shown by the window
    WindowHandlers chestEvents_;
    ClosedHandler noticeEvents_;
    std::unique_ptr<FriendAwakeRewardPopup> chest_;
};

}  // namespace friends
