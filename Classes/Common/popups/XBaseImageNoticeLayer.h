// One full picture (an event notice) over the dimmed screen with a close button in the upper right. While
// open it takes every touch of the screen; only the close button acts.
#pragma once

#include <string>
#include <string_view>

#include "Common/widgets/ButtonLayer.h"

class XBasePopupDelegate;

class XBaseImageNoticeLayer : public ButtonLayer {
  public:
    static constexpr int kTouchPriority = -2;
    static constexpr int kCloseTag = 0;

    static eng::RefPtr<XBaseImageNoticeLayer> create(XBasePopupDelegate* delegate, std::string_view imagePath);

    const std::string& imagePath() const { return imagePath_; }
    eng::Sprite* picture() const { return picture_; }

    // Sound, the touches let go, and the delegate told (endClosePop); the back key calls it with -100.
    void closeButtonTouched(int tag);

    XBaseImageNoticeLayer();  // use create

  private:
    void init(XBasePopupDelegate* delegate, std::string_view imagePath);

    XBasePopupDelegate* delegate_ = nullptr;
    std::string imagePath_;
    eng::Sprite* picture_ = nullptr;
};
