// A full-screen popup with two tabs, the battle records and the presents, each a list of three pages that
// the player swipes through. No screen of this edition opens it, and its pages hold only a picture and a
// numbered caption: what they show is its owner's to supply. The owner hears endClosePop on the close.
#pragma once

#include <vector>

#include "Common/lists/XBaseScrollLayer.h"
#include "Common/widgets/ButtonLayer.h"

class XBasePopupDelegate;

namespace eng {
class Sprite;
}  // namespace eng

class CombatRecordPopup : public ButtonLayer, public XBaseScrollLayerDelegate {
  public:
    enum Tag { kCloseTag = 0, kRecordTag = 1, kPresentTag = 2 };
    enum Tab { Record = 0, Present = 1 };
    static constexpr int kPages = 3;

    static eng::RefPtr<CombatRecordPopup> create(XBasePopupDelegate* delegate);

    void closeButtonTouched(int tag);
    void recordButtonTouched(int tag);
    void presentButtonTouched(int tag);

    int currentTab() const { return tab_; }
    // The list of the tab shown; the other tab has none.
    XBaseScrollLayerClip* list() const { return list_.get(); }
    bool isTabMarked(int tab) const;

    CombatRecordPopup();  // use create

  private:
    bool init(XBasePopupDelegate* delegate);
    void initBg();
    void initButtons();
    void showTab(int tab);
    eng::RefPtr<eng::Layer> pageLayer(int tab, int index) const;

    XBasePopupDelegate* delegate_ = nullptr;
    int tab_ = Record;
    eng::Sprite* marks_[2] = {};
    eng::RefPtr<XBaseScrollLayerClip> list_;
    std::vector<eng::RefPtr<eng::Layer>> pages_;
};
