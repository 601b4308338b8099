// The picker of the ten divine item kinds, six to a page: the factory asks which kind to make (make mode),
// the item slot screen which kind to put into a slot (equip mode). It sends nothing; it reports the chosen
// kind, or kClosed, to its owner through endClosePop. It counts the player's items as they are when it
// opens.
#pragma once

#include <array>

#include "Common/widgets/ButtonLayer.h"

namespace eng {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace eng

class XBasePopupDelegate;
class XBaseTutorialUI;

class DivineItemSelectPopup : public ButtonLayer {
  public:
    enum Mode { kMake = 0, kEquip = 1 };
    // The result's code: the chosen kind, or this when the popup was closed.
    static constexpr int kClosed = -1;
    static constexpr int kCloseTag = 100;
    static constexpr int kMainTag = 101;
    static constexpr int kPrevTag = 103;
    static constexpr int kNextTag = 104;
    static constexpr int kCells = 6;

    static eng::RefPtr<DivineItemSelectPopup> create(XBasePopupDelegate* owner, int mode, int kind);
    DivineItemSelectPopup();  // use create
    ~DivineItemSelectPopup() override;

    void matterialItemTouched(int kind);
    void prevButtonTouched(int tag);
    void nextButtonTouched(int tag);
    void mainButtonTouched(int tag);
    // Also the owners' back key (-100).
    void closeButtonTouched(int tag);

    // What the tests look at.
    int selectedKind() const { return selected_; }
    int pageStart() const { return pageStart_; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    ButtonSet::Button* cellButton(int kind) const { return buttons_.find(kind); }
    eng::Label* nameLabel() const { return name_; }
    eng::Label* lineLabel() const { return line_; }
    eng::Label* firstBox() const { return box1_; }
    eng::Label* secondBox() const { return box2_; }
    eng::Label* mainLabel() const { return mainLabel_; }

  private:
    struct Cell {
        eng::Sprite* frame = nullptr;
        eng::LabelAtlas* number = nullptr;
        eng::Sprite* hammer = nullptr;
    };
    bool init(XBasePopupDelegate* owner, int mode, int kind);
    void refreshLeftIcon();
    void refreshPrevNextButton();
    void refreshRightText();
    void refreshMainButton();
    void clearCells();
    bool tutorialShowing() const;
    void report(int code);

    XBasePopupDelegate* owner_ = nullptr;
    int mode_ = kMake;
    int pageStart_ = 0;
    int selected_ = 0;
    bool reported_ = false;
    std::array<Cell, kCells> cells_{};
    eng::Sprite* selection_ = nullptr;
    eng::Label* name_ = nullptr;
    eng::Label* line_ = nullptr;
    eng::Label* box1_ = nullptr;
    eng::Label* box2_ = nullptr;
    eng::Label* mainLabel_ = nullptr;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
};
