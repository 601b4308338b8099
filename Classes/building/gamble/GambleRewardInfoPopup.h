// What one reward box of the dice gamble holds: its picture, name and the figures of its kind, on one page of a
// popup window. The gamble screen makes it once and opens it with the tapped box's index; its button and close
// button go to the screen's handlers, which close it.
#pragma once

#include <array>

#include "Common/popups/PopupWindowPage.h"

namespace eng {
class Label;
}

class GambleRewardInfoPopup : public PopupWindowPage {
  public:
    GambleRewardInfoPopup(eng::Node& parent, XBasePopupWindowDelegate* owner) : PopupWindowPage(parent, owner) {}

    // Opens the page of box 0 to 5; another index opens nothing.
    void createPopGambleRewardInfoPopup(int index);
    int index() const { return index_; }
    eng::Label* nameLabel() const { return name_; }
    eng::Label* textLabel(int line) const { return texts_[static_cast<size_t>(line)]; }

  private:
    eng::RefPtr<eng::Node> createPopGambleRewardInfoPopupLayer(int index);

    int index_ = -1;
    eng::Label* name_ = nullptr;
    std::array<eng::Label*, 2> texts_{};
};
