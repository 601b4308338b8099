// The help of a screen: the title and text of its row in the help table (screens pass their scene number),
// told by the elder. It closes through its delegate.
#pragma once

#include "Common/popups/XBasePopupPanel.h"

class XBasePopupHelp;

class XBasePopupHelpDelegate {
  public:
    // The popup has left the touch dispatch: the owner removes it.
    virtual void popupHelpCancelClose(XBasePopupHelp* popup) = 0;

  protected:
    ~XBasePopupHelpDelegate() = default;
};

class XBasePopupHelp : public XBasePopupPanel {
  public:
    static eng::RefPtr<XBasePopupHelp> create(XBasePopupHelpDelegate* delegate, int helpNo);
    ~XBasePopupHelp() override;

    int helpNo() const { return helpNo_; }
    // An owner that goes before its popup lets go of it here.
    void setDelegate(XBasePopupHelpDelegate* delegate) { delegate_ = delegate; }
    // Sound, the touches let go, and the delegate told.
    void closeButtonTouched(int tag) override;

    XBasePopupHelp() = default;  // use create

  private:
    void init(XBasePopupHelpDelegate* delegate, int helpNo);
    void setLabelString();

    XBasePopupHelpDelegate* delegate_ = nullptr;
    int helpNo_ = 0;
};
