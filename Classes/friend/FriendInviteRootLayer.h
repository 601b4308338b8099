// The messenger's invitation page (scene 21, tab 4 of the five-tab bar): the player's messenger friends, one
// invited at a time with a message through the messenger, each invitation rewarded at once, and six count
// rewards unlocked by the number of invitations. No screen of this build opens it.
#pragma once

#include <string>

#include "friend/FriendInvitePage.h"

namespace friends {

class FriendInviteRootLayer : public FriendInvitePage {
  public:
    static constexpr const char* kListTag = "mumbifriendinvitelist";
    static constexpr const char* kInviteTag = "invitefriend";
    static constexpr int kTakeTag0 = 22;
    static constexpr int kCellTag0 = 28;
    static constexpr int kInviteKind = 18;

    static eng::RefPtr<eng::Scene> scene(bool requestList);
    FriendInviteRootLayer();

    // The invite button of a row.
    void onFriendInviteReqTouched(unsigned idx);
    bool isInviting() const { return inviting_; }

    void messageSuccessMumbi(int result) override;
    void linkMessageSuccessMumbi(int result) override;

  protected:
    bool listsFriend(bool) const override { return true; }
    void fillCell(eng::Node& content, unsigned idx) override;

  private:
    void confirmInvite(unsigned idx);
    void callbackSendMessage();
    void messageAnswered(int result);
    void callbackUIProcess();
    // Unlocks the page and ends the invitation under way.
    void endInvitation();
    void showFailure(const std::string& message);

    bool inviting_ = false;        // an invitation is under way, from the touch to its end
    bool messagePending_ = false;  // confirmed, its message to be sent
    bool messageOut_ = false;      // the message is with the messenger
    int row_ = -1;
    int result_ = 0;
    bool sent_ = false;
};

// The invitation text: the setting's text with the friend's and the player's nicknames when it holds exactly
// two "%"; empty otherwise.
std::string invitationText(const std::string& setting, const std::string& friendNick, const std::string& playerNick);

}  // namespace friends
