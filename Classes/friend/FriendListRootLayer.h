// The friend list (scene 21, tab 2): the player's friends by their main hero's level, one energy gift a day
// to each (the player earns dia) and the gift each has sent (the player gains energy), the removal of a
// friend once the friendship is old enough, the friend count against the cap, the day's gift energy and
// the dia with a way to the market. The list comes from the server (7006) on every visit; gifts, takes and
// removals are applied first and sent with only their failures coming back.
#pragma once

#include <cstdint>
#include <vector>

#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "data/rules/Friends.h"
#include "friend/FriendFrame.h"

class XBaseTutorialUI;

namespace friends {

class FriendListRootLayer : public FriendFrameLayer, public XBaseTakeIconLabelLayerDelegate {
  public:
    static constexpr const char* kListTag = "friendship";
    static constexpr const char* kGiveTag = "givedia";
    static constexpr const char* kTakeTag = "takedia";
    static constexpr const char* kDeleteTag = "delete";
    static constexpr int kInviteTag = 7;
    static constexpr int kMarketTag = 8;
    static constexpr int kDeleteKind = 16;
    static constexpr int kGiftKind = 18;

    // One listed friend.
    struct FriendListCellDataSource {
        size_t position = 0;  // of the friend's record in the friendship array
        int32_t userNo = 0;
        rules::GiftState gift = rules::GiftState::None;
    };

    static eng::RefPtr<eng::Scene> scene();
    ~FriendListRootLayer() override;

    const std::vector<FriendListCellDataSource>& cells() const { return cells_; }
    eng::Label* friendCountLabel() const { return friendCount_; }
    eng::Label* giftEnergyLabel() const { return giftEnergy_; }
    eng::Label* diaLabel() const { return dia_; }
    bool showsEmptyList() const;

    void onFriendGiveTakeTouched(unsigned idx);
    void onFriendDeleteTouched(unsigned idx);
    void onGoShopButtonTouched();

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void endTakeIconLabelAnimation(XBaseTakeIconLabelLayer* layer) override;

  protected:
    void closeButtonTouched(int tag) override;
    unsigned cellCount() const override { return static_cast<unsigned>(cells_.size()); }
    void fillCell(eng::Node& content, unsigned idx) override;

  private:
    bool onInitLoadData();
    void initRight();
    void initNoFriend();
    void onRequestFriendList();
    // Builds the cells from the friendship array and refreshes the panel and the badges.
    void onSetFriendList();
    void refreshGiftEnergy();
    xFriendShipData* friendOf(unsigned idx);
    void giveGift(unsigned idx, xFriendShipData& friendship);
    void takeGift(unsigned idx, xFriendShipData& friendship);
    void removeFriend(int32_t userNo);
    void playTake(XBaseTakeIconLabelLayer* layer, int32_t amount);

    std::vector<FriendListCellDataSource> cells_;
    int32_t takeable_ = 0;
    int32_t requests_ = 0;
    eng::Label* friendCount_ = nullptr;
    eng::Label* invitation_ = nullptr;
    eng::Label* giftEnergy_ = nullptr;
    eng::Label* dia_ = nullptr;
    std::vector<eng::Node*> noFriend_;
    eng::RefPtr<XBaseTakeIconLabelLayer> diaTake_;
    eng::RefPtr<XBaseTakeIconLabelLayer> energyTake_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
};

}  // namespace friends
