// The arena's season reward: the player's new group and place, the season's wins and losses and the three
// amounts (gold, rubies, honour). Opening it adds the reward to the player, once; its confirm button closes
// it and tells the owner, which removes it. Touches off the confirm button reach the screen below.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Common/widgets/ButtonLayer.h"

class StadiumRewardPopup;

class StadiumRewardPopupDelegate {
  public:
    virtual void popupStadiumRewardClosePop(StadiumRewardPopup* popup) = 0;

  protected:
    ~StadiumRewardPopupDelegate() = default;
};

class StadiumRewardPopup : public ButtonLayer {
  public:
    static constexpr int kTag = 150;
    static constexpr int kConfirmTag = 100;
    static constexpr int kTouchPriority = -2;

    StadiumRewardPopup();

    // Builds the popup from the arena record and its season reward, and adds the reward to the player. The
    // owner then adds it (z 100).
    void initVisibleRewardPopup(eng::Node* parent, StadiumRewardPopupDelegate* delegate, std::string_view recordText);
    // The back key passes -100.
    void confirmButtonTouched(int tag);

    eng::Label* result() const { return result_; }
    const std::array<eng::Label*, 3>& amounts() const { return amounts_; }

  private:
    eng::Node* parent_ = nullptr;
    StadiumRewardPopupDelegate* delegate_ = nullptr;
    eng::Label* result_ = nullptr;
    std::array<eng::Label*, 3> amounts_{};
    bool closed_ = false;
};
