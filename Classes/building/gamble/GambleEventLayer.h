// The dice gamble event's full-screen notice: the event picture over the dimmed screen with a close button.
// It is the shared image notice with the gamble's picture, the one the gamble screen shows on entry from a
// hub; nothing else opens it.
#pragma once

#include "Common/popups/XBaseImageNoticeLayer.h"

class GambleEventLayer {
  public:
    static constexpr const char* kPicture = "Vari/gamble_notice.png";
    // The notice; its close tells the delegate (endClosePop), which removes it.
    static eng::RefPtr<XBaseImageNoticeLayer> create(XBasePopupDelegate* delegate) {
        return XBaseImageNoticeLayer::create(delegate, kPicture);
    }
};
