// The social network's invitation page (tab 4 of the five-tab bar): the player links the account to the
// social network (1005), chooses up to 40 friends not yet invited and invites them together; the invitation
// reward comes from the server's answer (7008). Otherwise as the messenger's page. No screen of this build
// opens it.
#pragma once

#include <memory>
#include <string>

#include "Common/popups/GameWithdrawPopup.h"
#include "friend/FriendInvitePage.h"

namespace friends {

class FriendInviteRootLayer_US : public FriendInvitePage {
  public:
    static constexpr const char* kListTag = "facebookfriendinvitelist";
    static constexpr const char* kInviteTag = "invitefriend";
    static constexpr const char* kLoginTag = "reqfacebooklogin";
    static constexpr int kTakeTag0 = 23;
    static constexpr int kCellTag0 = 29;
    static constexpr int kUnselectAllTag = 7;
    static constexpr int kConnectTag = 8;
    static constexpr int kSendTag = 9;
    static constexpr int kCheckKind = 20;
    static constexpr int kMaxSelected = 40;
    // "LoginType_<server>": linked to the social network, or not.
    static constexpr int kLinked = 3;
    static constexpr int kNotLinked = 4;

    static eng::RefPtr<eng::Scene> scene(bool requestList);
    FriendInviteRootLayer_US();
    ~FriendInviteRootLayer_US() override;

    int selectedCount() const { return selected_; }
    const std::string& pendingIds() const { return pendingIds_; }
    void toggleSelection(unsigned idx);
    void unselectAllTouched();
    void sendTouched();
    void connectTouched();
    GameWithdrawPopup& withdraw() { return *withdraw_; }

    void getUserInfo(const char* userId, const char* name, const char* imageUrl, bool isDevice, const char* deviceKey,
                     const char* deviceSeq) override;
    void getAccessTokenFacebook(const char* token, const char* plainToken) override;
    void messageSuccessFacebook(int result) override;
    void loginFacebookResult(int code) override;
    void loginDeviceResult(bool ok) override;
    void logoutYarroResult(int code) override;

  protected:
    bool listsFriend(bool invited) const override { return !invited; }
    void rowsMade(bool fresh) override;
    void showNoFriend(bool shown) override;
    void onAnswer(const HttpResponsePacket& ok) override;
    void fillCell(eng::Node& content, unsigned idx) override;

  private:
    void buildSendBar();
    void refreshSelection();
    void facebookLinked(const xFacebookBeforeUserInfo& before);
    void withdrawClosed(bool confirmed);
    void callbackMessageSuccessFB();
    void invitationAnswered();
    // Empties the queue and starts the client again at the update gate.
    void restart();
    void setLoginType(int type);
    int loginType() const;

    int selected_ = 0;
    std::string pendingIds_;
    bool sentFlag_ = false;
    eng::Sprite* sendBack_ = nullptr;
    eng::Label* selectedLabel_ = nullptr;
    WindowHandlers withdrawEvents_;
    std::unique_ptr<GameWithdrawPopup> withdraw_;  // after its handlers
};

}  // namespace friends
