// A notice text that the caller passes in (the gate's notices before the game starts), told by NPC 9. Its
// texts come from the packed dictionary, since it can appear before the server's texts are loaded. It
// keeps its touches until its delegate calls deleteTouched.
#pragma once

#include <string>
#include <string_view>

#include "Common/popups/XBasePopupPanel.h"

class XBasePopupNotice;

class XBasePopupNoticeDelegate {
  public:
    // Either button was touched: the owner calls deleteTouched and removes the popup.
    virtual void popupNoticeCancelClose(XBasePopupNotice* /*popup*/) {}

  protected:
    ~XBasePopupNoticeDelegate() = default;
};

class XBasePopupNotice : public XBasePopupPanel {
  public:
    static eng::RefPtr<XBasePopupNotice> create(XBasePopupNoticeDelegate* delegate, std::string_view text);
    ~XBasePopupNotice() override;

    const std::string& noticeText() const { return noticeText_; }
    // Sound, and the delegate told; the touches stay until deleteTouched.
    void closeButtonTouched(int tag) override;
    void deleteTouched();

    XBasePopupNotice() = default;  // use create

  private:
    void init(XBasePopupNoticeDelegate* delegate, std::string_view text);

    XBasePopupNoticeDelegate* delegate_ = nullptr;
    std::string noticeText_;
};
