// The list of the publisher's server areas that the login screen opens: one row per area with its tag, its
// name and its state, in a list the player can drag. It only reports what the player picked or that the
// close button was pressed; the login screen decides, removes it and applies the area.
#pragma once

#include <memory>
#include <string>

#include "Common/ButtonSet.h"
#include "Common/lists/XBaseScrollLayerExt.h"
#include "engine/Layer.h"

class PELK_SelectServerPopup;

class PELK_SelectServerPopupDelegate {
  public:
    virtual ~PELK_SelectServerPopupDelegate() = default;
    // The popup is null when the screen chose by itself.
    virtual void selectPELKServerTouched(PELK_SelectServerPopup* popup, const char* areaCode) = 0;
    virtual void closePELKServerTouched(PELK_SelectServerPopup* popup) = 0;
};

class PELK_SelectServerPopup : public eng::Layer, public XBaseScrollLayerExtDelegate {
  public:
    static constexpr int kTouchPriority = -1;
    static constexpr int kCloseTag = 10000;
    static constexpr int kRowHeight = 60;
    static constexpr int kVisibleRows = 5;

    static eng::RefPtr<PELK_SelectServerPopup> create(PELK_SelectServerPopupDelegate* delegate);

    // Stops the popup's touch handling; the delegate calls it when it removes the popup.
    void deleteTouch();
    void closeButtonTouched(int tag);
    void serverButtonTouched(int rowIndex);

    XBaseScrollLayerExt* list() const { return list_.get(); }
    int rowCount() const { return rows_ ? static_cast<int>(rows_->size()) : 0; }

    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void onTouchCancelled(const eng::Touch& touch) override;

    PELK_SelectServerPopup() = default;  // use create

  private:
    bool init(PELK_SelectServerPopupDelegate* delegate);
    void buildRows();
    bool insideList(eng::Vec2 location) const;

    PELK_SelectServerPopupDelegate* delegate_ = nullptr;
    eng::RefPtr<XBaseScrollLayerExt> list_;
    std::unique_ptr<ButtonSet> buttons_;  // the close button
    std::unique_ptr<ButtonSet> rows_;     // one per area; only inside the list's view
    ButtonSet* tracking_ = nullptr;
};
