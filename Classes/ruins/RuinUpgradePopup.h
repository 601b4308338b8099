// The exploration map's window that raises an opened ruin one level for ruby: the next level, what it adds to
// the gold and experience of an exploration and how much sooner the ruin may be explored again (or, in a realm
// that says so in a note, the note), and the price.
// The upgrade is applied at once, without a question, and sent; the owner hears popupButton1Touched with
// kUpgraded and the ruin number as the count, or showRubyLackCutInPopup with the missing ruby. The popup checks
// no level limit: the owner opens it only for the ruin that the upgrade order offers.
#pragma once

#include <array>

#include "Common/popups/PopupWindowPage.h"
#include "ruins/RuinRealm.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class RuinUpgradePopup : public PopupWindowPage {
  public:
    enum Code { kUpgraded = 0 };

    RuinUpgradePopup(const ruins::RuinRealm& realm, eng::Node& parent, XBasePopupWindowDelegate* owner)
        : PopupWindowPage(parent, owner), realm_(realm) {}

    void createPopRuinUpgrade(int ruinNo);
    // Prices the next level and fills the page.
    void refreshRuinUpgrade();

    int ruinNo() const { return ruinNo_; }
    int level() const { return level_; }
    int rubyCost() const { return cost_; }
    eng::Label* valueLabel(int row) const { return values_[static_cast<size_t>(row)]; }
    eng::Label* noteLabel() const { return note_; }

  private:
    void popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) override;
    eng::RefPtr<eng::Node> createPage();

    const ruins::RuinRealm& realm_;
    int ruinNo_ = 0;
    int level_ = 0;
    int cost_ = 0;
    eng::Sprite* plate_ = nullptr;  // under the target level, in the realms that have one
    eng::Label* target_ = nullptr;
    std::array<eng::Label*, 3> values_{};
    eng::Label* note_ = nullptr;
    eng::Sprite* rubyFrame_ = nullptr;
    eng::Sprite* rubyIcon_ = nullptr;
    eng::Label* rubyLabel_ = nullptr;
};
