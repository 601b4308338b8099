// The look that the help and notice popups share: a large panel on the left with a title and a block of
// text, one button under it and a close button at its upper right, and a talking NPC at the lower right.
// Both buttons close. Touches beside the buttons are not taken: the showing screen rests its own buttons
// while the popup is open.
#pragma once

#include <string_view>

#include "Common/Builders.h"
#include "Common/widgets/ButtonLayer.h"

namespace eng {
class Label;
}

class XBaseNpcCutIn;

class XBasePopupPanel : public ButtonLayer {
  public:
    static constexpr int kTouchPriority = -1;
    static constexpr int kButtonTag = 0;
    static constexpr int kCloseTag = 1;

    // Either button: the popup closes in the way of its kind. The back key calls it with -100.
    virtual void closeButtonTouched(int tag) = 0;

    eng::Label* title() const { return title_; }
    eng::Label* text() const { return text_; }
    eng::Label* buttonLabel() const { return buttonLabel_; }
    XBaseNpcCutIn* character() const { return character_.get(); }

  protected:
    XBasePopupPanel();
    ~XBasePopupPanel() override;

    // The panel with its title, the text label of the given style and the two buttons; then the NPC.
    void buildPanel(const ui::TextStyle& textStyle, std::string_view buttonLabel, int npcNo);

  private:
    eng::Label* title_ = nullptr;
    eng::Label* text_ = nullptr;
    eng::Label* buttonLabel_ = nullptr;
    eng::RefPtr<XBaseNpcCutIn> character_;
};
