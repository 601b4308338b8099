// The exploration map's window that opens the next locked ruin. It shows the ruin's four opening items with
// what the player holds of each and prices the missing pieces in ruby. With every item at hand one touch opens
// the ruin; otherwise the owner hears showRubyLackCutInPopup (the missing ruby) or showUseRubyCutInPopup (the
// price, to ask the player), and calls ruinOpenInstant once the player agrees. An opening is applied at once
// and sent; the owner hears popupButton1Touched with kOpened and the ruin's index (0 to 9) as the count.
#pragma once

#include <array>
#include <cstdint>

#include "Common/popups/PopupWindowPage.h"
#include "ruins/RuinRealm.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class RuinOpenPopup : public PopupWindowPage {
  public:
    enum Code { kOpened = 0 };

    RuinOpenPopup(const ruins::RuinRealm& realm, eng::Node& parent, XBasePopupWindowDelegate* owner)
        : PopupWindowPage(parent, owner), realm_(realm) {}

    // Opens the window for the ruin of that index (ruin number index + 1).
    void createPopRuinOpen(int index);
    // Prices the missing items and fills the page.
    void refreshRuinOpen();
    // Opens the ruin: the ruby and the items go, the ruin joins the player's list, the command is sent and the
    // owner hears it. The window, if still open, closes.
    void ruinOpenInstant();

    int ruinIndex() const { return index_; }
    int rubyCost() const { return cost_; }
    eng::Label* countLabel(int slot) const { return counts_[static_cast<size_t>(slot)]; }
    eng::Sprite* itemPicture(int slot) const { return pictures_[static_cast<size_t>(slot)]; }
    eng::Label* rubyLabel() const { return rubyLabel_; }

  private:
    void popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) override;
    eng::RefPtr<eng::Node> createPage();

    const ruins::RuinRealm& realm_;
    int index_ = 0;
    int cost_ = 0;
    std::array<eng::Sprite*, 4> pictures_{};
    std::array<eng::Label*, 4> counts_{};
    eng::Sprite* rubyFrame_ = nullptr;
    eng::Sprite* rubyIcon_ = nullptr;
    eng::Label* rubyLabel_ = nullptr;
};
