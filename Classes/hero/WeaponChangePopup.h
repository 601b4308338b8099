// The bag's weapon-change window: the four weapons a weapon can become, the chosen one marked, and the change
// button. It reports to its owner through the window's events; the change button's result carries the item
// number of the chosen weapon as its code.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Common/popups/PopupButtonPage.h"
#include "Common/popups/PopupWindowPage.h"

struct xOwnItem;
namespace eng {
class Sprite;
}

class WeaponChangePopup : public PopupWindowPage {
  public:
    static constexpr std::array<float, 4> kCandidateX{247, 349, 451, 553};
    static constexpr int kCandidateTagBase = 20;

    WeaponChangePopup(eng::Node& parent, XBasePopupWindowDelegate* owner) : PopupWindowPage(parent, owner) {}

    // Opens the window for the source weapon and its targets (ascending); the first target is chosen.
    void open(const xOwnItem& source, std::vector<int32_t> targets);
    // A candidate was touched: it becomes the chosen one.
    void changeWeaponSelectPopTouched(int tag);
    // The change button: the owner hears the chosen weapon.
    void popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) override;

    const std::vector<int32_t>& targets() const { return targets_; }
    int chosen() const { return chosen_; }
    int32_t chosenTarget() const { return chosen_ < static_cast<int>(targets_.size()) ? targets_[chosen_] : 0; }
    // Set by the change button, so that the window's close rebuilds the bag.
    bool rebuildOnClose() const { return rebuild_; }
    void setRebuildOnClose(bool rebuild) { rebuild_ = rebuild; }
    eng::Sprite* selectionFrame() const { return frame_; }
    PopupButtonPage* candidates() const { return page_.get(); }

  private:
    eng::RefPtr<PopupButtonPage> page_;
    std::vector<int32_t> targets_;
    eng::Sprite* frame_ = nullptr;
    int chosen_ = 0;
    bool rebuild_ = false;
};
