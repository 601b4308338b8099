// The hero strip on the left of the hero tab screens: a vertical column of portraits, one per hero of the
// player's list, between two empty cells, whose second visible cell is the selected hero. It comes to rest
// on a cell; a tap on a cell next to the selection moves it there. The screen decides what a change means.
#pragma once

#include <functional>
#include <vector>

#include "Common/ButtonSet.h"
#include "Common/lists/XBaseScrollLayerExt.h"
#include "engine/Ref.h"

class HeroScrollView;
struct xOwnHero;

class HeroStrip : public XBaseScrollLayerExtDelegate {
  public:
    static constexpr int kCellTagBase = 300;
    static constexpr float kPitch = 89;  // design units between two cells

    struct Events {
        // The strip came to rest on the hero of that index (it may be the same).
        std::function<void(int index)> rested;
        // A cell was tapped: the hero's index, or -1 for an empty cell.
        std::function<void(int index)> tapped;
        // The screen takes input now.
        std::function<bool()> accepts;
    };

    HeroStrip(eng::Node& owner, ButtonSet& buttons, Events events);

    // Builds the cells of the heroes with the selected one second from the top.
    void build(const std::vector<xOwnHero>& heroes, int selected);
    // Moves the content at once so that the hero's cell is the second visible one.
    void showSelected(int index);
    // The hero index that the content's place shows second from the top, clamped to the list.
    int restingIndex() const;
    // Refuses touches while set (a tutorial step that must be done first).
    void setTouchDispatch(bool refuse);

    HeroScrollView* view() const { return view_.get(); }
    int heroCount() const { return heroCount_; }

    void scrollViewWillEndDecelerating(XBaseScrollLayerExt* view) override;

  private:
    float pitch() const;
    float contentY(int index) const;

    eng::Node& owner_;
    ButtonSet& buttons_;
    Events events_;
    eng::RefPtr<HeroScrollView> view_;
    int heroCount_ = 0;
};
