// The question whether to leave the game, which the back key raises on the screens that it does not leave.
// Every root layer keeps one, closed and transparent; while open it takes every touch of the screen.
#pragma once

#include <string_view>
#include <vector>

#include "Common/ButtonSet.h"
#include "engine/Layer.h"

namespace eng {
class Label;
}

class XBaseBackKeyPopup : public eng::Layer {
  public:
    static constexpr int kTouchPriority = -200;
    static constexpr double kFadeSeconds = 0.2;

    static eng::RefPtr<XBaseBackKeyPopup> create();

    void setMessage(std::string_view text);
    void setLabelButton(std::string_view text);
    bool isOpen() const { return open_; }
    // Fades in and takes the touches; nothing when already open.
    void startOpenAnimation();
    // Lets the touches go and fades out.
    void startCloseAnimation();
    void closeButtonTouched(int tag);
    // The confirm button: the process ends.
    void buttonTouched(int tag);
    void detachTouch();

    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void onTouchCancelled(const eng::Touch& touch) override;

    XBaseBackKeyPopup();  // use create

  private:
    bool init();
    void fadeAll(std::uint8_t opacity);

    ButtonSet buttons_;
    std::vector<eng::Node*> faded_;  // the elements that fade, children of this layer
    eng::Label* message_ = nullptr;
    eng::Label* buttonLabel_ = nullptr;
    bool open_ = false;
};
