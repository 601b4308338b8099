// What the two invitation pages (tab 4 of the five-tab bar) share: the messenger or social-network friends
// as rows, sorted by nickname, the invitation list with its count and six count rewards (7009), counting an
// invitation (today's count, the shown count, the invited ids and the next reward unlocked), the reward's
// rising icon, and the no-friend text. Nothing of this build fills the platforms' friend list, so an opened
// page shows its no-friend text unless the platform stand-in gave friends.
#pragma once

#include <string>
#include <vector>

#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "friend/FriendEventLayer.h"

namespace friends {

// One row: a friend of the platform.
struct FriendInviteCellDataSource {
    std::string userId;
    std::string imageUrl;
    std::string imagePath;  // "MumbiImage/<id>.jpg" when the friend has a picture; empty otherwise
    std::string nickname;
    int32_t kind = 0;
    bool invited = false;
    bool selected = false;  // chosen for the next invitation (the social network's page)
};

class FriendInvitePage : public FriendEventLayer, public XBaseTakeIconLabelLayerDelegate {
  public:
    const std::vector<FriendInviteCellDataSource>& rows() const { return rows_; }
    eng::Label* noFriendLabel() const { return noFriend_; }
    XBaseTakeIconLabelLayer* takeIcon() const { return takeIcon_.get(); }

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void endTakeIconLabelAnimation(XBaseTakeIconLabelLayer*) override;

  protected:
    struct Page {
        const char* listTag;
        eng::Size tableSize;
        eng::Vec2 tableBottomLeft;
    };
    // The right part of both pages: the invitations' count and cells, with the tags of the page's take
    // buttons and cell backs (reward 0's; the others follow), taken under "takegift".
    static constexpr const char* kTakeTag = "takegift";
    FriendInvitePage(int takeTag0, int cellTag0, const Page& page);

    // The frame, the right part, the take-icon layer; then the list request, or the rows at once.
    bool onInitLoadData(bool requestList);
    void onRequestFriendInviteList();
    // The rows from the platform's friends (sorted by nickname, descending), the list or the no-friend part,
    // and the rewards. `fresh`: right after the list's answer.
    void onSetFriendInviteList(bool fresh);
    // Whether a friend gets a row.
    virtual bool listsFriend(bool invited) const = 0;
    // After the rows are made, before the list is built.
    virtual void rowsMade(bool /*fresh*/) {}
    // The part shown instead of an empty list.
    virtual void showNoFriend(bool shown);
    // The answers of the page's other own requests.
    virtual void onAnswer(const HttpResponsePacket&) {}

    // One invitation counted for the row's friend.
    void countInvitation(FriendInviteCellDataSource& row);
    // The invitation reward rising: dia (1), bonus energy (2) or ruby (3).
    void playInviteReward(int32_t type, int32_t count);

    int32_t& rewardCount() override { return ex_pFriendInviteList->cnt; }
    std::array<xFriendGift, kFriendGifts>& rewardGifts() override { return ex_pFriendInviteList->gifts; }
    unsigned cellCount() const override { return static_cast<unsigned>(rows_.size()); }

    std::vector<FriendInviteCellDataSource> rows_;
    eng::Label* noFriend_ = nullptr;

  private:
    Page page_;
    eng::RefPtr<XBaseTakeIconLabelLayer> takeIcon_;
};

}  // namespace friends
