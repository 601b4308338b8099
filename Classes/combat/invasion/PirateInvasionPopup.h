// The pirate invasion's reward window. Mode 1 (reward info) tells what the clear reward will be; mode 2
// (reward result) shows what it gave, under the clear banner. Its close mark and its OK button both close
// it and report the mode to the owner, which removes it.
#pragma once

#include <array>

#include "Common/widgets/ButtonLayer.h"
#include "Common/widgets/CompletionFlourish.h"

class XBasePopupDelegate;

namespace eng {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace eng

class PirateInvasionPopup : public ButtonLayer {
  public:
    enum Mode { kRewardInfo = 1, kRewardResult = 2 };
    static constexpr int kCloseTag = 1;
    static constexpr int kOkTag = 2;
    static constexpr int kTouchPriority = -1;
    static constexpr int kColumns = 3;

    // One reward column: its box, name plate and name, the icon of the big icon sheet, the value and, for
    // an item, its picture.
    struct Column {
        eng::Sprite* box = nullptr;
        eng::Sprite* plate = nullptr;
        eng::Label* name = nullptr;
        eng::LabelAtlas* icon = nullptr;
        eng::Label* value = nullptr;
        eng::Sprite* picture = nullptr;
    };

    static eng::RefPtr<PirateInvasionPopup> create(XBasePopupDelegate* delegate, int mode);
    PirateInvasionPopup();

    // Both buttons: the owner hears the mode.
    void closeButtonTouched(int tag);
    // Leaves the touch dispatcher; the owner calls it as it removes the window.
    void deleteTouched() { detachTouch(); }

    int mode() const { return mode_; }
    eng::Label* title() const { return title_; }
    eng::Label* subtitle() const { return subtitle_; }
    const Column& column(int index) const { return columns_[static_cast<size_t>(index)]; }
    eng::Sprite* banner() const { return banner_.caption(); }

  private:
    void init(XBasePopupDelegate* delegate, int mode);
    void initBg();
    void initCloseButtonSprite();
    void initOkButtonSprite();
    void initRewardItem();
    void initLabelAnimation();
    void startLabelCompleteAnimation();

    XBasePopupDelegate* delegate_ = nullptr;
    int mode_ = kRewardInfo;
    eng::Label* title_ = nullptr;
    eng::Label* subtitle_ = nullptr;
    std::array<Column, kColumns> columns_{};
    CompletionFlourish banner_;
};
