// The attack popup of the guild war: one gate of the enemy castle with its three defenders, the player's attacks
// and the reward for a defender. While a war runs and the gate still stands it offers a normal attack and a
// buffed one for ruby, each after a question; the chosen attack leaves for the door, which sends 2052. It sends
// nothing itself: it checks the ruby and takes the buff's price.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Common/widgets/ButtonLayer.h"

class XBaseLayer;
class XBasePopupDelegate;

class GuildWarAttackPopup : public ButtonLayer {
  public:
    enum Tag : int { kCloseTag = 1, kBuffTag = 2, kAttackTag = 3, kOkTag = 4 };
    struct Defender {
        int32_t heroNo = 0;  // 0: an empty place
        std::string name;
        int32_t strength = 0;  // 0: beaten
    };
    struct Gate {
        int32_t gate = 0;
        int32_t attacksLeft = 0;
        int32_t warEnd = 0;
        std::array<Defender, 3> defenders;
    };

    // The war scene shows its messages and hears the close.
    static eng::RefPtr<GuildWarAttackPopup> create(XBaseLayer& war, XBasePopupDelegate* delegate, const Gate& gate);
    GuildWarAttackPopup(XBaseLayer& war, XBasePopupDelegate* delegate, const Gate& gate);

    void closeButtonTouched(int tag);
    // Lets the touches go and tells the war scene, which removes the popup.
    void startClose();

    // What the tests and the tour look at.
    bool isClosing() const { return closing_; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    const std::string& stateText() const { return stateText_; }

  protected:
    bool acceptsTouches() const override;

  private:
    void initLoadData();
    void buffTouched();
    void attackTouched();
    void leaveForDoor(bool buffed);

    XBaseLayer& war_;
    XBasePopupDelegate* delegate_;
    Gate gate_;
    bool closing_ = false;
    std::string stateText_;
};
