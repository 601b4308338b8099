// The particulars of one count reward of the friend events: a card with the reward's picture, its name and
// up to six lines of detail, on one page of a popup window. The recommendation event opens it for a reward
// of its list, the invitation screens for one of theirs; it only shows, and its button and close mark go to
// the owner's handlers, which close it.
#pragma once

#include <array>

#include "Common/popups/PopupWindowPage.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

struct RewardLook;
struct xFriendGift;

namespace friends {

class FriendRewardInfoPopup : public PopupWindowPage {
  public:
    // Which list the index is of: the recommendations' (`kRecommandList`) or the invitations'.
    static constexpr int kInviteList = 0;
    static constexpr int kRecommandList = 1;

    FriendRewardInfoPopup(eng::Node& parent, XBasePopupWindowDelegate* owner) : PopupWindowPage(parent, owner) {}

    // Opens the card of the reward at index 0 to 5 of the list; another index opens nothing.
    void createPopFriendRewardInfoPopup(int index, int list);
    int index() const { return index_; }
    int list() const { return list_; }
    eng::Label* nameLabel() const { return name_; }
    eng::Label* lineLabel(int line) const { return lines_[static_cast<size_t>(line)]; }
    // The base, ring and top pictures; null when the card has none.
    eng::Sprite* picture(int layer) const { return pictures_[static_cast<size_t>(layer)]; }

  private:
    eng::RefPtr<eng::Node> createPopFriendRewardInfoPopupLayer(const xFriendGift& gift);
    void showLook(eng::Node& page, const RewardLook& look);

    int index_ = -1;
    int list_ = kRecommandList;
    eng::Label* name_ = nullptr;
    std::array<eng::Label*, 2> lines_{};
    std::array<eng::Sprite*, 3> pictures_{};
};

}  // namespace friends
